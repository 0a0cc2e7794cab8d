/*
 * Checks the rules that decide what the settings screens show, and the face object that turns
 * stored settings into texts, raw values and show or hide flags. In most table tests a slot ending
 * in _data fills the rows, and the slot of the same name runs once for every row. A typical test
 * makes a fresh FaceFixture, writes through the face or through the settings under it, and reads
 * the result back on the other side, sometimes down to the stored defaults. The rules themselves
 * are also called directly where they are pure functions. The system pinch test stands apart: its
 * answer comes from another thread, so it has to poll.
 */
#include "AdvancedTabModel.h"
#include "PanelServices.h"
#include "SettingsFixture.h"
#include "SettingsFace.h"
#include "SettingsRules.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <limits>

using namespace Qt::StringLiterals;

// Makes the optional a metatype, so that a data column can carry it and QFETCH can take it out
// again. The macro has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(std::optional<Shortcut>)

namespace {

// Both shortcuts use the same key and both hold command. They differ in option against shift, so a
// different answer for the two can come from the option modifier alone.
constexpr Shortcut optionCommandSpace{49, Shortcut::option | Shortcut::command};
constexpr Shortcut shiftCommandSpace{49, Shortcut::shift | Shortcut::command};

// Settings over a temporary home, with a face on them.
struct FaceFixture : SettingsFixture {
    // The base, with its settings, is constructed before this member and destroyed after it, so
    // the face does not outlive the settings it points at.
    SettingsFace face;

    FaceFixture() { face.setSettingsObject(&settings); }
};

} // namespace

// QTest finds the tests through the meta-object, so a new test must be declared under private
// slots. A data slot is matched to its test by name: the test's name plus _data.
class TestSettingsRules : public QObject {
    Q_OBJECT

private slots:
    void iconSizeSnapsToStepsOfFour_data();
    void iconSizeSnapsToStepsOfFour();
    void iconSizeTextDropsTheFraction_data();
    void iconSizeTextDropsTheFraction();
    void displayGridRowShows_data();
    void displayGridRowShows();
    void backgroundAndIconStyleRows_data();
    void backgroundAndIconStyleRows();
    void uninstallDetailWarnsOfAConflict_data();
    void uninstallDetailWarnsOfAConflict();
    void warningRowsNeedBothConditions_data();
    void warningRowsNeedBothConditions();
    void systemPinchIsReadOffTheGuiThread();
    void lastSyncLine_data();
    void lastSyncLine();

    void faceReadsAndWritesChoicesByRawValue();
    void faceOffersCasesWithTitlesInOrder();
    void choosingTheSelectedCardChangesNothing();
    void coloursGoToAndFromHexText();
    void hideNamesInvertsShowNames();
    void sortDetailAndDirection();
};

// The step is 4 and the range is 64 to 160. 97.9 / 4 is 24.475, which rounds to 24 and gives 96;
// 98 / 4 is 24.5, which rounds up to 25 and gives 100. Values outside the range end at the nearer
// limit. NaN needs its own row because ordering comparisons with it are false, so a plain clamp
// would let it through; it has to come out as the lower end.
void TestSettingsRules::iconSizeSnapsToStepsOfFour_data()
{
    QTest::addColumn<double>("slider");
    QTest::addColumn<double>("stored");
    QTest::newRow("just below the half") << 97.9 << 96.0;
    QTest::newRow("half rounds up") << 98.0 << 100.0;
    QTest::newRow("lower end") << 64.0 << 64.0;
    QTest::newRow("upper end") << 160.0 << 160.0;
    QTest::newRow("below the range") << 20.0 << 64.0;
    QTest::newRow("above the range") << 1e9 << 160.0;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 64.0;
}

