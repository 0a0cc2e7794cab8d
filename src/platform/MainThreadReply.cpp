/*
 * Queues the action on the application object, not the receiver, so the check that the receiver
 * still exists and the action itself run back to back on the GUI thread.
 */
#include "MainThreadReply.h"

#include <QCoreApplication>

MainThreadReply::MainThreadReply(QObject* receiver)
    : m_receiver(receiver)
{
}

void MainThreadReply::send(std::function<void()> action) const
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    QMetaObject::invokeMethod(
        application,
        [receiver = m_receiver, action = std::move(action)] {
            if (receiver)
                action();
        },
        Qt::QueuedConnection);
}
