#pragma once

#include "LaunchItem.h"
#include "SortMode.h"

#include <QList>

// The apps of a sorted view. Ascending is a stable sort, so apps with equal
// keys keep the order they came in; descending is that result reversed. A
// missing date sorts before every date.
class AppSort {
public:
    // apps carry the names they are shown under; custom leaves them as they are.
    static QList<LaunchItem> sorted(QList<LaunchItem> apps, SortMode mode, bool ascending);
};
