/*
 * Passes requests from the views on to the layout store and the app actions, translating between
 * text and the store's types on the way. Folder ids arrive as text and are parsed first; text that
 * is no UUID makes the folder operations do nothing. The two list models are filled on demand: the
 * first read of either starts the following, and from then on signals of the store and the
 * settings refill both. The Most Used setting is pushed into the store from construction on.
 */
#include "LaunchActions.h"

#include "AppActions.h"
#include "LaunchSettings.h"
#include "LaunchStore.h"
#include "UuidText.h"

#include <QThreadPool>

LaunchActions::LaunchActions(LaunchStore& store, LaunchSettings& settings, Workspace& workspace, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_settings(settings)
    , m_workspace(workspace)
{
    // These connections exist from the start, but updatePresented returns at once until one of the
    // lists has been asked for.
    connect(&store, &LaunchStore::entriesChanged, this, &LaunchActions::updatePresented);
    connect(&store, &LaunchStore::installedChanged, this, &LaunchActions::updatePresented);
    connect(&settings, &LaunchSettings::sortModeChanged, this, &LaunchActions::updatePresented);
    connect(&settings, &LaunchSettings::sortAscendingChanged, this, &LaunchActions::updatePresented);
    connect(&settings, &LaunchSettings::mostUsedFolderChanged, this, &LaunchActions::updateMostUsed);
    // The signal reports later changes only, so the setting's present value has to be handed to
    // the store here.
    updateMostUsed();
}

EntryListModel* LaunchActions::presented()
{
    // Has to run before the pointer is returned, so that the first reader finds a filled list. The
    // model is a member and lives as long as this object.
    followStore();
    return &m_presented;
}

EntryListModel* LaunchActions::allApps()
{
    followStore();
    return &m_allApps;
}

// The two lists follow the store from the first time they are asked for:
// the grid has lists of its own, and keeping these in step costs every
// change of the store a pass over every app.
void LaunchActions::followStore()
{
    if (m_followsStore)
        return;
    // Set before the call below, which would return without filling anything while the flag is
    // false.
    m_followsStore = true;
    updatePresented();
}

QString LaunchActions::mostUsedID()
{
    return UuidText::format(LaunchStore::mostUsedID);
}

void LaunchActions::updateMostUsed()
{
    m_store.setShowsMostUsed(m_settings.mostUsedFolder());
}

// Rebuilds both lists in full on each change. Only the presented entries depend on the sort
// settings; the list of all apps comes in the store's own order, though a change of sorting
// refills it too.
void LaunchActions::updatePresented()
{
    if (!m_followsStore)
        return;
    m_presented.setEntries(m_store.presented(m_settings.sortMode(), m_settings.sortAscending()));
    QList<LaunchEntry> apps;
    for (const LaunchItem& item : m_store.allApps())
        apps.append(LaunchEntry::app(item));
    m_allApps.setEntries(apps);
}

// Keys that aren't installed are skipped, so the result can be shorter than the input or empty. A
// key given twice yields its app twice. Each match goes through the store's displayed, and open,
// showInFinder and addToDock work on that result.
QList<LaunchItem> LaunchActions::installedApps(const QStringList& keys) const
{
    QList<LaunchItem> apps;
    for (const QString& key : keys) {
        const auto found = m_store.installed().constFind(key);
        if (found != m_store.installed().cend())
            apps.append(m_store.displayed(*found));
    }
    return apps;
}

void LaunchActions::open(const QStringList& keys)
{
    AppActions::open(installedApps(keys), m_workspace);
}

void LaunchActions::recordLaunch(const QString& key)
{
    m_store.recordLaunch(key);
}

void LaunchActions::showInFinder(const QStringList& keys)
{
    AppActions::showInFinder(installedApps(keys), m_workspace);
}

void LaunchActions::addToDock(const QStringList& keys)
{
    AppActions::addToDock(installedApps(keys), m_store.paths(), m_workspace, QThreadPool::globalInstance());
}

void LaunchActions::move(const QString& id, int index)
{
    m_store.move(id, index);
}

void LaunchActions::moveInFolder(const QString& key, int index, const QString& folderID)
{
    // An id that can't be parsed drops the move altogether; it doesn't fall back to the overload
    // without a folder.
    if (const auto id = UuidText::parse(folderID))
        m_store.move(key, index, *id);
}

void LaunchActions::merge(const QString& draggedKey, const QString& targetID)
{
    m_store.merge(draggedKey, targetID);
}

void LaunchActions::removeFromFolder(const QString& key)
{
    m_store.removeFromFolder(key);
}

QString LaunchActions::createFolder(const QStringList& keys, const QString& anchorKey, const QString& name)
{
    // Empty text stands for an argument not given, as with the defaults in the declaration. It
    // becomes nullopt, so the store can tell "no anchor" or "no name" from a real value.
    const auto anchor = anchorKey.isEmpty() ? std::nullopt : std::optional<QString>(anchorKey);
    const auto title = name.isEmpty() ? std::nullopt : std::optional<QString>(name);
    const auto id = m_store.createFolder(keys, anchor, title);
    return id ? UuidText::format(*id) : QString();
}

void LaunchActions::ungroup(const QString& folderID)
{
    if (const auto id = UuidText::parse(folderID))
        m_store.ungroup(*id);
}

void LaunchActions::renameFolder(const QString& folderID, const QString& name)
{
    if (const auto id = UuidText::parse(folderID))
        m_store.renameFolder(*id, name);
}

void LaunchActions::rename(const QString& key, const QString& name)
{
    m_store.rename(key, name);
}

void LaunchActions::hide(const QStringList& keys)
{
    m_store.hide(keys);
}

void LaunchActions::arrangeByDefault()
{
    m_store.arrangeByDefault();
}

void LaunchActions::resetLayout()
{
    m_store.resetLayout();
}

void LaunchActions::arrangeByCategory()
{
    m_store.arrangeByCategory();
}

QVariantList LaunchActions::search(const QString& query) const
{
    QVariantList apps;
    // The setting for hidden apps is read on each call, so a change counts from the next search
    // on. The store's order of matches is kept.
    for (const LaunchItem& item : m_store.search(query, m_settings.showHiddenInSearch()))
        apps.append(EntryListModel::appMap(item));
    return apps;
}

QVariantMap LaunchActions::folder(const QString& folderID) const
{
    const auto id = UuidText::parse(folderID);
    // A malformed id and an id without a folder end alike, in an empty map, so callers need just
    // one test.
    const auto found = id ? m_store.folder(*id) : std::nullopt;
    if (!found)
        return {};
    QVariantList apps;
    for (const LaunchItem& item : found->items)
        apps.append(EntryListModel::appMap(item));
    return {{QStringLiteral("id"), UuidText::format(found->folder.id)},
            {QStringLiteral("name"), found->folder.name},
            {QStringLiteral("apps"), apps}};
}

QObject* LaunchActions::storeObject() const
{
    // The conversion to QObject needs the full LaunchStore type, which the header only declares
    // forward.
    return &m_store;
}
