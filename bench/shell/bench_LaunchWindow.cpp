#include "AppBundleFixture.h"
#include "GeneratedLibrary.h"
#include "LaunchAppDelegate.h"
#include "LaunchWindowController.h"
#include "OnboardingRecord.h"
#include "Scheduler.h"
#include "ScreenSource.h"
#include "TempHome.h"
#include "UserDefaults.h"
#include "Workspace.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <atomic>

// The launcher window's two waits a user feels, on a home of 2,000 app
// bundles: the cold start of the built app until its first frame is on
// screen, and a show of the prepared window until its first frame. Needs a
// display (an Xvfb one counts).
namespace {

constexpr int bundleCount = 2000;

QString appProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../bin/zelo-launch"));
}

void makeBundles(const Paths& paths)
{
    const QString applications = TempHome::makeFolder(paths.userApplications());
    const QString utilities = TempHome::makeFolder(applications + QStringLiteral("/Utilities"));
    for (int i = 0; i < bundleCount; ++i) {
        AppBundleFixture(GeneratedLibrary::appName(i) + QStringLiteral(" %1").arg(i),
                         QStringLiteral("com.example.app%1").arg(i))
            .category(QStringLiteral("public.app-category.productivity"))
            .createIn(i % 20 == 1 ? utilities : applications);
    }
}

QProcessEnvironment appEnvironment(const Paths& paths, const QString& runtime)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), paths.home);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), paths.applicationSupport);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), paths.configFolder);
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), paths.home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

// The time from its making until the window's next frame is swapped, taken on
// the render thread as the swap ends: the GUI thread hears of it only after
// it has prepared the frame that follows.
class FirstSwap {
public:
    explicit FirstSwap(QQuickWindow& window)
    {
        m_clock.start();
        m_connection = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [this] {
            qint64 none = -1;
            m_nanoseconds.compare_exchange_strong(none, m_clock.nsecsElapsed());
        }, Qt::DirectConnection);
    }
    ~FirstSwap() { QObject::disconnect(m_connection); }

    bool wait() { return QTest::qWaitFor([this] { return m_nanoseconds.load() >= 0; }, 5000); }
    double milliseconds() const { return double(m_nanoseconds.load()) / 1e6; }

private:
    QElapsedTimer m_clock;
    std::atomic<qint64> m_nanoseconds{-1};
    QMetaObject::Connection m_connection;
};

} // namespace

class BenchLaunchWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QFileInfo(appProgram()).isExecutable(), qPrintable(appProgram()));
        makeBundles(m_home.paths());
        {
            // A user past the first run: the launcher is what opens.
            UserDefaults defaults(m_home.paths().userDefaultsFile());
            OnboardingRecord::markComplete(defaults);
        }
        UserDefaults::waitForWrites();
        // A first start scans the bundles and saves their layout, which every
        // later start loads before its first frame.
        QProcess first;
        QProcessEnvironment environment = appEnvironment(m_home.paths(), m_runtime.path());
        environment.insert(LaunchAppDelegate::hiddenVariable, QString());
        first.setProcessEnvironment(environment);
        first.start(appProgram(), {});
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_home.paths().applicationSupport + QStringLiteral("/Zelo Launch/state.json")),
                                 60000);
        QTest::qWait(500);
        first.kill();
        first.waitForFinished();
    }

    // From the start of the process until the scene graph reports its first
    // frame rendered, read from the app's own render-loop log; the saved
    // layout is loaded, the scan of the bundles lands later.
    void coldStartToFirstFrame()
    {
        QBENCHMARK_ONCE {
            QProcess app;
            QProcessEnvironment environment = appEnvironment(m_home.paths(), m_runtime.path());
            environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.scenegraph.time.renderloop.debug=true"));
            app.setProcessEnvironment(environment);
            QElapsedTimer clock;
            QByteArray log;
            connect(&app, &QProcess::readyReadStandardError, this, [&] { log += app.readAllStandardError(); });
            clock.start();
            app.start(appProgram(), {});
            // "Frame rendered with 'basic' renderloop" or "frame rendered in" of the threaded one.
            QTRY_VERIFY_WITH_TIMEOUT(log.toLower().contains("frame rendered"), 20000);
            const qint64 elapsed = clock.elapsed();
            app.kill();
            app.waitForFinished();
            QTest::setBenchmarkResult(double(elapsed), QTest::WalltimeMilliseconds);
        }
    }

    // From the call to show the prepared, hidden launcher until its first
    // frame is swapped, in a delegate of this process.
    void warmShowToFirstFrame()
    {
        if (!m_delegate)
            startDelegate();
        LaunchWindowController& controller = *m_delegate->controller();
        auto* window = dynamic_cast<QQuickWindow*>(controller.window());
        QVERIFY(window);
        QBENCHMARK_ONCE {
            FirstSwap swap(*window);
            controller.show();
            QVERIFY(swap.wait());
            QTest::setBenchmarkResult(swap.milliseconds(), QTest::WalltimeMilliseconds);
        }
        QSignalSpy hidden(&controller, &LaunchWindowController::hidden);
        controller.hide(false);
        QVERIFY(hidden.wait(5000));
    }

    // The same wait for a full-screen window of one flat colour, shown and
    // hidden once before: what showing any window costs on this display.
    void warmShowToFirstFrameFloor()
    {
        QQuickWindow window;
        window.setFlags(Qt::FramelessWindowHint);
        window.setColor(Qt::black);
        window.setGeometry(QGuiApplication::primaryScreen()->geometry());
        QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
        window.show();
        QVERIFY(frames.wait(5000));
        window.hide();
        QTest::qWait(200);
        QBENCHMARK_ONCE {
            FirstSwap swap(window);
            window.show();
            QVERIFY(swap.wait());
            QTest::setBenchmarkResult(swap.milliseconds(), QTest::WalltimeMilliseconds);
        }
        window.hide();
    }

    void cleanupTestCase() { m_delegate.reset(); }

private:
    void startDelegate()
    {
        m_defaults = std::make_unique<UserDefaults>(m_home.paths().userDefaultsFile());
        QProcessEnvironment environment;
        environment.insert(LaunchAppDelegate::hiddenVariable, QString());
        m_delegate = std::make_unique<LaunchAppDelegate>(
            LaunchAppDelegate::Services{m_home.paths(), *m_defaults, Scheduler::system(), Workspace::system(),
                                        ScreenSource::system(), environment, appProgram(), {appProgram()}});
        QSignalSpy started(m_delegate.get(), &LaunchAppDelegate::startupFinished);
        m_delegate->applicationDidFinishLaunching();
        QVERIFY(started.wait(60000));
        // One show and hide first, so the measured ones find everything loaded.
        QSignalSpy hidden(m_delegate->controller(), &LaunchWindowController::hidden);
        m_delegate->controller()->show();
        QTest::qWait(500);
        m_delegate->controller()->hide(false);
        QVERIFY(hidden.wait(5000));
    }

    TempHome m_home;
    QTemporaryDir m_runtime;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<LaunchAppDelegate> m_delegate;
};

QTEST_MAIN(BenchLaunchWindow)
#include "bench_LaunchWindow.moc"
