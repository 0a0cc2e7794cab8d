/*
 * Builds the context menu for an entry as a list of items, each pairing a translated title with a
 * fixed action name. build() lets choose() pick one of four menus from the kind of entry and the
 * current selection, then hands over to the matching builder. The builders only read their input
 * and carry out nothing themselves; conditions decide whether an item is left out or shown
 * disabled.
 */
#include "EntryMenuItems.h"

#include "LaunchStore.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("EntryMenu", text);
}

QString tr(const char* text, qsizetype count)
{
    // The number goes in after the translation is looked up, so one translated text serves all
    // counts and has to keep the %1.
    return QCoreApplication::translate("EntryMenu", text).arg(count);
}

} // namespace

EntryMenuItems::Choice EntryMenuItems::choose(const LaunchEntry& entry, const QSet<QString>& selectedKeys)
{
    if (const LaunchItem* app = entry.asApp())
        return selectedKeys.size() > 1 && selectedKeys.contains(app->key()) ? Choice::batch : Choice::app;
    return entry.asFolder() ? Choice::folder : Choice::shortcut;
}

QList<LaunchItem> EntryMenuItems::selectedApps(const QList<LaunchItem>& allApps, const QSet<QString>& selectedKeys)
{
    QList<LaunchItem> apps;
    // Walks the full list, not the set, so the result has the list's order and keys without a
    // matching app drop out.
    std::copy_if(allApps.cbegin(), allApps.cend(), std::back_inserter(apps),
                 [&](const LaunchItem& app) { return selectedKeys.contains(app.key()); });
    return apps;
}

QList<MenuItem> EntryMenuItems::build(const Input& input)
{
    switch (choose(input.entry, input.selectedKeys)) {
    case Choice::batch: return batchMenu(input);
    // The dereferences here and below hold because choose() picked the case by testing the same
    // accessors.
    case Choice::app: return appMenu(*input.entry.asApp(), input);
    case Choice::folder: return folderMenu(*input.entry.asFolder());
    case Choice::shortcut: return shortcutMenu(*input.entry.asShortcut());
    }
    return {};
}

QList<MenuItem> EntryMenuItems::appMenu(const LaunchItem& app, const Input& input)
{
    QList<MenuItem> items{
        MenuItem::action(tr("Open"), QStringLiteral("open")),
        MenuItem::action(tr("Show in Finder"), QStringLiteral("showInFinder")),
        MenuItem::divider(),
        MenuItem::action(tr("Rename…"), QStringLiteral("rename")),
    };
    if (input.dockExists)
        items.append(MenuItem::action(tr("Add to Dock"), QStringLiteral("addToDock")));
    items.append(MenuItem::action(tr("Hide"), QStringLiteral("hide")));
    // Offered only inside a folder, and not in the most-used one, which also gets no rename or
    // ungroup in folderMenu().
    if (input.folderID && *input.folderID != LaunchStore::mostUsedID)
        items.append(MenuItem::action(tr("Remove from Folder"), QStringLiteral("removeFromFolder")));
    items.append(MenuItem::divider());
    // A system app keeps this item in view but disabled, recognised by its key starting with the
    // given prefix.
    items.append(MenuItem::action(tr("Move to Trash…"), QStringLiteral("moveToTrash"))
                     .disabledWhen(app.key().startsWith(input.systemAppsPrefix)));
    items.append(MenuItem::action(tr("Edit Apps"), QStringLiteral("editApps")));
    return items;
}

QList<MenuItem> EntryMenuItems::batchMenu(const Input& input)
{
    const QList<LaunchItem> apps = selectedApps(input.allApps, input.selectedKeys);
    // Counts the apps found, not the selected keys, so the titles can show a smaller number than
    // the selection holds.
    const qsizetype count = apps.size();
    const bool anyRemovable = std::any_of(apps.cbegin(), apps.cend(), [&](const LaunchItem& app) {
        return !app.key().startsWith(input.systemAppsPrefix);
    });

    QList<MenuItem> items{
        MenuItem::action(tr("Open %1 Apps", count), QStringLiteral("openSelected")),
        MenuItem::action(tr("New Folder with %1 Apps", count), QStringLiteral("newFolderWithSelected")),
    };
    if (input.dockExists)
        items.append(MenuItem::action(tr("Add %1 Apps to Dock", count), QStringLiteral("addSelectedToDock")));
    items.append(MenuItem::action(tr("Hide %1 Apps", count), QStringLiteral("hideSelected")));
    items.append(MenuItem::divider());
    // One removable app is enough to enable this, and the title still counts all of them: two
    // ordinary apps and one system app read as 3. With no apps found, any_of() is false and the
    // item is disabled.
    items.append(MenuItem::action(tr("Move %1 Apps to Trash…", count), QStringLiteral("trashSelected"))
                     .disabledWhen(!anyRemovable));
    items.append(MenuItem::action(tr("Deselect All"), QStringLiteral("deselectAll")));
    return items;
}

QList<MenuItem> EntryMenuItems::folderMenu(const LaunchEntry::Folder& folder)
{
    QList<MenuItem> items{MenuItem::action(tr("Open Folder"), QStringLiteral("openFolder"))};
    // The most-used folder keeps only the item that opens it.
    if (folder.folder.id != LaunchStore::mostUsedID) {
        items.append(MenuItem::action(tr("Rename Folder…"), QStringLiteral("renameFolder")));
        items.append(MenuItem::divider());
        items.append(MenuItem::action(tr("Ungroup"), QStringLiteral("ungroup")));
    }
    return items;
}

QList<MenuItem> EntryMenuItems::shortcutMenu(const SearchShortcut& shortcut)
{
    QList<MenuItem> items{MenuItem::action(tr("Open"), QStringLiteral("openShortcut"))};
    // Only a file shortcut gets this item; settings and web shortcuts can just be opened.
    if (shortcut.kind == SearchShortcut::Kind::file)
        items.append(MenuItem::action(tr("Show in Finder"), QStringLiteral("revealShortcut")));
    return items;
}
