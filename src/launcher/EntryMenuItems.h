#pragma once

#include "LaunchEntry.h"
#include "LaunchItem.h"
#include "MenuItem.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>
#include <optional>

// What the context menu of a cell offers, from the entry, the selection and
// the displayed apps as they are when the menu opens.
class EntryMenuItems {
public:
    enum class Choice { batch, app, folder, shortcut };

    struct Input {
        LaunchEntry entry;
        std::optional<QUuid> folderID;  // the open folder holding the cell; none in the main grid
        QSet<QString> selectedKeys;
        QList<LaunchItem> allApps;      // the displayed apps, as the store lists them
        QString systemAppsPrefix;       // an app under it can't be moved to the Trash
        bool dockExists = false;        // whether a dock reads the list "Add to Dock" writes
    };

    static Choice choose(const LaunchEntry& entry, const QSet<QString>& selectedKeys);
    // The displayed apps whose keys are selected, in display order.
    static QList<LaunchItem> selectedApps(const QList<LaunchItem>& allApps, const QSet<QString>& selectedKeys);
    static QList<MenuItem> build(const Input& input);

    static QList<MenuItem> appMenu(const LaunchItem& app, const Input& input);
    static QList<MenuItem> batchMenu(const Input& input);
    static QList<MenuItem> folderMenu(const LaunchEntry::Folder& folder);
    static QList<MenuItem> shortcutMenu(const SearchShortcut& shortcut);
};
