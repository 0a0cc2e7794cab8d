/*
 * Presents the launcher's settings to a view as strings, numbers and lists, and turns the view's
 * choices back into setter calls on the held LaunchSettings. Beside the settings it keeps a screen
 * count, the Accessibility trust and the state of the system's pinch gesture. One signal, changed,
 * stands for every property: the settings' own notifications are forwarded to it, and the state
 * kept here emits it when a value really changes. Without a settings object the getters give
 * neutral answers and the setters that write settings do nothing.
 */
#include "SettingsFace.h"

#include "AccessibilityTrust.h"
#include "Color.h"
#include "LaunchSettings.h"
#include "LaunchSettingsTab.h"
#include "MainThreadReply.h"
#include "PanelServices.h"
#include "SettingsObject.h"
#include "SettingsRules.h"
#include "ZeloMark.h"

#include <QGuiApplication>
#include <QMetaMethod>
#include <QScreen>
#include <QThreadPool>

namespace {

// Lists each case with its raw name and title. The raw name is the form assignRaw parses, so the
// view can hand a listed value straight back to the matching setter.
template <typename E, std::size_t N>
QVariantList casesOf(const EnumCases<E, N>& cases)
{
    QVariantList list;
    for (E value : cases.allCases())
        list.append(QVariantMap{{QStringLiteral("value"), cases.toString(value)},
                                {QStringLiteral("title"), cases.title(value)}});
    return list;
}

// An unknown raw value from the view is dropped rather than stored.
template <typename E, std::size_t N, typename Setter>
void assignRaw(LaunchSettings* settings, const EnumCases<E, N>& cases, const QString& raw, Setter setter)
{
    if (!settings)
        return;
    if (const std::optional<E> value = cases.fromString(raw))
        (settings->*setter)(*value);
}

} // namespace

// Reads the conditions once at creation and again whenever the application becomes active, since
// the user may have changed them in the system's settings meanwhile. A
// PanelServices::systemPinchEnabled set after creation is first used at the next refresh.
SettingsFace::SettingsFace(QObject* parent)
    : QObject(parent)
{
    followScreens();
    refreshConditions();
    // The cast fails under a plain QCoreApplication or with no application at all; the conditions
    // are then not refreshed on activation.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                refreshConditions();
        });
    }
}

QObject* SettingsFace::settingsObject() const
{
    return m_settings;
}

void SettingsFace::setSettingsObject(QObject* object)
{
    const bool changedSettings = SettingsObject::hold(*this, m_settings, object, [this](LaunchSettings& settings) {
        // Every setting's notification is a change of some face property.
        const QMetaMethod changedSignal = QMetaMethod::fromSignal(&SettingsFace::changed);
        const QMetaObject* meta = settings.metaObject();
        // Starting at methodOffset skips what is inherited from QObject. A new setting with a
        // parameterless notify signal is forwarded without any change here, but one whose signal
        // carries a parameter would be passed over. An edit that raises two signals, such as
        // columnsChanged and gridChanged, also emits changed twice.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal && method.parameterCount() == 0)
                connect(&settings, method, this, changedSignal);
        }
    });
    // Emitted only after hold has returned, because the view answers by reading the properties
    // again through m_settings.
    if (changedSettings)
        emit changed();
}

void SettingsFace::followScreens()
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application)
        return;
    // While a count set by setScreenCount is in force, real screens coming and going do not alter
    // screenCount, so nothing is emitted.
    const auto screensChanged = [this] {
        if (m_screenCount < 0)
            emit changed();
    };
    connect(application, &QGuiApplication::screenAdded, this, screensChanged);
    connect(application, &QGuiApplication::screenRemoved, this, screensChanged);
}

// A count of zero or more from setScreenCount wins; a negative one means the real screens are
// counted. With m_screenCount at -1 and two screens the result is 2, and after setScreenCount(3)
// it is 3. Without a GUI application there are no screens to ask for, so the answer is 1.
int SettingsFace::screenCount() const
{
    if (m_screenCount >= 0)
        return m_screenCount;
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? int(QGuiApplication::screens().size()) : 1;
}

void SettingsFace::setScreenCount(int count)
{
    if (count == m_screenCount)
        return;
    m_screenCount = count;
    emit changed();
}

