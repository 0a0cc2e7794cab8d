/*
 * Walks the steps with at most one scheduler ticket at a time: start() schedules a step, fire()
 * runs it and schedules the next, and a non-zero ticket is what counts as running.
 */
#include "Timeline.h"

Timeline::Timeline(Scheduler& scheduler, QObject* context, QList<Step> steps, bool repeats)
    : m_scheduler(scheduler)
    , m_context(context)
    , m_steps(std::move(steps))
    , m_repeats(repeats)
{
}

Timeline::~Timeline()
{
    if (m_ticket)
        m_scheduler.cancel(m_ticket);
}

void Timeline::start()
{
    if (isRunning() || m_steps.isEmpty())
        return;
    m_next = 0;
    scheduleCurrent();
}

void Timeline::stop()
{
    if (!isRunning())
        return;
    m_scheduler.cancel(m_ticket);
    m_ticket = 0;
    // Stopped in the wait before the second of three steps, this runs the second and third.
    while (m_next < m_steps.size())
        m_steps[m_next++].action();
}

void Timeline::scheduleCurrent()
{
    m_ticket = m_scheduler.schedule(m_steps[m_next].delay, m_context, [this] { fire(); });
}

void Timeline::fire()
{
    m_ticket = 0;
    m_steps[m_next++].action();
    // Steps without a wait run in the same turn.
    while (m_next < m_steps.size() && m_steps[m_next].delay.count() == 0)
        m_steps[m_next++].action();
    if (m_next == m_steps.size()) {
        if (!m_repeats)
            return;
        m_next = 0;
    }
    // A new pass waits here even for a zero first delay, so all-zero steps cannot loop inside one
    // call.
    scheduleCurrent();
}
