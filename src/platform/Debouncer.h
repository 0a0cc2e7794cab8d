#pragma once

#include "Scheduler.h"

#include <chrono>
#include <functional>

// Runs an action once, a fixed delay after the last trigger: each trigger
// cancels the one still waiting.
class Debouncer {
public:
    Debouncer(Scheduler& scheduler, QObject* context, std::chrono::milliseconds delay, std::function<void()> action);
    ~Debouncer();

    Debouncer(const Debouncer&) = delete;
    Debouncer& operator=(const Debouncer&) = delete;

    void trigger();
    void cancel();
    bool isPending() const { return m_ticket != 0; }
    // Runs a waiting action now instead of later.
    void flush();

private:
    void fire();

    Scheduler& m_scheduler;
    QObject* m_context;
    std::chrono::milliseconds m_delay;
    std::function<void()> m_action;
    Scheduler::Ticket m_ticket = 0;
};