// Like the other enum getters below, gives the raw name of the case, or an empty string without
// settings.
QString SettingsFace::hotCorner() const
{
    return m_settings ? hotCorners.toString(m_settings->hotCorner()) : QString();
}

void SettingsFace::setHotCorner(const QString& raw)
{
    assignRaw(m_settings, hotCorners, raw, &LaunchSettings::setHotCorner);
}

QString SettingsFace::style() const
{
    return m_settings ? presentationStyles.toString(m_settings->style()) : QString();
}

QString SettingsFace::scroll() const
{
    return m_settings ? scrollStyles.toString(m_settings->scroll()) : QString();
}

void SettingsFace::setScroll(const QString& raw)
{
    assignRaw(m_settings, scrollStyles, raw, &LaunchSettings::setScroll);
}

QString SettingsFace::sortMode() const
{
    return m_settings ? sortModes.toString(m_settings->sortMode()) : QString();
}

void SettingsFace::setSortMode(const QString& raw)
{
    assignRaw(m_settings, sortModes, raw, &LaunchSettings::setSortMode);
}

QString SettingsFace::background() const
{
    return m_settings ? backgroundStyles.toString(m_settings->background()) : QString();
}

void SettingsFace::setBackground(const QString& raw)
{
    assignRaw(m_settings, backgroundStyles, raw, &LaunchSettings::setBackground);
}

QString SettingsFace::gradient() const
{
    return m_settings ? gradientPresets.toString(m_settings->gradient()) : QString();
}

void SettingsFace::setGradient(const QString& raw)
{
    assignRaw(m_settings, gradientPresets, raw, &LaunchSettings::setGradient);
}

QString SettingsFace::iconStyle() const
{
    return m_settings ? iconStyles.toString(m_settings->iconStyle()) : QString();
}

void SettingsFace::setIconStyle(const QString& raw)
{
    assignRaw(m_settings, iconStyles, raw, &LaunchSettings::setIconStyle);
}

QString SettingsFace::displayTarget() const
{
    return m_settings ? displayTargets.toString(m_settings->displayTarget()) : QString();
}

void SettingsFace::setDisplayTarget(const QString& raw)
{
    assignRaw(m_settings, displayTargets, raw, &LaunchSettings::setDisplayTarget);
}

// Crosses to the view as seconds rather than as a name: fiveMinutes reads as 300 and never as -1.
// Without settings the result is 0, the same number as immediately.
int SettingsFace::pageReset() const
{
    return m_settings ? int(PageResets::seconds(m_settings->pageReset())) : 0;
}

// Only an exact value from the table is stored: 300 sets fiveMinutes, while 301 is dropped and the
// old choice stays.
void SettingsFace::setPageReset(int seconds)
{
    if (!m_settings)
        return;
    if (const std::optional<PageReset> reset = PageResets::fromSeconds(seconds))
        m_settings->setPageReset(*reset);
}

QVariantList SettingsFace::tabs()
{
    static const QMap<LaunchSettingsTab, QString> symbols{
        {LaunchSettingsTab::general, QStringLiteral("gearshape")},
        {LaunchSettingsTab::interface, QStringLiteral("square.grid.3x3")},
        {LaunchSettingsTab::apps, QStringLiteral("app")},
        {LaunchSettingsTab::advanced, QStringLiteral("slider.horizontal.2.square")},
        {LaunchSettingsTab::about, QStringLiteral("info.circle")},
    };
    QVariantList list;
    for (LaunchSettingsTab tab : launchSettingsTabs.allCases())
        list.append(QVariantMap{{QStringLiteral("id"), launchSettingsTabs.toString(tab)},
                                {QStringLiteral("title"), launchSettingsTabs.title(tab)},
                                {QStringLiteral("symbol"), symbols.value(tab)}});
    return list;
}

QVariantList SettingsFace::hotCornerCases()
{
    return casesOf(hotCorners);
}

QVariantList SettingsFace::styleCases()
{
    return casesOf(presentationStyles);
}

QVariantList SettingsFace::scrollCases()
{
    return casesOf(scrollStyles);
}

QVariantList SettingsFace::sortModeCases()
{
    return casesOf(sortModes);
}

QVariantList SettingsFace::backgroundCases()
{
    return casesOf(backgroundStyles);
}

