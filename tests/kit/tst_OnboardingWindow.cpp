/*
 * Drives a window holder through showing, dismissing, replacing, closing and picturing a page, and
 * checks the stored mark that says whether onboarding is complete. The page is a small QML
 * component that init compiles anew, and the holder turns it into content of the asked size. Two
 * clocks are at work: hiding after a dismissal follows the ManualScheduler and happens when a test
 * advances it, while the fade in, the exposure and the deletion of windows need the running event
 * loop and are waited for.
 */
#include "ManualScheduler.h"
#include "OnboardingRecord.h"
#include "OnboardingWindow.h"
#include "QmlLoadGuard.h"
#include "TempHome.h"
#include "UserDefaults.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Zelo_KitPlugin)

using namespace std::chrono_literals;

class TestOnboardingWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void record_data();
    void record();
    void presentShowsAFramelessWindowFadingIn();
    void dismissLetsGoAtOnceAndHidesAfterTheFade();
    void presentingAgainHidesTheHeldWindow();
    void closedByTheUserStopsItsContent();
    void snapshotWritesThePicture();

private:
    // Declared before m_page, so it is destroyed after the component created on it.
    GuardedQmlEngine m_engine;
    std::unique_ptr<QQmlComponent> m_page;
};

void TestOnboardingWindow::init()
{
    m_page = std::make_unique<QQmlComponent>(&m_engine);
    // The URL serves as a base for relative names and in error messages; no file is written there.
    // The alias makes the inner PulseLoop reachable from C++ through property("loop"), and the
    // plain colour is what the snapshot test looks for.
    m_page->setData("import QtQuick\nimport Zelo.Kit\n"
                    "Rectangle { color: \"#203060\"\n"
                    "  property alias loop: keyLoop\n"
                    "  PulseLoop { id: keyLoop; pattern: PulseLoop.KeyPress; running: true } }\n",
                    QUrl::fromLocalFile(QDir::temp().filePath(QStringLiteral("OnboardingPage.qml"))));
    QVERIFY2(m_page->isReady(), qPrintable(m_page->errorString()));
}

void TestOnboardingWindow::record_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("variable");
    QTest::addColumn<bool>("complete");
    QTest::newRow("absent") << QVariant() << false << false;
    QTest::newRow("1") << QVariant(qint64(1)) << false << true;
    QTest::newRow("5") << QVariant(qint64(5)) << false << true;
    QTest::newRow("0") << QVariant(qint64(0)) << false << false;
    // With 0 and -1 incomplete but 1 and 5 complete, the limit lies between 0 and 1, and a higher
    // version counts too.
    QTest::newRow("-1") << QVariant(qint64(-1)) << false << false;
    // A stored text reads as its number, as the typed reads of the settings do.
    QTest::newRow("text") << QVariant(QStringLiteral("1")) << false << true;
    QTest::newRow("variable over a stored 1") << QVariant(qint64(1)) << true << false;
}

void TestOnboardingWindow::record()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, variable);
    QFETCH(bool, complete);
    TempHome home;
    UserDefaults defaults(home.paths().userDefaultsFile());
    // An invalid variant stands for a key that was never written.
    if (stored.isValid())
        defaults.set(QStringLiteral("onboardingVersion"), stored);
    QProcessEnvironment environment;
    if (variable)
        environment.insert(QStringLiteral("ZELO_ONBOARDING"), QString());
    QCOMPARE(OnboardingRecord::isComplete(defaults, environment), complete);

    OnboardingRecord::markComplete(defaults);
    // The mark does not beat the variable: in that row the stored value becomes 1 and the answer
    // is still false. The row with 5 shows that marking writes 1 rather than keeping a higher
    // number.
    QCOMPARE(OnboardingRecord::isComplete(defaults, environment), !variable);
    QCOMPARE(defaults.integerValue(QStringLiteral("onboardingVersion")), 1);
}

