#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

// Hands a worker's result back to the GUI thread for a GUI-thread object
// that may be gone by then: made on the GUI thread, send() from any thread;
// the action runs there only while the receiver still exists.
class MainThreadReply {
public:
    explicit MainThreadReply(QObject* receiver);

    void send(std::function<void()> action) const;

private:
    QPointer<QObject> m_receiver;
};
