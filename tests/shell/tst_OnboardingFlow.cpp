// The launcher's first-run flow without a window: pages, the scaffold's
// arguments, the permission polls, the demos' timelines on the fake clock,
// the hot-corner picker and the demos' sample apps.

#include "BrandColors.h"
#include "FolderStageLoop.h"
#include "HotCornerChoice.h"
#include "LaunchOnboardingFlow.h"
#include "ManualScheduler.h"
#include "MiniLauncherLoop.h"
#include "OnboardingFlowFixture.h"
#include "SampleIcons.h"

#include <QSignalSpy>
#include <QtTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Step = LaunchOnboardingModel::Step;
using Phase = FolderStageLoop::Phase;

namespace {

// Builds an item from the path's text alone, so the app need not exist. The name drops the last
// suffix: "/A/Maps.app" becomes "Maps".
LaunchItem app(const QString& path)
{
    LaunchItem item;
    item.url = QUrl::fromLocalFile(path);
    item.name = QFileInfo(path).completeBaseName();
    return item;
}

using FlowFixture = OnboardingFlowFixture;

} // namespace

// Each test builds its own fixture or loop, so none depends on what another left behind or on
// their order.
class TestOnboardingFlow : public QObject {
    Q_OBJECT

private slots:
    void pagesMoveOneAtATimeWithinBounds();
    void scaffoldFollowsThePage_data();
    void scaffoldFollowsThePage();
    void permissionsPollEverySecondWhileShown();
    void launcherOpenedMeanwhileFinishes();
    void skipAndOpenEndTheFlow();
    void miniLauncherCycle();
    void folderStageCycle();
    void folderStageLooks_data();
    void folderStageLooks();
    void folderHoldsWhatExists();
    void hotCornerClicks_data();
    void hotCornerClicks();
    void sampleApps_data();
    void sampleApps();
    void demosWaitForTheFirstScan();
};

void TestOnboardingFlow::pagesMoveOneAtATimeWithinBounds()
{
    LaunchOnboardingModel model(true, false);
    QSignalSpy changes(&model, &LaunchOnboardingModel::stepChanged);
    model.goBack();
    QCOMPARE(model.step(), Step::welcome);
    // Starts from the second page, as the model is already on the first.
    for (Step expected : LaunchOnboardingModel::allSteps().mid(1)) {
        model.advance();
        QCOMPARE(model.step(), expected);
    }
    model.advance();
    QCOMPARE(model.step(), Step::ready);
    // Six pages give five changes: going back from the first page and on from the last must send
    // nothing.
    QCOMPARE(changes.size(), 5);
    model.goBack();
    QCOMPARE(model.step(), Step::permissions);
    model.setAccessibility(true);
    model.setSystemGesture(false);
    // The spy is made after the value was set, so it would count only a signal sent for setting
    // the same value again.
    QSignalSpy access(&model, &LaunchOnboardingModel::accessibilityChanged);
    model.setAccessibility(true);
    QCOMPARE(access.size(), 0);
}

void TestOnboardingFlow::scaffoldFollowsThePage_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<bool>("granted");
    QTest::addColumn<bool>("footer");
    QTest::addColumn<bool>("skip");
    QTest::addColumn<QString>("primary");
    // Positions in BrandColors::spectrum() rather than colours, so the rows still hold when a
    // colour of the palette is changed.
    QTest::addColumn<QList<int>>("accent");

    QTest::newRow("welcome") << Step::welcome << false << false << true << u"Continue"_s << QList<int>{2, 3, 1};
    QTest::newRow("open") << Step::open << false << true << true << u"Continue"_s << QList<int>{1, 0, 2};
    QTest::newRow("organize") << Step::organize << false << true << true << u"Continue"_s << QList<int>{3, 4, 2};
    QTest::newRow("setup") << Step::setup << false << true << true << u"Continue"_s << QList<int>{0, 1, 0};
    // The one page whose button depends on the grant: without it the button reads "Not Now", so
    // the user can go on without giving the permission.
    QTest::newRow("permissions, not granted") << Step::permissions << false << true << true << u"Not Now"_s
                                              << QList<int>{5, 4, 3};
    QTest::newRow("permissions, granted") << Step::permissions << true << true << true << u"Continue"_s
                                          << QList<int>{5, 4, 3};
    QTest::newRow("ready") << Step::ready << false << false << false << u"Continue"_s << QList<int>{1, 3, 5};
}

