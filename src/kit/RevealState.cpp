/*
 * Raises a flag once through a single-step timeline; the wait is fixed when the step is made, so a
 * new delay needs prepare again.
 */
#include "RevealState.h"

RevealState::RevealState(QObject* parent)
    : RevealState(Scheduler::system(), parent)
{
}

RevealState::RevealState(Scheduler& scheduler, QObject* parent)
    : OnboardingLoop(scheduler, parent)
{
    prepare();
}

void RevealState::setDelay(qreal seconds)
{
    // A delay set while running is ignored, as steps may change only while stopped.
    if (qFuzzyCompare(m_delay, seconds) || isRunning())
        return;
    m_delay = seconds;
    prepare();
    emit delayChanged();
}

void RevealState::prepare()
{
    // 1.25 s becomes 1250 ms; a negative delay counts as 0.
    const auto wait = std::chrono::milliseconds(qRound64(qMax(0.0, m_delay) * 1000));
    setSteps({{wait,
               [this] {
                   if (!m_shown) {
                       m_shown = true;
                       emit shownChanged();
                   }
               }}},
             false);
}
