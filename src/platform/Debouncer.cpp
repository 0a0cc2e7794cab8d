/*
 * Each trigger drops the waiting ticket and schedules a fresh one, so triggers that keep coming
 * within the delay postpone the action without limit.
 */
#include "Debouncer.h"

Debouncer::Debouncer(Scheduler& scheduler, QObject* context, std::chrono::milliseconds delay,
                     std::function<void()> action)
    : m_scheduler(scheduler)
    , m_context(context)
    , m_delay(delay)
    , m_action(std::move(action))
{
}

Debouncer::~Debouncer()
{
    cancel();
}

void Debouncer::trigger()
{
    cancel();
    m_ticket = m_scheduler.schedule(m_delay, m_context, [this] { fire(); });
}

void Debouncer::cancel()
{
    if (m_ticket != 0)
        m_scheduler.cancel(m_ticket);
    m_ticket = 0;
}

void Debouncer::flush()
{
    if (isPending()) {
        cancel();
        m_action();
    }
}

void Debouncer::fire()
{
    // Cleared first, so that the action may trigger again.
    m_ticket = 0;
    m_action();
}