void TestOnboardingWindow::presentShowsAFramelessWindowFadingIn()
{
    ManualScheduler scheduler;
    OnboardingWindow holder(scheduler);
    QVERIFY(!holder.isVisible());
    QVERIFY(!holder.frame());
    QVERIFY(holder.present(QSize(880, 600), *m_page));
    QVERIFY(holder.isVisible());
    QQuickWindow* window = holder.window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->size(), QSize(880, 600));
    QVERIFY(window->flags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(holder.content()->size(), QSizeF(880, 600));
    QTRY_COMPARE(holder.content()->opacity(), 1.0);
}

void TestOnboardingWindow::dismissLetsGoAtOnceAndHidesAfterTheFade()
{
    ManualScheduler scheduler;
    OnboardingWindow holder(scheduler);
    int closes = 0;
    holder.onClose = [&closes] { ++closes; };
    // Nothing is presented yet, so this must not be reported as a close.
    holder.dismiss();
    QCOMPARE(closes, 0);

    QVERIFY(holder.present(QSize(880, 600), *m_page));
    QPointer<QQuickWindow> window = holder.window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    holder.dismiss();
    // A second dismissal during the fade must not lead to a second close, or the count below would
    // end at 2.
    holder.dismiss();
    QVERIFY(!holder.isVisible());
    // The holder has already let go, yet the window itself stays on screen for the fade.
    QVERIFY(window->isVisible());
    // 349 ms and then 1 ms pin the end of the fade at 350 ms, with no close a millisecond earlier.
    scheduler.advance(349ms);
    QVERIFY(window->isVisible());
    QCOMPARE(closes, 0);
    scheduler.advance(1ms);
    // Hidden or already deleted are both accepted here; the deletion may need another turn of the
    // event loop, hence the retry below.
    QVERIFY(!window || !window->isVisible());
    QCOMPARE(closes, 1);
    QTRY_VERIFY(!window);
}

void TestOnboardingWindow::presentingAgainHidesTheHeldWindow()
{
    ManualScheduler scheduler;
    OnboardingWindow holder(scheduler);
    QVERIFY(holder.present(QSize(880, 600), *m_page));
    QPointer<QQuickWindow> first = holder.window();
    QVERIFY(QTest::qWaitForWindowExposed(first));
    QVERIFY(holder.present(QSize(880, 600), *m_page));
    QVERIFY(holder.window() != first);
    // The scheduler has not been advanced, so a replaced window goes at once instead of waiting
    // out a fade.
    QVERIFY(!first || !first->isVisible());
    QTRY_VERIFY(!first);
}

void TestOnboardingWindow::closedByTheUserStopsItsContent()
{
    ManualScheduler scheduler;
    OnboardingWindow holder(scheduler);
    QVERIFY(holder.present(QSize(880, 600), *m_page));
    QQuickWindow* window = holder.window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QPointer<QObject> loop = holder.content()->property("loop").value<QObject*>();
    QVERIFY(loop && loop->property("running").toBool());
    window->close();
    // The pointer turns null when the loop is destroyed, so this asks for more than a paused
    // animation.
    QTRY_VERIFY(!loop);
    // The holder keeps the closed window, so a later finish still completes.
    QVERIFY(holder.isVisible());
}

void TestOnboardingWindow::snapshotWritesThePicture()
{
    QTemporaryDir folder;
    ManualScheduler scheduler;
    OnboardingWindow holder(scheduler);
    const QString file = folder.filePath(QStringLiteral("page.png"));
    holder.snapshot(file);
    QVERIFY(!QFile::exists(file));

    QVERIFY(holder.present(QSize(880, 600), *m_page));
    QVERIFY(QTest::qWaitForWindowExposed(holder.window()));
    // A picture taken during the fade would show a blended colour and fail the comparison below.
    QTRY_COMPARE(holder.content()->opacity(), 1.0);
    holder.snapshot(file);
    const QImage image(file);
    QCOMPARE(image.size(), QSize(880, 600));
    QCOMPARE(image.pixelColor(440, 300), QColor(0x20, 0x30, 0x60));

    const QString missing = folder.filePath(QStringLiteral("no/such/folder/page.png"));
    // The missing folders are not created, and the failed write must leave the test running.
    holder.snapshot(missing);
    QVERIFY(!QFile::exists(missing));
}

QTEST_MAIN(TestOnboardingWindow)
#include "tst_OnboardingWindow.moc"
