// The first-run onboarding as the application runs it: ending it once,
// whichever way, what it remembers, a window closed by the user, and the
// snapshot images on the fake clock.

#include "AccessibilityTrust.h"
#include "ActivationWiring.h"
#include "LaunchModel.h"
#include "LaunchOnboarding.h"
#include "LaunchSettings.h"
#include "LoginItemService.h"
#include "ManualScheduler.h"
#include "OnboardingRecord.h"
#include "QmlLoadGuard.h"
#include "TempHome.h"
#include "UserDefaults.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

// The QML modules are linked statically; importing their plugins by name keeps the linker from
// dropping them, without which the engine could not load the views.
Q_IMPORT_QML_PLUGIN(Zelo_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Zelo_KitPlugin)
Q_IMPORT_QML_PLUGIN(Zelo_LauncherPlugin)

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// Trust is already granted, so the tests depend neither on the machine's accessibility state nor
// on a user's answer.
class TrustedHere : public AccessibilityTrust {
public:
    bool isTrusted() const override { return true; }
    bool requestTrust() override { return true; }
};

// Everything the onboarding works on is declared before it and so outlives it, the engine and the
// launcher model included. Time moves only when a test advances the scheduler, and the two
// counters record the calls that the onboarding makes back to the application.
struct OnboardingFixture {
    TempHome home;
    UserDefaults defaults{home.paths().userDefaultsFile()};
    LaunchSettings settings{defaults, LoginItemService(home.paths(), u"/usr/bin/zelo-launch"_s)};
    ManualScheduler scheduler;
    LaunchModel launcher{scheduler};
    GuardedQmlEngine engine;
    TrustedHere trust;
    int activations = 0;
    int launcherShows = 0;
    LaunchOnboarding onboarding{{engine, settings, launcher, defaults, scheduler, trust, home.paths(), {}},
                                {{},
                                 [this] { ++activations; },
                                 [this] {
                                     // Presents the launcher as the application would. That alone
                                     // also ends an onboarding, so finishing with the launcher
                                     // must cope with this change arriving in the middle of its
                                     // own work.
                                     ++launcherShows;
                                     launcher.setPresented(true);
                                 },
                                 {}}};

    // The empty environment keeps variables set on the test machine from influencing the answer.
    bool complete() const { return OnboardingRecord::isComplete(defaults, QProcessEnvironment()); }
    bool asked() const { return defaults.boolValue(ActivationWiring::askedForAccessibilityKey); }
};

} // namespace

class TestLaunchOnboarding : public QObject {
    Q_OBJECT

private slots:
    // The controls style has to be chosen before the first controls are loaded, and initTestCase
    // runs before any test creates a view.
    void initTestCase() { qputenv("QT_QUICK_CONTROLS_STYLE", "Basic"); }
    void finishingEndsItOnce_data();
    void finishingEndsItOnce();
    void launcherOpenedMeanwhileEndsIt();
    void presentingAgainHidesTheFirstWindow();
    void windowClosedByTheUserStopsTheFlow();
    void viewGoesBeforeTheModelItShows_data();
    void viewGoesBeforeTheModelItShows();
    void snapshotWritesEveryPageInTime();
    void snapshotFolderIsMadeAbsolute();
};

void TestLaunchOnboarding::finishingEndsItOnce_data()
{
    QTest::addColumn<bool>("openLauncher");
    QTest::newRow("skipped") << false;
    QTest::newRow("from the last page") << true;
}

void TestLaunchOnboarding::finishingEndsItOnce()
{
    QFETCH(bool, openLauncher);
    OnboardingFixture f;
    QVERIFY(f.onboarding.show());
    QVERIFY(f.onboarding.window().isVisible());
    QCOMPARE(f.onboarding.window().window()->size(), QSize(880, 600));
    QVERIFY(!f.complete());
    QVERIFY(!f.asked());

    f.onboarding.finish(openLauncher);
    QVERIFY(f.complete());
    QVERIFY(f.asked());
    QVERIFY(!f.onboarding.window().isVisible());
    QCOMPARE(f.activations, 1);
    QCOMPARE(f.launcherShows, openLauncher ? 1 : 0);

    // Asks for the launcher even in the row that skipped it: a second finish must do nothing at
    // all, so launcherShows stays 0 there.
    f.onboarding.finish(true);
    QCOMPARE(f.activations, 1);
    QCOMPARE(f.launcherShows, openLauncher ? 1 : 0);
}

