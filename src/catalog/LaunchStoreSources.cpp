// The extra folders to scan, hidden apps, and a layout imported from Launchpad.
#include "LaunchStore.h"

#include "ImportedLayout.h"
#include "NameOrder.h"

#include <QDir>

#include <algorithm>

namespace {

// A folder's path as the layout keeps it: clean, with no trailing slash.
QString folderPath(const QUrl& folder)
{
    return QDir::cleanPath(folder.toLocalFile());
}

} // namespace

void LaunchStore::addSource(const QUrl& folder)
{
    const QString path = folderPath(folder);
    if (m_state.sources.contains(path))
        return;
    LaunchState state = m_state;
    state.sources.append(path);
    setState(state);
    scheduleSave();
    watchFolders();
    refresh();
}

void LaunchStore::removeSource(const QString& path)
{
    LaunchState state = m_state;
    state.sources.removeAll(path);
    setState(state);
    scheduleSave();
    watchFolders();
    refresh();
}

QList<LaunchItem> LaunchStore::hiddenApps() const
{
    QList<LaunchItem> apps;
    for (const QString& key : m_state.hidden) {
        if (const auto item = m_installed.constFind(key); item != m_installed.cend())
            apps.append(displayed(*item));
    }
    // By key first, so that equal names come out the same way every time.
    std::sort(apps.begin(), apps.end(), [](const LaunchItem& a, const LaunchItem& b) { return a.key() < b.key(); });
    NameOrder::sort(apps, [](const LaunchItem& item) { return item.name; });
    return apps;
}

void LaunchStore::hide(const QStringList& keys)
{
    LaunchState state = m_state;
    for (const QString& key : keys)
        state.hidden.insert(key);
    setState(state);
    commit(currentOrder());
}

void LaunchStore::unhide(const QString& key)
{
    LaunchState state = m_state;
    state.hidden.remove(key);
    setState(state);
    commit(currentOrder());
}

void LaunchStore::applyImported(const QList<ImportedEntry>& entries)
{
    ImportedLayout imported = ImportedLayout::build(entries, m_installed);
    LaunchState state = m_state;
    state.folders = std::move(imported.folders);
    setState(state);
    commit(imported.order);
}
