#pragma once

#include <QDateTime>
#include <QObject>

#include <chrono>
#include <functional>

// "Now" and delayed work on the GUI thread, behind one interface so that the
// launcher's timing rules (save after 0.4 s, rescan after 1.5 s, ...) can be
// tested by advancing a manual clock instead of sleeping.
class Scheduler {
public:
    using Ticket = quint64;

    virtual ~Scheduler() = default;

    virtual QDateTime now() const = 0;
    // Runs action once after delay, on context's thread, unless cancelled or
    // context is gone. Tickets are never 0.
    virtual Ticket schedule(std::chrono::milliseconds delay, QObject* context, std::function<void()> action) = 0;
    virtual void cancel(Ticket ticket) = 0;

    // Real time and QTimer.
    static Scheduler& system();
};
