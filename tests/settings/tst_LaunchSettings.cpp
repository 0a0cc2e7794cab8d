/*
 * Checks how LaunchSettings reads, clamps and stores its values and whom it tells about a change.
 * Every test builds its own temporary home, may store values as an earlier run would have left
 * them, and then makes the settings. Results are checked three ways: in the live object, in a
 * domain freshly opened from disk, and in a second settings object that stands for the next start
 * of the app. Two rules run through the tests: reading must not write, and setting a value writes
 * it and calls back even when nothing changed.
 */
#include "LaunchSettings.h"
#include "TempHome.h"
#include "UserDefaults.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A temporary home with the settings' user-defaults file and autostart folder.
class SettingsHome {
public:
    QString file() const { return m_home.paths().userDefaultsFile(); }
    const Paths& paths() const { return m_home.paths(); }

    // The domain as a new run would find it on disk.
    std::unique_ptr<UserDefaults> domain() const { return std::make_unique<UserDefaults>(file()); }

    // The settings of this run, made on first use.
    LaunchSettings& settings()
    {
        // This returns the first run made, even after later calls of newRun(), so a test can
        // compare the old object with a later one.
        if (m_runs.empty())
            return newRun();
        return *m_runs.front().settings;
    }

    // The settings as a later run reads them from disk.
    LaunchSettings& newRun()
    {
        // The domain has to exist before the settings, which are built on a reference to it.
        // Moving the run into the vector moves pointers only, so that reference stays valid.
        Run run{domain(), nullptr};
        run.settings = std::make_unique<LaunchSettings>(*run.defaults,
                                                        LoginItemService(paths(), u"/usr/bin/zelo-launch"_s));
        m_runs.push_back(std::move(run));
        // Earlier runs stay alive, and references to them hold when the vector grows, because the
        // settings live on the heap and not in the vector.
        return *m_runs.back().settings;
    }

    // Stores the values as an earlier run would have left them.
    void store(const QVariantMap& values) const
    {
        // Call this before settings(), so that the run finds the values when it opens its own
        // domain. This domain is closed again on return.
        UserDefaults defaults(file());
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            defaults.set(it.key(), it.value());
    }

private:
    // Members are destroyed in reverse order, so the settings go before the domain they were built
    // on. Keep the domain declared first.
    struct Run {
        std::unique_ptr<UserDefaults> defaults;
        std::unique_ptr<LaunchSettings> settings;
    };

    // Declared before the runs and so destroyed after them: the temporary folder outlives the
    // objects that work in it.
    TempHome m_home;
    std::vector<Run> m_runs;
};

// Counts the runs of each of the four callbacks.
struct CallbackCounter {
    // A callback that has not run has no entry at all, so an empty map means that none of the four
    // was called.
    QMap<QString, int> runs;

    // The callbacks hold this counter's address, so it must stay where it is for as long as the
    // settings may call them.
    void install(LaunchSettings& settings)
    {
        settings.onActivationChange = [this] { ++runs[u"activation"_s]; };
        settings.onStyleChange = [this] { ++runs[u"style"_s]; };
        settings.onDockChange = [this] { ++runs[u"dock"_s]; };
        settings.onSyncChange = [this] { ++runs[u"sync"_s]; };
    }
};

// Expected and stored grids are built with the same encoder as DisplayGrids uses, so tests need
// not spell out its JSON layout.
QByteArray gridsJson(const DisplayGridMap& grids)
{
    return DisplayGrids::toJsonBytes(grids);
}

} // namespace

