// Starts the built zelo-launch under the test's X display with a temporary
// home of fixture bundles, and reads what it shows and writes.

#include "AppBundleFixture.h"
#include "TempHome.h"
#include "UserDefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString executable()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(u"../bin/zelo-launch"_s);
}

// The visible windows of a process, as "x y width height" lines.
QStringList visibleWindows(qint64 pid)
{
    QProcess search;
    search.start(u"xdotool"_s, {u"search"_s, u"--onlyvisible"_s, u"--pid"_s, QString::number(pid)});
    search.waitForFinished(5000);
    QStringList geometries;
    for (const QByteArray& id : search.readAllStandardOutput().split('\n')) {
        if (id.trimmed().isEmpty())
            continue;
        QProcess geometry;
        geometry.start(u"xdotool"_s, {u"getwindowgeometry"_s, u"--shell"_s, QString::fromLatin1(id.trimmed())});
        geometry.waitForFinished(5000);
        QMap<QString, QString> values;
        for (const QString& line : QString::fromLatin1(geometry.readAllStandardOutput()).split(u'\n')) {
            const qsizetype equals = line.indexOf(u'=');
            if (equals > 0)
                values.insert(line.left(equals), line.mid(equals + 1));
        }
        geometries.append(u"%1 %2 %3 %4"_s.arg(values.value(u"X"_s), values.value(u"Y"_s), values.value(u"WIDTH"_s),
                                                values.value(u"HEIGHT"_s)));
    }
    return geometries;
}

// A running zelo-launch in the given home; stopped when it goes.
class LaunchProcess {
public:
    // Past the first run unless asked for a first run.
    enum class Run { later, first };

    LaunchProcess(const TempHome& home, const QMap<QString, QString>& variables = {}, Run run = Run::later,
                  const QString& workingFolder = {})
    {
        if (run == Run::later) {
            UserDefaults defaults(home.paths().userDefaultsFile());
            defaults.set(u"onboardingVersion"_s, 1);
            UserDefaults::waitForWrites();
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"HOME"_s, home.paths().home);
        environment.insert(u"XDG_CONFIG_HOME"_s, home.paths().configFolder);
        environment.insert(u"XDG_DATA_HOME"_s, home.paths().applicationSupport);
        environment.insert(u"XDG_RUNTIME_DIR"_s, home.root() + u"/runtime"_s);
        QDir().mkpath(home.root() + u"/runtime"_s);
        QFile::setPermissions(home.root() + u"/runtime"_s, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                               | QFileDevice::ExeOwner);
        for (auto it = variables.begin(); it != variables.end(); ++it)
            environment.insert(it.key(), it.value());
        m_process.setProcessEnvironment(environment);
        if (!workingFolder.isEmpty())
            m_process.setWorkingDirectory(workingFolder);
        m_process.start(executable(), {});
    }
    ~LaunchProcess()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
};

} // namespace

class TestLaunchApp : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void showsTheLauncherAndWritesTheDefaultLayout();
    void hiddenStartShowsNoWindow();
    void firstRunShowsOnlyTheOnboarding();
    void onboardingSnapshotWritesEveryPage();
    void onboardingSnapshotRefusesABadFolder_data();
    void onboardingSnapshotRefusesABadFolder();

private:
    void makeApps(const TempHome& home);
    QStringList m_appPaths;
};

void TestLaunchApp::initTestCase()
{
    if (!QFile::exists(executable()))
        QSKIP("zelo-launch is not built");
    if (QStandardPaths::findExecutable(u"xdotool"_s).isEmpty())
        QSKIP("xdotool is not installed");
}

void TestLaunchApp::makeApps(const TempHome& home)
{
    const QString applications = TempHome::makeFolder(home.paths().userApplications());
    m_appPaths.clear();
    for (const QString& name : {u"Atlas"_s, u"Beacon"_s, u"Canvas"_s, u"Dune"_s})
        m_appPaths.append(AppBundleFixture(name, u"org.example."_s + name.toLower()).createIn(applications));
    m_appPaths.append(AppBundleFixture(u"Gauge"_s, u"org.example.gauge"_s)
                          .category(u"public.app-category.utilities"_s)
                          .createIn(TempHome::makeFolder(applications + u"/Utilities"_s)));
}