void TestSettingsRules::iconSizeSnapsToStepsOfFour()
{
    QFETCH(double, slider);
    QFETCH(double, stored);
    QCOMPARE(SettingsRules::snappedIconSize(slider), stored);

    // The same rows then go through the face, which must store the snapped size and not the raw
    // slider position. The defaults are read as well, to show that the snapped value is what gets
    // written.
    FaceFixture fixture;
    fixture.face.setIconSizeFromSlider(slider);
    QCOMPARE(fixture.settings.gridIconSize(), stored);
    QCOMPARE(fixture.defaults.object(u"iconSize"_s).toDouble(), stored);
}

// The fraction is cut off, not rounded: 100.7 reads as 100, not 101. A huge size is held at 10 to
// the power of 15, since turning a double too large for the integer type into an integer is
// undefined in C++. Infinity gives an empty text.
void TestSettingsRules::iconSizeTextDropsTheFraction_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("text");
    QTest::newRow("fraction") << 100.7 << u"100"_s;
    QTest::newRow("whole") << 128.0 << u"128"_s;
    QTest::newRow("huge") << 1e300 << u"1000000000000000"_s;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << QString();
}

void TestSettingsRules::iconSizeTextDropsTheFraction()
{
    QFETCH(double, size);
    QFETCH(QString, text);
    QCOMPARE(SettingsRules::iconSizeText(size), text);
}

// Either condition is enough: more than one screen, or a stored grid. With one screen and nothing
// stored the row stays hidden.
void TestSettingsRules::displayGridRowShows_data()
{
    QTest::addColumn<int>("screens");
    QTest::addColumn<bool>("anyStored");
    QTest::addColumn<bool>("shows");
    QTest::newRow("one screen, none stored") << 1 << false << false;
    QTest::newRow("one screen, a grid stored") << 1 << true << true;
    QTest::newRow("two screens") << 2 << false << true;
}

void TestSettingsRules::displayGridRowShows()
{
    QFETCH(int, screens);
    QFETCH(bool, anyStored);
    QFETCH(bool, shows);
    QCOMPARE(SettingsRules::showsDisplayGridRow(screens, anyStored), shows);

    FaceFixture fixture;
    fixture.face.setScreenCount(screens);
    // No active display has been named at this point, so the row must depend on whether any grid
    // is stored, not on whether the active display has one.
    if (anyStored)
        fixture.settings.setDisplayGrids({{u"SOME-DISPLAY"_s, DisplayGrid{5, 4, 96}}});
    QCOMPARE(fixture.face.showsDisplayGridRow(), shows);
    QCOMPARE(fixture.face.displayGridDetail(), u"The display Zelo Launch is open on."_s);
    // Until a display name is set the detail is a general sentence; afterwards it is the name
    // itself. The face is not told of the change here, so it must take the name from the settings.
    fixture.settings.setActiveDisplayName(u"Studio Display"_s);
    QCOMPARE(fixture.face.displayGridDetail(), u"Studio Display"_s);
}

// The result names the extra row that belongs to the chosen background. Wallpaper leads to the
// blur row, and glass has no row of its own, which is reported as an empty string.
void TestSettingsRules::backgroundAndIconStyleRows_data()
{
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("row");
    QTest::newRow("wallpaper") << u"wallpaper"_s << u"blur"_s;
    QTest::newRow("glass") << u"glass"_s << QString();
    QTest::newRow("color") << u"color"_s << u"color"_s;
    QTest::newRow("gradient") << u"gradient"_s << u"gradient"_s;
}

void TestSettingsRules::backgroundAndIconStyleRows()
{
    QFETCH(QString, background);
    QFETCH(QString, row);
    FaceFixture fixture;
    fixture.face.setBackground(background);
    // fromString returns an optional, and reading it without a check is valid because every
    // background in the table is the raw value of a real case.
    QCOMPARE(fixture.settings.background(), *backgroundStyles.fromString(background));
    QCOMPARE(fixture.face.backgroundRow(), row);

    // The tint row follows the icon style alone.
    for (IconStyle style : iconStyles.allCases()) {
        // The background from the table stays in place while the icon style changes, so every
        // style is tried under every background.
        fixture.face.setIconStyle(iconStyles.toString(style));
        QCOMPARE(fixture.face.showsTintRow(), style == IconStyle::tinted);
    }
}

