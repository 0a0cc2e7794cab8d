/*
 * Hands its base class three timed steps that set the ring, the mark and the text in turn, each
 * announcing a change only if its value was not yet set.
 */
#include "WelcomeSequence.h"

using namespace std::chrono_literals;

WelcomeSequence::WelcomeSequence(QObject* parent)
    : WelcomeSequence(Scheduler::system(), parent)
{
}

WelcomeSequence::WelcomeSequence(Scheduler& scheduler, QObject* parent)
    : OnboardingLoop(scheduler, parent)
{
    // Each delay counts from the step before, so the text appears 1250 + 500 = 1750 ms in.
    setSteps({{0ms,
               [this] {
                   if (m_ring != 1) {
                       m_ring = 1;
                       emit ringChanged();
                   }
               }},
              {1250ms,
               [this] {
                   if (!m_showMark) {
                       m_showMark = true;
                       emit showMarkChanged();
                   }
               }},
              {500ms,
               [this] {
                   if (!m_showText) {
                       m_showText = true;
                       emit showTextChanged();
                   }
               }}},
             false);
}
