// Starts the built zelo-launch under the test's X display with a temporary
// home of fixture bundles, and reads what it shows and writes.

#include "AppBundleFixture.h"
#include "LaunchAppProcess.h"
#include "OtherXClient.h"
#include "UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

using Variables = QMap<QString, QString>;

// The frames of the process's mapped windows.
QList<QRect> visibleWindows(const QProcess& process)
{
    // Matched by process id, so windows of a second start or of another client are not counted.
    return OtherXClient().visibleWindows(process.processId());
}

// Used for failure messages: one full-screen window reads like "0 0 1920 1080", several are
// separated by commas, and no window gives an empty text.
QString describe(const QList<QRect>& frames)
{
    QStringList texts;
    for (const QRect& frame : frames)
        texts.append(u"%1 %2 %3 %4"_s.arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height()));
    return texts.join(u", "_s);
}

} // namespace

// Each test owns a LaunchAppProcess with its own home, so no layout or setting carries over
// between tests. Bundles must be in that home before start, because the app looks for them while
// starting up.
class TestLaunchApp : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void showsTheLauncherAndWritesTheDefaultLayout();
    void quietStartShowsNoWindowUntilATrigger_data();
    void quietStartShowsNoWindowUntilATrigger();
    void logOutQuitsAsTheQuitCommandDoes();
    void firstRunShowsOnlyTheOnboarding();
    void onboardingSnapshotWritesEveryPage();
    void onboardingSnapshotRefusesABadFolder_data();
    void onboardingSnapshotRefusesABadFolder();

private:
    // Started after the first run unless first is asked for.
    enum class Run { later, first };
    // The working folder and arguments matter only to the tests that pass them; the variables are
    // added for this one start.
    void start(LaunchAppProcess& launch, const QMap<QString, QString>& variables = {}, Run run = Run::later,
               const QString& workingFolder = {}, const QStringList& arguments = {});
    void makeApps(const TempHome& home);
    // Filled by makeApps and read by the layout test, which expects every one of these paths in
    // the written file.
    QStringList m_appPaths;
};

void TestLaunchApp::initTestCase()
{
    // A skip in initTestCase skips the whole class, so a build without the app does not report
    // failures.
    if (!QFile::exists(LaunchAppProcess::program()))
        QSKIP("zelo-launch is not built");
}

void TestLaunchApp::start(LaunchAppProcess& launch, const QMap<QString, QString>& variables, Run run,
                          const QString& workingFolder, const QStringList& arguments)
{
    // Has to happen before the process exists; otherwise the app would come up as a first run and
    // show the onboarding instead of the launcher.
    if (run == Run::later)
        launch.skipOnboarding();
    launch.start(variables, workingFolder, arguments);
}

void TestLaunchApp::makeApps(const TempHome& home)
{
    const QString applications = TempHome::makeFolder(home.paths().userApplications());
    // The test object is shared by all test functions, so paths from an earlier test's home would
    // otherwise pile up here.
    m_appPaths.clear();
    for (const QString& name : {u"Atlas"_s, u"Beacon"_s, u"Canvas"_s, u"Dune"_s})
        m_appPaths.append(AppBundleFixture(name, u"org.example."_s + name.toLower()).createIn(applications));
    // Lies one folder deeper than the other four, so the layout test also covers the search of
    // subfolders.
    m_appPaths.append(AppBundleFixture(u"Gauge"_s, u"org.example.gauge"_s)
                          .category(u"public.app-category.utilities"_s)
                          .createIn(TempHome::makeFolder(applications + u"/Utilities"_s)));
}

