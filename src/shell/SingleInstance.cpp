/*
 * Uses a local socket both as the lock that marks the running copy and as the channel to it.
 * listen() claims the path, accept() and read() serve short newline-ended messages from the event
 * loop, and send() is the blocking client side for a second start. An accepted command is answered
 * with "ok" before the signal goes out.
 */
#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTimer>

Q_LOGGING_CATEGORY(lcInstance, "com.zelo.launch.instance")

namespace {

// Holds a partial message on its own socket, so connections don't mix and the text goes away with
// the socket.
const char* const bufferProperty = "zeloMessage";

} // namespace

QString SingleInstance::defaultSocketPath()
{
    // One copy per home folder, so a copy started on a temporary home (a
    // test, a demo) runs beside the user's own.
    const QByteArray home = QCryptographicHash::hash(QDir::homePath().toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/zelo-launch-")
        + QString::fromLatin1(home);
}

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath))
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::isRunning(const QString& socketPath)
{
    QLocalSocket probe;
    probe.connectToServer(socketPath);
    return probe.waitForConnected(500);
}

bool SingleInstance::listen()
{
    if (m_server)
        return true;
    // The probe must come before removeServer(), which would otherwise take the path away from a
    // live copy.
    if (isRunning(m_socketPath))
        return false;
    // Left behind by a copy that did not end cleanly.
    QLocalServer::removeServer(m_socketPath);
    QDir().mkpath(QFileInfo(m_socketPath).absolutePath());
    auto* server = new QLocalServer(this);
    // Has to be set before listen(), as the socket gets its access rights when it is created.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_socketPath)) {
        qCWarning(lcInstance) << "Cannot listen on" << m_socketPath << server->errorString();
        delete server;
        return false;
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
    return true;
}

void SingleInstance::accept()
{
    // One signal may stand for several waiting connections, so the queue is drained.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        // Runs from acceptance, however much has arrived; the socket as context cancels it when
        // the socket is deleted.
        QTimer::singleShot(messageTimeoutMs, socket, [socket] { socket->abort(); });
        // Bytes may have come in before readyRead was connected.
        read(socket);
    }
}

void SingleInstance::read(QLocalSocket* socket)
{
    QByteArray message = socket->property(bufferProperty).toByteArray() + socket->readAll();
    const qsizetype newline = message.indexOf('\n');
    if (newline < 0) {
        // Without a newline, 64 bytes are kept waiting for more and 65 end the connection.
        if (message.size() > maximumMessageSize) {
            qCInfo(lcInstance) << "Dropped an oversized message";
            socket->abort();
        } else {
            socket->setProperty(bufferProperty, message);
        }
        return;
    }
    const QByteArray command = message.left(newline);
    if (command == reopenCommand) {
        socket->write("ok\n");
        socket->flush();
        emit reopenRequested();
    } else {
        qCInfo(lcInstance) << "Dropped an unknown message";
    }
    socket->disconnectFromServer();
}

bool SingleInstance::send(const QString& socketPath, const QByteArray& command, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(command + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The full reply, "ok" and a newline, is three bytes. Each wait has its own timeout, so the
    // whole call can take longer than timeoutMs.
    while (socket.bytesAvailable() < 3) {
        if (!socket.waitForReadyRead(timeoutMs))
            break;
    }
    return socket.readAll().startsWith("ok");
}
