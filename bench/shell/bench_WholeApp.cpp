#include "AppBundleFixture.h"
#include "ChildProcess.h"
#include "GeneratedLibrary.h"
#include "GridMetrics.h"
#include "IconFileFixture.h"
#include "LaunchAppDelegate.h"
#include "LaunchScreen.h"
#include "LaunchSettings.h"
#include "LaunchWindowController.h"
#include "LoginItemService.h"
#include "OnboardingRecord.h"
#include "Scheduler.h"
#include "ScreenSource.h"
#include "ScreenWatch.h"
#include "StoreFixture.h"
#include "TempHome.h"
#include "UserDefaults.h"
#include "Workspace.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>


// The whole app as a user meets it, on homes of 40, 2,000 and 20,000 app
// bundles with an icon each, beside the floor of any Qt Quick app (one
// full-screen window with one rectangle, made by the same Qt): the cold start
// to the first frame and to the first page settled on screen, resident
// memory, a keystroke and a Backspace until the screen shows their results,
// the frames a page slide draws, a folder's opening, idle CPU, and the show
// of a prepared window.
// The app and the benchmark share the one core the benchmark was pinned to;
// the screen is watched from another core. Needs a display (Xvfb counts) and
// xdotool.
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Set in a child of this benchmark that only holds a store of that many apps.
const char* const storeAppsVariable = "ZELO_BENCH_STORE_APPS";

QString benchFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString appProgram()
{
    return QDir(benchFolder()).absoluteFilePath(QStringLiteral("../bin/zelo-launch"));
}

QString floorProgram()
{
    return QDir(benchFolder()).absoluteFilePath(QStringLiteral("minimal-quick-window"));
}

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The figure of one run of a benchmark function; -median repeats the function.
void report(double value, QTest::QBenchmarkMetric metric = QTest::WalltimeMilliseconds)
{
    QTest::setBenchmarkResult(value, metric);
}

QRect screenArea()
{
    return QGuiApplication::primaryScreen()->geometry();
}

// Everything under the search field's band, where the pages, dots and
// answers are drawn (the caret blinks above it).
QRect gridArea()
{
    const QRect screen = screenArea();
    const int top = int(0.12 * screen.height()) + 1;
    return QRect(0, top, screen.width(), screen.height() - top);
}

// The band of the first rows of cells, where a search's first results land.
QRect firstRowsArea()
{
    const QRect grid = gridArea();
    return QRect(0, grid.top(), grid.width(), grid.height() / 3);
}

// A thin strip through the first row of icons: every frame of a slide moves it.
QRect slideStrip()
{
    const QRect grid = gridArea();
    return QRect(0, grid.top() + grid.height() / 12, grid.width(), 6);
}

// A thin strip across the middle of the screen, through the open folder's
// panel and the blurred page beside it: every frame of an opening changes it.
QRect middleStrip()
{
    const QRect screen = screenArea();
    return QRect(0, screen.center().y() - 3, screen.width(), 6);
}

// Sends pointer commands through the X server; the moment they were sent.
Clock::time_point sendPointer(const QStringList& commands)
{
    const int status = QProcess::execute(QStringLiteral("xdotool"), commands);
    const Clock::time_point sent = Clock::now();
    if (status != 0)
        qWarning("xdotool failed: %d", status);
    return sent;
}

// Keys through the X server, as a keyboard gives them; the moment the last
// of them has been sent. xdotool pauses for half the delay after each key
// before it exits, so a timed key goes without one: the moment read is then
// about 3 ms after the key, not 10.
Clock::time_point sendKeys(const QStringList& keys, int delayMilliseconds = 0)
{
    const int status = QProcess::execute(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"),
                                         QStringLiteral("--delay"), QString::number(delayMilliseconds)} + keys);
    const Clock::time_point sent = Clock::now();
    if (status != 0)
        qWarning("xdotool failed: %d", status);
    return sent;
}

// CPU time each thread of the process has run, in nanoseconds, by thread
// id, from the scheduler's own accounting: the clock ticks of
// /proc/PID/stat are 10 ms, as much as an idle launcher may spend in 10 s.
std::map<QString, qint64> threadCpuNanoseconds(qint64 processID)
{
    const QString tasks = QStringLiteral("/proc/%1/task").arg(processID);
    std::map<QString, qint64> threads;
    for (const QString& thread : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks + u'/' + thread + QStringLiteral("/schedstat"));
        if (schedstat.open(QIODevice::ReadOnly))
            threads[thread] = schedstat.readAll().split(' ').value(0).toLongLong();
    }
    return threads;
}

