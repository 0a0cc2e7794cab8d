/*
 * Resolves what a menu cell stands for and carries out the command string of the item picked.
 * Calls from QML arrive with ids, which entry() looks up in the store before joining the path of
 * the calls that take a LaunchEntry. perform() then asks EntryMenuItems::choose with the current
 * selection and hands the command to the method for that kind of target, where an unknown command
 * does nothing. Model, store and workspace are used without a null check, so the services must
 * supply all three; the two callbacks may be left unset.
 */
#include "EntryMenuModel.h"

#include "AppActions.h"
#include "LaunchModel.h"
#include "LaunchStore.h"
#include "Workspace.h"

#include <QCoreApplication>
#include <QFuture>

namespace {

// Looks texts up under the context "EntryMenu", so their translations must be filed under that
// context, not under the class name.
QString entryMenuText(const char* text)
{
    return QCoreApplication::translate("EntryMenu", text);
}

QStringList keysOf(const QList<LaunchItem>& apps)
{
    QStringList keys;
    for (const LaunchItem& app : apps)
        keys.append(app.key());
    return keys;
}

} // namespace

EntryMenuModel::EntryMenuModel(Services services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
{
}

QList<MenuItem> EntryMenuModel::items(const LaunchEntry& entry, const std::optional<QUuid>& folderID) const
{
    // The values follow the field order of EntryMenuItems::Input; a field inserted there must be
    // inserted here at the same place.
    return EntryMenuItems::build({entry, folderID, m_services.model->selectedKeys(), m_services.store->allApps(),
                                  m_services.systemAppsPrefix, m_services.workspace->hasDock()});
}

QVariantList EntryMenuModel::itemsFor(const QString& entryID, const QString& folderID) const
{
    const std::optional<LaunchEntry> found = entry(entryID);
    if (!found)
        return {};
    // Empty or malformed text parses to a null id, which is passed on as no folder, meaning the
    // main grid.
    const QUuid folder = QUuid::fromString(folderID);
    return MenuItem::toVariantList(items(*found, folder.isNull() ? std::nullopt : std::optional<QUuid>(folder)));
}

void EntryMenuModel::performOn(const QString& entryID, const QString& command)
{
    // The id is looked up again when the item is chosen, so the command is dropped if the entry
    // has gone since the menu opened.
    if (const std::optional<LaunchEntry> found = entry(entryID))
        perform(*found, command);
}

// Tries the readings of an id in a fixed order: the shortcut prefix, then a folder's UUID, then an
// app key.
std::optional<LaunchEntry> EntryMenuModel::entry(const QString& entryID) const
{
    const LaunchStore& store = *m_services.store;
    static const QString shortcutPrefix = QStringLiteral("shortcut:");
    if (entryID.startsWith(shortcutPrefix)) {
        const QUrl url(entryID.mid(shortcutPrefix.size()));
        if (!url.isValid())
            return std::nullopt;
        const auto kind = url.isLocalFile() ? SearchShortcut::Kind::file : SearchShortcut::Kind::web;
        // The id carries only the link, so the kind is derived from the URL and the second field
        // stays empty.
        return LaunchEntry::shortcut({kind, {}, url});
    }
    if (const QUuid id = QUuid::fromString(entryID); !id.isNull()) {
        if (const auto folder = store.folder(id))
            return LaunchEntry{*folder};
        // An id that parses as a UUID is not tried as an app key, even when no such folder exists.
        return std::nullopt;
    }
    // Search results list hidden apps too: any installed app, as shown.
    if (const auto app = store.installed().constFind(entryID); app != store.installed().cend())
        return LaunchEntry::app(store.displayed(*app));
    return std::nullopt;
}

void EntryMenuModel::perform(const LaunchEntry& entry, const QString& command)
{
    // For a batch the entry itself is ignored and the command goes to the selection. In the other
    // cases choose() must return the entry's own kind, because the result of the matching accessor
    // is dereferenced unchecked.
    switch (EntryMenuItems::choose(entry, m_services.model->selectedKeys())) {
    case EntryMenuItems::Choice::batch: performOnSelection(command); break;
    case EntryMenuItems::Choice::app: performOnApp(*entry.asApp(), command); break;
    case EntryMenuItems::Choice::folder: performOnFolder(*entry.asFolder(), command); break;
    case EntryMenuItems::Choice::shortcut: performOnShortcut(*entry.asShortcut(), command); break;
    }
}

void EntryMenuModel::performOnApp(const LaunchItem& app, const QString& command)
{
    LaunchModel& model = *m_services.model;
    LaunchStore& store = *m_services.store;
    if (command == QLatin1String("open")) {
        AppActions::open({app}, *m_services.workspace);
        store.recordLaunch(app.key());
        closeLauncher();
    } else if (command == QLatin1String("showInFinder")) {
        AppActions::showInFinder({app}, *m_services.workspace);
        closeLauncher();
    } else if (command == QLatin1String("rename")) {
        model.setDialog(LaunchDialog::renameApp(app.key(), app.name));
    } else if (command == QLatin1String("addToDock") && m_services.workspace->hasDock()) {
        // The dock is checked again in the condition above, so a menu built while a dock existed
        // does nothing once it is gone.
        addToDock({app}, entryMenuText("Added %1 to the Dock").arg(app.name));
    } else if (command == QLatin1String("hide")) {
        store.hide({app.key()});
        model.showToast(entryMenuText("%1 hidden. Show it again in Settings › Apps.").arg(app.name));
    } else if (command == QLatin1String("removeFromFolder")) {
        store.removeFromFolder(app.key());
    } else if (command == QLatin1String("moveToTrash")) {
        if (!app.key().startsWith(m_services.systemAppsPrefix))
            model.setDialog(LaunchDialog::uninstall({app}));
    } else if (command == QLatin1String("editApps")) {
        model.setEditing(true);
    }
}

void EntryMenuModel::performOnSelection(const QString& command)
{
    LaunchModel& model = *m_services.model;
    LaunchStore& store = *m_services.store;
    // A copy taken before any change, so the branches below can hide apps or clear the selection
    // without altering it. Selected keys whose apps are not displayed drop out here.
    const QList<LaunchItem> apps = EntryMenuItems::selectedApps(store.allApps(), model.selectedKeys());
    if (command == QLatin1String("openSelected")) {
        AppActions::open(apps, *m_services.workspace);
        closeLauncher();
    } else if (command == QLatin1String("newFolderWithSelected")) {
        store.createFolder(keysOf(apps));
        model.setSelectedKeys({});
    } else if (command == QLatin1String("addSelectedToDock") && m_services.workspace->hasDock()) {
        addToDock(apps, entryMenuText("Added %1 apps to the Dock").arg(apps.size()));
    } else if (command == QLatin1String("hideSelected")) {
        store.hide(keysOf(apps));
        // Cleared after the store has the keys; otherwise the selection would go on naming apps
        // that are now hidden.
        model.setSelectedKeys({});
    } else if (command == QLatin1String("trashSelected")) {
        model.setDialog(LaunchDialog::uninstall(apps));
    } else if (command == QLatin1String("deselectAll")) {
        model.setSelectedKeys({});
    }
}

void EntryMenuModel::performOnFolder(const LaunchEntry::Folder& folder, const QString& command)
{
    // The Most Used folder can be opened, but its rename and ungroup commands are ignored here
    // whatever the menu offered.
    const bool editable = folder.folder.id != LaunchStore::mostUsedID;
    if (command == QLatin1String("openFolder"))
        m_services.model->setOpenFolder(folder.folder.id);
    else if (command == QLatin1String("renameFolder") && editable)
        m_services.model->setDialog(LaunchDialog::renameFolder(folder.folder.id, folder.folder.name));
    else if (command == QLatin1String("ungroup") && editable)
        m_services.store->ungroup(folder.folder.id);
}

void EntryMenuModel::performOnShortcut(const SearchShortcut& shortcut, const QString& command)
{
    if (command == QLatin1String("openShortcut")) {
        if (m_services.openURL)
            m_services.openURL(shortcut.url);
        closeLauncher();
    } else if (command == QLatin1String("revealShortcut") && shortcut.kind == SearchShortcut::Kind::file) {
        // Only a file shortcut has a local path to reveal, hence the check of the kind above.
        m_services.workspace->revealInFileManager({shortcut.url.toLocalFile()});
        closeLauncher();
    }
}

// The toast tells of the apps added only once the Dock's list holds them.
void EntryMenuModel::addToDock(const QList<LaunchItem>& apps, const QString& toast)
{
    // The continuation runs in the model's thread, as the model is its context object, so it may
    // show the toast directly. It captures the model and the text but not this object, which may
    // be gone before the write ends.
    QPointer<LaunchModel> model(m_services.model);
    AppActions::addToDock(apps, m_services.paths, *m_services.workspace, m_services.pool)
        .then(m_services.model, [model, toast](bool written) {
            if (written && model)
                model->showToast(toast);
        });
}

void EntryMenuModel::closeLauncher()
{
    if (m_services.hideLauncher)
        m_services.hideLauncher();
}
