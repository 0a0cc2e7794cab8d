/*
 * The first trigger of a burst schedules one check; later ones only move m_lastTrigger, and the
 * check, once it wakes, either waits for the time still missing or runs the action.
 */
#include "BurstDebouncer.h"

#include <algorithm>

BurstDebouncer::BurstDebouncer(Scheduler& scheduler, QObject* context, std::chrono::milliseconds quiet,
                               std::chrono::milliseconds longest, std::function<void()> action)
    : m_scheduler(scheduler)
    , m_context(context)
    , m_quiet(quiet)
    , m_longest(std::max(longest, quiet))
    , m_action(std::move(action))
{
}

BurstDebouncer::~BurstDebouncer()
{
    if (m_ticket != 0)
        m_scheduler.cancel(m_ticket);
}

void BurstDebouncer::trigger()
{
    m_lastTrigger = m_scheduler.now();
    if (m_ticket != 0)
        return;
    m_burstStart = m_lastTrigger;
    waitUntil(m_lastTrigger.addMSecs(m_quiet.count()));
}

void BurstDebouncer::check()
{
    // Cleared before the action runs, so that a trigger from inside it starts a new burst.
    m_ticket = 0;
    const QDateTime quietEnd = m_lastTrigger.addMSecs(m_quiet.count());
    const QDateTime burstEnd = m_burstStart.addMSecs(m_longest.count());
    // With quiet 100 ms and longest 250 ms, triggers at 0, 80 and 160 make the check at 100 wait
    // until 180, and that one until min(260, 250) = 250.
    const QDateTime due = std::min(quietEnd, burstEnd);
    if (m_scheduler.now() < due) {
        waitUntil(due);
        return;
    }
    m_action();
}

void BurstDebouncer::waitUntil(const QDateTime& due)
{
    const auto delay = std::chrono::milliseconds(std::max<qint64>(0, m_scheduler.now().msecsTo(due)));
    m_ticket = m_scheduler.schedule(delay, m_context, [this] { check(); });
}
