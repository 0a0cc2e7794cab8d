#pragma once

#include "FileQuery.h"
#include "SearchShortcut.h"

#include <QList>
#include <QString>

// Turns what a file query gathered into the rows the launcher offers: no
// hidden items, nothing inside build or package folders, recently used files
// first, one row per display name, at most six.
class FileRanking {
public:
    static constexpr qsizetype maxExamined = 3000;
    static constexpr qsizetype maxResults = 6;

    static QList<SearchShortcut> rank(const QList<FileQuery::Hit>& hits, const QString& home, const QString& needle);

    // Whether a path relative to the home folder (starting with "/") is one
    // the search offers.
    static bool isOffered(const QString& relativePath);
};
