/*
 * Checks how keys, modifiers and scrolling become page turns, steps back, hides and beeps. Each
 * test builds its own Harness, puts the model, the settings or the harness flags into some state,
 * then feeds the monitor by direct calls or, once it is installed, through events on a QWindow.
 * Results are read back from the model, the page track and what the controller callbacks recorded.
 * The harness clock stands still until a test advances it, whereas the last test also lets real
 * time pass for an external tool.
 */
#include "LaunchInputMonitor.h"
#include "LaunchModel.h"
#include "LaunchSettings.h"
#include "LoginItemService.h"
#include "ManualScheduler.h"
#include "PageTrack.h"
#include "SwipeTracker.h"
#include "TempHome.h"
#include "UserDefaults.h"

#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// A launcher's state, settings and input monitor over a temporary home.
struct Harness {
    // Declaration order matters: each member is built from ones above it, and the monitor comes
    // last because it refers to nearly all of them. Destruction runs in reverse, so the monitor
    // goes before what it refers to.
    TempHome home;
    ManualScheduler clock;
    UserDefaults defaults{home.paths().configFolder + u"/defaults.plist"_s};
    LaunchSettings settings{defaults, LoginItemService(home.paths(), u"/usr/bin/zelo-launch"_s)};
    LaunchModel model{clock};
    SwipeTracker swipe{clock};
    PageTrack track{model};
    // The callbacks read these two flags at each call, so a test can flip them after the monitor
    // is built.
    bool keyWindow = true;
    bool dragging = false;
    // One entry per hide request, holding its argument, so a test sees both how often and in which
    // way it was asked to hide.
    QList<bool> hides;
    int beeps = 0;
    // The callbacks capture this, so the harness has to stay at the address where it was built.
    LaunchInputMonitor monitor{model, settings, swipe, track,
                               LaunchInputMonitor::Controller{
                                   [this] { return keyWindow; },
                                   [this] { return dragging; },
                                   [this](bool activating) { hides.append(activating); },
                                   [this] { ++beeps; },
                               }};

    Harness()
    {
        // Pages run from 0 to 4, and at 1000 points each a scroll of 300 points is 0.3 of a page.
        model.setPageCount(5);
        model.setPageWidth(1000);
    }
};

} // namespace

class LaunchInputMonitorTest : public QObject {
    Q_OBJECT

private slots:
    void escapeStepsBackThenHides();
    void escapePassesWhenNotKey();
    void pageKeysTurnOnlyWhilePaging_data();
    void pageKeysTurnOnlyWhilePaging();
    void pageKeysBeepAtTheEndsAndMoveTheSelection();
    void optionIsReleasedWhenFocusGoes();
    void swipeSettlesWithItsSpeed();
    void wheelSumStartsAfreshEachShow();
    void realWheelTurnsOnePagePerTurn();
};

// Each press undoes one layer, the topmost first: the dialog, then the query, and only with both
// gone the launcher itself. All three presses return true, since each was used.
void LaunchInputMonitorTest::escapeStepsBackThenHides()
{
    Harness h;
    h.model.setQuery(u"calc"_s);
    h.model.setDialog(LaunchDialog::renameApp(u"/Applications/A.app"_s, u"A"_s));
    QVERIFY(h.monitor.escape());
    QVERIFY(!h.model.dialog());
    // The query must outlive the first press, or one key would undo two layers.
    QCOMPARE(h.model.query(), u"calc"_s);
    QVERIFY(h.monitor.escape());
    QCOMPARE(h.model.query(), QString());
    QVERIFY(h.hides.isEmpty());
    QVERIFY(h.monitor.escape());
    QCOMPARE(h.hides, QList<bool>{true});
}

void LaunchInputMonitorTest::escapePassesWhenNotKey()
{
    Harness h;
    h.keyWindow = false;
    h.model.setQuery(u"calc"_s);
    // False hands the key on, and nothing may have changed on the way.
    QVERIFY(!h.monitor.escape());
    QCOMPARE(h.model.query(), u"calc"_s);
    QVERIFY(h.hides.isEmpty());
}

void LaunchInputMonitorTest::pageKeysTurnOnlyWhilePaging_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("turns");

    // This condition matches no branch in the test, so the harness stays as built; each other row
    // changes one thing that must block the turn.
    QTest::newRow("paging") << u"none"_s << true;
    QTest::newRow("searching") << u"search"_s << false;
    QTest::newRow("vertical grid") << u"vertical"_s << false;
    QTest::newRow("folder open") << u"folder"_s << false;
    QTest::newRow("dialog open") << u"dialog"_s << false;
    QTest::newRow("settings open") << u"settings"_s << false;
    QTest::newRow("dragging") << u"drag"_s << false;
    QTest::newRow("not the key window") << u"notKey"_s << false;
}