void TestOnboardingFlow::scaffoldFollowsThePage()
{
    QFETCH(Step, step);
    QFETCH(bool, granted);
    FlowFixture f;
    f.model.setStep(step);
    f.model.setAccessibility(granted);
    QCOMPARE(f.flow.step(), int(step));
    QCOMPARE(f.flow.count(), 6);
    QTEST(f.flow.showsFooter(), "footer");
    QTEST(f.flow.hasSkip(), "skip");
    QTEST(f.flow.primaryTitle(), "primary");
    QFETCH(QList<int>, accent);
    QVariantList expected;
    // Looks up the colours in the order of the row, since the accent is compared as an ordered
    // list.
    for (int index : accent)
        expected.append(BrandColors::spectrum().at(index));
    QCOMPARE(f.flow.accent(), expected);
}

void TestOnboardingFlow::permissionsPollEverySecondWhileShown()
{
    FlowFixture f;
    // The page is chosen while the flow is still inactive: being on the permissions page is not
    // enough to start the reading.
    f.model.setStep(Step::permissions);
    QSignalSpy titles(&f.flow, &LaunchOnboardingFlow::primaryTitleChanged);
    f.trusted = true;
    f.systemGesture = false;
    // Nothing is read before the view shows.
    f.scheduler.advance(3s);
    QVERIFY(!f.flow.accessibility());
    QVERIFY(!f.flow.pinchCardGranted());

    // Becoming active reads the state at once. The clock is not advanced before the checks, so
    // waiting for the first tick would fail here.
    f.flow.setActive(true);
    QVERIFY(f.flow.accessibility());
    // The pinch card shows the opposite of the system's gesture: it counts as granted while that
    // gesture is off, and no longer does once it is on again.
    QVERIFY(f.flow.pinchCardGranted());
    QCOMPARE(f.flow.primaryTitle(), u"Continue"_s);
    // Two values changed in that one reading, but the title changed once, from "Not Now" to
    // "Continue".
    QCOMPARE(titles.size(), 1);
    // A grant changes the button only; the user still turns the page.
    QCOMPARE(f.model.step(), Step::permissions);

    f.trusted = false;
    f.systemGesture = true;
    // Stops one millisecond short of the poll, where the old values must still stand. The next
    // millisecond completes the second and brings the new ones.
    f.scheduler.advance(999ms);
    QVERIFY(f.flow.accessibility());
    f.scheduler.advance(1ms);
    QVERIFY(!f.flow.accessibility());
    QVERIFY(!f.flow.pinchCardGranted());
    QCOMPARE(f.flow.primaryTitle(), u"Not Now"_s);

    // Gone from the screen, it reads nothing more.
    f.flow.setActive(false);
    // Leaving the screen takes the poll off the scheduler, rather than letting it run on and
    // ignoring its result. The later grant therefore goes unseen.
    QCOMPARE(f.scheduler.pendingCount(), 0);
    f.trusted = true;
    f.scheduler.advance(5s);
    QVERIFY(!f.flow.accessibility());
}

void TestOnboardingFlow::launcherOpenedMeanwhileFinishes()
{
    FlowFixture f;
    f.launcher.setPresented(false);
    QVERIFY(f.finishes.isEmpty());
    f.launcher.setPresented(true);
    // False tells the receiver that the flow ended without asking for the launcher, which is open
    // already. Closing it afterwards must not report another end.
    QCOMPARE(f.finishes, QList<bool>{false});
    f.launcher.setPresented(false);
    QCOMPARE(f.finishes, QList<bool>{false});

    // A flow that is gone no longer watches.
    auto* flow = new LaunchOnboardingFlow(f.model, f.settings, f.launcher, f.scheduler,
                                          {{}, [&f](bool open) { f.finishes.append(open); }, {}, {}, {}, {}});
    delete flow;
    f.launcher.setPresented(true);
    // One end was recorded before, and the fixture's own flow adds the second as the launcher
    // opens again. Had the deleted flow still been listening, there would be three.
    QCOMPARE(f.finishes.size(), 2);
}

void TestOnboardingFlow::skipAndOpenEndTheFlow()
{
    FlowFixture f;
    f.model.setStep(Step::setup);
    f.flow.skip();
    f.model.setStep(Step::ready);
    f.flow.skip();  // no "Skip" on the last page
    f.flow.openLauncher();
    // The skip on the setup page reports false, the one on the last page nothing, and
    // openLauncher() true.
    QCOMPARE(f.finishes, (QList<bool>{false, true}));

    f.flow.requestAccessibility();
    f.flow.openTrackpadSettings();
    // The two buttons take different ways out: the accessibility one calls the request callback,
    // the trackpad one opens a URL.
    QCOMPARE(f.requests, 1);
    QCOMPARE(f.opened, QList<QUrl>{LaunchOnboardingFlow::trackpadSettings});
}

