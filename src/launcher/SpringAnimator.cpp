/*
 * Plays a spring motion as segments: each holds a start state and the time run since, and
 * advance() computes the value from these rather than from the previous frame. A new target or
 * spring therefore has to begin a new segment at the current state, or the value would jump. The
 * driver feeds advance() while it runs, and a settled motion ends in jumpTo(), which stops the
 * driver and lands exactly on the target.
 */
#include "SpringAnimator.h"

#include "SpringFrameDriver.h"

#include <cmath>

SpringAnimator::SpringAnimator(QObject* parent)
    : QObject(parent)
    , m_driver(new SpringFrameDriver([this](double seconds) { advance(seconds); }, this))
{
}

SpringAnimator::~SpringAnimator() = default;

void SpringAnimator::setResponse(double response)
{
    setSpring(Spring(response, m_spring.dampingFraction()));
}

void SpringAnimator::setDampingFraction(double fraction)
{
    setSpring(Spring(m_spring.response(), fraction));
}

void SpringAnimator::setSpring(const Spring& spring)
{
    // Compares the values after clamping, so setting a response of 0 twice signals only once.
    if (spring.response() == m_spring.response() && spring.dampingFraction() == m_spring.dampingFraction())
        return;
    m_spring = spring;
    // The motion in flight continues from here under the new spring.
    m_segmentStart = m_state;
    m_segmentTime = 0;
    emit springChanged();
}

void SpringAnimator::setTolerance(double tolerance)
{
    if (!std::isfinite(tolerance) || tolerance <= 0 || tolerance == m_tolerance)
        return;
    m_tolerance = tolerance;
    emit springChanged();
}

void SpringAnimator::animateTo(double target, double initialVelocity)
{
    if (!std::isfinite(target))
        return;
    if (std::isfinite(initialVelocity))
        m_state.velocity = initialVelocity;
    m_segmentStart = m_state;
    m_segmentTime = 0;
    if (target != m_target) {
        m_target = target;
        emit targetChanged();
    }
    // Already there and nearly still, so no frame is needed; settled() fires only if a motion was
    // under way.
    if (Spring::isSettled(m_state, m_target, m_tolerance)) {
        jumpTo(m_target);
        return;
    }
    setRunning(true);
    if (m_driver->state() != QAbstractAnimation::Running)
        m_driver->start();
}

void SpringAnimator::jumpTo(double value)
{
    if (!std::isfinite(value))
        return;
    m_driver->stop();
    const bool moved = value != m_state.position || m_state.velocity != 0;
    m_state = {value, 0};
    m_segmentStart = m_state;
    m_segmentTime = 0;
    if (value != m_target) {
        m_target = value;
        emit targetChanged();
    }
    if (moved)
        emit valueChanged();
    // Read before setRunning() clears it, since settled() is due only when a motion was running,
    // and comes after runningChanged().
    const bool wasRunning = m_running;
    setRunning(false);
    if (wasRunning)
        emit settled();
}

void SpringAnimator::advance(double seconds)
{
    // Written as a negation so that NaN is rejected too.
    if (!m_running || !(seconds > 0))
        return;
    m_segmentTime += seconds;
    m_state = m_spring.state(m_segmentStart.position, m_target, m_segmentStart.velocity, m_segmentTime);
    if (Spring::isSettled(m_state, m_target, m_tolerance)) {
        jumpTo(m_target);
        return;
    }
    emit valueChanged();
}

void SpringAnimator::setRunning(bool running)
{
    if (running == m_running)
        return;
    m_running = running;
    emit runningChanged();
}
