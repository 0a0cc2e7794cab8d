#include "AppBundleFixture.h"
#include "SystemWorkspace.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TestSystemWorkspace : public QObject {
    Q_OBJECT

private slots:
    void opensTheBundleExecutableAndQuitsItPolitely()
    {
        TempHome home;
        const QString marker = home.root() + QStringLiteral("/started");
        // A name a shell would run as a command; the executable gets it as its path only.
        const QString bundle = AppBundleFixture(QStringLiteral("Sleeper $(touch injected)"), QStringLiteral("com.example.sleeper"))
                                   .script(QStringLiteral("Sleeper"), "echo \"$0\" > '" + marker.toUtf8() + "'\nexec sleep 30\n")
                                   .createIn(home.root());
        SystemWorkspace workspace;
        const QString id = QStringLiteral("com.example.sleeper");
        QVERIFY(workspace.runningProcesses(id).isEmpty());

        workspace.openApplication(bundle);
        QCOMPARE(workspace.runningProcesses(id).size(), 1);
        const auto startedAs = [&marker] {
            QFile started(marker);
            return started.open(QIODevice::ReadOnly) ? QString::fromUtf8(started.readAll()).trimmed() : QString();
        };
        QTRY_COMPARE(startedAs(), bundle + QStringLiteral("/Contents/MacOS/Sleeper"));
        QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("injected"))));
        QVERIFY(!QFile::exists(home.root() + QStringLiteral("/injected")));
        QVERIFY(workspace.runningProcesses(QStringLiteral("com.example.other")).isEmpty());

        workspace.requestQuit(workspace.runningProcesses(id).first());
        QTRY_VERIFY(workspace.runningProcesses(id).isEmpty());
    }

    void quitRequestsReachOnlyProcessesItStarted()
    {
        SystemWorkspace workspace;
        // The test's own process was not started by this workspace; a
        // termination signal would end the test run here.
        workspace.requestQuit(QCoreApplication::applicationPid());
        QVERIFY(workspace.runningProcesses(QString()).isEmpty());
    }

    void recycleReportsWhatWasMoved()
    {
        TempHome home;
        home.useForProcess();
        const QString file = home.paths().home + QStringLiteral("/note.txt");
        QFile(file).open(QIODevice::WriteOnly);
        const QString missing = home.paths().home + QStringLiteral("/missing.txt");
        SystemWorkspace workspace;
        QCOMPARE(workspace.recycle({file, missing}), QStringList{file});
        QVERIFY(!QFile::exists(file));
        QVERIFY(QFile::exists(home.paths().applicationSupport + QStringLiteral("/Trash/files/note.txt")));
    }
};

QTEST_GUILESS_MAIN(TestSystemWorkspace)
#include "tst_SystemWorkspace.moc"