void TestOnboardingFlow::miniLauncherCycle()
{
    ManualScheduler scheduler;
    MiniLauncherLoop loop(scheduler);
    QList<bool> seen;
    loop.setRunning(true);
    // Closed 1.4 s, open 3 s, closed again: samples every 0.1 s over two cycles.
    for (int tenth = 1; tenth <= 88; ++tenth) {
        scheduler.advance(100ms);
        seen.append(loop.isOpen());
    }
    // The first sample is taken after 0.1 s, so the state at n tenths is found at index n - 1.
    const auto openAt = [&seen](int tenths) { return seen.at(tenths - 1); };
    // Each switch is checked on both sides: open from 1.4 s, closed from 4.4 s, and open again
    // from 5.8 s, which is 4.4 + 1.4.
    QVERIFY(!openAt(13));
    QVERIFY(openAt(14));
    QVERIFY(openAt(43));
    QVERIFY(!openAt(44));
    QVERIFY(!openAt(57));
    QVERIFY(openAt(58));

    // Stopped while open, it closes and stays closed.
    loop.setRunning(false);
    QVERIFY(!loop.isOpen());
    scheduler.advance(10s);
    QVERIFY(!loop.isOpen());
    QCOMPARE(scheduler.pendingCount(), 0);

    // While closed, the first and the last icon are shifted by equal amounts in opposite
    // directions; once open, an icon has no shift.
    QCOMPARE(MiniLauncherLoop::offset(0, false), QPointF(-21, -14));
    QCOMPARE(MiniLauncherLoop::offset(11, false), QPointF(21, 14));
    QCOMPARE(MiniLauncherLoop::offset(11, true), QPointF());
}

void TestOnboardingFlow::folderStageCycle()
{
    ManualScheduler scheduler;
    FolderStageLoop loop(scheduler);
    QVERIFY(!loop.wiggle());
    loop.setRunning(true);
    // Advancing by nothing runs the work that is due right away, so the wiggle is checked only
    // after the scheduler had its turn.
    scheduler.advance(0ms);
    QVERIFY(loop.wiggle());

    // (time in ms from the start, phase then)
    const QList<QPair<int, Phase>> timeline{
        {1399, Phase::jiggle}, {1400, Phase::lift},   {1799, Phase::lift},   {1800, Phase::hover},
        {2899, Phase::hover},  {2900, Phase::folder}, {5099, Phase::folder}, {5100, Phase::jiggle},
        {7099, Phase::jiggle}, {7100, Phase::lift},   {7500, Phase::hover},
    };
    // The table holds times from the start, while the scheduler takes steps, so each step is the
    // difference from the time before: 1399 ms, then 1 ms to reach 1400. The jiggle lasts 1.4 s
    // the first time but 2 s when the cycle comes round, from 5100 to 7100, so the later changes
    // cannot be had by adding one fixed period to the first ones.
    int now = 0;
    for (const auto& [at, phase] : timeline) {
        scheduler.advance(std::chrono::milliseconds(at - now));
        now = at;
        QVERIFY2(loop.phase() == phase, qPrintable(u"at %1 ms"_s.arg(at)));
    }

    // The timeline ended at 7500 ms, just as lift gave way to hover.
    QCOMPARE(loop.previousPhase(), Phase::lift);
    // Of these four, only the return to jiggle sets the flag and uses the last value; the other
    // three leave both unset and use the two in the middle.
    QCOMPARE(FolderStageLoop::transition(Phase::lift), (FolderStageLoop::Transition{false, 0.3, 0.7, 0}));
    QCOMPARE(FolderStageLoop::transition(Phase::hover), (FolderStageLoop::Transition{false, 0.7, 0.85, 0}));
    QCOMPARE(FolderStageLoop::transition(Phase::folder), (FolderStageLoop::Transition{false, 0.45, 0.8, 0}));
    QCOMPARE(FolderStageLoop::transition(Phase::jiggle), (FolderStageLoop::Transition{true, 0, 0, 0.4}));

    // Stopped mid-cycle, the grid is left jiggling without a folder.
    loop.setRunning(false);
    // Stopping in hover goes straight back to jiggle, without passing through the folder, and the
    // ten seconds after it show that no timer still moves the phase.
    QCOMPARE(loop.phase(), Phase::jiggle);
    scheduler.advance(10s);
    QCOMPARE(loop.phase(), Phase::jiggle);
}

