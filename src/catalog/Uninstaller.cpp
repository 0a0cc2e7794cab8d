/*
 * Plans the removal of apps and carries it out. A plan is built on the pool: the bundles that may
 * go come first, then the leftovers of those apps, grouped by category with each path listed once.
 * A run asks the matching processes to quit, lets the grace period pass on the scheduler, recycles
 * the paths on the pool and splits the URLs by what was moved. Both answers go back through a
 * MainThreadReply made from the caller's context before the work leaves the calling thread.
 */
#include "Uninstaller.h"

#include "FileMetadata.h"
#include "MainThreadReply.h"
#include "Paths.h"
#include "Scheduler.h"
#include "Workspace.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QThreadPool>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

// Time the quitting apps get before their files go.
constexpr auto quitGrace = 600ms;

QString localPath(const QUrl& url)
{
    // Anything but a local file gives an empty path, which the callers take as nothing to act on.
    return url.isLocalFile() ? QDir::cleanPath(url.toLocalFile()) : QString();
}

// The path with "." and ".." resolved and, when it exists, its links followed.
QString resolvedPath(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

bool isWithin(const QString& path, const QString& folder)
{
    // The added slashes make the match end at a folder boundary: "/Apps/A.app" is within "/Apps",
    // "/AppsOld/A.app" is not. A folder counts as within itself.
    return (path + QLatin1Char('/')).startsWith(folder + QLatin1Char('/'));
}

// Whether written with ".." or reached through a link, the system's own apps
// are never removable.
bool isSystemApp(const QString& bundlePath, const QString& systemPrefix)
{
    // Cleaning also drops the trailing slash of a prefix such as "/System/"; isWithin adds its
    // own, and with two of them nothing would match.
    return isWithin(QDir::cleanPath(bundlePath), QDir::cleanPath(systemPrefix))
        || isWithin(resolvedPath(bundlePath), resolvedPath(systemPrefix));
}

// The bundle to move for an app: its path with "." and ".." resolved, when
// that names a folder with the ".app" extension (or a link to one). None for
// anything else: a record whose path climbs out of its bundle must never plan
// the folder above it. A link is moved as the link, as it is listed.
std::optional<QString> bundleOf(const LaunchItem& app)
{
    const QString path = localPath(app.url);
    const QFileInfo bundle(path);
    // The canonical path is empty when nothing is there, so a missing bundle fails the isDir()
    // test. Checking the target's suffix as well refuses a link named "A.app" that leads to an
    // ordinary folder.
    const QFileInfo target(bundle.canonicalFilePath());
    if (path.isEmpty() || bundle.suffix() != QLatin1String("app") || !target.isDir()
        || target.suffix() != QLatin1String("app"))
        return std::nullopt;
    return path;
}

qsizetype orderOf(const QString& title)
{
    const qsizetype index = Uninstaller::categoryOrder.indexOf(title);
    // Known titles give 0 to 9, so an unknown one sorts after them all.
    return index < 0 ? 99 : index;
}

// Serves a single build(), since neither the categories nor the planned paths are cleared. It
// refers to the caller's locations, which must outlive it.
class PlanBuilder {
public:
    explicit PlanBuilder(const Uninstaller::Locations& locations)
        : m_locations(locations)
    {
    }

    Uninstaller::Plan build(const QList<LaunchItem>& apps)
    {
        Uninstaller::Plan plan;
        plan.apps = apps;
        QStringList bundles;
        for (const LaunchItem& app : apps) {
            const std::optional<QString> bundle = bundleOf(app);
            if (bundle && !isSystemApp(*bundle, m_locations.systemAppsPrefix)) {
                plan.removableApps.append(app);
                bundles.append(*bundle);
            }
        }
        add(QStringLiteral("App"), QStringLiteral("app.fill"), bundles);
        // Only removable apps are searched for leftovers; a system app stays in plan.apps but adds
        // no files of its own.
        for (const LaunchItem& app : std::as_const(plan.removableApps)) {
            for (const Uninstaller::Leftover& leftover : Uninstaller::leftovers(app, m_locations))
                add(leftover.title, leftover.symbol, leftover.paths);
        }
        // Categories appear in the order they were first needed. If the first app has only logs
        // and the second has caches, Logs (6) stands before Caches (2) until this sort.
        std::stable_sort(m_categories.begin(), m_categories.end(), [](const auto& a, const auto& b) {
            return orderOf(a.title) < orderOf(b.title);
        });
        plan.categories = m_categories;
        return plan;
    }

private:
    // An item already planned, for an earlier app of the same name for
    // example, is not listed twice.
    void add(const QString& title, const QString& symbol, const QStringList& paths)
    {
        QList<Uninstaller::File> files;
        for (const QString& path : paths) {
            if (m_planned.contains(path))
                continue;
            m_planned.insert(path);
            // Measured after the duplicate check, because sizing a folder walks its whole tree.
            files.append({QUrl::fromLocalFile(path), Uninstaller::size(path)});
        }
        // Without this return, a category whose paths were all planned before would be added
        // empty.
        if (files.isEmpty())
            return;
        auto category = std::find_if(m_categories.begin(), m_categories.end(),
                                     [&](const Uninstaller::Category& existing) { return existing.title == title; });
        if (category == m_categories.end())
            category = m_categories.insert(m_categories.end(), {title, symbol, {}});
        category->files.append(files);
    }

    const Uninstaller::Locations& m_locations;
    QList<Uninstaller::Category> m_categories;
    QSet<QString> m_planned;
};

// Paths are compared as text, so an item counts as moved only if it is reported under the path
// that was asked for. A URL that is no local file ends up in notMoved, and URLs sharing a path
// share the result.
Uninstaller::Outcome outcomeOf(const QList<QUrl>& urls, const QStringList& movedPaths)
{
    const QSet<QString> moved(movedPaths.cbegin(), movedPaths.cend());
    Uninstaller::Outcome outcome;
    for (const QUrl& url : urls) {
        const QString path = localPath(url);
        (!path.isEmpty() && moved.contains(path) ? outcome.moved : outcome.notMoved).append(url);
    }
    return outcome;
}

} // namespace

