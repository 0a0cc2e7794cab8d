/*
 * Sorts scroll events into coasting, plain wheel and pad gesture, and answers each with what the
 * caller should do. A gesture runs through began(), changed() and ended(), which share the summed
 * offset, the recent samples and the axis. The axis outlives the gesture until the next began(),
 * because the coasting events that follow still need it. Positive movement leads to the previous
 * page, negative to the next. The wheel has its own accumulator and takes no part in gesture
 * state.
 */
#include "SwipeTracker.h"

#include "Scheduler.h"

#include <algorithm>
#include <cmath>

namespace {

int clampedPage(int page, int pageCount)
{
    // The inner max keeps the bounds in order when there are no pages, giving page 0.
    return std::clamp(page, 0, std::max(pageCount - 1, 0));
}

} // namespace

SwipeTracker::SwipeTracker(Scheduler& clock)
    : m_clock(clock)
{
}

SwipeTracker::Result SwipeTracker::handle(const ScrollEvent& event, double width, int page, int pageCount)
{
    // Coasting never moves the pages, but after a sideways swipe it must
    // not scroll anything behind the launcher either.
    if (event.momentum)
        return m_isHorizontal == true ? Result{Consume{}} : Result{Pass{}};
    if (!event.precise)
        return mouseWheel(event, page, pageCount);

    switch (event.phase) {
    case ScrollEvent::Phase::began:
    case ScrollEvent::Phase::mayBegin:
        return began();
    case ScrollEvent::Phase::changed:
        return changed(event, width, page, pageCount);
    case ScrollEvent::Phase::ended:
    case ScrollEvent::Phase::cancelled:
        return ended(width, page, pageCount);
    case ScrollEvent::Phase::none:
    case ScrollEvent::Phase::stationary:
        break;
    }
    return {Consume{}};
}

SwipeTracker::Result SwipeTracker::began()
{
    m_offset = 0;
    m_samples.clear();
    m_isTracking = true;
    // Left undecided until the first movement arrives.
    m_isHorizontal.reset();
    return {Consume{}};
}

SwipeTracker::Result SwipeTracker::changed(const ScrollEvent& event, double width, int page, int pageCount)
{
    if (!m_isTracking)
        return {Pass{}};
    // The first movement fixes the axis for the whole gesture, so later drift cannot switch it; a
    // tie counts as horizontal.
    if (!m_isHorizontal)
        m_isHorizontal = std::abs(event.dx) >= std::abs(event.dy);
    if (!*m_isHorizontal)
        return {Pass{}};

    m_samples.append({event.time, event.dx});
    m_samples.removeIf([&](const Sample& sample) { return sample.time <= event.time - sampleWindow; });
    // The raw sum is kept and only the shown offset is damped, so turn distances are measured on
    // the finger's travel.
    m_offset += event.dx;
    return {Follow{rubberBanded(m_offset, width, page, pageCount)}};
}

SwipeTracker::Result SwipeTracker::ended(double width, int page, int pageCount)
{
    // Also true while the axis is undecided, as when a gesture ends without moving.
    if (m_isHorizontal != true) {
        m_isTracking = false;
        return {Pass{}};
    }
    double span = shortestSpan;
    double sum = 0;
    if (!m_samples.isEmpty()) {
        // The floor avoids dividing by zero for a single sample: 8 points over 0.016 s count as
        // 500 points per second, a flick.
        span = std::max(m_samples.last().time - m_samples.first().time, shortestSpan);
        for (const Sample& sample : std::as_const(m_samples))
            sum += sample.delta;
    }
    const double velocity = sum / span;

    int target = page;
    // At width 1000 an offset of -250 passes the limit of -200 and turns to the next page even
    // without a flick.
    if (velocity < -flickSpeed || m_offset < -turnFraction * width)
        target = page + 1;
    // A flick back wins over the distance travelled.
    if (velocity > flickSpeed || m_offset > turnFraction * width)
        target = page - 1;

    m_offset = 0;
    m_isTracking = false;
    return {SnapTo{clampedPage(target, pageCount), velocity}};
}

SwipeTracker::Result SwipeTracker::mouseWheel(const ScrollEvent& event, int page, int pageCount)
{
    m_wheelAccumulator += event.dx + event.dy;
    if (std::abs(m_wheelAccumulator) <= wheelThreshold)
        return {Consume{}};
    const QDateTime now = m_clock.now();
    // The accumulator is kept here, so notches made during the wait count towards the next turn.
    if (m_lastWheelPage.isValid() && m_lastWheelPage.msecsTo(now) <= qint64(wheelInterval * 1000))
        return {Consume{}};

    const double sum = m_wheelAccumulator;
    m_wheelAccumulator = 0;
    m_lastWheelPage = now;
    const int target = sum < 0 ? page + 1 : page - 1;
    return {SnapTo{clampedPage(target, pageCount), 0}};
}

double SwipeTracker::rubberBanded(double offset, double width, int page, int pageCount)
{
    const bool pastFirst = page == 0 && offset > 0;
    const bool pastLast = page == pageCount - 1 && offset < 0;
    if (!pastFirst && !pastLast)
        return offset;
    const double reach = rubberBandFraction * width;
    // Approaches reach without getting there: at width 1000 reach is 120, and an offset of 100
    // shows as about 37.7.
    const double shown = (1 - 1 / (std::abs(offset) / reach * rubberBandStiffness + 1)) * reach;
    return std::copysign(shown, offset);
}

double SwipeTracker::settleVelocity(double velocity, int target, int page, double pageWidth, double swipeOffset)
{
    // What is left to travel: the finger has already moved the pages by the
    // offset, towards the previous page when positive.
    const double distance = (target - page) * pageWidth + swipeOffset;
    // From page 1 to 2 at width 1000 and offset -300, 700 points remain, so a speed of 1400 gives
    // 2. The floor of one point and the cap keep a nearly finished move from starting absurdly
    // fast.
    return std::min(fastestSettle, std::abs(velocity) / std::max(std::abs(distance), 1.0));
}
