/*
 * Tests when the updater may look for updates and what its settings section shows. UpdateBuild
 * decides from plain inputs whether a build is a release. The updater then runs either with no
 * framework, where it must stay idle, or over a fake whose flags and counters the tests read and
 * set. The last two tests draw the real section in a small QML window and find its items by object
 * name. The count of activations is shared by the tests and starts from zero in each.
 */
#include "FakeUpdateFramework.h"
#include "ManualScheduler.h"
#include "QmlSnippetView.h"
#include "RelativeDateText.h"
#include "UpdateBuild.h"
#include "ZeloUpdater.h"

#include <QQmlContext>
#include <QThread>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

// The QML module is a static plugin, so nothing registers it unless it is imported here. Without
// this line the snippets below could not resolve "import Zelo.Kit".
Q_IMPORT_QML_PLUGIN(Zelo_KitPlugin)

namespace {

// The baseline that counts as a release. The table changes it one thing at a time, so a row that
// fails points at a single rule.
UpdateBuild::Inputs releaseInputs()
{
    return {QProcessEnvironment(), QStringLiteral("https://updates.example.com/feed.xml"),
            QStringLiteral("c2lnbmluZy1rZXk="), QStringLiteral("/Applications/Zelo Launch.app")};
}

// Calls are nested where an object name repeats: both switch rows hold a "rowSwitch", so a test
// finds the row first and searches inside it.
QQuickItem* child(QQuickItem* root, const char* name)
{
    return QmlSnippetView::find(root, QLatin1String(name));
}

} // namespace

class TestZeloUpdater : public QObject {
    Q_OBJECT

private slots:
    void init();
    // Qt Test pairs the two slots by the "_data" suffix: this one fills the table, then
    // buildDecision runs once for each row.
    void buildDecision_data();
    void buildDecision();
    void thisPlatformIsADevelopmentBuild();
    void developmentBuildNeverChecks();
    void releaseFollowsTheFramework();
    void canCheckReportedFromAnotherThread();
    void lastCheckedInWords_data();
    void lastCheckedInWords();
    void developmentSectionShowsItsNote();
    void releaseSectionRules();

private:
    // Calls made through the activation hook since init().
    int m_activations = 0;
};

void TestZeloUpdater::init()
{
    m_activations = 0;
    // The hook is static and shared by every updater, so it is replaced before each test and each
    // data row. It counts the call and leaves the real application alone.
    ZeloUpdater::activateApplication() = [this] { ++m_activations; };
}

void TestZeloUpdater::buildDecision_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("dropFeed");
    QTest::addColumn<bool>("dropKey");
    QTest::addColumn<QString>("bundlePath");
    QTest::addColumn<bool>("release");
    const QString app = releaseInputs().bundlePath;
    // An empty variable name means that the environment stays empty. The two flags say whether the
    // feed and the key are taken away.
    QTest::newRow("release") << "" << "" << false << false << app << true;
    QTest::newRow("bundle path with a trailing slash") << "" << "" << false << false << app + "/" << true;
    // It is the presence of a development variable that counts, not its value: both "1" and the
    // empty string turn the release into a development build.
    for (const QString& name : UpdateBuild::developmentVariables()) {
        QTest::addRow("%s set", qPrintable(name)) << name << "1" << false << false << app << false;
        QTest::addRow("%s empty", qPrintable(name)) << name << "" << false << false << app << false;
    }
    QTest::newRow("other variable") << "ZELO_LAUNCH_DEMO" << "1" << false << false << app << true;
    // Feed and key are needed together; either one alone is not a release.
    QTest::newRow("feed without key") << "" << "" << false << true << app << false;
    QTest::newRow("key without feed") << "" << "" << true << false << app << false;
    // The extension is compared with its case and as a whole, so neither ".APP" nor ".apps" passes
    // for ".app".
    QTest::newRow("extension in capitals") << "" << "" << false << false << "/Applications/Zelo Launch.APP" << false;
    QTest::newRow("extension app-like") << "" << "" << false << false << "/Applications/Zelo Launch.apps" << false;
    QTest::newRow("no bundle") << "" << "" << false << false << "/usr/bin" << false;
}

void TestZeloUpdater::buildDecision()
{
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(bool, dropFeed);
    QFETCH(bool, dropKey);
    QFETCH(QString, bundlePath);
    QFETCH(bool, release);
    UpdateBuild::Inputs inputs = releaseInputs();
    // Inserting an empty value still makes the variable present, which is what the "empty" rows
    // rely on.
    if (!variable.isEmpty())
        inputs.environment.insert(variable, value);
    // Reset leaves the address absent, which is a different input from an empty string.
    if (dropFeed)
        inputs.feedAddress.reset();
    if (dropKey)
        inputs.publicKey.reset();
    inputs.bundlePath = bundlePath;
    QCOMPARE(UpdateBuild::isRelease(inputs), release);
}

