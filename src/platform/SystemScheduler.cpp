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
    if (QPointer<QTimer> timer = m_timers.take(ticket))
        timer->deleteLater();
}