void LaunchInputMonitorTest::pageKeysTurnOnlyWhilePaging()
{
    QFETCH(QString, condition);
    QFETCH(bool, turns);

    Harness h;
    // A middle page leaves room on both sides, so a page that stays put means the key was refused,
    // not that the end was reached.
    h.model.setPage(2);
    if (condition == u"search")
        h.model.setQuery(u"a"_s);
    else if (condition == u"vertical")
        h.settings.setScroll(ScrollStyle::vertical);
    else if (condition == u"folder")
        h.model.setOpenFolder(QUuid::createUuid());
    else if (condition == u"dialog")
        h.model.setDialog(LaunchDialog::renameApp(u"/Applications/A.app"_s, u"A"_s));
    else if (condition == u"settings")
        h.model.setSettingsTab(LaunchSettingsTab::general);
    else if (condition == u"drag")
        h.dragging = true;
    else if (condition == u"notKey")
        h.keyWindow = false;

    // The result must agree with the effect: true with a move from 2 to 3, or false with the page
    // still 2.
    QCOMPARE(h.monitor.pageKey(Qt::Key_PageDown, Qt::NoModifier), turns);
    QCOMPARE(h.model.page(), turns ? 3 : 2);
    // Whatever the state, the wrong modifiers never turn.
    QVERIFY(!h.monitor.pageKey(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier));
}

void LaunchInputMonitorTest::pageKeysBeepAtTheEndsAndMoveTheSelection()
{
    Harness h;
    h.model.setPerPage(35);
    h.model.setPage(4);
    // On the last page the key still counts as handled: it beeps and is not passed on.
    QVERIFY(h.monitor.pageKey(Qt::Key_PageDown, Qt::NoModifier));
    QCOMPARE(h.model.page(), 4);
    QCOMPARE(h.beeps, 1);

    // With 35 entries a page, index 150 lies on page 4, which spans 140 to 174.
    h.model.setKeyboardIndex(150);
    QVERIFY(h.monitor.pageKey(Qt::Key_Home, Qt::NoModifier));
    QCOMPARE(h.model.page(), 0);
    QCOMPARE(h.model.keyboardIndex(), std::optional(0));
    QVERIFY(h.monitor.pageKey(Qt::Key_Right, Qt::ControlModifier));
    QCOMPARE(h.model.page(), 1);
    // The selection moves to the first entry of the new page: 1 * 35 = 35.
    QCOMPARE(h.model.keyboardIndex(), std::optional(35));
    // Still the one beep from the end: turns that succeed are silent.
    QCOMPARE(h.beeps, 1);
}