// The warning needs option-to-uninstall to be on and the shortcut to contain option. The three
// rows after the first each take away one of these, by the setting, by the modifier or by having
// no shortcut, and must give the plain text.
void TestSettingsRules::uninstallDetailWarnsOfAConflict_data()
{
    QTest::addColumn<bool>("optionToUninstall");
    QTest::addColumn<std::optional<Shortcut>>("shortcut");
    QTest::addColumn<QString>("detail");
    const QString plain = u"Icons wiggle and show a delete button, like on iPhone."_s;
    QTest::newRow("option shortcut, uninstall on")
        << true << std::optional(optionCommandSpace) << u"May conflict with your shortcut (⌥⌘Space)."_s;
    QTest::newRow("option shortcut, uninstall off") << false << std::optional(optionCommandSpace) << plain;
    QTest::newRow("no option in the shortcut") << true << std::optional(shiftCommandSpace) << plain;
    QTest::newRow("no shortcut") << true << std::optional<Shortcut>() << plain;
}

void TestSettingsRules::uninstallDetailWarnsOfAConflict()
{
    QFETCH(bool, optionToUninstall);
    QFETCH(std::optional<Shortcut>, shortcut);
    QFETCH(QString, detail);
    FaceFixture fixture;
    fixture.settings.setOptionToUninstall(optionToUninstall);
    fixture.settings.setShortcut(shortcut);
    QCOMPARE(fixture.face.uninstallDetail(), detail);
    // The expected flag is derived from the expected text, so the warning text and the flag cannot
    // drift apart without failing here.
    QCOMPARE(fixture.face.hasShortcutConflict(), detail.startsWith(u"May conflict"_s));
}

void TestSettingsRules::warningRowsNeedBothConditions_data()
{
    QTest::addColumn<bool>("setting");
    QTest::addColumn<bool>("condition");
    QTest::newRow("both") << true << true;
    QTest::newRow("setting off") << false << true;
    QTest::newRow("condition off") << true << false;
}

void TestSettingsRules::warningRowsNeedBothConditions()
{
    QFETCH(bool, setting);
    QFETCH(bool, condition);
    FaceFixture fixture;
    fixture.settings.setLaunchpadKey(setting);
    // The accessibility warning is about missing trust, so the condition is passed inverted. The
    // pinch warning below is about the system gesture being on, so there the condition is passed
    // as it is.
    fixture.face.setAccessibilityTrusted(!condition);
    QCOMPARE(fixture.face.showsAccessibilityWarning(), setting && condition);
    fixture.settings.setPinchGesture(setting);
    fixture.face.setSystemPinch(condition);
    QCOMPARE(fixture.face.showsPinchWarning(), setting && condition);
}

void TestSettingsRules::systemPinchIsReadOffTheGuiThread()
{
    // The hook below runs on another thread while this one changes the answer and reads the
    // recorded thread, so both values must be atomic.
    std::atomic<bool> systemOn = true;
    std::atomic<QThread*> readOn = nullptr;
    // The hook has to be in place before the fixture is made, because the first reading happens
    // without this test asking for it. It captures locals by reference, so it must not be called
    // after this function returns.
    PanelServices::systemPinchEnabled = [&] {
        readOn = QThread::currentThread();
        return systemOn.load();
    };
    {
        FaceFixture fixture;
        fixture.settings.setPinchGesture(true);
        // The face is made without waiting for the files.
        QVERIFY(!fixture.face.systemPinch());
        // QTRY_VERIFY keeps the event loop running while it polls, which lets a result from the
        // worker thread reach the face. A plain QVERIFY would look once and fail.
        QTRY_VERIFY(fixture.face.showsPinchWarning());
        QVERIFY(readOn.load() != QThread::currentThread());

        // The new answer must be set before the refresh; in the other order the reading could
        // still pick up the old one.
        systemOn = false;
        fixture.face.refreshConditions();
        QTRY_VERIFY(!fixture.face.showsPinchWarning());
    }
    // The face is gone by now, but a reading may still be running in the pool and using the
    // captured locals. Waiting comes first, and then the hook is emptied so that later tests do
    // not call into this finished function.
    QThreadPool::globalInstance()->waitForDone();
    PanelServices::systemPinchEnabled = {};
}

