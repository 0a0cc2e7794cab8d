/*
 * Owns the subclass's timeline and starts or stops it through one switch, which does nothing until
 * setSteps has been called.
 */
#include "OnboardingLoop.h"

OnboardingLoop::OnboardingLoop(Scheduler& scheduler, QObject* parent)
    : QObject(parent)
    , m_scheduler(scheduler)
{
}

OnboardingLoop::~OnboardingLoop() = default;

void OnboardingLoop::setSteps(QList<Timeline::Step> steps, bool repeats)
{
    m_timeline = std::make_unique<Timeline>(m_scheduler, this, std::move(steps), repeats);
}

void OnboardingLoop::setRunning(bool running)
{
    // A repeated value ends here, so bindings get no needless runningChanged.
    if (!m_timeline || running == isRunning())
        return;
    if (running)
        m_timeline->start();
    else
        m_timeline->stop();
    emit runningChanged();
}
