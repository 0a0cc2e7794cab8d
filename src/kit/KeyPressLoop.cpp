/*
 * Turns a repeating two-step timeline into one flag, set 1.6 s into the cycle and cleared 160 ms
 * later, with a signal only on a real change.
 */
#include "KeyPressLoop.h"

using namespace std::chrono_literals;

KeyPressLoop::KeyPressLoop(QObject* parent)
    : KeyPressLoop(Scheduler::system(), parent)
{
}

KeyPressLoop::KeyPressLoop(Scheduler& scheduler, QObject* parent)
    : OnboardingLoop(scheduler, parent)
{
    setSteps({{1600ms, [this] { setPressed(true); }}, {160ms, [this] { setPressed(false); }}}, true);
}

void KeyPressLoop::setPressed(bool pressed)
{
    if (m_pressed == pressed)
        return;
    m_pressed = pressed;
    emit pressedChanged();
}
