/*
 * Drives one flag from a repeating timeline that sets it, clears it and then idles.
 */
#include "PinchLoop.h"

using namespace std::chrono_literals;

PinchLoop::PinchLoop(QObject* parent)
    : PinchLoop(Scheduler::system(), parent)
{
}

PinchLoop::PinchLoop(Scheduler& scheduler, QObject* parent)
    : OnboardingLoop(scheduler, parent)
{
    // The empty last step only adds time: the next 500 ms wait begins 400 ms after the fingers
    // part.
    setSteps({{500ms, [this] { setPinched(true); }}, {1100ms, [this] { setPinched(false); }}, {400ms, [] {}}}, true);
}

void PinchLoop::setPinched(bool pinched)
{
    if (m_pinched == pinched)
        return;
    m_pinched = pinched;
    emit pinchedChanged();
}
