/*
 * Keeps the launcher's settings in memory, backed by UserDefaults. The constructor registers the
 * defaults and then reads each stored value once, repairing what is out of range or unreadable in
 * memory only. From then on a setter updates the field, signals the change, writes the value and
 * runs a callback where one is given, in that order. The active display is never stored, and
 * launching at login belongs to the login item service, whose answer overrides what was asked for.
 */
#include "LaunchSettings.h"

#include "SettingsRules.h"
#include "UserDefaults.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Switches are read without a fallback of their own, so this table is where their defaults are
// set. Enum and text settings repeat their default in readStoredSettings(), and the two must be
// changed together. The shortcut and the display grids have no entry, because their readers handle
// absent data themselves.
QVariantMap registeredDefaults()
{
    return QVariantMap{
        {u"hotCorner"_s, u"none"_s},
        {u"pinchGesture"_s, true},
        {u"launchpadKey"_s, true},
        {u"style"_s, u"fullScreen"_s},
        {u"scroll"_s, u"pages"_s},
        {u"columns"_s, qint64(0)},
        {u"rows"_s, qint64(0)},
        {u"iconSize"_s, 128.0},
        {u"showNames"_s, true},
        {u"showRunning"_s, true},
        {u"backgroundDim"_s, 0.18},
        {u"showInDock"_s, false},
        {u"showInMenuBar"_s, true},
        {u"appIcon"_s, u"spectrum"_s},
        {u"coverDock"_s, true},
        {u"sortMode"_s, u"custom"_s},
        {u"sortAscending"_s, true},
        {u"background"_s, u"wallpaper"_s},
        {u"backgroundColor"_s, u"#1C1C24"_s},
        {u"gradient"_s, u"zelo"_s},
        {u"iconStyle"_s, u"standard"_s},
        {u"iconTint"_s, u"#9FB4FF"_s},
        {u"blur"_s, 38.0},
        {u"displayTarget"_s, u"pointer"_s},
        {u"pageReset"_s, qint64(300)},
        {u"optionToUninstall"_s, true},
        {u"showHiddenInSearch"_s, false},
        {u"mostUsedFolder"_s, true},
        {u"syncLayout"_s, false},
        {u"searchFiles"_s, true},
        {u"webSearch"_s, true},
    };
}

// Text that names no case gives the fallback, so a value this build does not know cannot leave the
// setting undefined.
template <typename E, std::size_t N>
E readCase(const UserDefaults& defaults, const EnumCases<E, N>& cases, const QString& key, E fallback)
{
    return cases.fromString(defaults.stringValue(key)).value_or(fallback);
}

// A stored text is kept as it is, even empty, and a number reads as its text;
// a value of another kind gives the fallback.
QString readText(const UserDefaults& defaults, const QString& key, const QString& fallback)
{
    return defaults.optionalString(key).value_or(fallback);
}

