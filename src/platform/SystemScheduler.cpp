#include "SystemScheduler.h"

Scheduler& Scheduler::system()
{
    static SystemScheduler scheduler;
    return scheduler;
}

QDateTime SystemScheduler::now() const
{
    return QDateTime::currentDateTimeUtc();
}

Scheduler::Ticket SystemScheduler::schedule(std::chrono::milliseconds delay, QObject* context,
                                            std::function<void()> action)
{
    const Ticket ticket = ++m_lastTicket;
    auto* timer = new QTimer(context);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, [this, ticket, timer, action = std::move(action)] {
        m_timers.remove(ticket);
        timer->deleteLater();
        action();
    });
    m_timers.insert(ticket, timer);
    timer->start(delay);
    return ticket;
}

void SystemScheduler::cancel(Ticket ticket)
{
    // Stopped now, not only when the deferred delete comes: a timer that is
    // due in the pass that cancels it would fire in between.
    if (QPointer<QTimer> timer = m_timers.take(ticket)) {
        timer->stop();
        timer->deleteLater();
    }
}
