/*
 * Carries termination signals from the handler to the event loop through a socket pair, since very
 * little may be called inside a signal handler. The handler writes the signal's number as one
 * byte, the notifier wakes the loop, and readSignals() announces it and asks the application to
 * quit. The sockets are global because a handler is given no object.
 */
#include "TerminationSignals.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcSignals, "com.zelo.launch.signals")

namespace {

// Both ends of the socket the handler writes to: [0] is read on the event loop.
int wakeSockets[2] = {-1, -1};

// Async-signal-safe: a write and errno, nothing else.
void onSignal(int number)
{
    // The interrupted code may be about to check errno, which the write can change.
    const int savedErrno = errno;
    const char byte = char(number);
    [[maybe_unused]] const ssize_t written = ::write(wakeSockets[1], &byte, 1);
    errno = savedErrno;
}

void install(int number, void (*handler)(int), int flags)
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    ::sigaction(number, &action, nullptr);
}

} // namespace

const QList<int>& TerminationSignals::handled()
{
    static const QList<int> numbers{SIGTERM, SIGINT, SIGHUP};
    return numbers;
}

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    // The pair is created once and stays open, so a later instance uses it again.
    if (wakeSockets[0] < 0
        && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, wakeSockets) != 0) {
        qCWarning(lcSignals) << "No socket for quit signals; they end the app without its last save";
        return;
    }
    // The notifier comes before the handlers, so that a signal finds a socket that is open and
    // watched.
    m_notifier = new QSocketNotifier(wakeSockets[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignals);
    // Reset to the default once taken: a second signal ends an app stuck in quitting.
    for (int number : handled())
        install(number, onSignal, SA_RESTART | SA_RESETHAND);
}

TerminationSignals::~TerminationSignals()
{
    // Without a notifier no handler was installed, so there is nothing to give back.
    if (!m_notifier)
        return;
    for (int number : handled())
        install(number, SIG_DFL, 0);
}

void TerminationSignals::readSignals()
{
    char numbers[16];
    ssize_t got = 0;
    bool any = false;
    // The socket does not block: once it is empty, read() returns -1 and the loop ends. Several
    // waiting signals are each announced but lead to one quit.
    while ((got = ::read(wakeSockets[0], numbers, sizeof numbers)) > 0) {
        for (ssize_t index = 0; index < got; ++index) {
            qCInfo(lcSignals) << "Quitting on signal" << int(numbers[index]);
            emit received(numbers[index]);
            any = true;
        }
    }
    if (any)
        QCoreApplication::quit();
}