class TestLaunchSettings : public QObject {
    Q_OBJECT

private slots:
    // The expected values here are the defaults that later tests build on, such as an icon size of
    // 128 and zero columns and rows.
    void freshDomainReadsTheRegisteredDefaults()
    {
        SettingsHome home;
        LaunchSettings& settings = home.settings();
        QCOMPARE(settings.shortcut(), std::optional(Shortcut{49, 0x300}));
        QCOMPARE(settings.hotCorner(), HotCorner::none);
        QCOMPARE(settings.pinchGesture(), true);
        QCOMPARE(settings.launchpadKey(), true);
        QCOMPARE(settings.style(), PresentationStyle::fullScreen);
        QCOMPARE(settings.scroll(), ScrollStyle::pages);
        QCOMPARE(settings.columns(), 0);
        QCOMPARE(settings.rows(), 0);
        QCOMPARE(settings.iconSize(), 128.0);
        QVERIFY(settings.displayGrids().isEmpty());
        QVERIFY(settings.activeDisplay().isEmpty());
        QVERIFY(settings.activeDisplayName().isEmpty());
        QCOMPARE(settings.showNames(), true);
        QCOMPARE(settings.showRunning(), true);
        QCOMPARE(settings.backgroundDim(), 0.18);
        QCOMPARE(settings.showInDock(), false);
        QCOMPARE(settings.showInMenuBar(), true);
        QCOMPARE(settings.appIcon(), u"spectrum"_s);
        QCOMPARE(settings.coverDock(), true);
        QCOMPARE(settings.sortMode(), SortMode::custom);
        QCOMPARE(settings.sortAscending(), true);
        QCOMPARE(settings.background(), BackgroundStyle::wallpaper);
        QCOMPARE(settings.backgroundColor(), u"#1C1C24"_s);
        QCOMPARE(settings.gradient(), GradientPreset::zelo);
        QCOMPARE(settings.iconStyle(), IconStyle::standard);
        QCOMPARE(settings.iconTint(), u"#9FB4FF"_s);
        QCOMPARE(settings.blur(), 38.0);
        QCOMPARE(settings.displayTarget(), DisplayTarget::pointer);
        QCOMPARE(settings.pageReset(), PageReset::fiveMinutes);
        QCOMPARE(settings.optionToUninstall(), true);
        QCOMPARE(settings.showHiddenInSearch(), false);
        QCOMPARE(settings.mostUsedFolder(), true);
        QCOMPARE(settings.syncLayout(), false);
        QCOMPARE(settings.searchFiles(), true);
        QCOMPARE(settings.webSearch(), true);
        QCOMPARE(settings.launchAtLogin(), false);
        // No display is active in a new object, so there is no grid of its own and the grid size
        // below comes from the global icon size.
        QCOMPARE(settings.activeGrid(), std::nullopt);
        QCOMPARE(settings.gridIconSize(), 128.0);
        // The getters above have run by now, so this covers reading as well as creating: the file
        // may appear only once something is set.
        QVERIFY2(!QFileInfo::exists(home.file()), "creating the settings wrote the defaults file");
    }

    // Each row sets a property twice to a value other than its default.
    void everySetWritesAndCallsBack_data()
    {
        // The property name also serves as the row's name and as the key in the defaults file.
        // Renaming a property without its key would fail here.
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        // The stored form can differ from the property's: most enums are kept as their name, while
        // shortcut and grids are kept as JSON bytes.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("callback");
        const DisplayGridMap grids{{u"HDMI-1"_s, DisplayGrid{7, 5, 96}}};
        // Without a fourth argument the row expects that no callback runs.
        const auto row = [](const char* property, const QVariant& value, const QVariant& stored,
                            const QString& callback = {}) {
            QTest::newRow(property) << QByteArray(property) << value << stored << callback;
        };
        // Key code 0 is a real key and must not be taken for a missing shortcut. The modifiers are
        // written in decimal: 0x100 is 256.
        row("shortcut", QVariant::fromValue(std::optional(Shortcut{0, 0x100})),
            QByteArray("{\"keyCode\":0,\"modifiers\":256}"), u"activation"_s);
        row("hotCorner", QVariant::fromValue(HotCorner::topLeft), u"topLeft"_s, u"activation"_s);
        row("pinchGesture", false, false, u"activation"_s);
        row("launchpadKey", false, false, u"activation"_s);
        row("style", QVariant::fromValue(PresentationStyle::window), u"window"_s, u"style"_s);
        row("scroll", QVariant::fromValue(ScrollStyle::vertical), u"vertical"_s);
        // The integers are qint64 on purpose, since the test compares the stored type too and a
        // plain int would not match.
        row("columns", qint64(7), qint64(7));
        row("rows", qint64(3), qint64(3));
        row("iconSize", 96.0, 96.0);
        row("displayGrids", QVariant::fromValue(grids), gridsJson(grids));
        row("showNames", false, false);
        row("showRunning", false, false);
        row("backgroundDim", 0.4, 0.4);
        row("showInDock", true, true, u"dock"_s);
        row("showInMenuBar", false, false, u"dock"_s);
        row("appIcon", u"aurora"_s, u"aurora"_s, u"dock"_s);
        row("coverDock", false, false);
        row("sortMode", QVariant::fromValue(SortMode::lastOpened), u"lastOpened"_s);
        row("sortAscending", false, false);
        row("background", QVariant::fromValue(BackgroundStyle::gradient), u"gradient"_s);
        row("backgroundColor", u"#112233"_s, u"#112233"_s);
        row("gradient", QVariant::fromValue(GradientPreset::graphite), u"graphite"_s);
        row("iconStyle", QVariant::fromValue(IconStyle::tinted), u"tinted"_s);
        row("iconTint", u"#ABCDEF"_s, u"#ABCDEF"_s);
        row("blur", 12.5, 12.5);
        row("displayTarget", QVariant::fromValue(DisplayTarget::main), u"main"_s);
        // Unlike the other enums this one is stored as a number, and never is stored as -1.
        row("pageReset", QVariant::fromValue(PageReset::never), qint64(-1));
        row("optionToUninstall", false, false);
        row("showHiddenInSearch", true, true);
        row("mostUsedFolder", false, false);
        row("syncLayout", true, true, u"sync"_s);
        row("searchFiles", false, false);
        row("webSearch", false, false);
    }