void TestLaunchOnboarding::launcherOpenedMeanwhileEndsIt()
{
    OnboardingFixture f;
    QVERIFY(f.onboarding.show());
    // A trigger opens the launcher while the onboarding shows.
    f.launcher.setPresented(true);
    QVERIFY(f.complete());
    QVERIFY(f.asked());
    QCOMPARE(f.activations, 1);
    // The launcher is already open through the trigger, so the onboarding must not ask for it
    // again.
    QCOMPARE(f.launcherShows, 0);
    // Opening it a second time would activate the triggers twice if the onboarding were still
    // listening.
    f.launcher.setPresented(false);
    f.launcher.setPresented(true);
    QCOMPARE(f.activations, 1);
}

void TestLaunchOnboarding::presentingAgainHidesTheFirstWindow()
{
    OnboardingFixture f;
    QVERIFY(f.onboarding.show());
    // QPointer turns null when its object is deleted, so the checks below hold whether the first
    // window is already gone or merely hidden.
    QPointer<QQuickWindow> first = f.onboarding.window().window();
    QPointer<LaunchOnboardingFlow> firstFlow = f.onboarding.flow();
    QVERIFY(f.onboarding.show());
    QVERIFY(f.onboarding.window().window() != first);
    QVERIFY(!first || !first->isVisible());
    // The flow may be deleted only once events are processed, which the retries allow.
    QTRY_VERIFY(!firstFlow);
    // Only the second flow ends the onboarding, once.
    f.launcher.setPresented(true);
    QCOMPARE(f.activations, 1);
}

void TestLaunchOnboarding::windowClosedByTheUserStopsTheFlow()
{
    OnboardingFixture f;
    QVERIFY(f.onboarding.show());
    QVERIFY(QTest::qWaitForWindowExposed(f.onboarding.window().window()));
    QPointer<LaunchOnboardingFlow> flow = f.onboarding.flow();
    // Closing is of interest only with a flow under way, and it becomes active some time after the
    // window has appeared.
    QTRY_VERIFY(flow && flow->isActive());

    f.onboarding.window().window()->close();
    QTRY_VERIFY(!flow);
    // A timer left behind would fire into a flow that no longer exists.
    QCOMPARE(f.scheduler.pendingCount(), 0);
    QVERIFY(!f.complete());
    // The holder keeps the closed window: a later finish still completes.
    f.onboarding.finish(false);
    QVERIFY(f.complete());
}

void TestLaunchOnboarding::viewGoesBeforeTheModelItShows_data()
{
    QTest::addColumn<bool>("finished");
    QTest::newRow("on screen") << false;
    QTest::newRow("fading out after the last page") << true;
}

// The application ends, with the onboarding on screen or still fading out:
// its view and flow, which read the model, must not outlive it.
void TestLaunchOnboarding::viewGoesBeforeTheModelItShows()
{
    QFETCH(bool, finished);
    // On the heap, so that the test itself chooses the moment at which the whole fixture is
    // destroyed.
    auto f = std::make_unique<OnboardingFixture>();
    QVERIFY(f->onboarding.show());
    QPointer<QQuickWindow> window = f->onboarding.window().window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QPointer<LaunchOnboardingFlow> flow = f->onboarding.flow();
    QTRY_VERIFY(flow && flow->isActive());
    if (finished) {
        f->onboarding.finish(true);
        QVERIFY(!f->onboarding.window().isVisible());
        // Finished counts as not visible, yet the window object is still there for the fade; this
        // is the state in which the teardown order matters most.
        QVERIFY(window);
    }
    bool viewGoneFirst = false;
    // The signal comes from the model's destructor, so the handler sees what is still alive at
    // that moment. The flag stays false if the view or flow is left, and also if the model is
    // never destroyed.
    connect(&f->onboarding.model(), &QObject::destroyed, this,
            [&] { viewGoneFirst = !window && !flow; });
    f.reset();
    QVERIFY(viewGoneFirst);
}