// Built by hand instead of with casesOf because each entry also carries the colors of its
// gradient.
QVariantList SettingsFace::gradientCases()
{
    QVariantList list;
    for (GradientPreset preset : gradientPresets.allCases()) {
        QVariantList colors;
        for (const QColor& color : gradientColors(preset))
            colors.append(color);
        list.append(QVariantMap{{QStringLiteral("value"), gradientPresets.toString(preset)},
                                {QStringLiteral("title"), gradientPresets.title(preset)},
                                {QStringLiteral("colors"), colors}});
    }
    return list;
}

QVariantList SettingsFace::iconStyleCases()
{
    return casesOf(iconStyles);
}

QVariantList SettingsFace::displayTargetCases()
{
    return casesOf(displayTargets);
}

// The values are the same seconds that pageReset returns and setPageReset accepts, so the view can
// match the current choice by number.
QVariantList SettingsFace::pageResetCases()
{
    QVariantList list;
    for (PageReset reset : PageResets::allCases())
        list.append(QVariantMap{{QStringLiteral("value"), int(PageResets::seconds(reset))},
                                {QStringLiteral("title"), PageResets::title(reset)}});
    return list;
}

// The value is the palette's raw name, the form in which LaunchSettings keeps appIcon.
QVariantList SettingsFace::paletteCases()
{
    QVariantList list;
    for (ZeloMark::Palette palette : ZeloMark::allPalettes()) {
        const QString raw = ZeloMark::toString(palette);
        list.append(QVariantMap{{QStringLiteral("value"), raw},
                                {QStringLiteral("title"), SettingsRules::paletteTooltip(raw)},
                                {QStringLiteral("palette"), QVariant::fromValue(palette)}});
    }
    return list;
}

bool SettingsFace::hasShortcut() const
{
    return m_settings && m_settings->shortcut().has_value();
}

QString SettingsFace::shortcutText() const
{
    // hasShortcut rules out both a missing settings object and an empty shortcut, so both
    // dereferences are valid.
    return hasShortcut() ? m_settings->shortcut()->display() : QString();
}

// The inverse of showNames, with no state of its own: hiding stores showNames as false. Without
// settings it reads false, not the inverse of a default.
bool SettingsFace::hideNames() const
{
    return m_settings && !m_settings->showNames();
}

void SettingsFace::setHideNames(bool hide)
{
    if (m_settings)
        m_settings->setShowNames(!hide);
}

QColor SettingsFace::backgroundColorValue() const
{
    return Color::fromHex(m_settings ? m_settings->backgroundColor() : QString());
}

QColor SettingsFace::iconTintValue() const
{
    return Color::fromHex(m_settings ? m_settings->iconTint() : QString());
}

// Uses the size in force on the active display, not the global one: with 128 stored globally and
// 96 in the display's own grid, the text is for 96.
QString SettingsFace::iconSizeText() const
{
    return m_settings ? SettingsRules::iconSizeText(m_settings->gridIconSize()) : QString();
}

QString SettingsFace::sortDetail() const
{
    return SettingsRules::sortDetail(m_settings ? m_settings->sortMode() : SortMode::custom);
}

bool SettingsFace::showsDirectionButton() const
{
    return m_settings && SettingsRules::showsDirectionButton(m_settings->sortMode());
}

// The second argument covers the stored grids of all displays, not just the active one, and is
// false without settings.
bool SettingsFace::showsDisplayGridRow() const
{
    return SettingsRules::showsDisplayGridRow(screenCount(), m_settings && !m_settings->displayGrids().isEmpty());
}

QString SettingsFace::displayGridDetail() const
{
    return SettingsRules::displayGridDetail(m_settings ? m_settings->activeDisplayName() : QString());
}

QString SettingsFace::backgroundRow() const
{
    return m_settings ? SettingsRules::backgroundRow(m_settings->background()) : QString();
}

bool SettingsFace::showsTintRow() const
{
    return m_settings && SettingsRules::showsTintRow(m_settings->iconStyle());
}

bool SettingsFace::hasShortcutConflict() const
{
    return m_settings && SettingsRules::hasShortcutConflict(m_settings->optionToUninstall(), m_settings->shortcut());
}

QString SettingsFace::uninstallDetail() const
{
    // Without settings the text is the one for the option switched off and no shortcut.
    if (!m_settings)
        return SettingsRules::uninstallDetail(false, std::nullopt);
    return SettingsRules::uninstallDetail(m_settings->optionToUninstall(), m_settings->shortcut());
}