void LaunchInputMonitorTest::optionIsReleasedWhenFocusGoes()
{
    Harness h;
    QWindow window;
    h.monitor.install(&window);
    h.settings.setOptionToUninstall(false);
    // With the setting off, pressing Alt must leave no trace in the model.
    h.monitor.modifiersChanged(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
    QVERIFY(!h.model.optionHeld());

    h.settings.setOptionToUninstall(true);
    // The event carries no Alt modifier, so the held state has to come from the key and the event
    // type.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &press);
    QVERIFY(h.model.optionHeld());
    // Released in another window: this one only learns that it lost focus.
    QFocusEvent focusOut(QEvent::FocusOut);
    QCoreApplication::sendEvent(&window, &focusOut);
    QVERIFY(!h.model.optionHeld());

    QCoreApplication::sendEvent(&window, &press);
    QVERIFY(h.model.optionHeld());
    // Removing the monitor must also let go of Option, because a later release would no longer
    // reach it.
    h.monitor.remove();
    QVERIFY(!h.model.optionHeld());
    // Removed: the window's keys no longer reach it.
    QCoreApplication::sendEvent(&window, &press);
    QVERIFY(!h.model.optionHeld());
}

void LaunchInputMonitorTest::swipeSettlesWithItsSpeed()
{
    Harness h;
    h.model.setPage(1);
    // Places the animator on the model's page, so the swipe starts from 1.
    h.track.animator().jumpTo(1);
    h.monitor.handleScroll({ScrollEvent::Phase::began, false, true, 0, 0, 0});
    // Five moves of -60 points, 0.02 s apart, add up to -300.
    for (int i = 1; i <= 5; ++i)
        QVERIFY(h.monitor.handleScroll({ScrollEvent::Phase::changed, false, true, -60, 0, i * 0.02}));
    QCOMPARE(h.model.swipeOffset(), -300.0);
    // Page 1 plus 300 / 1000 of a page; moving left goes towards the next page.
    QCOMPARE(h.track.position(), 1.3);
    QVERIFY(h.monitor.handleScroll({ScrollEvent::Phase::ended, false, true, 0, 0, 0.1}));
    QCOMPARE(h.model.page(), 2);
    QCOMPARE(h.model.swipeOffset(), 0.0);
    // The pages go on at the finger's 3750 points per second: 3.75 pages.
    QCOMPARE(h.track.animator().target(), 2.0);
    // 3750 is the 300 points over the 0.08 s from the first move to the last; divided by the page
    // width of 1000 it gives 3.75.
    QVERIFY(qAbs(h.track.animator().velocity() - 3.75) < 1e-9);
    h.track.animator().advance(2);
    QCOMPARE(h.track.position(), 2.0);

    // With one page, scrolling passes untouched.
    h.model.setPageCount(1);
    QVERIFY(!h.monitor.handleScroll({ScrollEvent::Phase::began, false, true, 0, 0, 1}));
}

void LaunchInputMonitorTest::wheelSumStartsAfreshEachShow()
{
    Harness h;
    QWindow window;
    h.model.setPage(1);
    h.monitor.install(&window);
    // A turn takes a sum of 4. Were this -3 kept across remove and install, the -1 below would
    // complete it and turn the page too early.
    h.monitor.handleScroll({ScrollEvent::Phase::none, false, false, 0, -3, 0});
    h.monitor.remove();
    h.monitor.install(&window);
    h.monitor.handleScroll({ScrollEvent::Phase::none, false, false, 0, -1, 0});
    QCOMPARE(h.model.page(), 1);
    // Within the new show, -1 and -3 make -4, which turns one page.
    h.monitor.handleScroll({ScrollEvent::Phase::none, false, false, 0, -3, 0});
    QCOMPARE(h.model.page(), 2);
}

void LaunchInputMonitorTest::realWheelTurnsOnePagePerTurn()
{
    // xdotool sends its input through the X server, so the window has to be an X window.
    if (QGuiApplication::platformName() != u"xcb"_s)
        QSKIP("needs an X display");
    if (QStandardPaths::findExecutable(u"xdotool"_s).isEmpty())
        QSKIP("xdotool is not installed");
    Harness h;
    h.model.setPage(1);
    QWindow window;
    window.setGeometry(100, 100, 400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    h.monitor.install(&window);

    // Puts the pointer at 200, 150, the middle of the 400 by 300 window, then clicks once per
    // notch; X reports the wheel as button 4 for up and 5 for down.
    const auto wheel = [&](int notches, const QString& button) {
        QProcess xdotool;
        xdotool.start(u"xdotool"_s, {u"mousemove"_s, u"--window"_s, QString::number(window.winId()), u"200"_s,
                                     u"150"_s, u"click"_s, u"--repeat"_s, QString::number(notches), u"--delay"_s,
                                     u"20"_s, button});
        QVERIFY(xdotool.waitForFinished(5000));
        QCOMPARE(xdotool.exitCode(), 0);
    };
    // Down: three notches are swallowed, the fourth turns; more within
    // 0.35 s do not turn again.
    wheel(3, u"5"_s);
    // A page that should not change cannot be polled for, so this gives late events time to arrive
    // before the check.
    QTest::qWait(100);
    QCOMPARE(h.model.page(), 1);
    wheel(3, u"5"_s);
    QTRY_COMPARE(h.model.page(), 2);
    // Two of the six notches are left after the turn; waiting shows that they cause no second one.
    QTest::qWait(200);
    QCOMPARE(h.model.page(), 2);
    // Up, once the 0.35 s have passed on the launcher's clock: one page back.
    h.clock.advance(std::chrono::milliseconds(400));
    // Eight notches would be enough for two turns, but the harness clock stands still while they
    // arrive, so the second falls within the pause.
    wheel(8, u"4"_s);
    QTRY_COMPARE(h.model.page(), 1);
    QTest::qWait(200);
    QCOMPARE(h.model.page(), 1);
}

// QWindow needs a GUI application, which this macro creates.
QTEST_MAIN(LaunchInputMonitorTest)
#include "tst_LaunchInputMonitor.moc"