void TestLaunchApp::showsTheLauncherAndWritesTheDefaultLayout()
{
    LaunchAppProcess launch;
    const TempHome& home = launch.home();
    makeApps(home);
    start(launch);
    QVERIFY(launch.process().waitForStarted(5000));

    const QString layoutFile = home.paths().applicationSupport + u"/Zelo Launch/state.json"_s;
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(layoutFile), 20000);
    // Reads the file afresh on each call. A failed open gives an empty array, which the caller
    // takes as "not yet" and tries again.
    const auto contents = [&layoutFile] {
        QFile file(layoutFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // The file can exist before its contents can be read, so existence alone is not enough to go
    // on.
    QTRY_VERIFY_WITH_TIMEOUT(!contents().isEmpty(), 5000);
    const QByteArray layout = contents();
    // Looks for each path as plain bytes, which keeps the test independent of how the layout is
    // structured.
    for (const QString& path : m_appPaths)
        QVERIFY2(layout.contains(path.toUtf8()), qPrintable(path));

    // The launcher has to cover the whole primary screen from its origin; a window of another size
    // or place does not count.
    const QSize screen = QGuiApplication::primaryScreen()->size();
    QTRY_VERIFY2_WITH_TIMEOUT(visibleWindows(launch.process()).contains(QRect(QPoint(0, 0), screen)),
                              qPrintable(describe(visibleWindows(launch.process()))), 10000);
}

void TestLaunchApp::quietStartShowsNoWindowUntilATrigger_data()
{
    QTest::addColumn<Variables>("variables");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("hidden") << Variables{{u"ZELO_LAUNCH_HIDDEN"_s, u"1"_s}} << QStringList();
    // As the autostart entry starts it at login.
    QTest::newRow("login item") << Variables() << QStringList{u"--login-item"_s};
}

// Runs the app twice on one home. The first run is an ordinary one that leaves a layout behind, so
// the quiet run starts as it would for an established user.
void TestLaunchApp::quietStartShowsNoWindowUntilATrigger()
{
    QFETCH(Variables, variables);
    QFETCH(QStringList, arguments);
    LaunchAppProcess launch;
    const TempHome& home = launch.home();
    makeApps(home);
    start(launch);
    QVERIFY(launch.process().waitForStarted(5000));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home.paths().applicationSupport + u"/Zelo Launch/state.json"_s), 20000);
    launch.stop();

    start(launch, variables, Run::later, {}, arguments);
    QVERIFY(launch.process().waitForStarted(5000));
    // Long enough for the start-up task to have prepared its window.
    QTest::qWait(3000);
    // A process that had died would have no windows either, so the empty list below means
    // something only while the app is running.
    QCOMPARE(launch.process().state(), QProcess::Running);
    QVERIFY(visibleWindows(launch.process()).isEmpty());

    // The first trigger (here the Dock-icon click of a second start) shows it.
    QProcess reopen;
    // The same environment gives the second start the same home, which lets it find the running
    // app. The window is then looked for in the first process, not in this one.
    reopen.setProcessEnvironment(launch.environment());
    reopen.start(LaunchAppProcess::program(), {});
    QVERIFY(reopen.waitForFinished(10000));
    const QSize screen = QGuiApplication::primaryScreen()->size();
    QTRY_VERIFY2_WITH_TIMEOUT(visibleWindows(launch.process()).contains(QRect(QPoint(0, 0), screen)),
                              qPrintable(describe(visibleWindows(launch.process()))), 10000);
}

// The session sends SIGTERM at log-out: the app quits through its own quit
// path and exits normally, instead of being cut off.
void TestLaunchApp::logOutQuitsAsTheQuitCommandDoes()
{
    // The layout file shows that start-up has got well under way before the signal is sent.
    // Without a handler SIGTERM would kill the process, and QProcess would report that as
    // CrashExit rather than NormalExit.
    LaunchAppProcess launch;
    makeApps(launch.home());
    start(launch);
    QVERIFY(launch.process().waitForStarted(5000));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(launch.home().paths().applicationSupport + u"/Zelo Launch/state.json"_s), 20000);
    ::kill(pid_t(launch.process().processId()), SIGTERM);
    QVERIFY(launch.process().waitForFinished(10000));
    QCOMPARE(launch.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(launch.process().exitCode(), 0);
}

void TestLaunchApp::firstRunShowsOnlyTheOnboarding()
{
    LaunchAppProcess launch;
    makeApps(launch.home());
    // Started hidden, as at login: a first run still shows the onboarding.
    start(launch, {{u"ZELO_LAUNCH_HIDDEN"_s, u"1"_s}}, Run::first);
    QVERIFY(launch.process().waitForStarted(5000));
    // One window of the onboarding's size, and no launcher.
    const auto windows = [&launch] { return visibleWindows(launch.process()); };
    // Exactly one window is allowed: a launcher beside the onboarding makes two and fails, even if
    // the onboarding itself is right. Its position is left open.
    const auto onboardingOnly = [](const QList<QRect>& frames) {
        return frames.size() == 1 && frames.first().size() == QSize(880, 600);
    };
    QTRY_VERIFY2_WITH_TIMEOUT(onboardingOnly(windows()), qPrintable(describe(windows())), 20000);
    // The start-up task has prepared the launcher by now; it stays hidden.
    QTest::qWait(2000);
    // The first check passes as soon as the onboarding is alone; this one catches a launcher that
    // turns up afterwards.
    QVERIFY2(onboardingOnly(windows()), qPrintable(describe(windows())));
}