void TestZeloUpdater::thisPlatformIsADevelopmentBuild()
{
    // Here the inputs are those of the running test program, not the fixed ones above, and the
    // shared updater has to reach the same answer.
    QVERIFY(!UpdateBuild::isRelease(UpdateBuild::current()));
    QVERIFY(!ZeloUpdater::shared().isAvailable());
}

void TestZeloUpdater::developmentBuildNeverChecks()
{
    // No framework stands for a development build.
    ZeloUpdater updater(nullptr);
    QVERIFY(!updater.isAvailable());
    QVERIFY(!updater.canCheck());
    QVERIFY(!updater.checksAutomatically());
    // Both setters must be harmless without a framework: the values are dropped, and the getters
    // go on answering false.
    updater.setChecksAutomatically(true);
    updater.setInstallsAutomatically(true);
    QVERIFY(!updater.checksAutomatically());
    QVERIFY(!updater.installsAutomatically());
    QVERIFY(!updater.lastChecked());
    QVERIFY(updater.lastCheckedText().isEmpty());
    // The request still brings the application forward once, though there is no framework to pass
    // it to.
    updater.checkForUpdates();
    QCOMPARE(m_activations, 1);
}

void TestZeloUpdater::releaseFollowsTheFramework()
{
    auto owned = std::make_unique<FakeUpdateFramework>();
    // Taken before the move, which leaves the pointer empty. The fake itself stays where it is, so
    // the reference holds for as long as the updater that now owns it.
    FakeUpdateFramework& framework = *owned;
    ZeloUpdater updater(std::move(owned));
    QVERIFY(updater.isAvailable());
    QVERIFY(updater.canCheck());
    QVERIFY(updater.checksAutomatically());

    QSignalSpy installs(&updater, &ZeloUpdater::installsAutomaticallyChanged);
    updater.setInstallsAutomatically(true);
    // Installing automatically is the framework's download flag under another name, so the setting
    // has to arrive there.
    QVERIFY(framework.downloadsAutomatically);
    QCOMPARE(installs.count(), 1);

    updater.checkForUpdates();
    QCOMPARE(m_activations, 1);
    QCOMPARE(framework.checks, 1);
}

void TestZeloUpdater::canCheckReportedFromAnotherThread()
{
    auto owned = std::make_unique<FakeUpdateFramework>();
    FakeUpdateFramework& framework = *owned;
    ZeloUpdater updater(std::move(owned));
    QSignalSpy changes(&updater, &ZeloUpdater::canCheckChanged);

    // Reports from a second thread, as a framework may. The thread has to be finished before its
    // owner goes, since destroying a running QThread ends the program.
    std::unique_ptr<QThread> reporter(QThread::create([&framework] { framework.reportCanCheck(false); }));
    reporter->start();
    // Waiting blocks this thread without running its event loop, so a change posted to the updater
    // is still pending on the next line.
    QVERIFY(reporter->wait(5000));
    QVERIFY(updater.canCheck()); // stored on the wrapper's own thread, not the reporter's
    // The retry loop runs events, which lets the posted change arrive.
    QTRY_VERIFY(!updater.canCheck());
    QCOMPARE(changes.count(), 1);

    framework.reportCanCheck(false);
    // Gives a queued change time to arrive. Without the pause the count could pass simply because
    // nothing had been delivered yet.
    QTest::qWait(20);
    QCOMPARE(changes.count(), 1); // the same value again tells nobody
}

void TestZeloUpdater::lastCheckedInWords_data()
{
    QTest::addColumn<qint64>("secondsAgo");
    QTest::addColumn<QString>("text");
    // Whole units are shown and the remainder is dropped from the text: 70 seconds read as one
    // minute, 7300 seconds as two hours.
    QTest::newRow("just now") << qint64(20) << "now";
    QTest::newRow("a minute") << qint64(70) << "1 minute ago";
    QTest::newRow("hours") << qint64(2 * 3600 + 100) << "2 hours ago";
    // Thirty hours before noon on 1 May is 6:00 on 30 April, the day before.
    QTest::newRow("yesterday") << qint64(30 * 3600) << "yesterday";
    QTest::newRow("days") << qint64(3 * 86400) << "3 days ago";
    QTest::newRow("last week") << qint64(8 * 86400) << "last week";
    QTest::newRow("months") << qint64(70 * 86400) << "2 months ago";
    // A negative age lies ahead: minus three hours gives 15:00 against a present of 12:00.
    QTest::newRow("future") << qint64(-3 * 3600) << "in 3 hours";
}