void TestSettingsRules::lastSyncLine_data()
{
    // The test slot builds the same fixed moment again, and the two must stay equal, because the
    // rows are offsets from it. With now at 15:00 on 12 March, minus 300 seconds is 14:55 and
    // reads as 5 minutes ago, while a full day back reads as yesterday and not as 24 hours.
    const QDateTime now(QDate(2026, 3, 12), QTime(15, 0), Qt::UTC);
    QTest::addColumn<bool>("syncOn");
    QTest::addColumn<QDateTime>("lastSynced");
    QTest::addColumn<QString>("line");
    QTest::newRow("minutes") << true << now.addSecs(-5 * 60) << u"Last synced 5 minutes ago"_s;
    QTest::newRow("yesterday") << true << now.addDays(-1) << u"Last synced yesterday"_s;
    QTest::newRow("hours") << true << now.addSecs(-2 * 3600) << u"Last synced 2 hours ago"_s;
    // An invalid date stands for never synced and gives an empty line. With sync off the line is
    // empty too, even though a valid time is passed.
    QTest::newRow("never synced") << true << QDateTime() << QString();
    QTest::newRow("sync off") << false << now.addSecs(-60) << QString();
}

void TestSettingsRules::lastSyncLine()
{
    QFETCH(bool, syncOn);
    QFETCH(QDateTime, lastSynced);
    QFETCH(QString, line);
    const QDateTime now(QDate(2026, 3, 12), QTime(15, 0), Qt::UTC);
    QCOMPARE(AdvancedTabModel::lastSyncLine(syncOn, lastSynced, now), line);
}

void TestSettingsRules::faceReadsAndWritesChoicesByRawValue()
{
    FaceFixture fixture;
    // The spy must exist before the first write, since it records nothing that was emitted
    // earlier.
    QSignalSpy changed(&fixture.face, &SettingsFace::changed);
    fixture.face.setHotCorner(u"topRight"_s);
    QCOMPARE(fixture.settings.hotCorner(), HotCorner::topRight);
    QCOMPARE(fixture.face.hotCorner(), u"topRight"_s);
    QVERIFY(!changed.isEmpty());

    // Page resets are chosen by their number of seconds, so 900 selects fifteen minutes, and the
    // number itself is what the defaults hold.
    fixture.face.setPageReset(900);
    QCOMPARE(fixture.settings.pageReset(), PageReset::fifteenMinutes);
    QCOMPARE(fixture.defaults.object(u"pageReset"_s).toInt(), 900);

    // A text that names no case, in any letter case, stores nothing.
    fixture.face.setHotCorner(u"TopLeft"_s);
    // 30 lies between the cases for 0 and 60 seconds. It must not be rounded to either, so the
    // earlier 900 stays.
    fixture.face.setPageReset(30);
    QCOMPARE(fixture.settings.hotCorner(), HotCorner::topRight);
    QCOMPARE(fixture.settings.pageReset(), PageReset::fifteenMinutes);
}

