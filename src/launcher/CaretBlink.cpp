/*
 * Drives the caret with a chain of one-shot tasks, each flipping the visibility and scheduling the
 * next until the toggles run out. A restart stops the old chain before it begins another, so at
 * most one task is pending.
 */
#include "CaretBlink.h"

CaretBlink::CaretBlink(Scheduler& scheduler, std::chrono::milliseconds flashTime, QObject* parent)
    : QObject(parent)
    , m_scheduler(scheduler)
    , m_halfFlash(flashTime / 2)
{
}

CaretBlink::~CaretBlink()
{
    stop();
}

void CaretBlink::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
    if (active)
        restart();
    else {
        stop();
        setVisible(false);
    }
}

void CaretBlink::restart()
{
    if (!m_active)
        return;
    stop();
    setVisible(true);
    // Also keeps zero out of the division below. A 1000 ms flash has a 500 ms half and gets 20
    // toggles.
    if (m_halfFlash.count() <= 0)
        return;
    // An even count: the last toggle leaves the caret shown.
    m_togglesLeft = int(blinkingFor / m_halfFlash) / 2 * 2;
    scheduleToggle();
}

void CaretBlink::scheduleToggle()
{
    if (m_togglesLeft <= 0)
        return;
    m_ticket = m_scheduler.schedule(m_halfFlash, this, [this] {
        m_ticket = 0;
        --m_togglesLeft;
        setVisible(!m_visible);
        scheduleToggle();
    });
}

void CaretBlink::stop()
{
    if (m_ticket)
        m_scheduler.cancel(m_ticket);
    m_ticket = 0;
    m_togglesLeft = 0;
}

void CaretBlink::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    emit visibleChanged();
}