void TestZeloUpdater::lastCheckedInWords()
{
    QFETCH(qint64, secondsAgo);
    QFETCH(QString, text);
    // A fixed moment in UTC keeps the words independent of the real clock and the machine's time
    // zone.
    const QDateTime now(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);
    QCOMPARE(RelativeDateText::describe(now.addSecs(-secondsAgo), now), text);
}

void TestZeloUpdater::developmentSectionShowsItsNote()
{
    // Declared before the view, so it is destroyed after the QML that refers to it.
    ZeloUpdater updater(nullptr);
    QmlSnippetView view("import QtQuick\nimport Zelo.Kit\n"
                        "Item { width: 480; height: 300\n"
                        "  required property ZeloUpdater testUpdater\n"
                        "  UpdatesSection { width: 440; updater: testUpdater } }\n",
                        {{QStringLiteral("testUpdater"), QVariant::fromValue(&updater)}});
    // Reading the error with value(0) gives an empty one when the list is empty, so the message
    // can be built on success too.
    QVERIFY2(view.rootObject(), qPrintable(view.errors().value(0).toString()));
    QVERIFY(view.showAndWait());
    QQuickItem* root = view.rootObject();
    QQuickItem* note = child(root, "developmentBuild");
    QVERIFY(note->isVisible());
    QCOMPARE(note->property("title").toString(), QStringLiteral("Updates come with the release version"));
    QCOMPARE(note->property("detail").toString(),
             QStringLiteral("This is a development build, so it doesn't check for updates."));
    // The rows exist in a development build but are hidden, so each can be looked up and asked.
    for (const char* name : {"checksAutomatically", "installsAutomatically", "checkForUpdates"})
        QVERIFY2(!child(root, name)->isVisible(), name);
}

void TestZeloUpdater::releaseSectionRules()
{
    // Declared first because the updater keeps time by it; it also fixes the "2 hours ago" below.
    ManualScheduler scheduler;
    auto owned = std::make_unique<FakeUpdateFramework>();
    FakeUpdateFramework& framework = *owned;
    ZeloUpdater updater(std::move(owned), scheduler);
    QmlSnippetView view("import QtQuick\nimport Zelo.Kit\n"
                        "Item { width: 480; height: 300\n"
                        "  required property ZeloUpdater testUpdater\n"
                        "  UpdatesSection { width: 440; updater: testUpdater } }\n",
                        {{QStringLiteral("testUpdater"), QVariant::fromValue(&updater)}});
    QVERIFY2(view.rootObject(), qPrintable(view.errors().value(0).toString()));
    QVERIFY(view.showAndWait());
    QQuickItem* root = view.rootObject();
    QVERIFY(!child(root, "developmentBuild")->isVisible());
    QQuickItem* installs = child(root, "installsAutomatically");
    QQuickItem* installSwitch = child(installs, "rowSwitch");
    QQuickItem* checkRow = child(root, "checkForUpdates");
    QQuickItem* checkNow = child(root, "checkNow");

    // Before the first check the row has no detail line.
    QVERIFY(!child(checkRow, "rowDetail")->isVisible());
    QVERIFY(installSwitch->isEnabled());

    // Turning automatic checks off disables the download switch at once.
    QQuickItem* checksSwitch = child(child(root, "checksAutomatically"), "rowSwitch");
    // A real click at the middle of the switch, in scene coordinates, tests the path from the
    // control through the updater to the framework.
    QTest::mouseClick(&view, Qt::LeftButton, {},
                      checksSwitch->mapToScene(QPointF(checksSwitch->width() / 2, checksSwitch->height() / 2)).toPoint());
    QVERIFY(!framework.checksAutomatically);
    QTRY_VERIFY(!installSwitch->isEnabled());

    // "Check Now" follows the framework's flag.
    QVERIFY(checkNow->isEnabled());
    framework.reportCanCheck(false);
    QTRY_VERIFY(!checkNow->isEnabled());
    // The time is set before the flag is reported, so that the row has it by the time the button
    // is enabled again. The text below is compared at once, with no retry.
    framework.lastCheck = scheduler.now().addSecs(-2 * 3600);
    framework.reportCanCheck(true);
    QTRY_VERIFY(checkNow->isEnabled());
    QCOMPARE(child(checkRow, "rowDetail")->property("text").toString(), QStringLiteral("Last checked 2 hours ago"));
    QTest::mouseClick(&view, Qt::LeftButton, {},
                      checkNow->mapToScene(QPointF(checkNow->width() / 2, checkNow->height() / 2)).toPoint());
    // One check and one activation in all: the earlier click on the switch asked for neither.
    QCOMPARE(framework.checks, 1);
    QCOMPARE(m_activations, 1);
}

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included after
// it.
QTEST_MAIN(TestZeloUpdater)
#include "tst_ZeloUpdater.moc"