std::optional<QByteArray> readData(const UserDefaults& defaults, const QString& key)
{
    const QVariant stored = defaults.object(key);
    // Tested by type rather than converted, so stored text is not taken for data. An absent value
    // gives nullopt, which keeps it distinct from stored but empty data.
    if (stored.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return stored.toByteArray();
}

// Empty data means the user cleared the shortcut; anything unreadable gives
// the default one.
std::optional<Shortcut> readShortcut(const UserDefaults& defaults)
{
    const auto data = readData(defaults, u"shortcut"_s);
    // Tested before parsing, so that a cleared shortcut is not mistaken for unreadable data and
    // replaced by the default.
    if (data && data->isEmpty())
        return std::nullopt;
    const auto shortcut = data ? Shortcut::fromJsonBytes(*data) : std::nullopt;
    return shortcut.value_or(LaunchSettings::defaultShortcut);
}

// A stored number outside the range its control offers reads as the nearest
// end of it, and one that is no number as the registered default; what is
// stored stays as it is until the setting is next set.
double boundedDouble(double value, double lower, double upper, double fallback)
{
    // NaN has to be caught first, because its comparisons are false and std::clamp would hand it
    // back. Infinities need no such care and become the nearer end.
    return std::isnan(value) ? fallback : std::clamp(value, lower, upper);
}

// The key must have a number in registeredDefaults(); without one, the fallback for NaN would be
// 0.
double readBounded(const UserDefaults& defaults, const QString& key, double lower, double upper)
{
    return boundedDouble(defaults.doubleValue(key), lower, upper, registeredDefaults().value(key).toDouble());
}

// Any count below 1 lets the launcher fit it, as 0 (Auto) does.
qint64 boundedCount(qint64 value, int upper)
{
    // The type is spelled out because value and upper differ in type and could not be deduced
    // together. A count of -3 becomes 0.
    return std::clamp<qint64>(value, 0, upper);
}

double boundedIconSize(double value)
{
    return boundedDouble(value, SettingsRules::iconSizeLower, SettingsRules::iconSizeUpper,
                         registeredDefaults().value(u"iconSize"_s).toDouble());
}

DisplayGridMap readDisplayGrids(const UserDefaults& defaults)
{
    const auto data = readData(defaults, u"displayGrids"_s);
    // Absent data and data that fails to parse both give an empty map, so one bad grid costs the
    // grids of all displays.
    DisplayGridMap grids = (data ? DisplayGrids::fromJsonBytes(*data) : std::nullopt).value_or(DisplayGridMap());
    // Works on references, so the map itself is corrected; the stored bytes are not rewritten.
    for (DisplayGrid& grid : grids) {
        grid.columns = boundedCount(grid.columns, SettingsRules::columnsUpper);
        grid.rows = boundedCount(grid.rows, SettingsRules::rowsUpper);
        grid.iconSize = boundedIconSize(grid.iconSize);
    }
    return grids;
}

PageReset readPageReset(const UserDefaults& defaults)
{
    // A number of seconds that matches no case gives five minutes.
    return PageResets::fromSeconds(defaults.integerValue(u"pageReset"_s)).value_or(PageReset::fiveMinutes);
}

// JSON has no infinity or NaN and Qt writes them as null. One such icon size would make the next
// read fail for the whole map, so setDisplayGrids checks here first.
bool allFinite(const DisplayGridMap& grids)
{
    return std::all_of(grids.cbegin(), grids.cend(), [](const DisplayGrid& grid) { return std::isfinite(grid.iconSize); });
}

} // namespace

