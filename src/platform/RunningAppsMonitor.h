#pragma once

#include "RunningApplication.h"
#include "Scheduler.h"

#include <QList>
#include <QObject>
#include <chrono>

class QThreadPool;
class Workspace;

// The desktop's news of running apps: reads the workspace's running apps on
// the pool every few seconds (the kernel tells nobody of a start or an
// exit) and reports on the GUI thread what changed. GUI thread.
class RunningAppsMonitor : public QObject {
    Q_OBJECT
public:
    // Often enough for a dot to follow an app while the dots are on screen.
    static constexpr std::chrono::milliseconds interval{2000};
    // While nothing shows them: launches still reach the history, a few
    // seconds later, and a read (a link per process) costs a third as much.
    static constexpr std::chrono::milliseconds unwatchedInterval{6000};

    RunningAppsMonitor(Workspace& workspace, Scheduler& scheduler, QThreadPool* pool, QObject* parent = nullptr);
    ~RunningAppsMonitor() override;

    // Reads at once and then every interval. The apps running at the first
    // read were launched before it: they are not reported as launches.
    void start();
    // Reads at once, unless a read is under way.
    void refresh();
    // Whether the running apps are on screen; becoming so reads at once.
    // Watched from the start.
    void setWatched(bool watched);

    // As of the last read.
    const QList<RunningApplication>& applications() const { return m_applications; }

signals:
    // The running apps differ from the last read.
    void changed();
    // An app that was not running at the last read runs now: one report
    // per bundle, however many processes it started. Follows changed().
    void launched(const RunningApplication& application);

private:
    void read();
    void land(const QList<RunningApplication>& applications);

    Workspace& m_workspace;
    Scheduler& m_scheduler;
    QThreadPool* m_pool;
    QList<RunningApplication> m_applications;
    Scheduler::Ticket m_nextRead = 0;
    bool m_started = false;
    bool m_watched = true;
    bool m_reading = false;
    bool m_hasRead = false;
};