void TestLaunchOnboarding::snapshotWritesEveryPageInTime()
{
    OnboardingFixture f;
    const QString folder = TempHome::makeFolder(f.home.root() + u"/shots"_s);
    // Empty until the callback runs, so the final comparison with 0 shows both that it was called
    // and that it reported success.
    std::optional<int> exitCode;
    f.onboarding.snapshot(folder, [&exitCode](int code) { exitCode = code; });
    // Counted before the window draws, so that the one additional entry can be recognised as the
    // first page's wait.
    const int waiting = f.scheduler.pendingCount();
    QVERIFY(QTest::qWaitForWindowExposed(f.onboarding.window().window()));
    // The first page's wait starts once the window has drawn a frame.
    QTRY_COMPARE(f.scheduler.pendingCount(), waiting + 1);
    const auto written = [&folder] { return QDir(folder).entryList(QDir::Files, QDir::Name); };

    // Each page is drawn (the clock stands still meanwhile), then taken once
    // its least wait has passed, the window having drawn nothing since.
    QTest::qWait(100);
    // The first page is due at 3200 ms: nothing is written at 3199, and the last millisecond
    // brings the file.
    f.scheduler.advance(3199ms);
    QVERIFY(written().isEmpty());
    f.scheduler.advance(1ms);
    QCOMPARE(written(), QStringList{u"onboarding-0.png"_s});
    // Taking a picture moves the model on at once, so the next page can draw while the clock
    // stands still.
    QCOMPARE(f.onboarding.model().step(), LaunchOnboardingModel::Step::open);
    // Each later page takes 2400 ms. For page 1 there is still one file after 2399 ms and there
    // are two after the last millisecond; page 5 brings the sixth.
    for (int page = 1; page < 6; ++page) {
        QTest::qWait(100);
        f.scheduler.advance(2399ms);
        QCOMPARE(written().size(), page);
        f.scheduler.advance(1ms);
        QCOMPARE(written().size(), page + 1);
    }
    QCOMPARE(written().last(), u"onboarding-5.png"_s);
    QCOMPARE(exitCode, std::optional<int>(0));
    QCOMPARE(QImage(folder + u"/onboarding-3.png"_s).size(), QSize(880, 600));
    // Pictures are no completion.
    QVERIFY(!f.complete());
}

void TestLaunchOnboarding::snapshotFolderIsMadeAbsolute()
{
    TempHome home;
    const QString previous = QDir::currentPath();
    // A relative folder is resolved against the current directory, which is set to the home so
    // that the expected result is known.
    QDir::setCurrent(home.root());
    QString error;
    const std::optional<QString> folder = LaunchOnboarding::snapshotFolder(u"shots/../pages"_s, &error);
    // Restored before the checks, because a failed one returns from the function and would leave
    // later tests in a directory that is removed with the home.
    QDir::setCurrent(previous);
    // The path is also tidied: "shots/../pages" becomes "pages" under the home, although "shots"
    // was never made.
    QCOMPARE(folder, std::optional<QString>(home.root() + u"/pages"_s));
    QVERIFY(QFileInfo(*folder).isDir());
    QVERIFY(!LaunchOnboarding::snapshotFolder(QString(), &error));
    // The message has to name the variable, so that the user can tell which setting was refused.
    QVERIFY(error.contains(LaunchOnboarding::snapshotVariable));
}

QTEST_MAIN(TestLaunchOnboarding)
#include "tst_LaunchOnboarding.moc"