void TestOnboardingFlow::folderStageLooks_data()
{
    QTest::addColumn<Phase>("phase");
    // For icons 0, 1 (target) and 5 (dragged): rocking, scale, opacity, slot.
    QTest::addColumn<QList<bool>>("rocking");
    QTest::addColumn<QList<qreal>>("scales");
    QTest::addColumn<qreal>("draggedOpacity");
    QTest::addColumn<int>("draggedSlot");
    QTest::addColumn<qreal>("plate");

    QTest::newRow("jiggle") << Phase::jiggle << QList<bool>{true, true, true} << QList<qreal>{1, 1, 1} << 1.0 << 5
                            << 0.0;
    QTest::newRow("lift") << Phase::lift << QList<bool>{true, false, false} << QList<qreal>{1, 1, 1.15} << 1.0 << 5
                          << 0.0;
    // The dragged icon takes the target's slot, 1, instead of its own, 5. The target shrinks to
    // 0.86 as the plate appears behind it.
    QTest::newRow("hover") << Phase::hover << QList<bool>{true, false, false} << QList<qreal>{1, 0.86, 0.94} << 1.0
                           << 1 << 1.0;
    // The dragged icon keeps the target's slot but is invisible now, and the target is back at
    // full size. Here even icon 0, which has no part in the drag, stops rocking.
    QTest::newRow("folder") << Phase::folder << QList<bool>{false, false, false} << QList<qreal>{1, 1, 0.94} << 0.0
                            << 1 << 1.0;
}

void TestOnboardingFlow::folderStageLooks()
{
    QFETCH(Phase, phase);
    QFETCH(QList<bool>, rocking);
    QFETCH(QList<qreal>, scales);
    // In the order of the rows' lists, since the loop pairs them by position.
    const QList<int> icons{0, FolderStageLoop::target, FolderStageLoop::dragged};
    for (int i = 0; i < icons.size(); ++i) {
        QCOMPARE(FolderStageLoop::rocks(icons[i], phase), rocking[i]);
        QCOMPARE(FolderStageLoop::iconScale(icons[i], phase), scales[i]);
    }
    QTEST(FolderStageLoop::iconOpacity(FolderStageLoop::dragged, phase), "draggedOpacity");
    QTEST(FolderStageLoop::slot(FolderStageLoop::dragged, phase), "draggedSlot");
    QTEST(FolderStageLoop::plateOpacity(phase), "plate");
    // The shadow depends on the phase alone, so it stays at 0.35 in the folder phase, although the
    // icon itself has opacity 0 there.
    QCOMPARE(FolderStageLoop::shadowOpacity(FolderStageLoop::dragged, phase), phase == Phase::jiggle ? 0 : 0.35);
    // Icon 4 is neither dragged nor the target, so it stays in its own slot in each phase.
    QCOMPARE(FolderStageLoop::slot(4, phase), 4);
    // Neighbours tilt in opposite directions.
    QCOMPARE(FolderStageLoop::jiggleSign(2), -FolderStageLoop::jiggleSign(3));
}

void TestOnboardingFlow::folderHoldsWhatExists()
{
    // The argument is how many icons there are, and the folder takes icons 1 and 5 as far as they
    // exist. With six icons the highest is 5, so both are in; with five only icon 1 is left, and
    // with a single icon, number 0, the folder is empty.
    QCOMPARE(FolderStageLoop::folderIcons(9), (QList<int>{1, 5}));
    QCOMPARE(FolderStageLoop::folderIcons(6), (QList<int>{1, 5}));
    QCOMPARE(FolderStageLoop::folderIcons(5), QList<int>{1});
    QCOMPARE(FolderStageLoop::folderIcons(1), QList<int>{});
    // Slot, columns and cell size: slot 4 of 3 columns is row 1, column 1, so its centre lies at
    // 1.5 × 96 = 144 both ways. Slot 8 is row 2, column 2, which gives 2.5 × 96 = 240.
    QCOMPARE(FolderStageLoop::slotCentre(4, 3, 96), QPointF(144, 144));
    QCOMPARE(FolderStageLoop::miniFolderOpacity(Phase::folder), 1.0);
    QCOMPARE(FolderStageLoop::miniFolderOpacity(Phase::hover), 0.0);
    QCOMPARE(FolderStageLoop::slotCentre(8, 3, 96), QPointF(240, 240));
}

