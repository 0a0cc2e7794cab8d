#include "LaunchAppProcess.h"
#include "OtherXClient.h"
#include "UserDefaults.h"
#include "Xdotool.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>

// The running app under real X input: its triggers open and close the
// launcher as a user's keys, pointer and second start would.
namespace {

// The sizes of the app's mapped windows.
QList<QSize> visibleWindowSizes()
{
    QList<QSize> sizes;
    for (const QRect& frame : OtherXClient().visibleWindows(u"zelo-launch"_qs))
        sizes.append(frame.size());
    return sizes;
}

// A mapped window of the app: the launcher on screen.
bool launcherVisible()
{
    return !visibleWindowSizes().isEmpty();
}

// The app on a home of its own, started hidden.
class RunningApp {
public:
    // Past the first run unless asked for a first run, which shows the onboarding.
    enum class Run { later, first };

    explicit RunningApp(const QVariantMap& settings = {}, Run run = Run::later)
    {
        if (run == Run::later)
            m_app.skipOnboarding();
        m_app.setDefaults(settings);
        m_app.process().setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_app.start({{u"ZELO_LAUNCH_HIDDEN"_qs, u"1"_qs}});
    }

    QProcessEnvironment environment() const { return m_app.environment({{u"ZELO_LAUNCH_HIDDEN"_qs, u"1"_qs}}); }

    // The app listens once its start-up has passed the single-instance check.
    bool waitUntilReady()
    {
        if (!m_app.waitUntilListening())
            return false;
        QTest::qWait(1500);  // the start-up task prepares the window
        return m_app.isRunning();
    }

    QString socketPath() const { return m_app.socketPath(); }
    bool isRunning() const { return m_app.isRunning(); }
    // Whether the app ended by itself without a fault.
    bool exitedCleanly() { return m_app.process().exitStatus() == QProcess::NormalExit && m_app.process().exitCode() == 0; }
    const TempHome& home() const { return m_app.home(); }

private:
    LaunchAppProcess m_app;
};

} // namespace

