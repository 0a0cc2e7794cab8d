/*
 * Answers a name search by walking the home folder on a pool thread and stamping the matches with
 * their last use. find copies what the walk needs into a task; walk collects hits while a
 * WalkBudget, asked once per entry, decides whether to go on, and a canceled future ends the walk
 * through that same check. Hits gathered before a limit strikes are still returned, so a cut walk
 * gives a partial list, not a failure. The recently used list is read only after the walk, and
 * only when there is a hit to stamp.
 */
#include "HomeFileQuery.h"

#include "HomeFileRules.h"
#include "RecentlyUsedList.h"
#include "SearchText.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPromise>
#include <QQueue>
#include <QThreadPool>
#include <QtConcurrent>

namespace {

bool isAppBundle(const QFileInfo& entry)
{
    return entry.isDir() && entry.fileName().endsWith(QLatin1String(".app"), Qt::CaseInsensitive);
}

// Bounds one walk in entries seen and time spent.
class WalkBudget {
public:
    WalkBudget(const HomeFileQuery::Limits& limits, const std::function<bool()>& stopRequested)
        : m_limits(limits)
        , m_stopRequested(stopRequested)
    {
        m_clock.start();
    }

    // Counts one entry; false once the walk must end.
    bool spend()
    {
        ++m_entries;
        // The count is raised first, so with maxEntries 3 the third entry still passes and the
        // fourth ends the walk. The clock runs from construction.
        return m_entries <= m_limits.maxEntries && m_clock.elapsed() < m_limits.maxDuration.count()
            && !m_stopRequested();
    }

private:
    const HomeFileQuery::Limits& m_limits;
    const std::function<bool()>& m_stopRequested;
    QElapsedTimer m_clock;
    qsizetype m_entries = 0;
};

} // namespace

const FileQuery& FileQuery::system()
{
    static const HomeFileQuery query(Paths::standard());
    return query;
}

HomeFileQuery::HomeFileQuery(Paths paths)
    : HomeFileQuery(std::move(paths), Limits(), nullptr)
{
}

HomeFileQuery::HomeFileQuery(Paths paths, Limits limits, QThreadPool* pool)
    : m_paths(std::move(paths))
    , m_limits(limits)
    , m_pool(pool ? pool : QThreadPool::globalInstance())
{
}

QFuture<QList<FileQuery::Hit>> HomeFileQuery::find(const QString& needle) const
{
    const QString recentList = RecentlyUsedList::location(m_paths.applicationSupport);
    // The task holds copies and never touches this, so the query may be destroyed while a walk is
    // still running.
    return QtConcurrent::run(m_pool, [home = m_paths.home, needle, limits = m_limits,
                                      recentList](QPromise<QList<Hit>>& promise) {
        QList<Hit> hits = walk(home, needle, limits, [&promise] { return promise.isCanceled(); });
        if (promise.isCanceled() || hits.isEmpty()) {
            promise.addResult(hits);
            return;
        }
        const QHash<QString, QDateTime> used = RecentlyUsedList::read(recentList);
        for (Hit& hit : hits) {
            // A hit whose path has no entry keeps an empty lastUsed.
            if (const auto date = used.constFind(hit.path); date != used.cend())
                hit.lastUsed = *date;
        }
        promise.addResult(hits);
    });
}

QList<FileQuery::Hit> HomeFileQuery::walk(const QString& home, const QString& needle, const Limits& limits,
                                          const std::function<bool()>& stopRequested)
{
    QList<Hit> hits;
    const QString foldedNeedle = SearchText::fold(needle);
    // Every name contains the empty string, so an empty needle would otherwise match everything up
    // to maxHits.
    if (foldedNeedle.isEmpty())
        return hits;
    WalkBudget budget(limits, stopRequested);
    // Breadth first, so the files nearest the top of the home folder are
    // found before the budget runs out in some deep tree.
    QQueue<QString> folders{{home}};
    while (!folders.isEmpty()) {
        const QFileInfoList entries = QDir(folders.dequeue())
                                          .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& entry : entries) {
            if (!budget.spend())
                return hits;
            if (isAppBundle(entry))
                continue;
            // Folders whose files are never offered would only eat the budget.
            if (entry.isDir() && !entry.isSymbolicLink()
                && HomeFileRules::entersFolder(entry.filePath().mid(home.size())))
                folders.enqueue(entry.filePath());
            // Names are compared folded on both sides. A folder can be a hit itself, even one the
            // walk does not enter.
            if (SearchText::fold(entry.fileName()).contains(foldedNeedle)) {
                hits.append({entry.filePath(), std::nullopt});
                if (hits.size() >= limits.maxHits)
                    return hits;
            }
        }
    }
    return hits;
}