void TestOnboardingFlow::hotCornerClicks_data()
{
    QTest::addColumn<HotCorner>("before");
    // A plain number rather than a HotCorner, so that a row can pass one that stands for no
    // corner.
    QTest::addColumn<int>("click");
    QTest::addColumn<HotCorner>("after");
    QTest::addColumn<QString>("caption");

    QTest::newRow("choose") << HotCorner::none << int(HotCorner::topLeft) << HotCorner::topLeft
                            << u"Hot corner: Top Left"_s;
    QTest::newRow("move") << HotCorner::topLeft << int(HotCorner::bottomRight) << HotCorner::bottomRight
                          << u"Hot corner: Bottom Right"_s;
    // Clicking the corner already chosen clears it, and the caption goes back to the hint.
    QTest::newRow("clear") << HotCorner::topRight << int(HotCorner::topRight) << HotCorner::none
                           << u"Click a corner to open Zelo Launch from it"_s;
    // An unknown number must be ignored, not stored and not taken as clearing the choice.
    QTest::newRow("no such corner") << HotCorner::bottomLeft << 9 << HotCorner::bottomLeft
                                    << u"Hot corner: Bottom Left"_s;
}

void TestOnboardingFlow::hotCornerClicks()
{
    QFETCH(HotCorner, before);
    QFETCH(int, click);
    FlowFixture f;
    // Set before the spy is made, so only what the click itself causes is counted.
    f.settings.setHotCorner(before);
    QSignalSpy changes(f.flow.hotCorner(), &HotCornerChoice::cornerChanged);
    f.flow.hotCorner()->click(click);
    QTEST(f.settings.hotCorner(), "after");
    // The picker and the settings must agree after the click; a choice held in only one of them
    // would fail here.
    QCOMPARE(f.flow.hotCorner()->corner(), int(f.settings.hotCorner()));
    QTEST(f.flow.hotCorner()->caption(), "caption");
    // A signal is expected just when the stored corner changed, so the row with the unknown number
    // must send none.
    QCOMPARE(changes.isEmpty(), before == f.settings.hotCorner());
}

void TestOnboardingFlow::sampleApps_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QStringList>("shown");

    // Safari goes before Mail although Mail was found first; Zed is not among the familiar ones
    // and follows them.
    QTest::newRow("familiar apps first, in their order")
        << QStringList{u"/A/Zed.app"_s, u"/A/Mail.app"_s, u"/A/Safari.app"_s}
        << QStringList{u"/A/Safari.app"_s, u"/A/Mail.app"_s, u"/A/Zed.app"_s};
    // The name decides what counts as the same app, and the first path found wins, so the order of
    // the installed list matters.
    QTest::newRow("an app in two places counts once, from the first")
        << QStringList{u"/A/Maps.app"_s, u"/B/Maps.app"_s, u"/B/Notes.app"_s}
        << QStringList{u"/A/Maps.app"_s, u"/B/Notes.app"_s};
    QTest::newRow("none") << QStringList{} << QStringList{};

    // The numbers are padded to two digits, "App 00" to "App 19", so sorting by name and keeping
    // the order found give the same list. The first sixteen end with "App 15".
    QStringList many;
    for (int i = 0; i < 20; ++i)
        many.append(u"/A/App %1.app"_s.arg(i, 2, 10, QLatin1Char('0')));
    QTest::newRow("at most sixteen") << many << many.mid(0, 16);
}

void TestOnboardingFlow::sampleApps()
{
    QFETCH(QStringList, installed);
    QList<LaunchItem> apps;
    for (const QString& path : installed)
        apps.append(app(path));
    QTEST(SampleIcons::pick(apps), "shown");
}

void TestOnboardingFlow::demosWaitForTheFirstScan()
{
    FlowFixture f;
    // No app is known yet when the flow is made, so there is nothing to show until it is told of a
    // scan.
    QVERIFY(f.flow.sampleIcons().isEmpty());
    QSignalSpy changes(&f.flow, &LaunchOnboardingFlow::sampleIconsChanged);
    f.apps = {app(u"/A/Music.app"_s)};
    f.flow.installedAppsChanged();
    QCOMPARE(changes.size(), 1);
    // The path follows the provider's name directly, its leading slash serving as the separator.
    QCOMPARE(f.flow.sampleIcons(), QStringList{u"image://appicon/A/Music.app"_s});
    // Once shown, the demos keep their icons.
    f.apps.append(app(u"/A/Safari.app"_s));
    // The second notice does bring a new app, yet neither a signal nor a second icon may follow,
    // or the icons would change in the middle of a running demo.
    f.flow.installedAppsChanged();
    QCOMPARE(changes.size(), 1);
    QCOMPARE(f.flow.sampleIcons().size(), 1);
}

QTEST_MAIN(TestOnboardingFlow)
#include "tst_OnboardingFlow.moc"
