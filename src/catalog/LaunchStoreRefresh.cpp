// Scanning the application folders, applying what the scan found, and
// watching the folders for apps that come and go.
#include "LaunchStore.h"

#include "AppScanner.h"

#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent>
#include <algorithm>

namespace {

// A folder that the folder rules would now remove or dissolve: fewer than two
// of its apps are installed (apps kept for another device don't count here).
bool hasFolderToRepair(const LaunchState& state, const InstalledApps& installed)
{
    return std::any_of(state.folders.cbegin(), state.folders.cend(), [&installed](const LaunchFolder& folder) {
        const auto isInstalled = [&installed](const QString& key) { return installed.contains(key); };
        return std::count_if(folder.apps.cbegin(), folder.apps.cend(), isInstalled) < 2;
    });
}

void applyScan(LaunchStore& store, const QList<LaunchItem>& scanResult)
{
    if (!store.setInstalled(scanResult))
        return;
    if (store.needsDefaultLayout() && !store.installed().isEmpty()) {
        store.setNeedsDefaultLayout(false);
        store.arrangeByDefault();
    } else if (hasFolderToRepair(store.state(), store.installed())) {
        store.commit(store.currentOrder());
    } else {
        // New apps show at the end; the stored order waits for the next edit.
        store.rebuild();
    }
}

} // namespace

void LaunchStore::refresh(std::function<void()> applied)
{
    if (applied)
        m_refreshWaiters.append(std::move(applied));
    const quint64 generation = ++m_scanGeneration;
    auto* watcher = new QFutureWatcher<QList<LaunchItem>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
        const QFuture<QList<LaunchItem>> scanned = watcher->future();
        watcher->deleteLater();
        // A slower, older scan must not undo what a newer one found (an extra
        // folder removed meanwhile, an app uninstalled meanwhile).
        if (generation != m_scanGeneration)
            return;
        if (scanned.resultCount() > 0)
            applyScan(*this, scanned.result());
        for (const auto& waiter : std::exchange(m_refreshWaiters, {}))
            waiter();
    });
    watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(),
                                         [scan = m_scan, extraRoots = m_state.sources] { return scan(extraRoots); }));
}

void LaunchStore::watchFolders()
{
    m_folderWatcher.watch(AppScanner::standardRoots(m_paths) + m_state.sources);
}