class TestLaunchAppX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            QSKIP("needs an X11 display");
        if (!QFileInfo::exists(LaunchAppProcess::program()) || !Xdotool::isInstalled())
            QSKIP("needs the built app and xdotool");
    }

    void f4OpensAndClosesAndShiftF4Passes()
    {
        RunningApp app;
        QVERIFY(app.waitUntilReady());
        QVERIFY(!launcherVisible());

        Xdotool::send({u"key"_qs, u"shift+F4"_qs});
        QTest::qWait(500);
        QVERIFY(!launcherVisible());

        Xdotool::send({u"key"_qs, u"F4"_qs});
        QTRY_VERIFY_WITH_TIMEOUT(launcherVisible(), 5000);
        Xdotool::send({u"key"_qs, u"F4"_qs});
        QTRY_VERIFY_WITH_TIMEOUT(!launcherVisible(), 5000);
    }

    // F4 while the first-run onboarding shows opens the launcher once and
    // ends the onboarding for good.
    void f4DuringTheOnboardingEndsIt()
    {
        RunningApp app({}, RunningApp::Run::first);
        QVERIFY(app.waitUntilReady());
        QTRY_COMPARE_WITH_TIMEOUT(visibleWindowSizes(), QList<QSize>{QSize(880, 600)}, 5000);

        Xdotool::send({u"key"_qs, u"F4"_qs});
        const QSize screen = qGuiApp->primaryScreen()->size();
        QTRY_COMPARE_WITH_TIMEOUT(visibleWindowSizes(), QList<QSize>{screen}, 5000);

        UserDefaults::waitForWrites();
        QTRY_VERIFY_WITH_TIMEOUT(UserDefaults(app.home().paths().userDefaultsFile()).integerValue(u"onboardingVersion"_qs) == 1,
                                 5000);
        QVERIFY(UserDefaults(app.home().paths().userDefaultsFile()).boolValue(u"askedForAccessibility"_qs));

        // The launcher is an ordinary launcher now: F4 closes it.
        Xdotool::send({u"key"_qs, u"F4"_qs});
        QTRY_VERIFY_WITH_TIMEOUT(visibleWindowSizes().isEmpty(), 5000);
    }

    void theRecordedShortcutToggles()
    {
        RunningApp app;  // the default shortcut, Shift-Command-Space: Shift+Super+Space here
        QVERIFY(app.waitUntilReady());
        Xdotool::send({u"key"_qs, u"shift+super+space"_qs});
        QTRY_VERIFY_WITH_TIMEOUT(launcherVisible(), 5000);
        Xdotool::send({u"key"_qs, u"shift+super+space"_qs});
        QTRY_VERIFY_WITH_TIMEOUT(!launcherVisible(), 5000);
    }

    void aShortcutHeldByAnotherClientFailsCleanly()
    {
        OtherXClient other;
        QVERIFY(other.grabKey(65, 0x01 | 0x40));  // Shift+Super+Space
        RunningApp app;
        QVERIFY(app.waitUntilReady());
        Xdotool::send({u"key"_qs, u"shift+super+space"_qs});
        QTest::qWait(500);
        QVERIFY(!launcherVisible());
        Xdotool::send({u"key"_qs, u"F4"_qs});  // the other triggers keep working
        QTRY_VERIFY_WITH_TIMEOUT(launcherVisible(), 5000);
        QVERIFY(app.isRunning());
    }

    void thePointerRestingInTheCornerOpensIt()
    {
        Xdotool::send({u"mousemove"_qs, u"900"_qs, u"500"_qs});
        RunningApp app({{u"hotCorner"_qs, u"topLeft"_qs}});
        QVERIFY(app.waitUntilReady());
        Xdotool::send({u"mousemove"_qs, u"0"_qs, u"0"_qs});
        QTRY_VERIFY_WITH_TIMEOUT(launcherVisible(), 5000);
        Xdotool::send({u"mousemove"_qs, u"900"_qs, u"500"_qs});
    }

    void aSecondStartTogglesAndExits()
    {
        RunningApp app;
        QVERIFY(app.waitUntilReady());
        QProcess second;
        second.setProcessEnvironment(app.environment());
        second.start(LaunchAppProcess::program(), {});
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(launcherVisible(), 5000);
        QVERIFY(app.isRunning());
    }

    // The main menu's keys, which no menu bar carries here, reach the
    // launcher window: Ctrl+H hides it, Ctrl+Q quits the app.
    void theMainMenuKeysWorkInTheLauncher()
    {
        RunningApp app;
        QVERIFY(app.waitUntilReady());
        Xdotool::send({u"key"_qs, u"F4"_qs});
        QTRY_VERIFY_WITH_TIMEOUT(launcherVisible(), 5000);
        QTest::qWait(300);  // the window has the keyboard
        Xdotool::send({u"key"_qs, u"ctrl+h"_qs});
        QTRY_VERIFY_WITH_TIMEOUT(!launcherVisible(), 5000);

        Xdotool::send({u"key"_qs, u"F4"_qs});
        QTRY_VERIFY_WITH_TIMEOUT(launcherVisible(), 5000);
        QTest::qWait(300);
        Xdotool::send({u"key"_qs, u"ctrl+q"_qs});
        QTRY_VERIFY_WITH_TIMEOUT(!app.isRunning(), 5000);
        QVERIFY(app.exitedCleanly());
    }

    void aMalformedMessageIsDropped()
    {
        RunningApp app;
        QVERIFY(app.waitUntilReady());
        QLocalSocket socket;
        socket.connectToServer(app.socketPath());
        QVERIFY(socket.waitForConnected(2000));
        socket.write("open sesame\n");
        QVERIFY(socket.waitForDisconnected(5000) || socket.state() == QLocalSocket::UnconnectedState);
        QTest::qWait(500);
        QVERIFY(!launcherVisible());
        QVERIFY(app.isRunning());
    }
};

QTEST_MAIN(TestLaunchAppX11)
#include "tst_LaunchAppX11.moc"