// The CPU time run between two readings by the threads alive at the second;
// a thread that ended in between is left out (an idle pool thread ends
// after 30 s of nothing to do), one that started counts from its start.
qint64 cpuNanosecondsBetween(const std::map<QString, qint64>& before, const std::map<QString, qint64>& after)
{
    qint64 total = 0;
    for (const auto& [thread, nanoseconds] : after) {
        const auto earlier = before.find(thread);
        total += nanoseconds - (earlier == before.end() ? 0 : earlier->second);
    }
    return total;
}

// A home of that many app bundles, each with an icon container of three
// sizes (hard links to a few files, so 20,000 of them cost little disk), a
// user past the first run, and the layout that a first start saved; with
// folders, that layout has since been arranged into a folder per twenty apps.
class LauncherHome {
public:
    explicit LauncherHome(int apps, bool folders = false)
        : m_apps(apps)
    {
        makeBundles();
        {
            UserDefaults defaults(m_home.paths().userDefaultsFile());
            OnboardingRecord::markComplete(defaults);
        }
        UserDefaults::waitForWrites();
        saveLayout();
        if (folders)
            arrangeInFolders();
    }

    int apps() const { return m_apps; }
    const Paths& paths() const { return m_home.paths(); }

    QProcessEnvironment environment(bool hidden = false) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const Paths& paths = m_home.paths();
        environment.insert(QStringLiteral("HOME"), paths.home);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), paths.applicationSupport);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), paths.configFolder);
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), paths.home + QStringLiteral("/.cache"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                           QStringLiteral("qt.scenegraph.time.renderloop.debug=true"));
        environment.remove(QStringLiteral("ZELO_LAUNCH_WALLPAPER"));
        if (hidden)
            environment.insert(LaunchAppDelegate::hiddenVariable, QString());
        return environment;
    }

    // Entries on one page of the launcher on this screen.
    int perPage() const
    {
        return metrics().perPage();
    }

    // The centre of the first page's first cell on the screen: a folder in
    // a home arranged in folders.
    QPoint folderCenter() const
    {
        const GridMetrics grid = metrics();
        return (grid.slotCenter(0) + QPointF(0, grid.topBand())).toPoint();
    }

private:
    GridMetrics metrics() const
    {
        UserDefaults defaults(m_home.paths().userDefaultsFile());
        const LaunchSettings settings(defaults, LoginItemService(m_home.paths(), appProgram()));
        return GridMetrics(QSizeF(screenArea().size()), settings);
    }

    QStringList iconFiles()
    {
        const QString folder = TempHome::makeFolder(m_home.root() + QStringLiteral("/icons"));
        QStringList files;
        for (int variant = 0; variant < 8; ++variant) {
            IconFileFixture icon;
            for (const auto& [type, pixels] : {std::pair{"ic07", 128}, {"ic08", 256}, {"ic09", 512}})
                icon.png(type, tinted(IconFileFixture::picture(pixels), variant));
            const QString file = folder + QStringLiteral("/%1.icns").arg(variant);
            icon.write(file);
            files.append(file);
        }
        return files;
    }

    static QImage tinted(QImage image, int variant)
    {
        image = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = line[x];
                const int channels[3] = {qRed(p), qGreen(p), qBlue(p)};
                line[x] = qRgba(channels[variant % 3], channels[(variant + 1 + variant / 3) % 3],
                                channels[(variant + 2) % 3] ^ (variant * 29 & 0xff), qAlpha(p));
            }
        }
        return image;
    }

    void makeBundles()
    {
        const QStringList icons = iconFiles();
        const QString applications = TempHome::makeFolder(m_home.paths().userApplications());
        const QString utilities = TempHome::makeFolder(applications + QStringLiteral("/Utilities"));
        for (int i = 0; i < m_apps; ++i) {
            const QString bundle = AppBundleFixture(GeneratedLibrary::appName(i) + QStringLiteral(" %1").arg(i),
                                                    QStringLiteral("com.example.app%1").arg(i))
                                       .category(QStringLiteral("public.app-category.productivity"))
                                       .iconFile(QStringLiteral("AppIcon"))
                                       .createIn(i % 20 == 1 ? utilities : applications);
            const QString resources = TempHome::makeFolder(bundle + QStringLiteral("/Contents/Resources"));
            const QByteArray target = QFile::encodeName(resources + QStringLiteral("/AppIcon.icns"));
            if (::link(QFile::encodeName(icons[i % icons.size()]).constData(), target.constData()) != 0)
                QFile::copy(icons[i % icons.size()], resources + QStringLiteral("/AppIcon.icns"));
        }
    }

    // A first start scans the bundles and saves their layout, which every
    // later start loads.
    void saveLayout()
    {
        ChildProcess first(appProgram(), {}, environment(true));
        const QString state = layoutFile();
        QElapsedTimer clock;
        clock.start();
        while (!QFileInfo::exists(state) && clock.elapsed() < 180000)
            QTest::qWait(50);
        QTest::qWait(500);
    }

    QString layoutFile() const
    {
        return m_home.paths().applicationSupport + QStringLiteral("/Zelo Launch/state.json");
    }

    // Each run of twenty apps in the saved order starts with a folder of
    // the first few of them, so the first cell of the first page is a folder.
    void arrangeInFolders()
    {
        QFile file(layoutFile());
        if (!file.open(QIODevice::ReadOnly))
            return;
        std::optional<LaunchState> state = LaunchState::fromJsonBytes(file.readAll());
        file.close();
        if (!state)
            return;
        QList<LaunchState::Ref> order;
        for (qsizetype start = 0; start < state->order.size(); start += 20) {
            const QList<LaunchState::Ref> run = state->order.mid(start, 20);
            LaunchFolder folder{QUuid::createUuid(), QStringLiteral("Folder %1").arg(start / 20 + 1), {}};
            for (const LaunchState::Ref& ref : run.mid(0, GeneratedLibrary::folderSize))
                folder.apps.append(ref.appKey());
            state->folders.insert(folder.id, folder);
            order.append(LaunchState::Ref::folder(folder.id));
            order.append(run.mid(GeneratedLibrary::folderSize));
        }
        state->order = order;
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(state->toJsonBytes());
    }

    int m_apps;
    TempHome m_home;
    QTemporaryDir m_runtime;
};

