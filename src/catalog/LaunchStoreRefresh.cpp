// Scanning the application folders, applying what the scan found, and
// watching the folders for apps that come and go.
#include "LaunchStore.h"

#include "AppScanner.h"
#include "InstalledAppsFile.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QMutex>
#include <QThreadPool>
#include <QtConcurrent>
#include <algorithm>
#include <optional>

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

// Applies a scan's result; true when it changed the installed apps.
bool applyScan(LaunchStore& store, const QList<LaunchItem>& scanResult)
{
    if (!store.setInstalled(scanResult))
        return false;
    if (store.needsDefaultLayout() && !store.installed().isEmpty()) {
        store.setNeedsDefaultLayout(false);
        store.arrangeByDefault();
    } else if (hasFolderToRepair(store.state(), store.installed())) {
        store.commit(store.currentOrder());
    } else {
        // New apps show at the end; the stored order waits for the next edit.
        store.rebuild();
    }
    return true;
}

} // namespace

// What the newest scan found, handed from the pool to the GUI thread either
// by the event loop or, earlier, by landFinishedScan().
struct LaunchStore::ScanOutcome {
    QMutex mutex;
    std::optional<QList<LaunchItem>> found;
    QStringList extraRoots;  // the extra folders scanned
    bool kept = false;       // what the last run's scan found, not a scan of now
    bool landed = false;     // GUI thread only
};

void LaunchStore::refresh(std::function<void()> applied)
{
    if (applied)
        m_refreshWaiters.append(std::move(applied));
    startScan([scan = m_scan](const QStringList& extraRoots) { return scan(extraRoots); }, false);
}

bool LaunchStore::readKeptApps()
{
    const QString file = m_paths.installedAppsFile();
    if (!m_persists || m_needsDefaultLayout || file.isEmpty() || !QFileInfo::exists(file))
        return false;
    startScan([file](const QStringList& extraRoots) { return InstalledAppsFile::read(file, extraRoots); }, true);
    return true;
}

void LaunchStore::startScan(ScanWork work, bool kept)
{
    const quint64 generation = ++m_scanGeneration;
    auto outcome = std::make_shared<ScanOutcome>();
    outcome->extraRoots = m_state.sources;
    outcome->kept = kept;
    m_scanOutcome = outcome;
    auto* watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation, outcome] {
        watcher->deleteLater();
        // A slower, older scan must not undo what a newer one found (an extra
        // folder removed meanwhile, an app uninstalled meanwhile).
        if (generation != m_scanGeneration || outcome->landed)
            return;
        landScan(*outcome);
    });
    watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), [work = std::move(work), outcome] {
        std::optional<QList<LaunchItem>> found = work(outcome->extraRoots);
        const QMutexLocker lock(&outcome->mutex);
        outcome->found = std::move(found);
    }));
}

bool LaunchStore::landFinishedScan()
{
    if (!m_scanOutcome || m_scanOutcome->landed)
        return false;
    {
        const QMutexLocker lock(&m_scanOutcome->mutex);
        if (!m_scanOutcome->found)
            return false;
    }
    landScan(*m_scanOutcome);
    return true;
}

void LaunchStore::landScan(ScanOutcome& outcome)
{
    outcome.landed = true;
    std::optional<QList<LaunchItem>> found;
    {
        const QMutexLocker lock(&outcome.mutex);
        found = std::exchange(outcome.found, std::nullopt);
    }
    if (outcome.kept) {
        // Drawn until the scan lands; the layout is reconciled with that.
        if (found && setInstalled(*found))
            rebuild();
        return;
    }
    if (found && applyScan(*this, *found))
        keepInstalledApps(*found, outcome.extraRoots);
    for (const auto& waiter : std::exchange(m_refreshWaiters, {}))
        waiter();
}

void LaunchStore::keepInstalledApps(const QList<LaunchItem>& found, const QStringList& extraRoots)
{
    if (m_persists && !m_paths.installedAppsFile().isEmpty())
        m_installedAppsWriter.write([found, extraRoots] { return InstalledAppsFile::encode(found, extraRoots); }, {});
}

void LaunchStore::watchFolders()
{
    m_folderWatcher.watch(AppScanner::standardRoots(m_paths) + m_state.sources);
}
