#pragma once

#include "MenuItem.h"
#include "PresentationStyle.h"
#include "ScrollStyle.h"
#include "SortMode.h"

#include <QList>

// What the launcher's own menu offers, from the edit mode, the selection and
// the settings it shows checkmarks for.
class LauncherMenuItems {
public:
    struct Input {
        bool isEditing = false;
        bool hasSelection = false;
        SortMode sortMode = SortMode::custom;
        bool sortAscending = true;
        PresentationStyle style = PresentationStyle::fullScreen;
        ScrollStyle scroll = ScrollStyle::pages;
    };

    static QList<MenuItem> build(const Input& input);

private:
    static MenuItem sortSubmenu(SortMode mode, const Input& input);
};
