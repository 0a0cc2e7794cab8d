#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

// Keeps one running copy of the app per user and home folder. The running one listens on an
// owner-only socket in the user's runtime folder; a second start sends it a
// one-word command and exits. A message that is not exactly one known
// command followed by a newline is dropped.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    static inline const QByteArray reopenCommand = QByteArrayLiteral("reopen");
    static constexpr int maximumMessageSize = 64;
    static constexpr int messageTimeoutMs = 2000;

    static QString defaultSocketPath();

    explicit SingleInstance(QString socketPath = defaultSocketPath(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // Becomes the running copy. False when another copy already listens.
    bool listen();
    // True when the running copy took the command.
    static bool send(const QString& socketPath, const QByteArray& command, int timeoutMs = 1000);

signals:
    // A second start: the same as a click on the app's Dock icon.
    void reopenRequested();

private:
    void accept();
    void read(QLocalSocket* socket);
    static bool isRunning(const QString& socketPath);

    QString m_socketPath;
    QLocalServer* m_server = nullptr;
};
