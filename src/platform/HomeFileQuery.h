#pragma once

#include "FileQuery.h"
#include "Paths.h"

#include <chrono>
#include <functional>

class QThreadPool;

// The file query of a desktop without a metadata index: a breadth-first
// walk of the home folder on the thread pool that matches names. It skips
// hidden entries and the folders whose files are never offered
// (HomeFileRules), never follows symbolic links, and stops at its limits, so
// a huge or looping tree costs a bounded amount of work.
class HomeFileQuery final : public FileQuery {
public:
    struct Limits {
        qsizetype maxEntries = 200'000;
        qsizetype maxHits = 3000;
        std::chrono::milliseconds maxDuration = std::chrono::seconds(3);
    };

    explicit HomeFileQuery(Paths paths);
    // pool: where the walks run; the global pool when null.
    HomeFileQuery(Paths paths, Limits limits, QThreadPool* pool = nullptr);

    QFuture<QList<Hit>> find(const QString& needle) const override;
    QString homeFolder() const override { return m_paths.home; }

    // The walk itself, on the calling thread; it gives up as soon as
    // stopRequested answers true.
    static QList<Hit> walk(const QString& home, const QString& needle, const Limits& limits,
                           const std::function<bool()>& stopRequested);

private:
    Paths m_paths;
    Limits m_limits;
    QThreadPool* m_pool;
};
