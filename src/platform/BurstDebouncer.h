#pragma once

#include "Scheduler.h"

#include <QDateTime>
#include <chrono>
#include <functional>

// Runs an action once after a burst of triggers: when none came for the
// quiet delay, or once the burst has lasted the longest delay, so that
// triggers that never stop (frames of a long animation) still let it run
// now and then. A trigger costs no timer of its own: one check waits at a
// time.
class BurstDebouncer {
public:
    BurstDebouncer(Scheduler& scheduler, QObject* context, std::chrono::milliseconds quiet,
                   std::chrono::milliseconds longest, std::function<void()> action);
    ~BurstDebouncer();

    BurstDebouncer(const BurstDebouncer&) = delete;
    BurstDebouncer& operator=(const BurstDebouncer&) = delete;

    void trigger();
    bool isPending() const { return m_ticket != 0; }

private:
    void check();
    void waitUntil(const QDateTime& due);

    Scheduler& m_scheduler;
    QObject* m_context;
    std::chrono::milliseconds m_quiet;
    std::chrono::milliseconds m_longest;
    std::function<void()> m_action;
    Scheduler::Ticket m_ticket = 0;
    QDateTime m_burstStart;
    QDateTime m_lastTrigger;
};