    void everySetWritesAndCallsBack()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        QFETCH(QVariant, stored);
        QFETCH(QString, callback);
        SettingsHome home;
        LaunchSettings& settings = home.settings();
        CallbackCounter counter;
        counter.install(settings);
        const QMetaObject* meta = settings.metaObject();
        // The change signal is looked up by property name, so one test body covers every row. It
        // relies on each listed property having a notify signal.
        QSignalSpy changed(&settings, meta->property(meta->indexOfProperty(property)).notifySignal());

        QVERIFY(settings.setProperty(property, value));
        // The second call sets the value already held. It must write and call back again but send
        // no second change signal.
        QVERIFY(settings.setProperty(property, value));

        QCOMPARE(changed.count(), 1);
        QCOMPARE(settings.property(property), value);
        // Two sets give two callbacks, against the single change signal above. The map is compared
        // as a whole, so a run of another callback would fail too.
        const QMap<QString, int> expectedRuns = callback.isEmpty() ? QMap<QString, int>() : QMap{std::pair{callback, 2}};
        QCOMPARE(counter.runs, expectedRuns);
        const auto onDisk = home.domain();
        QCOMPARE(onDisk->object(QString::fromLatin1(property)), stored);
        // Variants holding different number types can compare equal, such as 96 and 96.0, so the
        // type is checked on its own.
        QCOMPARE(onDisk->object(QString::fromLatin1(property)).typeId(), stored.typeId());
        // The value has to survive the way to disk and back through a new settings object.
        QCOMPARE(home.newRun().property(property), value);
    }

    // Each row stores one raw value under one key and gives what the property must read. Most rows
    // are values that a setter would not have written: wrong type, wrong case or out of range.
    void storedValuesAndTheirReadings_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("reading");
        const auto row = [](const char* name, const QString& key, const QVariant& stored, const QVariant& reading) {
            QTest::newRow(name) << key << stored << reading;
        };
        row("hot corner", u"hotCorner"_s, u"bottomRight"_s, QVariant::fromValue(HotCorner::bottomRight));
        // Names are matched exactly. A different case, a trailing space or an unknown word gives
        // the default, as the rows for the other enums show too.
        row("hot corner in other case", u"hotCorner"_s, u"TopLeft"_s, QVariant::fromValue(HotCorner::none));
        row("hot corner as number", u"hotCorner"_s, qint64(1), QVariant::fromValue(HotCorner::none));
        row("empty sort mode", u"sortMode"_s, u""_s, QVariant::fromValue(SortMode::custom));
        row("window", u"style"_s, u"window"_s, QVariant::fromValue(PresentationStyle::window));
        row("Window", u"style"_s, u"Window"_s, QVariant::fromValue(PresentationStyle::fullScreen));
        row("vertical ", u"scroll"_s, u"vertical "_s, QVariant::fromValue(ScrollStyle::pages));
        row("Main", u"displayTarget"_s, u"Main"_s, QVariant::fromValue(DisplayTarget::pointer));
        row("sepia", u"iconStyle"_s, u"sepia"_s, QVariant::fromValue(IconStyle::standard));
        row("Ocean", u"gradient"_s, u"Ocean"_s, QVariant::fromValue(GradientPreset::zelo));
        row("unknown background", u"background"_s, u"video"_s, QVariant::fromValue(BackgroundStyle::wallpaper));
        row("page reset 300", u"pageReset"_s, qint64(300), QVariant::fromValue(PageReset::fiveMinutes));
        // 301 reads as five minutes, which is also what an empty domain gives.
        row("page reset 301", u"pageReset"_s, qint64(301), QVariant::fromValue(PageReset::fiveMinutes));
        row("page reset -1", u"pageReset"_s, qint64(-1), QVariant::fromValue(PageReset::never));
        row("page reset 0", u"pageReset"_s, qint64(0), QVariant::fromValue(PageReset::immediately));
        row("page reset 900.0", u"pageReset"_s, 900.0, QVariant::fromValue(PageReset::fifteenMinutes));
        // The fraction is cut off, not rounded: 60.9 becomes 60, which is one minute. In the same
        // way 6.7 columns further down become 6.
        row("page reset 60.9", u"pageReset"_s, 60.9, QVariant::fromValue(PageReset::oneMinute));
        // The text is passed on unchecked, so whoever uses the icon name has to cope with one that
        // names no palette. The same holds for the colour below.
        row("app icon naming no palette", u"appIcon"_s, u"no-such-palette"_s, u"no-such-palette"_s);
        row("empty app icon", u"appIcon"_s, u""_s, u""_s);
        // Data cannot be read as text, so this one does fall back to the default.
        row("app icon as data", u"appIcon"_s, QByteArray("x"), u"spectrum"_s);
        row("colour kept as text", u"backgroundColor"_s, u"not a colour"_s, u"not a colour"_s);
        // Text that is no Boolean reads as false, not as the default, which is true for this
        // property. A missing key and an unreadable one therefore differ.
        row("Boolean as text", u"pinchGesture"_s, u"maybe"_s, false);
        row("Boolean as number", u"showInDock"_s, qint64(2), true);
        row("columns as text", u"columns"_s, u"abc"_s, qint64(0));
        row("Boolean as YES", u"pinchGesture"_s, u"YES"_s, true);
        row("Boolean as text 1", u"showInDock"_s, u"1"_s, true);
        row("Boolean as text 0", u"showNames"_s, u"0"_s, false);
        row("columns as text 7", u"columns"_s, u"7"_s, qint64(7));
        // Text holding a number works like the number itself, here 60 seconds.
        row("page reset as text", u"pageReset"_s, u"60"_s, QVariant::fromValue(PageReset::oneMinute));
        row("icon size as text", u"iconSize"_s, u"72.5"_s, 72.5);
        // Infinite text reads as 8 and not as the default of 38, and so does the blur stored as
        // data.
        row("blur as infinite text", u"blur"_s, u"inf"_s, 8.0);
        row("app icon as number", u"appIcon"_s, qint64(5), u"5"_s);
        row("columns as real", u"columns"_s, 6.0, qint64(6));
        row("columns as fraction", u"columns"_s, 6.7, qint64(6));
        row("icon size as integer", u"iconSize"_s, qint64(100), 100.0);
        row("blur as data", u"blur"_s, QByteArray("1"), 8.0);
        // Numbers outside the range of their control read as its nearest end.
        row("icon size far too large", u"iconSize"_s, 1e9, 160.0);
        // The value is an integer and too small at once: it is first read as 12.0 and then raised
        // to 64.
        row("icon size too small", u"iconSize"_s, qint64(12), 64.0);
        row("blur too large", u"blur"_s, 500.0, 70.0);
        row("dim below none", u"backgroundDim"_s, -0.5, 0.0);
        row("dim too dark", u"backgroundDim"_s, 3.0, 0.6);
        row("columns too many", u"columns"_s, qint64(1000), qint64(12));
        row("rows too many", u"rows"_s, qint64(99), qint64(10));
        // Zero is the lowest number of rows and also the default, so a negative count ends there.
        row("rows negative", u"rows"_s, qint64(-2), qint64(0));
        // Each field of a grid is clamped on its own: 40 columns become 12, -3 rows become 0 and
        // the size becomes 160. The grid of the other display is in range and stays as it is.
        row("display grid out of range", u"displayGrids"_s,
            gridsJson({{u"HDMI-1"_s, DisplayGrid{40, -3, 1e9}}, {u"DP-2"_s, DisplayGrid{6, 4, 96}}}),
            QVariant::fromValue(DisplayGridMap{{u"HDMI-1"_s, DisplayGrid{12, 0, 160}}, {u"DP-2"_s, DisplayGrid{6, 4, 96}}}));
    }

    void storedValuesAndTheirReadings()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, reading);
        SettingsHome home;
        home.store({{key, stored}});
        QFile file(home.file());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The bytes are kept from before the settings exist, so that a write during construction
        // would be noticed as well.
        const QByteArray before = file.readAll();
        LaunchSettings& settings = home.settings();
        // This works because the key and the property share one name.
        QCOMPARE(settings.property(key.toLatin1()), reading);
        QVERIFY(file.seek(0));
        QCOMPARE(file.readAll(), before);
        // Clamping and fallbacks apply to the reading only. The stored value stays as it was, even
        // when it is out of range.
        QCOMPARE(home.domain()->object(key), stored);
    }

    void settingTheHeldValueRewritesItAndCallsBack()
    {
        SettingsHome home;
        LaunchSettings& settings = home.settings();
        int activations = 0;
        settings.onActivationChange = [&] { ++activations; };
        QSignalSpy changed(&settings, &LaunchSettings::hotCornerChanged);
        // This corner is the default and no key is stored yet, so the object's value does not
        // change. The set must still write it, which turns an implied default into a stored
        // choice.
        settings.setHotCorner(HotCorner::none);
        QCOMPARE(activations, 1);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(home.domain()->object(u"hotCorner"_s), QVariant(u"none"_s));
        QVERIFY(home.domain()->contains(u"hotCorner"_s));
    }

    void shortcutCanBeClearedOrRestored()
    {
        SettingsHome home;
        LaunchSettings& settings = home.settings();
        settings.setShortcut(std::nullopt);
        // A cleared shortcut is stored as empty data instead of being removed, because a missing
        // key means the default.
        QCOMPARE(home.domain()->object(u"shortcut"_s), QVariant(QByteArray()));
        QCOMPARE(home.newRun().shortcut(), std::nullopt);
        // With the key gone, the next run cannot tell that the shortcut was ever cleared and
        // offers the default again.
        home.domain()->remove(u"shortcut"_s);
        const auto shortcut = home.newRun().shortcut();
        QCOMPARE(shortcut, LaunchSettings::defaultShortcut);
        QCOMPARE(shortcut->display(), u"⇧⌘Space"_s);
    }

    void unreadableJsonFallsBackWithoutRewriting_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("not json") << QVariant(QByteArray("{keyCode"));
        // The JSON is valid but lacks the modifiers, and half a shortcut must not be accepted.
        QTest::newRow("missing field") << QVariant(QByteArray("{\"keyCode\":49}"));
        // As data these two characters would be a valid empty set of grids. As text they are
        // refused, so the type counts and not just the content.
        QTest::newRow("text, not data") << QVariant(u"{}"_s);
    }

    void unreadableJsonFallsBackWithoutRewriting()
    {
        QFETCH(QVariant, stored);
        SettingsHome home;
        // The same bad value goes under both JSON keys, so one table covers the shortcut and the
        // grids.
        home.store({{u"shortcut"_s, stored}, {u"displayGrids"_s, stored}});
        LaunchSettings& settings = home.settings();
        QCOMPARE(settings.shortcut(), LaunchSettings::defaultShortcut);
        QVERIFY(settings.displayGrids().isEmpty());
        // The fallback stays in memory; the unreadable bytes are left on disk for both keys.
        QCOMPARE(home.domain()->object(u"shortcut"_s), stored);
        QCOMPARE(home.domain()->object(u"displayGrids"_s), stored);
    }

    void displayGridNeedsAnActiveDisplay()
    {
        SettingsHome home;
        LaunchSettings& settings = home.settings();
        QSignalSpy grids(&settings, &LaunchSettings::displayGridsChanged);
        // Grids are stored by display name, so with no active display there is no key to store one
        // under. The call must change nothing, send no signal and write no file.
        settings.setHasDisplayGrid(true);
        QVERIFY(!settings.hasDisplayGrid());
        QCOMPARE(grids.count(), 0);
        QVERIFY(!QFileInfo::exists(home.file()));
        // Without a grid for the active display, the grid setters act on the global values.
        settings.setGridColumns(4);
        QCOMPARE(settings.columns(), 4);
        QVERIFY(settings.displayGrids().isEmpty());
    }

    void activeDisplayWithItsOwnGrid()
    {
        SettingsHome home;
        // All three globals differ from their defaults, so the copy made below cannot be mistaken
        // for one of the defaults.
        home.store({{u"columns"_s, qint64(8)}, {u"rows"_s, qint64(6)}, {u"iconSize"_s, 112.0}});
        LaunchSettings& settings = home.settings();
        QSignalSpy gridChanged(&settings, &LaunchSettings::gridChanged);
        settings.setActiveDisplay(u"DEL|U2720Q|7X1"_s);
        // Another display may have another grid, so choosing one announces a grid change even
        // though no grid was edited.
        QCOMPARE(gridChanged.count(), 1);

        // Switching on copies the global grid as it is at this moment: 8 columns, 6 rows and size
        // 112.
        settings.setHasDisplayGrid(true);
        QCOMPARE(settings.activeGrid(), (DisplayGrid{8, 6, 112}));
        // From here on the setters change the display's copy, which becomes 6, 6 and 96, while the
        // global 8 and 112 stay.
        settings.setGridColumns(6);
        settings.setGridIconSize(96);
        QCOMPARE(settings.gridColumns(), 6);
        QCOMPARE(settings.gridRows(), 6);
        QCOMPARE(settings.gridIconSize(), 96.0);
        QCOMPARE(settings.columns(), 8);
        QCOMPARE(settings.iconSize(), 112.0);

        // The globals must be untouched on disk too, not only in the object.
        QCOMPARE(home.domain()->integerValue(u"columns"_s), 8);
        QCOMPARE(home.domain()->doubleValue(u"iconSize"_s), 112.0);
        LaunchSettings& reread = home.newRun();
        QCOMPARE(reread.displayGrids(), (DisplayGridMap{{u"DEL|U2720Q|7X1"_s, DisplayGrid{6, 6, 96}}}));
        // The active display is not stored. A new run knows the grids but uses none of them until
        // it is told which display is active.
        QVERIFY(!reread.hasDisplayGrid());
        reread.setActiveDisplay(u"DEL|U2720Q|7X1"_s);
        QCOMPARE(reread.gridColumns(), 6);
    }

    void otherDisplaysFallThroughToTheGlobalGrid()
    {
        SettingsHome home;
        // One display has a grid of its own, but the test makes another one active, so lookups
        // must go by name.
        home.store({{u"displayGrids"_s, gridsJson({{u"HDMI-1"_s, DisplayGrid{7, 5, 96}}})}});
        LaunchSettings& settings = home.settings();
        settings.setActiveDisplay(u"eDP-1"_s);
        QCOMPARE(settings.activeGrid(), std::nullopt);
        QCOMPARE(settings.gridColumns(), 0);
        QCOMPARE(settings.gridIconSize(), 128.0);
        QSignalSpy iconSize(&settings, &LaunchSettings::iconSizeChanged);
        // This display has no grid, so the setters write through to the global values and send
        // their signals. No grid is created for it on the way.
        settings.setGridIconSize(80);
        settings.setGridRows(4);
        QCOMPARE(iconSize.count(), 1);
        QCOMPARE(settings.iconSize(), 80.0);
        QCOMPARE(settings.rows(), 4);
        QCOMPARE(home.domain()->doubleValue(u"iconSize"_s), 80.0);
        // Global edits must leave the stored grid of the other display alone.
        QCOMPARE(settings.displayGrids().value(u"HDMI-1"_s), (DisplayGrid{7, 5, 96}));
    }

    void switchingTheDisplayGridOffAndOnCopiesTheGlobalGridAgain()
    {
        SettingsHome home;
        LaunchSettings& settings = home.settings();
        settings.setActiveDisplay(u"HDMI-1"_s);
        settings.setHasDisplayGrid(true);
        // This edit goes to the display's copy and is lost when the grid is switched off.
        settings.setGridColumns(9);
        settings.setHasDisplayGrid(false);
        QVERIFY(!settings.hasDisplayGrid());
        QCOMPARE(settings.gridColumns(), 0);
        // The last grid is gone, but the key stays and holds an empty JSON object.
        QCOMPARE(home.domain()->dataValue(u"displayGrids"_s), QByteArray("{}"));
        settings.setColumns(5);
        // A new copy is taken from the globals of now, with the 5 columns just set; the earlier 9
        // do not come back.
        settings.setHasDisplayGrid(true);
        QCOMPARE(settings.activeGrid(), (DisplayGrid{5, 0, 128}));
    }

    // A grid that could not be written as JSON would lose every display's grid.
    void nonFiniteSizesAreRefused()
    {
        SettingsHome home;
        LaunchSettings& settings = home.settings();
        const double notANumber = std::numeric_limits<double>::quiet_NaN();
        const double infinity = std::numeric_limits<double>::infinity();
        // An infinite size is ignored, not clamped to the upper end of 160 as a huge stored number
        // is.
        settings.setIconSize(infinity);
        // With no active display this goes to the global size, and the same call further down goes
        // to the display's grid. Both ways need the check.
        settings.setGridIconSize(notANumber);
        QCOMPARE(settings.iconSize(), 128.0);
        settings.setActiveDisplay(u"HDMI-1"_s);
        settings.setHasDisplayGrid(true);
        settings.setGridIconSize(notANumber);
        // One bad size refuses the whole map. The first entry is fine, yet its size of 64 must not
        // be applied, as the next line shows.
        settings.setDisplayGrids({{u"HDMI-1"_s, DisplayGrid{1, 1, 64}}, {u"DP-2"_s, DisplayGrid{1, 1, -infinity}}});
        QCOMPARE(settings.gridIconSize(), 128.0);
        QVERIFY(!home.domain()->contains(u"iconSize"_s));
        // A new run reads the same grids as the object holds, so the refused calls left the stored
        // JSON readable.
        QCOMPARE(home.newRun().displayGrids(), settings.displayGrids());
    }

    void launchAtLoginWritesAndRemovesTheAutostartEntry()
    {
        SettingsHome home;
        LaunchSettings& settings = home.settings();
        // This service is made only to learn the path of the entry; the settings have one of their
        // own.
        const QString entry = LoginItemService(home.paths()).entryFile();
        QSignalSpy changed(&settings, &LaunchSettings::launchAtLoginChanged);
        settings.setLaunchAtLogin(true);
        QVERIFY(QFileInfo::exists(entry));
        // A new run must find the state from the autostart entry, since this setting is not kept
        // in the defaults file.
        QVERIFY(home.newRun().launchAtLogin());
        settings.setLaunchAtLogin(false);
        QVERIFY(!QFileInfo::exists(entry));
        QVERIFY(!settings.launchAtLogin());
        QCOMPARE(changed.count(), 2);
        // Neither call may create the defaults file. A copy of the state there could disagree with
        // the entry.
        QVERIFY(!QFileInfo::exists(home.file()));
    }

    void failedRegistrationShowsTheRealState()
    {
        SettingsHome home;
        // A plain file sits where the autostart folder belongs, so the folder cannot be made and
        // registering has to fail.
        QFile blocker(home.paths().autostartFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        LaunchSettings& settings = home.settings();
        QSignalSpy changed(&settings, &LaunchSettings::launchAtLoginChanged);
        settings.setLaunchAtLogin(true);
        QVERIFY(!settings.launchAtLogin());
        // The value ends as it began, yet two signals are sent. A control that has already
        // switched itself on needs one to read the real state again.
        QCOMPARE(changed.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestLaunchSettings)
#include "tst_LaunchSettings.moc"
