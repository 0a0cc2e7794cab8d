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
#include <QUrl>

namespace {

QString executableOf(const BundleInfo& info)
{
    const QString name = info.text(QStringLiteral("CFBundleExecutable")).value_or(QString());
    if (name.contains(QLatin1Char('/')))
        return {};
    const QString path = info.contentsFile(QStringLiteral("MacOS"), name);
    const QFileInfo file(path);
    return !path.isEmpty() && file.isFile() && file.isExecutable() ? path : QString();
}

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
        if (const auto bundleID = info.text(QStringLiteral("CFBundleIdentifier")))
            m_launched.add(processID, *bundleID);
        return;
    }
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
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [paths](QDBusPendingCallWatcher* done) {
        if (done->isError())
            openParentFolders(paths);
        done->deleteLater();
    });
}

QList<qint64> SystemWorkspace::runningProcesses(const QString& bundleID) const
{
    return m_launched.running(bundleID);
}

void SystemWorkspace::requestQuit(qint64 processID)
{
    m_launched.terminate(processID);
}

QStringList SystemWorkspace::recycle(const QStringList& paths)
{
    QStringList moved;
    for (const QString& path : paths) {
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
