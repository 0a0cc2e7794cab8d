#include "SingleInstance.h"
#include "TempHome.h"
#include "UserDefaults.h"

#include <QDir>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// The running app under real X input: its triggers open and close the
// launcher as a user's keys, pointer and second start would.
namespace {

const QString program = QStringLiteral(QT_TESTCASE_BUILDDIR "/../bin/zelo-launch");

bool run(const QString& command, const QStringList& arguments)
{
    QProcess process;
    process.start(command, arguments);
    return process.waitForFinished(5000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void xdotool(const QStringList& arguments)
{
    QVERIFY(run(QStringLiteral("xdotool"), arguments));
}

// A mapped window of the app: the launcher on screen.
bool launcherVisible()
{
    return run(QStringLiteral("xdotool"), {u"search"_qs, u"--onlyvisible"_qs, u"--classname"_qs, u"zelo-launch"_qs});
}

// The sizes of the app's mapped windows, as "width height" texts.
QStringList visibleWindowSizes()
{
    QProcess search;
    search.start(u"xdotool"_qs, {u"search"_qs, u"--onlyvisible"_qs, u"--classname"_qs, u"zelo-launch"_qs});
    search.waitForFinished(5000);
    QStringList sizes;
    for (const QByteArray& id : search.readAllStandardOutput().split('\n')) {
        if (id.trimmed().isEmpty())
            continue;
        QProcess geometry;
        geometry.start(u"xdotool"_qs, {u"getwindowgeometry"_qs, u"--shell"_qs, QString::fromLatin1(id.trimmed())});
        geometry.waitForFinished(5000);
        const QString text = QString::fromLatin1(geometry.readAllStandardOutput());
        const auto value = [&text](const QString& key) {
            const qsizetype at = text.indexOf(key + u'=');
            return at < 0 ? QString() : text.mid(at + key.size() + 1).section(u'\n', 0, 0);
        };
        sizes.append(value(u"WIDTH"_qs) + u' ' + value(u"HEIGHT"_qs));
    }
    return sizes;
}

// A second X client holding a key.
class OtherClient {
public:
    OtherClient() : m_connection(xcb_connect(nullptr, nullptr)) {}
    ~OtherClient() { xcb_disconnect(m_connection); }
    bool grab(quint32 keyCode, quint16 modifiers)
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        xcb_generic_error_t* error = xcb_request_check(
            m_connection, xcb_grab_key_checked(m_connection, 0, root, modifiers, xcb_keycode_t(keyCode),
                                               XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        std::free(error);
        return !error;
    }

private:
    xcb_connection_t* m_connection;
};

// The app on a home of its own, started hidden.
class RunningApp {
public:
    // Past the first run unless asked for a first run, which shows the onboarding.
    enum class Run { later, first };

    explicit RunningApp(const QVariantMap& settings = {}, Run run = Run::later)
    {
        QDir().mkpath(m_runtime.path());
        UserDefaults defaults(m_home.paths().userDefaultsFile());
        if (run == Run::later)
            defaults.set(u"onboardingVersion"_qs, 1);
        for (auto it = settings.begin(); it != settings.end(); ++it)
            defaults.set(it.key(), it.value());
        UserDefaults::waitForWrites();
        m_process.setProcessEnvironment(environment());
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(program, {});
    }
    ~RunningApp()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"HOME"_qs, m_home.paths().home);
        environment.insert(u"XDG_DATA_HOME"_qs, m_home.paths().applicationSupport);
        environment.insert(u"XDG_CONFIG_HOME"_qs, m_home.paths().configFolder);
        environment.insert(u"XDG_CACHE_HOME"_qs, m_home.paths().home + u"/.cache"_qs);
        environment.insert(u"XDG_RUNTIME_DIR"_qs, m_runtime.path());
        environment.insert(u"ZELO_LAUNCH_HIDDEN"_qs, u"1"_qs);
        environment.insert(u"QT_QPA_PLATFORM"_qs, u"xcb"_qs);
        return environment;
    }

    // The app listens once its start-up has passed the single-instance check.
    bool waitUntilReady()
    {
        QDir runtime(m_runtime.path());
        for (int i = 0; i < 100; ++i) {
            if (!runtime.entryList({u"zelo-launch-*"_qs}, QDir::System).isEmpty()) {
                QTest::qWait(1500);  // the start-up task prepares the window
                return m_process.state() == QProcess::Running;
            }
            QTest::qWait(100);
        }
        return false;
    }

    QString socketPath() const
    {
        const QStringList names = QDir(m_runtime.path()).entryList({u"zelo-launch-*"_qs}, QDir::System);
        return names.isEmpty() ? QString() : m_runtime.path() + u'/' + names.first();
    }

    bool isRunning() const { return m_process.state() == QProcess::Running; }
    const TempHome& home() const { return m_home; }

private:
    TempHome m_home;
    QTemporaryDir m_runtime;
    QProcess m_process;
};

} // namespace

class TestLaunchAppX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            QSKIP("needs an X11 display");
        if (!QFileInfo::exists(program) || QStandardPaths::findExecutable(u"xdotool"_qs).isEmpty())
            QSKIP("needs the built app and xdotool");
    }

    void f4OpensAndClosesAndShiftF4Passes()
    {
        RunningApp app;
        QVERIFY(app.waitUntilReady());
        QVERIFY(!launcherVisible());

        xdotool({u"key"_qs, u"shift+F4"_qs});
        QTest::qWait(500);
        QVERIFY(!launcherVisible());

        xdotool({u"key"_qs, u"F4"_qs});
        QTRY_VERIFY_WITH_TIMEOUT(launcherVisible(), 5000);
        xdotool({u"key"_qs, u"F4"_qs});
        QTRY_VERIFY_WITH_TIMEOUT(!launcherVisible(), 5000);
    }

    // F4 while the first-run onboarding shows opens the launcher once and
    // ends the onboarding for good.
    void f4DuringTheOnboardingEndsIt()
    {
        RunningApp app({}, RunningApp::Run::first);
        QVERIFY(app.waitUntilReady());
        QTRY_COMPARE_WITH_TIMEOUT(visibleWindowSizes(), QStringList{u"880 600"_qs}, 5000);

        xdotool({u"key"_qs, u"F4"_qs});
        const QSize screen = qGuiApp->primaryScreen()->size();
        const QString fullScreen = u"%1 %2"_qs.arg(screen.width()).arg(screen.height());
        QTRY_COMPARE_WITH_TIMEOUT(visibleWindowSizes(), QStringList{fullScreen}, 5000);

        UserDefaults::waitForWrites();
        QTRY_VERIFY_WITH_TIMEOUT(UserDefaults(app.home().paths().userDefaultsFile()).integerValue(u"onboardingVersion"_qs) == 1,
                                 5000);
        QVERIFY(UserDefaults(app.home().paths().userDefaultsFile()).boolValue(u"askedForAccessibility"_qs));

        // The launcher is an ordinary launcher now: F4 closes it.
        xdotool({u"key"_qs, u"F4"_qs});
        QTRY_VERIFY_WITH_TIMEOUT(visibleWindowSizes().isEmpty(), 5000);
    }

    void theRecordedShortcutToggles()
    {
        RunningApp app;  // the default shortcut, Shift-Command-Space: Shift+Super+Space here
        QVERIFY(app.waitUntilReady());
        xdotool({u"key"_qs, u"shift+super+space"_qs});
        QTRY_VERIFY_WITH_TIMEOUT(launcherVisible(), 5000);
        xdotool({u"key"_qs, u"shift+super+space"_qs});
        QTRY_VERIFY_WITH_TIMEOUT(!launcherVisible(), 5000);
    }

    void aShortcutHeldByAnotherClientFailsCleanly()
    {
        OtherClient other;
        QVERIFY(other.grab(65, 0x01 | 0x40));  // Shift+Super+Space
        RunningApp app;
        QVERIFY(app.waitUntilReady());
        xdotool({u"key"_qs, u"shift+super+space"_qs});
        QTest::qWait(500);
        QVERIFY(!launcherVisible());
        xdotool({u"key"_qs, u"F4"_qs});  // the other triggers keep working
        QTRY_VERIFY_WITH_TIMEOUT(launcherVisible(), 5000);
        QVERIFY(app.isRunning());
    }

    void thePointerRestingInTheCornerOpensIt()
    {
        xdotool({u"mousemove"_qs, u"900"_qs, u"500"_qs});
        RunningApp app({{u"hotCorner"_qs, u"topLeft"_qs}});
        QVERIFY(app.waitUntilReady());
        xdotool({u"mousemove"_qs, u"0"_qs, u"0"_qs});
        QTRY_VERIFY_WITH_TIMEOUT(launcherVisible(), 5000);
        xdotool({u"mousemove"_qs, u"900"_qs, u"500"_qs});
    }

    void aSecondStartTogglesAndExits()
    {
        RunningApp app;
        QVERIFY(app.waitUntilReady());
        QProcess second;
        second.setProcessEnvironment(app.environment());
        second.start(program, {});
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
        xdotool({u"key"_qs, u"F4"_qs});
        QTRY_VERIFY_WITH_TIMEOUT(launcherVisible(), 5000);
        QTest::qWait(300);  // the window has the keyboard
        xdotool({u"key"_qs, u"ctrl+h"_qs});
        QTRY_VERIFY_WITH_TIMEOUT(!launcherVisible(), 5000);

        xdotool({u"key"_qs, u"F4"_qs});
        QTRY_VERIFY_WITH_TIMEOUT(launcherVisible(), 5000);
        QTest::qWait(300);
        xdotool({u"key"_qs, u"ctrl+q"_qs});
        QTRY_VERIFY_WITH_TIMEOUT(!app.isRunning(), 5000);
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