namespace {

// How many distinct colours a picture has, roughly: a blank one has one.
int colourCount(const QImage& image)
{
    // Takes every seventh pixel in both directions, which is 126 by 86 samples for an image of 880
    // by 600. The mask drops alpha and the low four bits of each channel, so 0x123456 counts as
    // 0x103050 and slight shading adds no colours. An image that failed to load has no pixels and
    // gives 0.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y) & 0xf0f0f0);
    }
    return int(colours.size());
}

} // namespace

void TestLaunchApp::onboardingSnapshotWritesEveryPage()
{
    LaunchAppProcess launch;
    const TempHome& home = launch.home();
    makeApps(home);
    // Neither this folder nor its parent has been made, so the app must create both.
    const QString folder = home.root() + u"/shots/onboarding"_s;
    start(launch, {{u"ZELO_LAUNCH_ONBOARDING_SNAPSHOT"_s, folder}}, Run::first);
    // The page waits add up to 3.2 + 5 * 2.4 = 15.2 s; the limit of 60 s leaves room for start-up
    // and drawing.
    QVERIFY(launch.process().waitForStarted(5000));
    // 3.2 s for the welcome page and 2.4 s for each of the five others.
    QVERIFY(launch.process().waitForFinished(60000));
    QCOMPARE(launch.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(launch.process().exitCode(), 0);

    QStringList expected;
    for (int page = 0; page < 6; ++page)
        expected.append(u"onboarding-%1.png"_s.arg(page));
    // Compares the full listing, so a missing page and a stray file both fail. With single-digit
    // numbers the name order is the page order.
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), expected);
    for (const QString& name : expected) {
        const QImage image(folder + u'/' + name);
        QCOMPARE(image.size(), QSize(880, 600));
        // More than 20 colours tells a drawn page from a blank or nearly blank one of the right
        // size.
        QVERIFY2(colourCount(image) > 20, qPrintable(name));
    }
    // Snapshots are no completion: the next run still shows the onboarding.
    UserDefaults defaults(home.paths().userDefaultsFile());
    QVERIFY(!defaults.contains(u"onboardingVersion"_s));
}

// The temporary home does not exist yet when the rows are built, so they carry the placeholder
// <home>, which the test replaces. No folder can be made below a regular file, nor in the place of
// one.
void TestLaunchApp::onboardingSnapshotRefusesABadFolder_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("empty") << QString();
    QTest::newRow("blank") << u"  "_s;
    QTest::newRow("under a file") << u"<home>/a file/shots"_s;
    QTest::newRow("a file") << u"<home>/a file"_s;
}

void TestLaunchApp::onboardingSnapshotRefusesABadFolder()
{
    QFETCH(QString, value);
    LaunchAppProcess launch;
    const TempHome& home = launch.home();
    QFile file(home.root() + u"/a file"_s);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // A folder of its own as the working directory: if a bad value were taken as a relative path,
    // pictures written straight into it would show up in the last check.
    const QString working = TempHome::makeFolder(home.root() + u"/working"_s);
    start(launch, {{u"ZELO_LAUNCH_ONBOARDING_SNAPSHOT"_s, value.replace(u"<home>"_s, home.root())}}, Run::first,
          working);
    QVERIFY(launch.process().waitForFinished(20000));
    QCOMPARE(launch.process().exitStatus(), QProcess::NormalExit);
    // A refusal is an orderly exit with a failure code, so both the exit status and the code are
    // needed to tell it from a crash and from success.
    QVERIFY(launch.process().exitCode() != 0);
    const QString message = QString::fromUtf8(launch.process().readAllStandardError());
    QVERIFY2(message.contains(u"no onboarding snapshots written"_s), qPrintable(message));
    QVERIFY(QDir(working).entryList(QDir::Files).isEmpty());
}

// Needs a GUI application in the test process too, since the tests ask it for the primary screen's
// size.
QTEST_MAIN(TestLaunchApp)
#include "tst_LaunchApp.moc"
