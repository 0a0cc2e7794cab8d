#pragma once

#include "Scheduler.h"

#include <QList>
#include <QObject>

#include <chrono>
#include <functional>

// A timed sequence of steps on a Scheduler: each step waits its delay, then
// acts. A repeating timeline starts over after its last step. Stopping ends
// the wait at once and runs the rest of the current pass without waiting, so
// what it drives is left in its final or resting state; no pass follows.
class Timeline {
public:
    struct Step {
        std::chrono::milliseconds delay;
        std::function<void()> action;
    };

    Timeline(Scheduler& scheduler, QObject* context, QList<Step> steps, bool repeats);
    ~Timeline();
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;

    // Starts from the first step; does nothing while running.
    void start();
    void stop();
    bool isRunning() const { return m_ticket != 0; }

private:
    void scheduleCurrent();
    void fire();

    Scheduler& m_scheduler;
    QObject* m_context;
    QList<Step> m_steps;
    bool m_repeats;
    qsizetype m_next = 0;
    Scheduler::Ticket m_ticket = 0;
};