LaunchSettings::LaunchSettings(UserDefaults& defaults, LoginItemService loginItems, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_loginItems(std::move(loginItems))
{
    // Must come before the reads below, which rely on the registered values for settings never
    // stored.
    m_defaults.registerDefaults(registeredDefaults());
    readStoredSettings();
    // Asked of the service and not of the defaults, as the system's record is what counts.
    m_launchAtLogin = m_loginItems.isEnabled();
    // Gathers the inputs of the effective grid into one signal, so listeners need not follow each
    // of them. The active display is among them because it decides which display's grid applies.
    for (const Signal input : {&LaunchSettings::columnsChanged, &LaunchSettings::rowsChanged,
                               &LaunchSettings::iconSizeChanged, &LaunchSettings::displayGridsChanged,
                               &LaunchSettings::activeDisplayChanged})
        connect(this, input, this, &LaunchSettings::gridChanged);
}

// Fills the fields directly rather than through the setters, so reading emits no signal, runs no
// callback and writes nothing back. Each key here must match the one its setter writes, or a saved
// choice is lost at the next start.
void LaunchSettings::readStoredSettings()
{
    const UserDefaults& stored = m_defaults;
    m_shortcut = readShortcut(stored);
    m_hotCorner = readCase(stored, hotCorners, u"hotCorner"_s, HotCorner::none);
    m_pinchGesture = stored.boolValue(u"pinchGesture"_s);
    m_launchpadKey = stored.boolValue(u"launchpadKey"_s);
    m_style = readCase(stored, presentationStyles, u"style"_s, PresentationStyle::fullScreen);
    m_scroll = readCase(stored, scrollStyles, u"scroll"_s, ScrollStyle::pages);
    // The bounds are applied on reading; setColumns() and setRows() keep the number they are
    // given.
    m_columns = boundedCount(stored.integerValue(u"columns"_s), SettingsRules::columnsUpper);
    m_rows = boundedCount(stored.integerValue(u"rows"_s), SettingsRules::rowsUpper);
    m_iconSize = boundedIconSize(stored.doubleValue(u"iconSize"_s));
    m_displayGrids = readDisplayGrids(stored);
    m_showNames = stored.boolValue(u"showNames"_s);
    m_showRunning = stored.boolValue(u"showRunning"_s);
    m_backgroundDim = readBounded(stored, u"backgroundDim"_s, 0, SettingsRules::dimUpper);
    m_showInDock = stored.boolValue(u"showInDock"_s);
    m_showInMenuBar = stored.boolValue(u"showInMenuBar"_s);
    m_appIcon = readText(stored, u"appIcon"_s, u"spectrum"_s);
    m_coverDock = stored.boolValue(u"coverDock"_s);
    m_sortMode = readCase(stored, sortModes, u"sortMode"_s, SortMode::custom);
    m_sortAscending = stored.boolValue(u"sortAscending"_s);
    m_background = readCase(stored, backgroundStyles, u"background"_s, BackgroundStyle::wallpaper);
    m_backgroundColor = readText(stored, u"backgroundColor"_s, u"#1C1C24"_s);
    m_gradient = readCase(stored, gradientPresets, u"gradient"_s, GradientPreset::zelo);
    m_iconStyle = readCase(stored, iconStyles, u"iconStyle"_s, IconStyle::standard);
    m_iconTint = readText(stored, u"iconTint"_s, u"#9FB4FF"_s);
    m_blur = readBounded(stored, u"blur"_s, SettingsRules::blurLower, SettingsRules::blurUpper);
    m_displayTarget = readCase(stored, displayTargets, u"displayTarget"_s, DisplayTarget::pointer);
    m_pageReset = readPageReset(stored);
    m_optionToUninstall = stored.boolValue(u"optionToUninstall"_s);
    m_showHiddenInSearch = stored.boolValue(u"showHiddenInSearch"_s);
    m_mostUsedFolder = stored.boolValue(u"mostUsedFolder"_s);
    m_syncLayout = stored.boolValue(u"syncLayout"_s);
    m_searchFiles = stored.boolValue(u"searchFiles"_s);
    m_webSearch = stored.boolValue(u"webSearch"_s);
}

// Changes the field before signalling, so a slot that reads the setting sees the new value. An
// equal value is dropped without a signal, which also stops two-way bindings from going round in
// circles.
template <typename T>
bool LaunchSettings::assign(T& field, const T& value, Signal changed)
{
    if (field == value)
        return false;
    field = value;
    emit(this->*changed)();
    return true;
}

// The common path of the stored settings. An unchanged value raises no signal but is still written
// and still runs the callback. That matters after a repaired read: if a stored blur was clamped to
// its upper end, setting that same end replaces the stored number. Slots run before the write, the
// callback after it, so only the callback can count on the new value being stored.
template <typename T>
void LaunchSettings::store(T& field, const T& value, Signal changed, const QString& key, const QVariant& stored,
                           const Callback& callback)
{
    assign(field, value, changed);
    m_defaults.set(key, stored);
    if (callback)
        callback();
}

void LaunchSettings::setShortcut(const std::optional<Shortcut>& value)
{
    // No shortcut is written as empty data. Removing the key instead would bring back the default
    // at the next start, since readShortcut() treats absent data that way.
    const QByteArray stored = value ? value->toJsonBytes() : QByteArray();
    store(m_shortcut, value, &LaunchSettings::shortcutChanged, u"shortcut"_s, stored, onActivationChange);
}

void LaunchSettings::setHotCorner(HotCorner value)
{
    // The four ways of opening the launcher, namely shortcut, corner, pinch and Launchpad key,
    // share the onActivationChange callback.
    store(m_hotCorner, value, &LaunchSettings::hotCornerChanged, u"hotCorner"_s, hotCorners.toString(value),
          onActivationChange);
}

void LaunchSettings::setPinchGesture(bool value)
{
    store(m_pinchGesture, value, &LaunchSettings::pinchGestureChanged, u"pinchGesture"_s, value, onActivationChange);
}

void LaunchSettings::setLaunchpadKey(bool value)
{
    store(m_launchpadKey, value, &LaunchSettings::launchpadKeyChanged, u"launchpadKey"_s, value, onActivationChange);
}

void LaunchSettings::setStyle(PresentationStyle value)
{
    // The style has a callback of its own, which runs even when the same style is set again.
    store(m_style, value, &LaunchSettings::styleChanged, u"style"_s, presentationStyles.toString(value), onStyleChange);
}

void LaunchSettings::setScroll(ScrollStyle value)
{
    store(m_scroll, value, &LaunchSettings::scrollChanged, u"scroll"_s, scrollStyles.toString(value));
}

void LaunchSettings::setColumns(qint64 value)
{
    // Signals gridChanged as well, through the constructor's connections, as setRows() and
    // setIconSize() do.
    store(m_columns, value, &LaunchSettings::columnsChanged, u"columns"_s, value);
}

void LaunchSettings::setRows(qint64 value)
{
    store(m_rows, value, &LaunchSettings::rowsChanged, u"rows"_s, value);
}

void LaunchSettings::setIconSize(double value)
{
    // A value that is not finite is ignored outright: the field, the signal and the store stay
    // untouched.
    if (std::isfinite(value))
        store(m_iconSize, value, &LaunchSettings::iconSizeChanged, u"iconSize"_s, value);
}

void LaunchSettings::setDisplayGrids(const DisplayGridMap& value)
{
    // One icon size that is not finite rejects the whole map, leaving the previous grids in place.
    if (allFinite(value))
        store(m_displayGrids, value, &LaunchSettings::displayGridsChanged, u"displayGrids"_s,
              DisplayGrids::toJsonBytes(value));
}

void LaunchSettings::setActiveDisplay(const QString& value)
{
    // Kept for this run only, so it goes through assign() and not store(). A change also raises
    // gridChanged.
    assign(m_activeDisplay, value, &LaunchSettings::activeDisplayChanged);
}

void LaunchSettings::setActiveDisplayName(const QString& value)
{
    // Also kept in memory only; the name does not affect the grid, so gridChanged stays silent.
    assign(m_activeDisplayName, value, &LaunchSettings::activeDisplayNameChanged);
}

void LaunchSettings::setShowNames(bool value)
{
    store(m_showNames, value, &LaunchSettings::showNamesChanged, u"showNames"_s, value);
}

void LaunchSettings::setShowRunning(bool value)
{
    store(m_showRunning, value, &LaunchSettings::showRunningChanged, u"showRunning"_s, value);
}

void LaunchSettings::setBackgroundDim(double value)
{
    store(m_backgroundDim, value, &LaunchSettings::backgroundDimChanged, u"backgroundDim"_s, value);
}

void LaunchSettings::setShowInDock(bool value)
{
    // Shares onDockChange with the menu bar switch and the app icon, so one callback covers the
    // app's visible presence.
    store(m_showInDock, value, &LaunchSettings::showInDockChanged, u"showInDock"_s, value, onDockChange);
}

void LaunchSettings::setShowInMenuBar(bool value)
{
    store(m_showInMenuBar, value, &LaunchSettings::showInMenuBarChanged, u"showInMenuBar"_s, value, onDockChange);
}

void LaunchSettings::setAppIcon(const QString& value)
{
    store(m_appIcon, value, &LaunchSettings::appIconChanged, u"appIcon"_s, value, onDockChange);
}

void LaunchSettings::setCoverDock(bool value)
{
    store(m_coverDock, value, &LaunchSettings::coverDockChanged, u"coverDock"_s, value);
}

void LaunchSettings::setSortMode(SortMode value)
{
    store(m_sortMode, value, &LaunchSettings::sortModeChanged, u"sortMode"_s, sortModes.toString(value));
}

void LaunchSettings::setSortAscending(bool value)
{
    store(m_sortAscending, value, &LaunchSettings::sortAscendingChanged, u"sortAscending"_s, value);
}

void LaunchSettings::setBackground(BackgroundStyle value)
{
    store(m_background, value, &LaunchSettings::backgroundChanged, u"background"_s, backgroundStyles.toString(value));
}

void LaunchSettings::setBackgroundColor(const QString& value)
{
    // The text is kept without being checked; Color::fromHex turns unreadable text into black when
    // it is converted.
    store(m_backgroundColor, value, &LaunchSettings::backgroundColorChanged, u"backgroundColor"_s, value);
}

void LaunchSettings::setGradient(GradientPreset value)
{
    store(m_gradient, value, &LaunchSettings::gradientChanged, u"gradient"_s, gradientPresets.toString(value));
}

void LaunchSettings::setIconStyle(IconStyle value)
{
    store(m_iconStyle, value, &LaunchSettings::iconStyleChanged, u"iconStyle"_s, iconStyles.toString(value));
}

void LaunchSettings::setIconTint(const QString& value)
{
    store(m_iconTint, value, &LaunchSettings::iconTintChanged, u"iconTint"_s, value);
}

void LaunchSettings::setBlur(double value)
{
    store(m_blur, value, &LaunchSettings::blurChanged, u"blur"_s, value);
}

void LaunchSettings::setDisplayTarget(DisplayTarget value)
{
    store(m_displayTarget, value, &LaunchSettings::displayTargetChanged, u"displayTarget"_s,
          displayTargets.toString(value));
}

void LaunchSettings::setPageReset(PageReset value)
{
    // Saved as a number of seconds, unlike the other choices here, which are saved as their case's
    // text.
    store(m_pageReset, value, &LaunchSettings::pageResetChanged, u"pageReset"_s, PageResets::seconds(value));
}

void LaunchSettings::setOptionToUninstall(bool value)
{
    store(m_optionToUninstall, value, &LaunchSettings::optionToUninstallChanged, u"optionToUninstall"_s, value);
}

void LaunchSettings::setShowHiddenInSearch(bool value)
{
    store(m_showHiddenInSearch, value, &LaunchSettings::showHiddenInSearchChanged, u"showHiddenInSearch"_s, value);
}

void LaunchSettings::setMostUsedFolder(bool value)
{
    store(m_mostUsedFolder, value, &LaunchSettings::mostUsedFolderChanged, u"mostUsedFolder"_s, value);
}

void LaunchSettings::setSyncLayout(bool value)
{
    // Listeners to the signal, such as AdvancedTabModel, are told before onSyncChange runs.
    store(m_syncLayout, value, &LaunchSettings::syncLayoutChanged, u"syncLayout"_s, value, onSyncChange);
}

void LaunchSettings::setSearchFiles(bool value)
{
    store(m_searchFiles, value, &LaunchSettings::searchFilesChanged, u"searchFiles"_s, value);
}

void LaunchSettings::setWebSearch(bool value)
{
    store(m_webSearch, value, &LaunchSettings::webSearchChanged, u"webSearch"_s, value);
}

void LaunchSettings::setLaunchAtLogin(bool value)
{
    // The field takes the requested value first, so a bound switch moves at once; it is set right
    // below if the service refuses.
    assign(m_launchAtLogin, value, &LaunchSettings::launchAtLoginChanged);
    // Nothing is asked of the service when it already agrees, which avoids registering the app
    // twice.
    if (m_loginItems.isEnabled() == value)
        return;
    const bool done = value ? m_loginItems.registerApp() : m_loginItems.unregisterApp();
    // The service is asked again instead of just inverting the value. If turning it on fails and
    // the service reports false, the field goes from true back to false and a second signal
    // returns the switch.
    if (!done)
        assign(m_launchAtLogin, m_loginItems.isEnabled(), &LaunchSettings::launchAtLoginChanged);
}