// Refreshing happens at each activation, so without this comparison every return to the
// application would make the view read all properties again.
void SettingsFace::setAccessibilityTrusted(bool trusted)
{
    if (trusted == m_accessibilityTrusted)
        return;
    m_accessibilityTrusted = trusted;
    emit changed();
}

void SettingsFace::setSystemPinch(bool on)
{
    if (on == m_systemPinch)
        return;
    m_systemPinch = on;
    emit changed();
}

// Combines the stored wish with the trust found at the last refresh, so a permission granted
// elsewhere shows its effect once the application is active again.
bool SettingsFace::showsAccessibilityWarning() const
{
    return m_settings && SettingsRules::showsAccessibilityWarning(m_settings->launchpadKey(), m_accessibilityTrusted);
}

bool SettingsFace::showsPinchWarning() const
{
    return m_settings && SettingsRules::showsPinchWarning(m_settings->pinchGesture(), m_systemPinch);
}

int SettingsFace::columnsUpper()
{
    return SettingsRules::columnsUpper;
}

int SettingsFace::rowsUpper()
{
    return SettingsRules::rowsUpper;
}

// Unlike the other setters, this one stops when the style is already the current one.
// LaunchSettings runs its callback even for an unchanged value, so choosing the same style again
// would otherwise run onStyleChange.
void SettingsFace::chooseStyle(const QString& raw)
{
    const std::optional<PresentationStyle> chosen = presentationStyles.fromString(raw);
    if (!m_settings || !chosen || *chosen == m_settings->style())
        return;
    m_settings->setStyle(*chosen);
}

// The slider's value is snapped first, then goes to the active display's own grid when it has one,
// else to the global icon size.
void SettingsFace::setIconSizeFromSlider(double value)
{
    if (m_settings)
        m_settings->setGridIconSize(SettingsRules::snappedIconSize(value));
}

void SettingsFace::flipSortDirection()
{
    if (m_settings)
        m_settings->setSortAscending(!m_settings->sortAscending());
}

// Colors are stored as hex text, which backgroundColorValue turns back into a color.
void SettingsFace::pickBackgroundColor(const QColor& color)
{
    if (m_settings)
        m_settings->setBackgroundColor(Color::hexString(color));
}

void SettingsFace::pickIconTint(const QColor& color)
{
    if (m_settings)
        m_settings->setIconTint(Color::hexString(color));
}

// Passes an empty shortcut, which hasShortcut reports as none; it does not bring back
// LaunchSettings::defaultShortcut.
void SettingsFace::clearShortcut()
{
    if (m_settings)
        m_settings->setShortcut(std::nullopt);
}

// The trust is known on return, but the pinch state may arrive later from the pool, with its own
// changed signal.
void SettingsFace::refreshConditions()
{
    setAccessibilityTrusted(AccessibilityTrust::system().isTrusted());
    readSystemPinch();
}

// The system's setting is read from property-list files, so on the pool; only
// the newest read sets the value.
void SettingsFace::readSystemPinch()
{
    // Copied on the calling thread, so the pool job works on its own function and does not read
    // the static member.
    const std::function<bool()> read = PanelServices::systemPinchEnabled;
    // Counted up before the check for an unset service, so that this path also outdates a read
    // still running on the pool.
    const quint64 request = ++m_systemPinchRequest;
    if (!read) {
        setSystemPinch(false);
        return;
    }
    // The job itself only calls read and reply.send; the members are left to the function given to
    // the reply.
    QThreadPool::globalInstance()->start([this, read, request, reply = MainThreadReply(this)] {
        const bool on = read();
        reply.send([this, request, on] {
            // If read 1 is slow and read 2 answers first, the counter stands at 2: the second
            // answer is set and the late first one is ignored.
            if (request == m_systemPinchRequest)
                setSystemPinch(on);
        });
    });
}

void SettingsFace::requestKeyPermission()
{
    // Calling an empty std::function throws, so an unset service must be tested for; the button
    // then does nothing.
    if (PanelServices::requestKeyPermission)
        PanelServices::requestKeyPermission();
}

// Opens the Trackpad pane of the macOS settings, through the application's own URL opener when one
// is set.
void SettingsFace::openTrackpadSettings()
{
    if (PanelServices::openURL)
        PanelServices::openURL(QUrl(QStringLiteral("x-apple.systempreferences:com.apple.Trackpad-Settings.extension")));
}
