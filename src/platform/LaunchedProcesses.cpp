/*
 * Tracks started processes by pidfd, so that asking about or signalling one concerns the very
 * process that was opened. m_processes maps the id to its descriptor and m_launchOrder keeps the
 * order; both hold the same ids and change together under m_mutex. An ended process keeps its
 * descriptor until running sweeps it out, its id is added again or the object is destroyed.
 */
#include "LaunchedProcesses.h"

#include <poll.h>
#include <signal.h>
// Some glibc 2.36 builds ship this header without C linkage for C++.
extern "C" {
#include <sys/pidfd.h>
}
#include <unistd.h>

namespace {

bool hasEnded(int descriptor)
{
    pollfd poller{descriptor, POLLIN, 0};
    // A pidfd turns readable when its process ends; the zero timeout makes this a question, not a
    // wait.
    return ::poll(&poller, 1, 0) != 0;
}

} // namespace

LaunchedProcesses::~LaunchedProcesses()
{
    for (const Held& process : std::as_const(m_processes))
        ::close(process.descriptor);
}

void LaunchedProcesses::add(qint64 processID, const QString& bundlePath)
{
    const int descriptor = ::pidfd_open(static_cast<pid_t>(processID), 0);
    if (descriptor < 0)
        return;
    const QMutexLocker lock(&m_mutex);
    // A recorded process with this id has ended and the id came round again.
    if (m_processes.contains(processID))
        ::close(m_processes.take(processID).descriptor);
    m_processes.insert(processID, {descriptor, bundlePath});
    // An id that came round again moves to the end, as its process is the newest.
    m_launchOrder.removeAll(processID);
    m_launchOrder.append(processID);
}

QList<LaunchedProcesses::Process> LaunchedProcesses::running()
{
    const QMutexLocker lock(&m_mutex);
    forgetEnded();
    QList<Process> result;
    for (qint64 processID : std::as_const(m_launchOrder))
        result.append({processID, m_processes.value(processID).bundlePath});
    return result;
}

bool LaunchedProcesses::terminate(qint64 processID)
{
    const QMutexLocker lock(&m_mutex);
    const auto found = m_processes.constFind(processID);
    if (found == m_processes.cend())
        return false;
    return ::pidfd_send_signal(found->descriptor, SIGTERM, nullptr, 0) == 0;
}

// Touches both containers without locking, so the caller must hold m_mutex.
void LaunchedProcesses::forgetEnded()
{
    for (auto it = m_processes.begin(); it != m_processes.end();) {
        if (hasEnded(it->descriptor)) {
            ::close(it->descriptor);
            m_launchOrder.removeAll(it.key());
            it = m_processes.erase(it);
        } else {
            ++it;
        }
    }
}
