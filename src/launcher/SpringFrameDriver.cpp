/*
 * Turns the animation's running total of milliseconds into steps in seconds: totals of 16 and then
 * 33 give a second step of 0.017.
 */
#include "SpringFrameDriver.h"

SpringFrameDriver::SpringFrameDriver(std::function<void(double)> onFrame, QObject* parent)
    : QAbstractAnimation(parent)
    , m_onFrame(std::move(onFrame))
{
}

void SpringFrameDriver::updateCurrentTime(int currentTime)
{
    const int elapsed = currentTime - m_lastTime;
    m_lastTime = currentTime;
    if (elapsed > 0)
        m_onFrame(elapsed / 1000.0);
}

void SpringFrameDriver::updateState(State newState, State oldState)
{
    // A fresh start counts from 0 again, while a resume from pause keeps its place.
    if (newState == Running && oldState == Stopped)
        m_lastTime = 0;
}
