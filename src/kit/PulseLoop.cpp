/*
 * Turns a pattern into three waits and plays them as a repeating timeline that switches one flag
 * on and off. A pattern change stops the loop, rebuilds the steps and resumes if it was running.
 */
#include "PulseLoop.h"

using namespace std::chrono_literals;

namespace {

struct Rhythm {
    std::chrono::milliseconds wait;
    std::chrono::milliseconds hold;
    std::chrono::milliseconds rest;
};

Rhythm rhythmOf(PulseLoop::Pattern pattern)
{
    switch (pattern) {
    case PulseLoop::Pattern::KeyPress:
        // The zero rest keeps the three-step form while the cycle stays 1600 + 160 = 1760 ms.
        return {1600ms, 160ms, 0ms};
    case PulseLoop::Pattern::Pinch:
        return {500ms, 1100ms, 400ms};
    }
    return {};
}

} // namespace

PulseLoop::PulseLoop(QObject* parent)
    : PulseLoop(Pattern::KeyPress, Scheduler::system(), parent)
{
}

PulseLoop::PulseLoop(Pattern pattern, Scheduler& scheduler, QObject* parent)
    : OnboardingLoop(scheduler, parent)
    , m_pattern(pattern)
{
    prepare();
}

void PulseLoop::setPattern(Pattern pattern)
{
    if (m_pattern == pattern)
        return;
    // Remembered because setSteps needs a stopped loop and puts a new, idle timeline in place;
    // without the restart a running view would freeze.
    const bool running = isRunning();
    setRunning(false);
    m_pattern = pattern;
    prepare();
    setRunning(running);
    emit patternChanged();
}

void PulseLoop::prepare()
{
    const Rhythm rhythm = rhythmOf(m_pattern);
    setSteps({{rhythm.wait, [this] { setActive(true); }},
              {rhythm.hold, [this] { setActive(false); }},
              {rhythm.rest, [] {}}},
             true);
}

void PulseLoop::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
}
