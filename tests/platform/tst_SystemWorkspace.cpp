#include "AppBundleFixture.h"
#include "SystemWorkspace.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <algorithm>

namespace {

// An app process started outside the launcher, ended when the test ends.
struct OutsideProcess {
    explicit OutsideProcess(const QString& program, const QStringList& arguments = {})
    {
        process.start(program, arguments);
        process.waitForStarted();
    }
    ~OutsideProcess()
    {
        process.kill();
        process.waitForFinished();
    }
    qint64 id() const { return process.processId(); }

    QProcess process;
};

std::optional<RunningApplication> runningAs(const SystemWorkspace& workspace, qint64 processID)
{
    const QList<RunningApplication> applications = workspace.runningApplications();
    const auto found = std::find_if(applications.cbegin(), applications.cend(),
                                    [processID](const RunningApplication& app) { return app.processID == processID; });
    return found == applications.cend() ? std::nullopt : std::optional(*found);
}

} // namespace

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
        QVERIFY(workspace.runningProcesses(bundle, id).isEmpty());

        workspace.openApplication(bundle);
        QCOMPARE(workspace.runningProcesses(bundle, id).size(), 1);
        const auto startedAs = [&marker] {
            QFile started(marker);
            return started.open(QIODevice::ReadOnly) ? QString::fromUtf8(started.readAll()).trimmed() : QString();
        };
        QTRY_COMPARE(startedAs(), bundle + QStringLiteral("/Contents/MacOS/Sleeper"));
        QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("injected"))));
        QVERIFY(!QFile::exists(home.root() + QStringLiteral("/injected")));
        QVERIFY(workspace.runningProcesses(home.root() + QStringLiteral("/Other.app"), QStringLiteral("com.example.other"))
                    .isEmpty());

        // It handed its process over to a program outside the bundle, and still runs as the app.
        const qint64 processID = workspace.runningProcesses(bundle, id).first();
        QTRY_COMPARE(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(processID)), QStringLiteral("/usr/bin/sleep"));
        QCOMPARE(runningAs(workspace, processID), (RunningApplication{processID, bundle, id, true}));

        workspace.requestQuit(processID);
        QTRY_VERIFY(workspace.runningProcesses(bundle, id).isEmpty());
    }

    void findsAndQuitsAppsStartedElsewhere()
    {
        TempHome home;
        // A compiled program, and a script its interpreter runs.
        const QString compiled = AppBundleFixture(QStringLiteral("Timer"), QStringLiteral("com.example.timer"))
                                     .executable(QStringLiteral("Timer"))
                                     .createIn(home.root());
        QVERIFY(QFile::copy(QStringLiteral("/usr/bin/sleep"), compiled + QStringLiteral("/Contents/MacOS/Timer")));
        // The shell stays the script's process, waiting in a built-in: a
        // command it forked would, until it has replaced itself, be a second
        // copy of the script.
        const QString scripted = AppBundleFixture(QStringLiteral("Agent"))
                                     .set("LSUIElement", true)
                                     .script(QStringLiteral("Agent"), "read -r line\ntrue\n")
                                     .createIn(home.root());
        OutsideProcess timer(compiled + QStringLiteral("/Contents/MacOS/Timer"), {QStringLiteral("30")});
        OutsideProcess agent(scripted + QStringLiteral("/Contents/MacOS/Agent"));
        QCOMPARE(timer.process.state(), QProcess::Running);
        QCOMPARE(agent.process.state(), QProcess::Running);

        SystemWorkspace workspace;
        QCOMPARE(runningAs(workspace, timer.id()),
                 (RunningApplication{timer.id(), compiled, QStringLiteral("com.example.timer"), true}));
        QCOMPARE(runningAs(workspace, agent.id()), (RunningApplication{agent.id(), scripted, std::nullopt, false}));
        // By its bundle, also a copy elsewhere by its id, and a bundle without an id.
        QCOMPARE(workspace.runningProcesses(compiled, std::nullopt), QList<qint64>{timer.id()});
        QCOMPARE(workspace.runningProcesses(home.root() + QStringLiteral("/Copy/Timer.app"), QStringLiteral("com.example.timer")),
                 QList<qint64>{timer.id()});
        QCOMPARE(workspace.runningProcesses(scripted, std::nullopt), QList<qint64>{agent.id()});

        workspace.requestQuit(timer.id());
        workspace.requestQuit(agent.id());
        QVERIFY(timer.process.waitForFinished(5000));
        QVERIFY(agent.process.waitForFinished(5000));
        QCOMPARE(timer.process.exitStatus(), QProcess::CrashExit);
        QCOMPARE(timer.process.error(), QProcess::Crashed);
        QVERIFY(workspace.runningProcesses(compiled, QStringLiteral("com.example.timer")).isEmpty());
    }

    void quitRequestsReachOnlyApps()
    {
        SystemWorkspace workspace;
        // The test's own process was not started by this workspace; a
        // termination signal would end the test run here.
        workspace.requestQuit(QCoreApplication::applicationPid());
        QVERIFY(workspace.runningProcesses(QCoreApplication::applicationFilePath(), std::nullopt).isEmpty());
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
