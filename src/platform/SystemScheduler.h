/*
 * Runs delayed actions on single-shot timers, each found by its ticket for cancelling.
 */
#pragma once

#include "Scheduler.h"

#include <QHash>
#include <QPointer>
#include <QTimer>

class SystemScheduler final : public Scheduler {
public:
    QDateTime now() const override;
    Ticket schedule(std::chrono::milliseconds delay, QObject* context, std::function<void()> action) override;
    void cancel(Ticket ticket) override;

private:
    Ticket m_lastTicket = 0;
    /* Weak, since destroying a context deletes its timers. */
    QHash<Ticket, QPointer<QTimer>> m_timers;
};