void TestSettingsRules::faceOffersCasesWithTitlesInOrder()
{
    // Each case is a map for the view. Joining the titles into one string checks their wording,
    // number and order in a single comparison.
    const auto titles = [](const QVariantList& cases) {
        QStringList list;
        for (const QVariant& c : cases)
            list.append(c.toMap().value(u"title"_s).toString());
        return list.join(u", ");
    };
    QCOMPARE(titles(SettingsFace::hotCornerCases()), u"Off, Top Left, Top Right, Bottom Left, Bottom Right"_s);
    QCOMPARE(titles(SettingsFace::pageResetCases()),
             u"Never, Immediately, After 1 minute, After 5 minutes, After 15 minutes"_s);
    QCOMPARE(titles(SettingsFace::tabs()), u"General, Interface, Apps, Advanced, About"_s);
    QCOMPARE(titles(SettingsFace::paletteCases()), u"Spectrum, Mono, Light, Graphite"_s);
    QCOMPARE(SettingsFace::gradientCases().size(), 6);
    QCOMPARE(SettingsFace::gradientCases().constFirst().toMap().value(u"colors"_s).toList().size(), 3);
}

void TestSettingsRules::choosingTheSelectedCardChangesNothing()
{
    FaceFixture fixture;
    int styleCallbacks = 0;
    fixture.settings.onStyleChange = [&] { ++styleCallbacks; };
    // Full screen is already the style when nothing is stored. Choosing it again must neither call
    // back nor write the key, so the default remains a default and does not become an explicit
    // choice.
    fixture.face.chooseStyle(u"fullScreen"_s);
    QCOMPARE(styleCallbacks, 0);
    QVERIFY(!fixture.defaults.contains(u"style"_s));

    fixture.face.chooseStyle(u"window"_s);
    QCOMPARE(styleCallbacks, 1);
    QCOMPARE(fixture.settings.style(), PresentationStyle::window);
}

// Text that cannot be read as a colour shows as black. Picked colours are stored as a hash and six
// upper-case digits: 0x1c, 0x2d, 0xef becomes #1C2DEF, which reads back as the same colour.
void TestSettingsRules::coloursGoToAndFromHexText()
{
    FaceFixture fixture;
    fixture.settings.setBackgroundColor(u"not a colour"_s);
    QCOMPARE(fixture.face.backgroundColorValue(), QColor(Qt::black));
    fixture.face.pickBackgroundColor(QColor(0x1c, 0x2d, 0xef));
    QCOMPARE(fixture.settings.backgroundColor(), u"#1C2DEF"_s);
    QCOMPARE(fixture.face.backgroundColorValue(), QColor(0x1c, 0x2d, 0xef));
    fixture.face.pickIconTint(QColor(0x9f, 0xb4, 0xff));
    QCOMPARE(fixture.defaults.object(u"iconTint"_s).toString(), u"#9FB4FF"_s);
}

void TestSettingsRules::hideNamesInvertsShowNames()
{
    FaceFixture fixture;
    QVERIFY(!fixture.face.hideNames());
    fixture.face.setHideNames(true);
    // The stored key has the opposite sense: hiding names writes false under showNames. With
    // nothing stored the names are shown.
    QCOMPARE(fixture.defaults.object(u"showNames"_s), QVariant(false));
    QVERIFY(fixture.face.hideNames());
}

// With nothing stored the sort mode keeps the user's own order, which has no direction, so the
// button is hidden. Sorting by name brings the button, and one flip leaves the order descending,
// so it starts out ascending.
void TestSettingsRules::sortDetailAndDirection()
{
    FaceFixture fixture;
    QCOMPARE(fixture.face.sortDetail(), u"Your order and folders."_s);
    QVERIFY(!fixture.face.showsDirectionButton());
    fixture.face.setSortMode(u"name"_s);
    QCOMPARE(fixture.face.sortDetail(), u"Listed without folders."_s);
    QVERIFY(fixture.face.showsDirectionButton());
    fixture.face.flipSortDirection();
    QVERIFY(!fixture.settings.sortAscending());
}

// A core application without a GUI is enough here, and it still provides the event loop that the
// polling above depends on.
QTEST_GUILESS_MAIN(TestSettingsRules)
#include "tst_SettingsRules.moc"
