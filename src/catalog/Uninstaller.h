#pragma once

#include "LaunchItem.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

class QObject;
class QThreadPool;
class Scheduler;
class Workspace;
struct Paths;

// Removes apps together with the files they left in the Library folders:
// plan() finds and measures what there is, run() quits the apps and moves
// the chosen items to the Trash. Nothing is ever deleted outright.
class Uninstaller {
public:
    struct File {
        QUrl url;
        qint64 bytes = 0;

        bool operator==(const File&) const = default;
    };

    struct Category {
        QString title;
        QString symbol;
        QList<File> files;

        bool operator==(const Category&) const = default;
    };

    struct Plan {
        QList<LaunchItem> apps;           // as given, system apps included
        // The apps whose bundle may go, in order: an ".app" folder on disk
        // outside the system's own folder.
        QList<LaunchItem> removableApps;
        QList<Category> categories;       // non-empty ones, in categoryOrder

        QList<File> allFiles() const;
        bool operator==(const Plan&) const = default;
    };

    struct Outcome {
        QList<QUrl> moved;     // in the order given
        QList<QUrl> notMoved;  // the rest, in the order given

        bool operator==(const Outcome&) const = default;
    };

    // Where apps and their leftovers are looked for.
    struct Locations {
        QString systemAppsPrefix;  // an app whose path begins with it is the system's own
        QString userLibrary;
        QString systemLibrary;
        std::optional<QString> userCacheDirectory;

        static Locations of(const Paths& paths, const Workspace& workspace);
    };

    // One category's share of an app's leftovers.
    struct Leftover {
        QString title;
        QString symbol;
        QStringList paths;

        bool operator==(const Leftover&) const = default;
    };

    static const QStringList categoryOrder;

    explicit Uninstaller(const Paths& paths);
    // The workspace, scheduler and pool must outlive the work started here.
    Uninstaller(const Paths& paths, Workspace& workspace, Scheduler& scheduler, QThreadPool* pool);

    // Plans on the thread pool; done runs on the GUI thread while context exists.
    void plan(const QList<LaunchItem>& apps, QObject* context, std::function<void(Plan)> done) const;
    // Asks the running copies of the apps whose bundles are among urls to
    // quit, waits 0.6 s, then moves every url to the Trash on the thread
    // pool; done runs on the GUI thread while context exists.
    void run(const QList<QUrl>& urls, const QList<LaunchItem>& quitting, QObject* context,
             std::function<void(Outcome)> done) const;

    static Plan makePlan(const QList<LaunchItem>& apps, const Locations& locations);
    // Existing leftovers of one app, category by category in categoryOrder,
    // each category's paths in ascending order.
    static QList<Leftover> leftovers(const LaunchItem& app, const Locations& locations);
    // Bytes of an item; a folder's contents summed at any depth, a symbolic
    // link as the link. Unreadable items count 0.
    static qint64 size(const QString& path);

private:
    Locations m_locations;
    Workspace& m_workspace;
    Scheduler& m_scheduler;
    QThreadPool* m_pool;
};

inline size_t qHash(const Uninstaller::File& file, size_t seed = 0)
{
    return qHashMulti(seed, file.url, file.bytes);
}
