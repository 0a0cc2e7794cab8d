#include "HotCornerMonitor.h"

#include "PointerSource.h"

HotCornerMonitor::HotCornerMonitor(const PointerSource& pointer, Scheduler& scheduler, QObject* parent)
    : QObject(parent)
    , m_pointer(pointer)
    , m_scheduler(scheduler)
{
}

HotCornerMonitor::~HotCornerMonitor()
{
    m_scheduler.cancel(m_sampleTicket);
    m_scheduler.cancel(m_dwellTicket);
}

void HotCornerMonitor::setCorner(HotCorner corner)
{
    m_corner = corner;
    update();
}

bool HotCornerMonitor::isInCorner(HotCorner corner, QPointF pointer, const QList<QRectF>& screens)
{
    for (const QRectF& screen : screens) {
        // Only a pointer on the screen is at its corner: beside another
        // screen it would meet the edge tests of this one too.
        const bool onScreen = pointer.x() >= screen.left() && pointer.x() <= screen.right()
            && pointer.y() >= screen.top() && pointer.y() <= screen.bottom();
        if (!onScreen)
            continue;
        const bool left = pointer.x() <= screen.left() + tolerance;
        const bool right = pointer.x() >= screen.right() - tolerance;
        const bool top = pointer.y() <= screen.top() + tolerance;
        const bool bottom = pointer.y() >= screen.bottom() - tolerance;
        bool inside = false;
        switch (corner) {
        case HotCorner::none:
            return false;
        case HotCorner::topLeft:
            inside = left && top;
            break;
        case HotCorner::topRight:
            inside = right && top;
            break;
        case HotCorner::bottomLeft:
            inside = left && bottom;
            break;
        case HotCorner::bottomRight:
            inside = right && bottom;
            break;
        }
        if (inside)
            return true;
    }
    return false;
}

// The armed state and a pending dwell survive a change of corner.
void HotCornerMonitor::update()
{
    m_scheduler.cancel(m_sampleTicket);
    m_sampleTicket = 0;
    if (m_corner != HotCorner::none)
        scheduleSample();
}

void HotCornerMonitor::scheduleSample()
{
    m_sampleTicket = m_scheduler.schedule(sampleInterval, this, [this] {
        m_sampleTicket = 0;
        sample();
        if (m_corner != HotCorner::none && m_sampleTicket == 0)
            scheduleSample();
    });
}

// A pointer moved with a button held is a drag: it neither starts nor
// cancels a wait.
void HotCornerMonitor::sample()
{
    if (!m_pointer.isButtonHeld())
        check();
}

bool HotCornerMonitor::pointerInCorner() const
{
    return isInCorner(m_corner, m_pointer.position(), m_pointer.screenFrames());
}

void HotCornerMonitor::check()
{
    if (!pointerInCorner()) {
        m_scheduler.cancel(m_dwellTicket);
        m_dwellTicket = 0;
        m_armed = true;
        return;
    }
    if (!m_armed || m_dwellTicket != 0)
        return;
    m_dwellTicket = m_scheduler.schedule(dwell, this, [this] { dwellEnded(); });
}

// Left the corner during the wait: the ticket stays set until a sample
// outside every corner clears it.
void HotCornerMonitor::dwellEnded()
{
    if (!pointerInCorner())
        return;
    m_armed = false;
    m_dwellTicket = 0;
    if (onTrigger)
        onTrigger();
}
