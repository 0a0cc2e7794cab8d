/*
 * Checks that one running copy of the app holds a local socket and that another copy can ask it to
 * reopen. Each test puts the socket in a temporary folder of its own; listen() claims the path,
 * send() delivers a command to it, and a signal spy counts the requests that get through.
 */
#include "SingleInstance.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>

namespace {

// Sends from another thread, as a second copy of the app would, while this
// thread's event loop serves the running copy.
QFuture<bool> sendFromAnotherCopy(const QString& path, const QByteArray& command)
{
    // Both arguments are captured by value, since the task may run after this function has
    // returned.
    return QtConcurrent::run([path, command] { return SingleInstance::send(path, command); });
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    void aSecondCopyReopensTheFirst()
    {
        QTemporaryDir runtime;
        const QString path = runtime.filePath(u"zelo-launch"_qs);
        SingleInstance first(path);
        QVERIFY(first.listen());
        QVERIFY(QFileInfo(path).permissions() & QFile::WriteOwner);
        QVERIFY(!(QFileInfo(path).permissions() & (QFile::WriteOther | QFile::WriteGroup)));

        SingleInstance second(path);
        QVERIFY(!second.listen());

        QSignalSpy reopened(&first, &SingleInstance::reopenRequested);
        QFuture<bool> sent = sendFromAnotherCopy(path, SingleInstance::reopenCommand);
        // Waiting this way keeps the event loop running, so the first copy can answer. Calling
        // result() at once would block the thread that has to serve the request.
        QTRY_VERIFY(sent.isResultReadyAt(0));
        QVERIFY(sent.result());
        QCOMPARE(reopened.count(), 1);
    }

    void malformedMessagesAreDropped_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("unknown word") << QByteArray("quit\n");
        QTest::newRow("command with more") << QByteArray("reopen now\n");
        QTest::newRow("no newline") << QByteArray("reopen");
        QTest::newRow("oversized") << QByteArray(4096, 'r');
        // The length is given because the leading zero byte would end the string: 1 + 6 + 1 = 8
        // bytes.
        QTest::newRow("binary") << QByteArray("\0reopen\n", 8);
    }

    void malformedMessagesAreDropped()
    {
        QFETCH(QByteArray, message);
        QTemporaryDir runtime;
        const QString path = runtime.filePath(u"zelo-launch"_qs);
        SingleInstance first(path);
        QVERIFY(first.listen());
        QSignalSpy reopened(&first, &SingleInstance::reopenRequested);

        QLocalSocket socket;
        socket.connectToServer(path);
        QVERIFY(socket.waitForConnected(1000));
        socket.write(message);
        socket.flush();
        // A message without its newline could still be completed, so the limit allows for the full
        // message timeout and two seconds more.
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QLocalSocket::UnconnectedState,
                                  SingleInstance::messageTimeoutMs + 2000);
        QCOMPARE(reopened.count(), 0);

        // The copy still answers a proper command afterwards.
        QFuture<bool> sent = sendFromAnotherCopy(path, SingleInstance::reopenCommand);
        QTRY_VERIFY(sent.isResultReadyAt(0));
        QVERIFY(sent.result());
        QCOMPARE(reopened.count(), 1);
    }

    void aSocketLeftBehindIsTakenOver()
    {
        QTemporaryDir runtime;
        const QString path = runtime.filePath(u"zelo-launch"_qs);
        // An ordinary file stands in for the leftover: the path exists, but nobody listens on it.
        QFile stale(path);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        SingleInstance first(path);
        QVERIFY(first.listen());
        QVERIFY(!SingleInstance::send(runtime.filePath(u"nobody"_qs), SingleInstance::reopenCommand, 200));
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_SingleInstance.moc"
