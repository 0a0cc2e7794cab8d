/*
 * Starts, lists and ends applications, and hands files to the desktop. Processes started here are
 * recorded in m_launched, which later adds to what the process table finds and is asked first when
 * a process must quit. Looking up the processes of one bundle works on that combined list.
 * Revealing files goes over D-Bus, with opening their parent folders as the fallback.
 */
#include "SystemWorkspace.h"

#include "BundleInfo.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <signal.h>
// Some glibc 2.36 builds ship this header without C linkage for C++.
extern "C" {
#include <sys/pidfd.h>
}
#include <unistd.h>

namespace {

// Gives an empty path unless the bundle names an existing executable file. A name with a slash,
// such as "../tool", is refused because it could lead out of the MacOS folder.
QString executableOf(const BundleInfo& info)
{
    const QString name = info.text(QStringLiteral("CFBundleExecutable")).value_or(QString());
    if (name.contains(QLatin1Char('/')))
        return {};
    const QString path = info.contentsFile(QStringLiteral("MacOS"), name);
    const QFileInfo file(path);
    return !path.isEmpty() && file.isFile() && file.isExecutable() ? path : QString();
}

// Each folder is opened once, in order of first appearance: /a/x, /a/y and /b/z open /a, then /b.
void openParentFolders(const QStringList& paths)
{
    QStringList folders;
    for (const QString& path : paths) {
        const QString folder = QFileInfo(path).absolutePath();
        if (!folders.contains(folder))
            folders.append(folder);
    }
    for (const QString& folder : std::as_const(folders))
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

} // namespace

Workspace& Workspace::system()
{
    static SystemWorkspace workspace;
    return workspace;
}

void SystemWorkspace::openApplication(const QString& bundlePath)
{
    const BundleInfo info = BundleInfo::read(bundlePath);
    const QString executable = executableOf(info);
    qint64 processID = 0;
    if (!executable.isEmpty() && QProcess::startDetached(executable, {}, QDir::homePath(), &processID)) {
        // Cleaned the same way as in runningProcesses(), so that a trailing slash in either call
        // makes no difference to the comparison.
        m_launched.add(processID, QDir::cleanPath(bundlePath));
        return;
    }
    // Reached when the bundle has no usable executable or the start failed; the desktop then
    // decides what opens the path.
    QDesktopServices::openUrl(QUrl::fromLocalFile(bundlePath));
}

void SystemWorkspace::revealInFileManager(const QStringList& paths)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openParentFolders(paths);
        return;
    }
    QStringList uris;
    for (const QString& path : paths)
        uris.append(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << uris << QString();
    // The call does not block. The answer arrives on the event loop, and an error, such as no file
    // manager offering the service, leads to the folder fallback; the watcher then deletes itself.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [paths](QDBusPendingCallWatcher* done) {
        if (done->isError())
            openParentFolders(paths);
        done->deleteLater();
    });
}

QList<RunningApplication> SystemWorkspace::runningApplications() const
{
    QList<RunningApplication> applications = m_reader.read();
    QSet<qint64> listed;
    for (const RunningApplication& application : std::as_const(applications))
        listed.insert(application.processID);
    // A started app may have handed its process over to a program outside
    // its bundle; it still runs as that app.
    for (const LaunchedProcesses::Process& process : m_launched.running()) {
        // A process the table already found keeps that entry, so one process is not listed twice.
        if (!listed.contains(process.processID))
            applications.append(m_reader.describe(process.processID, process.bundlePath));
    }
    return applications;
}

QList<qint64> SystemWorkspace::runningProcesses(const QString& bundlePath, const std::optional<QString>& bundleID) const
{
    QStringList bundles{QDir::cleanPath(bundlePath)};
    const QString canonical = QFileInfo(bundlePath).canonicalFilePath();
    // A bundle reached through a symbolic link is matched under its given path and its resolved
    // one. The resolved path is empty when nothing exists there.
    if (!canonical.isEmpty() && canonical != bundles.first())
        bundles.append(canonical);
    const auto isInside = [&bundles](const QString& path) {
        return std::any_of(bundles.cbegin(), bundles.cend(), [&path](const QString& bundle) {
            // The added slash keeps neighbours apart: /apps/Mail.app matches
            // /apps/Mail.app/Contents/Tool.app but not /apps/Mail.app2.
            return path == bundle || path.startsWith(bundle + QLatin1Char('/'));
        });
    };
    QList<qint64> processes;
    for (const RunningApplication& application : runningApplications()) {
        // An absent or empty identifier matches nothing here, so apps without one are told apart
        // by path alone.
        const bool sameID = bundleID && !bundleID->isEmpty() && application.bundleID == bundleID;
        if ((sameID || isInside(application.bundlePath)) && !processes.contains(application.processID))
            processes.append(application.processID);
    }
    std::sort(processes.begin(), processes.end());
    return processes;
}

void SystemWorkspace::requestQuit(qint64 processID)
{
    // A process started here is ended through its own record; the steps below are for the others.
    if (m_launched.terminate(processID))
        return;
    // Held from here on, the id cannot pass to another process before the
    // check that it still runs an app.
    const int descriptor = ::pidfd_open(static_cast<pid_t>(processID), 0);
    // Opening fails, for one, when the process has already ended, and then there is nothing to
    // signal.
    if (descriptor < 0)
        return;
    if (m_reader.table().program(processID))
        ::pidfd_send_signal(descriptor, SIGTERM, nullptr, 0);
    ::close(descriptor);
}

QStringList SystemWorkspace::recycle(const QStringList& paths)
{
    QStringList moved;
    for (const QString& path : paths) {
        // A path that could not be moved is missing from the result, which is how the caller
        // learns of it.
        if (QFile::moveToTrash(path))
            moved.append(path);
    }
    return moved;
}

void SystemWorkspace::restartDock()
{
    // No Dock runs here; nothing to restart and no process to signal.
}

std::optional<QString> SystemWorkspace::userCacheDirectory() const
{
    return std::nullopt;
}