const QStringList Uninstaller::categoryOrder{
    QStringLiteral("App"),
    QStringLiteral("Application Support"),
    QStringLiteral("Caches"),
    QStringLiteral("Preferences"),
    QStringLiteral("Containers"),
    QStringLiteral("Saved State"),
    QStringLiteral("Logs"),
    QStringLiteral("Web Data"),
    QStringLiteral("Launch Agents and Helpers"),
    QStringLiteral("Scripts"),
};

QList<Uninstaller::File> Uninstaller::Plan::allFiles() const
{
    QList<File> files;
    for (const Category& category : categories)
        files.append(category.files);
    return files;
}

Uninstaller::Uninstaller(const Paths& paths)
    : Uninstaller(paths, Workspace::system(), Scheduler::system(), QThreadPool::globalInstance())
{
}

Uninstaller::Uninstaller(const Paths& paths, Workspace& workspace, Scheduler& scheduler, QThreadPool* pool)
    : m_locations(Locations::of(paths, workspace))
    , m_workspace(workspace)
    , m_scheduler(scheduler)
    , m_pool(pool)
{
}

void Uninstaller::plan(const QList<LaunchItem>& apps, QObject* context, std::function<void(Plan)> done) const
{
    // The task holds copies and not this, so the uninstaller itself may go while the plan is being
    // made.
    m_pool->start([apps, locations = m_locations, reply = MainThreadReply(context), done = std::move(done)] {
        Plan plan = makePlan(apps, locations);
        reply.send([done, plan = std::move(plan)] { done(plan); });
    });
}

void Uninstaller::run(const QList<QUrl>& urls, const QList<LaunchItem>& quitting, QObject* context,
                      std::function<void(Outcome)> done) const
{
    QStringList paths;
    for (const QUrl& url : urls) {
        const QString path = localPath(url);
        // Two URLs that clean to the same path are recycled once, though both still appear in the
        // outcome.
        if (!path.isEmpty() && !paths.contains(path))
            paths.append(path);
    }
    for (const LaunchItem& app : quitting) {
        const QString path = localPath(app.url);
        // An app is asked to quit only when its own bundle is being removed; choosing just its
        // caches leaves it running.
        if (!paths.contains(path))
            continue;
        std::optional<QString> id = app.bundleID;
        if (id && id->trimmed().isEmpty())
            id.reset();
        for (qint64 processID : m_workspace.runningProcesses(path, id))
            m_workspace.requestQuit(processID);
    }

    // Once asked, the removal goes ahead even if the asking view has gone.
    Workspace* workspace = &m_workspace;
    QThreadPool* pool = m_pool;
    auto trash = [workspace, pool, urls, paths, reply = MainThreadReply(context), done = std::move(done)] {
        // The scheduler only times the wait; the move runs on the pool, so slow disk work does not
        // hold up the thread the timer fires on.
        pool->start([workspace, urls, paths, reply, done] {
            const Outcome outcome = outcomeOf(urls, workspace->recycle(paths));
            reply.send([done, outcome] { done(outcome); });
        });
    };
    m_scheduler.schedule(quitGrace, QCoreApplication::instance(), std::move(trash));
}

Uninstaller::Plan Uninstaller::makePlan(const QList<LaunchItem>& apps, const Locations& locations)
{
    return PlanBuilder(locations).build(apps);
}

qint64 Uninstaller::size(const QString& path)
{
    const QFileInfo info(path);
    qint64 total = FileMetadata::itemSize(path);
    // The link test is needed because isDir() follows links: a link to a folder would otherwise be
    // summed as that folder.
    if (info.isSymLink() || !info.isDir())
        return total;
    // Without the FollowSymlinks flag the walk lists links but does not enter them, so a link to a
    // parent folder cannot make it loop. The System flag brings in broken links as well.
    QDirIterator contents(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                          QDirIterator::Subdirectories);
    while (contents.hasNext())
        total += FileMetadata::itemSize(contents.next());
    return total;
}
