/*
 * Runs a cycle in which read hands the work to the pool, land takes the result and schedules the
 * next read. Each result is compared with the last one to decide which signals to emit.
 */
#include "RunningAppsMonitor.h"

#include "MainThreadReply.h"
#include "Workspace.h"

#include <QSet>
#include <QThreadPool>

RunningAppsMonitor::RunningAppsMonitor(Workspace& workspace, Scheduler& scheduler, QThreadPool* pool, QObject* parent)
    : QObject(parent)
    , m_workspace(workspace)
    , m_scheduler(scheduler)
    , m_pool(pool)
{
}

RunningAppsMonitor::~RunningAppsMonitor()
{
    m_scheduler.cancel(m_nextRead);
}

void RunningAppsMonitor::start()
{
    if (m_started)
        return;
    m_started = true;
    read();
}

void RunningAppsMonitor::refresh()
{
    if (!m_reading)
        read();
}

void RunningAppsMonitor::setWatched(bool watched)
{
    if (watched == m_watched)
        return;
    m_watched = watched;
    if (watched && m_started)
        refresh();
}

void RunningAppsMonitor::read()
{
    // A read begun by refresh replaces the one that was waiting, so the cycle does not split in
    // two.
    m_scheduler.cancel(m_nextRead);
    m_nextRead = 0;
    m_reading = true;
    m_pool->start([workspace = &m_workspace, reply = MainThreadReply(this), self = this] {
        const QList<RunningApplication> applications = workspace->runningApplications();
        reply.send([self, applications] { self->land(applications); });
    });
}

void RunningAppsMonitor::land(const QList<RunningApplication>& applications)
{
    m_reading = false;
    // Scheduled on landing, so the wait counts from the end of a read. Before start, a refresh
    // reads once without a follow-up.
    if (m_started)
        m_nextRead = m_scheduler.schedule(m_watched ? interval : unwatchedInterval, this, [this] {
            m_nextRead = 0;
            read();
        });
    // Noted before the early return below, so that even an empty first read serves as the baseline
    // for launches.
    const bool reportsLaunches = m_hasRead;
    m_hasRead = true;
    // Process ids count too: an app restarted between reads emits changed but not launched, as its
    // bundle was there before.
    if (applications == m_applications)
        return;

    QSet<QString> before;
    for (const RunningApplication& application : std::as_const(m_applications))
        before.insert(application.bundlePath);
    // Stored before the signals, so their receivers see the new list.
    m_applications = applications;
    emit changed();
    if (!reportsLaunches)
        return;
    for (const RunningApplication& application : applications) {
        if (before.contains(application.bundlePath))
            continue;
        before.insert(application.bundlePath);
        emit launched(application);
    }
}