void TestLaunchApp::showsTheLauncherAndWritesTheDefaultLayout()
{
    TempHome home;
    makeApps(home);
    LaunchProcess launch(home);
    QVERIFY(launch.process().waitForStarted(5000));

    const QString layoutFile = home.paths().applicationSupport + u"/Zelo Launch/state.json"_s;
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(layoutFile), 20000);
    const auto contents = [&layoutFile] {
        QFile file(layoutFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QTRY_VERIFY_WITH_TIMEOUT(!contents().isEmpty(), 5000);
    const QByteArray layout = contents();
    for (const QString& path : m_appPaths)
        QVERIFY2(layout.contains(path.toUtf8()), qPrintable(path));

    const QSize screen = QGuiApplication::primaryScreen()->size();
    const QString fullScreen = u"0 0 %1 %2"_s.arg(screen.width()).arg(screen.height());
    QTRY_VERIFY2_WITH_TIMEOUT(visibleWindows(launch.process().processId()).contains(fullScreen),
                              qPrintable(visibleWindows(launch.process().processId()).join(u", "_s)), 10000);
}

void TestLaunchApp::hiddenStartShowsNoWindow()
{
    TempHome home;
    makeApps(home);
    {
        LaunchProcess first(home);
        QVERIFY(first.process().waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home.paths().applicationSupport + u"/Zelo Launch/state.json"_s), 20000);
    }
    LaunchProcess second(home, {{u"ZELO_LAUNCH_HIDDEN"_s, u"1"_s}});
    QVERIFY(second.process().waitForStarted(5000));
    // Long enough for the start-up task to have prepared its window.
    QTest::qWait(3000);
    QCOMPARE(second.process().state(), QProcess::Running);
    QVERIFY(visibleWindows(second.process().processId()).isEmpty());
}

void TestLaunchApp::firstRunShowsOnlyTheOnboarding()
{
    TempHome home;
    makeApps(home);
    // Started hidden, as at login: a first run still shows the onboarding.
    LaunchProcess launch(home, {{u"ZELO_LAUNCH_HIDDEN"_s, u"1"_s}}, LaunchProcess::Run::first);
    QVERIFY(launch.process().waitForStarted(5000));
    // One window of the onboarding's size, and no launcher.
    const auto windows = [&launch] { return visibleWindows(launch.process().processId()); };
    const auto onboardingOnly = [](const QStringList& geometries) {
        return geometries.size() == 1 && geometries.first().endsWith(u" 880 600"_s);
    };
    QTRY_VERIFY2_WITH_TIMEOUT(onboardingOnly(windows()), qPrintable(windows().join(u", "_s)), 20000);
    // The start-up task has prepared the launcher by now; it stays hidden.
    QTest::qWait(2000);
    QVERIFY2(onboardingOnly(windows()), qPrintable(windows().join(u", "_s)));
}

namespace {

// How many distinct colours a picture has, roughly: a blank one has one.
int colourCount(const QImage& image)
{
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
    TempHome home;
    makeApps(home);
    const QString folder = home.root() + u"/shots/onboarding"_s;
    LaunchProcess launch(home, {{u"ZELO_LAUNCH_ONBOARDING_SNAPSHOT"_s, folder}}, LaunchProcess::Run::first);
    QVERIFY(launch.process().waitForStarted(5000));
    // 3.2 s for the welcome page and 2.4 s for each of the five others.
    QVERIFY(launch.process().waitForFinished(60000));
    QCOMPARE(launch.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(launch.process().exitCode(), 0);

    QStringList expected;
    for (int page = 0; page < 6; ++page)
        expected.append(u"onboarding-%1.png"_s.arg(page));
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), expected);
    for (const QString& name : expected) {
        const QImage image(folder + u'/' + name);
        QCOMPARE(image.size(), QSize(880, 600));
        QVERIFY2(colourCount(image) > 20, qPrintable(name));
    }
    // Snapshots are no completion: the next run still shows the onboarding.
    UserDefaults defaults(home.paths().userDefaultsFile());
    QVERIFY(!defaults.contains(u"onboardingVersion"_s));
}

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
    TempHome home;
    QFile file(home.root() + u"/a file"_s);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString working = TempHome::makeFolder(home.root() + u"/working"_s);
    LaunchProcess launch(home, {{u"ZELO_LAUNCH_ONBOARDING_SNAPSHOT"_s, value.replace(u"<home>"_s, home.root())}},
                         LaunchProcess::Run::first, working);
    QVERIFY(launch.process().waitForFinished(20000));
    QCOMPARE(launch.process().exitStatus(), QProcess::NormalExit);
    QVERIFY(launch.process().exitCode() != 0);
    const QString message = QString::fromUtf8(launch.process().readAllStandardError());
    QVERIFY2(message.contains(u"no onboarding snapshots written"_s), qPrintable(message));
    QVERIFY(QDir(working).entryList(QDir::Files).isEmpty());
}

QTEST_MAIN(TestLaunchApp)
#include "tst_LaunchApp.moc"