// The launcher started on a home, shown, with the screen still.
struct RunningLauncher {
    RunningLauncher(const LauncherHome& home, bool hidden)
        : place(home)
        , app(appProgram(), {}, home.environment(hidden))
        , apps(home.apps())
        , hidden(hidden)
    {
    }

    const LauncherHome& place;
    ChildProcess app;
    ScreenWatch grid{gridArea(), 10ms};
    int apps;
    bool hidden;
    bool openedFolder = false;
};

// Whether the render loop's line tells of a frame put on screen: the loop
// also logs the frame it skips while the window is not yet exposed, with
// nothing rendered or swapped.
bool isDrawnFrame(const QByteArray& line)
{
    return line.contains("frame rendered in ") && !line.endsWith("render=0, swap=0");
}

// Median of the frame times the app logged after a moment: what one frame of
// its window costs to draw.
double medianFrameMilliseconds(const ChildProcess& app, Clock::time_point after)
{
    QList<double> times;
    for (const ChildProcess::Line& line : app.lines()) {
        const qsizetype at = line.text.indexOf("frame rendered in ");
        if (line.arrived <= after || at < 0)
            continue;
        const QByteArray rest = line.text.mid(at + 18);
        times.append(rest.left(rest.indexOf("ms")).toDouble());
    }
    if (times.isEmpty())
        return 0;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The median of a few timings of a call, in milliseconds.
template <typename Call>
double medianMilliseconds(Call call, int runs = 15)
{
    QList<double> times;
    for (int run = 0; run < runs; ++run) {
        const Clock::time_point start = Clock::now();
        call();
        times.append(milliseconds(Clock::now() - start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

class BenchWholeApp : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QFileInfo(appProgram()).isExecutable(), qPrintable(appProgram()));
        QVERIFY2(QFileInfo(floorProgram()).isExecutable(), qPrintable(floorProgram()));
        QVERIFY2(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("version")}) == 0, "xdotool is needed");
        QVERIFY(ScreenWatch(QRect(0, 0, 1, 1)).isWatching());
    }

    void cleanupTestCase()
    {
        m_running.reset();
        m_delegate.reset();
    }

    // From the start of the process until its first frame is drawn and
    // swapped, as the render loop logs it; the layout was saved by an
    // earlier start.
    void coldStartToFirstFrame_data() { sizes(); }
    void coldStartToFirstFrame()
    {
        QFETCH(int, apps);
        coldStartToFirstFrameOf(appProgram(), home(apps).environment());
    }
    void coldStartToFirstFrameFloor_data() { sizes(); }
    void coldStartToFirstFrameFloor() { coldStartToFirstFrameOf(floorProgram(), home(40).environment()); }

    // The same with the app and the floor on two cores, as on any machine
    // of today: the scan runs beside the window's making.
    void coldStartToFirstFrameOnTwoCores_data() { sizes({40, 2000}); }
    void coldStartToFirstFrameOnTwoCores()
    {
        QFETCH(int, apps);
        coldStartToFirstFrameOf(appProgram(), home(apps).environment(), 2);
    }
    void coldStartToFirstFrameOnTwoCoresFloor_data() { sizes({40, 2000}); }
    void coldStartToFirstFrameOnTwoCoresFloor() { coldStartToFirstFrameOf(floorProgram(), home(40).environment(), 2); }

    // What the launcher's first frame holds, from a start in this process
    // (the window made and shown at once, the scan running meanwhile): the
    // cells of the first page drawn, and those drawn with their icon. The
    // floor of both is the cells of the settled first page.
    void firstFrameCells_data() { sizes(); }
    void firstFrameCells()
    {
        QFETCH(int, apps);
        report(firstFrameOf(apps).cells, QTest::Events);
    }
    void firstFrameCellsFloor_data() { sizes(); }
    void firstFrameCellsFloor()
    {
        QFETCH(int, apps);
        report(m_settledCells[apps], QTest::Events);
    }
    void firstFrameIcons_data() { sizes(); }
    void firstFrameIcons()
    {
        QFETCH(int, apps);
        report(firstFrameOf(apps).icons, QTest::Events);
    }
    void firstFrameIconsFloor_data() { sizes(); }
    void firstFrameIconsFloor()
    {
        QFETCH(int, apps);
        report(m_settledCells[apps], QTest::Events);
    }

    // From the start of the process until everything under the search field
    // (the first page with its icons, the dots) stopped changing on screen.
    void coldStartToSettledPage_data() { sizes(); }
    void coldStartToSettledPage()
    {
        QFETCH(int, apps);
        coldStartToStillOf(appProgram(), home(apps).environment());
    }
    void coldStartToSettledPageFloor_data() { sizes(); }
    void coldStartToSettledPageFloor() { coldStartToStillOf(floorProgram(), home(40).environment()); }

    // Resident memory once the first page has settled; the floor is the
    // minimal window's plus what the store of that many apps holds.
    void residentMemoryAfterShow_data() { sizes(); }
    void residentMemoryAfterShow()
    {
        QFETCH(int, apps);
        stopRunning();
        RunningLauncher launcher(home(apps), false);
        QVERIFY(waitUntilShown(launcher));
        report(double(launcher.app.residentBytes()), QTest::BytesAllocated);
    }
    void residentMemoryAfterShowFloor_data() { sizes(); }
    void residentMemoryAfterShowFloor() { residentMemoryFloor(); }

    // The same after a Page Down through every page, once the icons of the
    // pages passed have landed too (they go on landing after the screen has
    // settled on the last page).
    void residentMemoryAfterPaging_data() { sizes({40, 2000}); }
    void residentMemoryAfterPaging()
    {
        QFETCH(int, apps);
        stopRunning();
        const LauncherHome& place = home(apps);
        const int pages = (apps + place.perPage() - 1) / place.perPage() + 1;
        RunningLauncher launcher(place, false);
        QVERIFY(waitUntilShown(launcher));
        sendKeys(QStringList(pages, QStringLiteral("Next")), 90);
        QVERIFY(launcher.grid.waitForQuiet(1500ms, 120s));
        report(double(launcher.app.settledResidentBytes(2s, 60s)), QTest::BytesAllocated);
    }
    void residentMemoryAfterPagingFloor_data() { sizes({40, 2000}); }
    void residentMemoryAfterPagingFloor() { residentMemoryFloor(); }

    // From the key "m" sent to the shown launcher until its first results
    // are on screen; the floor is the store's own search for it plus one
    // frame of the same window.
    void keystrokeToFrame_data() { sizes(); }
    void keystrokeToFrame()
    {
        QFETCH(int, apps);
        RunningLauncher& launcher = running(apps);
        ScreenWatch rows(firstRowsArea(), 2ms);
        QVERIFY(launcher.grid.waitForQuiet(400ms, 60s));
        const Clock::time_point sent = sendKeys({QStringLiteral("m")});
        Clock::time_point shown;
        QVERIFY(rows.waitForChange(sent, 60s, &shown));
        report(milliseconds(shown - sent));
        sendKeys({QStringLiteral("BackSpace")});
        QVERIFY(launcher.grid.waitForQuiet(400ms, 60s));
    }
    void keystrokeToFrameFloor_data() { sizes(); }
    void keystrokeToFrameFloor()
    {
        QFETCH(int, apps);
        const double search = coreSearchMilliseconds(apps, QStringLiteral("m"));
        report(search + frameMilliseconds(apps));
    }

    // From a Backspace that clears the query "m" until the layout is back on
    // screen; the floor is the store's own layout for an empty query plus
    // one frame.
    void backspaceToFrame_data() { sizes(); }
    void backspaceToFrame()
    {
        QFETCH(int, apps);
        RunningLauncher& launcher = running(apps);
        ScreenWatch rows(firstRowsArea(), 2ms);
        sendKeys({QStringLiteral("m")});
        QVERIFY(launcher.grid.waitForQuiet(400ms, 60s));
        const Clock::time_point sent = sendKeys({QStringLiteral("BackSpace")});
        Clock::time_point shown;
        QVERIFY(rows.waitForChange(sent, 60s, &shown));
        report(milliseconds(shown - sent));
        QVERIFY(launcher.grid.waitForQuiet(400ms, 60s));
    }
    void backspaceToFrameFloor_data() { sizes(); }
    void backspaceToFrameFloor()
    {
        QFETCH(int, apps);
        const double search = coreSearchMilliseconds(apps, QString());
        report(search + frameMilliseconds(apps));
    }

    // The distinct pictures a Page Down's slide puts on screen (a strip
    // through the first row of icons read every 2 ms); the floor is the same
    // slide over 40 apps.
    void pageSlideFrames_data() { sizes({40, 2000, 20000}); }
    void pageSlideFrames()
    {
        QFETCH(int, apps);
        slideFramesOf(apps);
    }
    void pageSlideFramesFloor_data() { sizes({40, 2000, 20000}); }
    void pageSlideFramesFloor() { slideFramesOf(40); }

    // From a click on a folder (the first cell of a home arranged with a
    // folder per twenty apps) until the screen first changes, for the first
    // opening in a newly started launcher (the middle of the screen, away
    // from the folder's own press); the floor is the cell's short press
    // before a folder opens plus one frame of the same window.
    void folderOpenToFirstChange_data() { sizes({40, 2000}); }
    void folderOpenToFirstChange()
    {
        QFETCH(int, apps);
        FolderOpening opening;
        QVERIFY(firstFolderOpening(apps, &opening));
        report(opening.firstChange);
    }
    void folderOpenToFirstChangeFloor_data() { sizes({40, 2000}); }
    void folderOpenToFirstChangeFloor()
    {
        QFETCH(int, apps);
        report(double(LaunchScreen::pressDuration.count()) + frameMilliseconds(apps, true));
    }

    // The same for a later opening of the folder.
    void folderReopenToFirstChange_data() { sizes({40, 2000}); }
    void folderReopenToFirstChange()
    {
        QFETCH(int, apps);
        FolderOpening opening;
        QVERIFY(laterFolderOpening(apps, &opening));
        report(opening.firstChange);
    }
    void folderReopenToFirstChangeFloor_data() { sizes({40, 2000}); }
    void folderReopenToFirstChangeFloor() { folderOpenToFirstChangeFloor(); }

    // The distinct pictures a folder's first opening puts on screen, from
    // the click until a strip across the middle of the screen (read every
    // 2 ms) stays still; the floor is a later opening over 40 apps.
    void folderOpenFrames_data() { sizes({40, 2000}); }
    void folderOpenFrames()
    {
        QFETCH(int, apps);
        FolderOpening opening;
        QVERIFY(firstFolderOpening(apps, &opening));
        report(opening.pictures, QTest::Events);
    }
    void folderOpenFramesFloor_data() { sizes({40, 2000}); }
    void folderOpenFramesFloor()
    {
        FolderOpening opening;
        QVERIFY(laterFolderOpening(40, &opening));
        report(opening.pictures, QTest::Events);
    }

    // The same for a later opening.
    void folderReopenFrames_data() { sizes({40, 2000}); }
    void folderReopenFrames()
    {
        QFETCH(int, apps);
        FolderOpening opening;
        QVERIFY(laterFolderOpening(apps, &opening));
        report(opening.pictures, QTest::Events);
    }
    void folderReopenFramesFloor_data() { sizes({40, 2000}); }
    void folderReopenFramesFloor() { folderOpenFramesFloor(); }

    // CPU time the shown, untouched launcher takes per second (5 s read from
    // the kernel); the floor is the minimal window's.
    void idleCpuShown_data() { sizes(); }
    void idleCpuShown()
    {
        QFETCH(int, apps);
        RunningLauncher& launcher = running(apps);
        QVERIFY(launcher.grid.waitForQuiet(1000ms, 60s));
        report(cpuPerSecond(launcher.app.processID()));
    }
    void idleCpuShownFloor_data() { sizes(); }
    void idleCpuShownFloor()
    {
        stopRunning();
        ChildProcess window(floorProgram(), {}, home(40).environment());
        QTest::qWait(1500);
        report(cpuPerSecond(window.processID()));
    }

    // The same for the launcher started hidden, its start-up done.
    void idleCpuHidden_data() { sizes(); }
    void idleCpuHidden()
    {
        QFETCH(int, apps);
        RunningLauncher& launcher = running(apps, true);
        report(cpuPerSecond(launcher.app.processID()));
    }

    // From the call to show the prepared, hidden launcher until its first
    // frame is swapped, in a delegate of this process, over 2,000 apps: the
    // median of five shows.
    void warmShowToFirstFrame_data() { sizes({2000}); }
    void warmShowToFirstFrame()
    {
        stopRunning();
        if (!m_delegate)
            startDelegate();
        LaunchWindowController& controller = *m_delegate->controller();
        auto* window = dynamic_cast<QQuickWindow*>(controller.window());
        QVERIFY(window);
        report(medianOfShows(*window, [&] { controller.show(); }, [&] {
            QSignalSpy hidden(&controller, &LaunchWindowController::hidden);
            controller.hide(false);
            return hidden.wait(5000);
        }));
    }

    // The same for a full-screen window of one flat colour.
    void warmShowToFirstFrameFloor_data() { sizes({2000}); }
    void warmShowToFirstFrameFloor()
    {
        QQuickWindow window;
        window.setFlags(Qt::FramelessWindowHint);
        window.setColor(Qt::black);
        window.setGeometry(screenArea());
        QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
        window.show();
        QVERIFY(frames.wait(5000));
        window.hide();
        QTest::qWait(200);
        report(medianOfShows(window, [&] { window.show(); }, [&] {
            window.hide();
            QTest::qWait(200);
            return true;
        }));
    }

private:
    static void sizes(std::initializer_list<int> counts = {40, 2000, 20000})
    {
        QTest::addColumn<int>("apps");
        for (int count : counts)
            QTest::addRow("%s apps", qPrintable(QLocale(QLocale::English).toString(count))) << count;
    }

    const LauncherHome& home(int apps, bool folders = false)
    {
        auto& homes = folders ? m_folderHomes : m_homes;
        auto found = homes.find(apps);
        if (found == homes.end())
            found = homes.emplace(apps, std::make_unique<LauncherHome>(apps, folders)).first;
        return *found->second;
    }

    void stopRunning() { m_running.reset(); }

    // A launcher kept running across the samples of one row.
    RunningLauncher& running(int apps, bool hidden = false, bool folders = false)
    {
        const LauncherHome& place = home(apps, folders);
        if (!m_running || &m_running->place != &place || m_running->hidden != hidden) {
            stopRunning();
            m_running = std::make_unique<RunningLauncher>(place, hidden);
            if (hidden)
                QTest::qWait(apps >= 20000 ? 8000 : 3000);
            else if (!waitUntilShown(*m_running))
                qWarning("The launcher did not settle.");
        }
        return *m_running;
    }

    static bool waitUntilShown(RunningLauncher& launcher)
    {
        Clock::time_point last;
        return launcher.grid.waitUntilStill(launcher.app.started(), 1000ms, 120s, &last);
    }

    void coldStartToFirstFrameOf(const QString& program, const QProcessEnvironment& environment, int cores = 1)
    {
        stopRunning();
        ChildProcess process(program, {}, environment, cores);
        ChildProcess::Line frame;
        QVERIFY(process.waitForLine(isDrawnFrame, process.started(), 120s, &frame));
        report(milliseconds(frame.arrived - process.started()));
    }

    void coldStartToStillOf(const QString& program, const QProcessEnvironment& environment)
    {
        stopRunning();
        ScreenWatch grid(gridArea(), 10ms);
        ChildProcess process(program, {}, environment);
        Clock::time_point last;
        QVERIFY(grid.waitUntilStill(process.started(), 1000ms, 120s, &last));
        if (qEnvironmentVariableIsSet("BENCH_TRACE")) {
            QStringList times;
            for (int ms = 0; ms < 20000; ms += 50)
                if (int n = grid.changesBetween(process.started() + std::chrono::milliseconds(ms), process.started() + std::chrono::milliseconds(ms + 50)))
                    times << QStringLiteral("%1:%2").arg(ms).arg(n);
            qInfo() << times.join(u' ');
        }
        report(milliseconds(last - process.started()));
    }

    void residentMemoryFloor()
    {
        QFETCH(int, apps);
        stopRunning();
        const double store = double(storeBytes(apps) - storeBytes(0));
        ScreenWatch grid(gridArea(), 10ms);
        ChildProcess window(floorProgram(), {}, home(40).environment());
        Clock::time_point last;
        QVERIFY(grid.waitUntilStill(window.started(), 1000ms, 60s, &last));
        report(double(window.residentBytes()) + store, QTest::BytesAllocated);
    }

    // Peak resident memory of a child that holds a store of that many apps
    // (installed apps, layout, entries, a search), cached per size.
    qint64 storeBytes(int apps)
    {
        if (const auto found = m_storeBytes.find(apps); found != m_storeBytes.end())
            return found->second;
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(storeAppsVariable), QString::number(apps));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        child.waitForFinished(120000);
        const qint64 bytes = child.readAllStandardOutput().trimmed().toLongLong() * 1024;
        m_storeBytes[apps] = bytes;
        return bytes;
    }

    double coreSearchMilliseconds(int apps, const QString& query)
    {
        StoreFixture fixture;
        const QList<LaunchItem> installed = GeneratedLibrary::apps(apps);
        LaunchStore& store = fixture.arrange(installed, GeneratedLibrary::layout(installed, apps / 20));
        store.rebuild();
        if (query.isEmpty())
            return medianMilliseconds([&] { QList<LaunchEntry> entries = store.entries(); entries.detach(); });
        return medianMilliseconds([&] { store.search(query, false); });
    }

    // One frame of the shown launcher's window, from the frames it logged
    // while idle.
    double frameMilliseconds(int apps, bool folders = false)
    {
        RunningLauncher& launcher = running(apps, false, folders);
        const Clock::time_point from = Clock::now();
        QTest::qWait(2500);
        const double frame = medianFrameMilliseconds(launcher.app, from);
        return frame > 0 ? frame : 1000.0 / 60;
    }

    void slideFramesOf(int apps)
    {
        RunningLauncher& launcher = running(apps);
        ScreenWatch strip(slideStrip(), 2ms);
        QVERIFY(launcher.grid.waitForQuiet(400ms, 60s));
        const Clock::time_point sent = sendKeys({QStringLiteral("Next")});
        Clock::time_point last;
        QVERIFY(strip.waitUntilStill(sent, 500ms, 60s, &last));
        report(strip.changesBetween(sent, last), QTest::Events);
        sendKeys({QStringLiteral("Prior")});
        QVERIFY(launcher.grid.waitForQuiet(500ms, 60s));
    }

    struct FolderOpening {
        double firstChange = 0;
        int pictures = 0;
    };

    // Clicks the folder of the shown launcher, notes the opening on screen
    // and closes it again with Escape.
    bool openFolder(RunningLauncher& launcher, FolderOpening* opening)
    {
        ScreenWatch middle(middleStrip(), 2ms);
        const QPoint folder = launcher.place.folderCenter();
        sendPointer({QStringLiteral("mousemove"), QString::number(folder.x()), QString::number(folder.y())});
        if (!launcher.grid.waitForQuiet(500ms, 60s))
            return false;
        const Clock::time_point sent = sendPointer({QStringLiteral("click"), QStringLiteral("1")});
        Clock::time_point first;
        Clock::time_point last;
        if (!middle.waitForChange(sent, 60s, &first) || !middle.waitUntilStill(sent, 500ms, 60s, &last))
            return false;
        *opening = {milliseconds(first - sent), middle.changesBetween(sent, last)};
        launcher.openedFolder = true;
        sendKeys({QStringLiteral("Escape")});
        return launcher.grid.waitForQuiet(500ms, 60s);
    }

    bool firstFolderOpening(int apps, FolderOpening* opening)
    {
        stopRunning();
        RunningLauncher launcher(home(apps, true), false);
        return waitUntilShown(launcher) && openFolder(launcher, opening);
    }

    bool laterFolderOpening(int apps, FolderOpening* opening)
    {
        RunningLauncher& launcher = running(apps, false, true);
        FolderOpening first;
        if (!launcher.openedFolder && !openFolder(launcher, &first))
            return false;
        return openFolder(launcher, opening);
    }

    static double cpuPerSecond(qint64 processID)
    {
        const std::map<QString, qint64> before = threadCpuNanoseconds(processID);
        QTest::qWait(5000);
        return double(cpuNanosecondsBetween(before, threadCpuNanoseconds(processID))) / 5e6;
    }

    template <typename Show, typename Hide>
    static double medianOfShows(QQuickWindow& window, Show show, Hide hide)
    {
        QList<double> times;
        for (int run = 0; run < 5; ++run) {
            std::atomic<qint64> swapped{-1};
            QElapsedTimer clock;
            clock.start();
            const auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
                qint64 none = -1;
                swapped.compare_exchange_strong(none, clock.nsecsElapsed());
            }, Qt::DirectConnection);
            show();
            const bool ok = QTest::qWaitFor([&] { return swapped.load() >= 0; }, 5000);
            QObject::disconnect(connection);
            if (!ok || !hide())
                return 0;
            times.append(double(swapped.load()) / 1e6);
        }
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }

    struct FirstFrame {
        int cells = -1;
        int icons = -1;
    };

    // Starts a delegate on the home as the app does, notes what the window's
    // first frame shows, and keeps the cells of the page once settled.
    FirstFrame firstFrameOf(int apps)
    {
        stopRunning();
        const LauncherHome& place = home(apps);
        UserDefaults defaults(place.paths().userDefaultsFile());
        FirstFrame first;
        {
            LaunchAppDelegate delegate(LaunchAppDelegate::Services{
                place.paths(), defaults, Scheduler::system(), Workspace::system(), ScreenSource::system(),
                QProcessEnvironment(), appProgram(), {appProgram()}});
            delegate.applicationDidFinishLaunching();
            auto* window = dynamic_cast<QQuickWindow*>(delegate.controller()->window());
            if (!window)
                return first;
            const auto cellsNow = [window] {
                return shownItems(window->contentItem(), QStringLiteral("iconStack"));
            };
            const auto iconsNow = [window, cellsNow] {
                return cellsNow() - shownItems(window->contentItem(), QStringLiteral("iconPlaceholder"));
            };
            QObject::connect(window, &QQuickWindow::afterAnimating, window, [&] {
                if (first.cells < 0)
                    first = {cellsNow(), iconsNow()};
            });
            QSignalSpy started(&delegate, &LaunchAppDelegate::startupFinished);
            started.wait(120000);
            QElapsedTimer settling;
            settling.start();
            while ((first.cells < 0 || cellsNow() == 0 || iconsNow() < cellsNow()) && settling.elapsed() < 60000)
                QTest::qWait(50);
            m_settledCells[apps] = cellsNow();
            delegate.controller()->hide(false);
            QTest::qWait(300);
        }
        UserDefaults::waitForWrites();
        return first;
    }

    static int shownItems(QQuickItem* item, const QString& name)
    {
        int count = 0;
        for (QQuickItem* child : item->childItems()) {
            if (child->isVisible())
                count += (child->objectName() == name ? 1 : 0) + shownItems(child, name);
        }
        return count;
    }

    void startDelegate()
    {
        const LauncherHome& place = home(2000);
        m_defaults = std::make_unique<UserDefaults>(place.paths().userDefaultsFile());
        QProcessEnvironment environment;
        environment.insert(LaunchAppDelegate::hiddenVariable, QString());
        m_delegate = std::make_unique<LaunchAppDelegate>(
            LaunchAppDelegate::Services{place.paths(), *m_defaults, Scheduler::system(), Workspace::system(),
                                        ScreenSource::system(), environment, appProgram(), {appProgram()}});
        QSignalSpy started(m_delegate.get(), &LaunchAppDelegate::startupFinished);
        m_delegate->applicationDidFinishLaunching();
        QVERIFY(started.wait(60000));
        // One show and hide first, so the measured ones find everything loaded.
        QSignalSpy hidden(m_delegate->controller(), &LaunchWindowController::hidden);
        m_delegate->controller()->show();
        QTest::qWait(1500);
        m_delegate->controller()->hide(false);
        QVERIFY(hidden.wait(5000));
    }

    std::map<int, std::unique_ptr<LauncherHome>> m_homes;
    std::map<int, std::unique_ptr<LauncherHome>> m_folderHomes;
    std::map<int, int> m_settledCells;
    std::map<int, qint64> m_storeBytes;
    std::unique_ptr<RunningLauncher> m_running;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<LaunchAppDelegate> m_delegate;
};

// Builds the store of the size asked for and prints its peak in KB: the
// kernel's high-water mark of this program's memory (the peak that getrusage
// gives would count the memory of the benchmark it was forked from).
static int holdStore(int count)
{
    {
        StoreFixture fixture;
        const QList<LaunchItem> apps = GeneratedLibrary::apps(count);
        LaunchStore& store = fixture.arrange(apps, GeneratedLibrary::layout(apps, count / 20));
        store.rebuild();
        store.search(QStringLiteral("m"), true);
    }
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            std::printf("%s\n", line.mid(6).trimmed().split(' ').first().constData());
    }
    return 0;
}

int main(int argc, char** argv)
{
    if (const QByteArray count = qgetenv(storeAppsVariable); !count.isEmpty()) {
        QCoreApplication app(argc, argv);
        return holdStore(count.toInt());
    }
    // Making a home of 20,000 bundles, and a slide through thousands of
    // pages, take longer than a test function's usual five minutes.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "3600000");
    QApplication app(argc, argv);
    BenchWholeApp bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_WholeApp.moc"
