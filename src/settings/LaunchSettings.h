#pragma once

#include "BackgroundStyle.h"
#include "DisplayGrid.h"
#include "DisplayTarget.h"
#include "GradientPreset.h"
#include "HotCorner.h"
#include "IconStyle.h"
#include "LoginItemService.h"
#include "PageReset.h"
#include "PresentationStyle.h"
#include "ScrollStyle.h"
#include "Shortcut.h"
#include "SortMode.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class UserDefaults;

// Every user setting of the launcher. Each stored setting lives in the user
// defaults under its property's name. A set writes the defaults and runs the
// setting's callback every time, also when the value is unchanged, but
// notifies only on a change. Creating the object writes nothing.
class LaunchSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(std::optional<Shortcut> shortcut READ shortcut WRITE setShortcut NOTIFY shortcutChanged)
    Q_PROPERTY(HotCorner hotCorner READ hotCorner WRITE setHotCorner NOTIFY hotCornerChanged)
    Q_PROPERTY(bool pinchGesture READ pinchGesture WRITE setPinchGesture NOTIFY pinchGestureChanged)
    Q_PROPERTY(bool launchpadKey READ launchpadKey WRITE setLaunchpadKey NOTIFY launchpadKeyChanged)
    Q_PROPERTY(PresentationStyle style READ style WRITE setStyle NOTIFY styleChanged)
    Q_PROPERTY(ScrollStyle scroll READ scroll WRITE setScroll NOTIFY scrollChanged)
    Q_PROPERTY(qint64 columns READ columns WRITE setColumns NOTIFY columnsChanged)
    Q_PROPERTY(qint64 rows READ rows WRITE setRows NOTIFY rowsChanged)
    Q_PROPERTY(double iconSize READ iconSize WRITE setIconSize NOTIFY iconSizeChanged)
    Q_PROPERTY(DisplayGridMap displayGrids READ displayGrids WRITE setDisplayGrids NOTIFY displayGridsChanged)
    Q_PROPERTY(QString activeDisplay READ activeDisplay WRITE setActiveDisplay NOTIFY activeDisplayChanged)
    Q_PROPERTY(QString activeDisplayName READ activeDisplayName WRITE setActiveDisplayName NOTIFY activeDisplayNameChanged)
    Q_PROPERTY(bool showNames READ showNames WRITE setShowNames NOTIFY showNamesChanged)
    Q_PROPERTY(bool showRunning READ showRunning WRITE setShowRunning NOTIFY showRunningChanged)
    Q_PROPERTY(double backgroundDim READ backgroundDim WRITE setBackgroundDim NOTIFY backgroundDimChanged)
    Q_PROPERTY(bool showInDock READ showInDock WRITE setShowInDock NOTIFY showInDockChanged)
    Q_PROPERTY(bool showInMenuBar READ showInMenuBar WRITE setShowInMenuBar NOTIFY showInMenuBarChanged)
    Q_PROPERTY(QString appIcon READ appIcon WRITE setAppIcon NOTIFY appIconChanged)
    Q_PROPERTY(bool coverDock READ coverDock WRITE setCoverDock NOTIFY coverDockChanged)
    Q_PROPERTY(SortMode sortMode READ sortMode WRITE setSortMode NOTIFY sortModeChanged)
    Q_PROPERTY(bool sortAscending READ sortAscending WRITE setSortAscending NOTIFY sortAscendingChanged)
    Q_PROPERTY(BackgroundStyle background READ background WRITE setBackground NOTIFY backgroundChanged)
    Q_PROPERTY(QString backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged)
    Q_PROPERTY(GradientPreset gradient READ gradient WRITE setGradient NOTIFY gradientChanged)
    Q_PROPERTY(IconStyle iconStyle READ iconStyle WRITE setIconStyle NOTIFY iconStyleChanged)
    Q_PROPERTY(QString iconTint READ iconTint WRITE setIconTint NOTIFY iconTintChanged)
    Q_PROPERTY(double blur READ blur WRITE setBlur NOTIFY blurChanged)
    Q_PROPERTY(DisplayTarget displayTarget READ displayTarget WRITE setDisplayTarget NOTIFY displayTargetChanged)
    Q_PROPERTY(PageReset pageReset READ pageReset WRITE setPageReset NOTIFY pageResetChanged)
    Q_PROPERTY(bool optionToUninstall READ optionToUninstall WRITE setOptionToUninstall NOTIFY optionToUninstallChanged)
    Q_PROPERTY(bool showHiddenInSearch READ showHiddenInSearch WRITE setShowHiddenInSearch NOTIFY showHiddenInSearchChanged)
    Q_PROPERTY(bool mostUsedFolder READ mostUsedFolder WRITE setMostUsedFolder NOTIFY mostUsedFolderChanged)
    Q_PROPERTY(bool syncLayout READ syncLayout WRITE setSyncLayout NOTIFY syncLayoutChanged)
    Q_PROPERTY(bool searchFiles READ searchFiles WRITE setSearchFiles NOTIFY searchFilesChanged)
    Q_PROPERTY(bool webSearch READ webSearch WRITE setWebSearch NOTIFY webSearchChanged)
    Q_PROPERTY(bool launchAtLogin READ launchAtLogin WRITE setLaunchAtLogin NOTIFY launchAtLoginChanged)
    // The grid in force on the active display: its own grid when it has one,
    // else the global columns, rows and icon size.
    Q_PROPERTY(std::optional<DisplayGrid> activeGrid READ activeGrid NOTIFY gridChanged)
    Q_PROPERTY(bool hasDisplayGrid READ hasDisplayGrid WRITE setHasDisplayGrid NOTIFY gridChanged)
    Q_PROPERTY(qint64 gridColumns READ gridColumns WRITE setGridColumns NOTIFY gridChanged)
    Q_PROPERTY(qint64 gridRows READ gridRows WRITE setGridRows NOTIFY gridChanged)
    Q_PROPERTY(double gridIconSize READ gridIconSize WRITE setGridIconSize NOTIFY gridChanged)

public:
    using Callback = std::function<void()>;

    // Shift-Command-Space.
    static constexpr Shortcut defaultShortcut{49, Shortcut::shift | Shortcut::command};

    LaunchSettings(UserDefaults& defaults, LoginItemService loginItems, QObject* parent = nullptr);

    // Set once by the application after creation; the settings never clear them.
    Callback onActivationChange;  // shortcut, hotCorner, pinchGesture, launchpadKey
    Callback onStyleChange;       // style
    Callback onDockChange;        // showInDock, showInMenuBar, appIcon
    Callback onSyncChange;        // syncLayout

    std::optional<Shortcut> shortcut() const { return m_shortcut; }
    HotCorner hotCorner() const { return m_hotCorner; }
    bool pinchGesture() const { return m_pinchGesture; }
    bool launchpadKey() const { return m_launchpadKey; }
    PresentationStyle style() const { return m_style; }
    ScrollStyle scroll() const { return m_scroll; }
    qint64 columns() const { return m_columns; }
    qint64 rows() const { return m_rows; }
    double iconSize() const { return m_iconSize; }
    DisplayGridMap displayGrids() const { return m_displayGrids; }
    // Empty when the launcher has not yet opened on a display that has a key.
    QString activeDisplay() const { return m_activeDisplay; }
    QString activeDisplayName() const { return m_activeDisplayName; }
    bool showNames() const { return m_showNames; }
    bool showRunning() const { return m_showRunning; }
    double backgroundDim() const { return m_backgroundDim; }
    bool showInDock() const { return m_showInDock; }
    bool showInMenuBar() const { return m_showInMenuBar; }
    // The raw value of an app-icon palette, kept as stored even when it names none.
    QString appIcon() const { return m_appIcon; }
    bool coverDock() const { return m_coverDock; }
    SortMode sortMode() const { return m_sortMode; }
    bool sortAscending() const { return m_sortAscending; }
    BackgroundStyle background() const { return m_background; }
    QString backgroundColor() const { return m_backgroundColor; }
    GradientPreset gradient() const { return m_gradient; }
    IconStyle iconStyle() const { return m_iconStyle; }
    QString iconTint() const { return m_iconTint; }
    double blur() const { return m_blur; }
    DisplayTarget displayTarget() const { return m_displayTarget; }
    PageReset pageReset() const { return m_pageReset; }
    bool optionToUninstall() const { return m_optionToUninstall; }
    bool showHiddenInSearch() const { return m_showHiddenInSearch; }
    bool mostUsedFolder() const { return m_mostUsedFolder; }
    bool syncLayout() const { return m_syncLayout; }
    bool searchFiles() const { return m_searchFiles; }
    bool webSearch() const { return m_webSearch; }
    bool launchAtLogin() const { return m_launchAtLogin; }

    std::optional<DisplayGrid> activeGrid() const;
    bool hasDisplayGrid() const { return activeGrid().has_value(); }
    qint64 gridColumns() const;
    qint64 gridRows() const;
    double gridIconSize() const;

    void setShortcut(const std::optional<Shortcut>& value);
    void setHotCorner(HotCorner value);
    void setPinchGesture(bool value);
    void setLaunchpadKey(bool value);
    void setStyle(PresentationStyle value);
    void setScroll(ScrollStyle value);
    void setColumns(qint64 value);
    void setRows(qint64 value);
    // A size that is not a finite number is refused.
    void setIconSize(double value);
    // Refused when a grid's icon size is not a finite number, so the stored
    // grids always read back.
    void setDisplayGrids(const DisplayGridMap& value);
    void setActiveDisplay(const QString& value);
    void setActiveDisplayName(const QString& value);
    void setShowNames(bool value);
    void setShowRunning(bool value);
    void setBackgroundDim(double value);
    void setShowInDock(bool value);
    void setShowInMenuBar(bool value);
    void setAppIcon(const QString& value);
    void setCoverDock(bool value);
    void setSortMode(SortMode value);
    void setSortAscending(bool value);
    void setBackground(BackgroundStyle value);
    void setBackgroundColor(const QString& value);
    void setGradient(GradientPreset value);
    void setIconStyle(IconStyle value);
    void setIconTint(const QString& value);
    void setBlur(double value);
    void setDisplayTarget(DisplayTarget value);
    void setPageReset(PageReset value);
    void setOptionToUninstall(bool value);
    void setShowHiddenInSearch(bool value);
    void setMostUsedFolder(bool value);
    void setSyncLayout(bool value);
    void setSearchFiles(bool value);
    void setWebSearch(bool value);
    // Registers or unregisters the login item when the wish differs from its
    // state; when that fails the property falls back to the real state.
    void setLaunchAtLogin(bool value);

    // Does nothing without an active display. On: the active display gets a
    // grid copied from the global columns, rows and icon size; off: it loses
    // its grid.
    void setHasDisplayGrid(bool on);
    // Change the active display's grid when it has one, else the global setting.
    void setGridColumns(qint64 value);
    void setGridRows(qint64 value);
    void setGridIconSize(double value);

signals:
    void shortcutChanged();
    void hotCornerChanged();
    void pinchGestureChanged();
    void launchpadKeyChanged();
    void styleChanged();
    void scrollChanged();
    void columnsChanged();
    void rowsChanged();
    void iconSizeChanged();
    void displayGridsChanged();
    void activeDisplayChanged();
    void activeDisplayNameChanged();
    void showNamesChanged();
    void showRunningChanged();
    void backgroundDimChanged();
    void showInDockChanged();
    void showInMenuBarChanged();
    void appIconChanged();
    void coverDockChanged();
    void sortModeChanged();
    void sortAscendingChanged();
    void backgroundChanged();
    void backgroundColorChanged();
    void gradientChanged();
    void iconStyleChanged();
    void iconTintChanged();
    void blurChanged();
    void displayTargetChanged();
    void pageResetChanged();
    void optionToUninstallChanged();
    void showHiddenInSearchChanged();
    void mostUsedFolderChanged();
    void syncLayoutChanged();
    void searchFilesChanged();
    void webSearchChanged();
    void launchAtLoginChanged();
    // Any input of the grid in force changed: the global grid, the
    // per-display grids or the active display.
    void gridChanged();

private:
    using Signal = void (LaunchSettings::*)();

    void readStoredSettings();
    template <typename T>
    bool assign(T& field, const T& value, Signal changed);
    template <typename T>
    void store(T& field, const T& value, Signal changed, const QString& key, const QVariant& stored,
               const Callback& callback = {});
    bool changeActiveGrid(const std::function<void(DisplayGrid&)>& change);

    UserDefaults& m_defaults;
    LoginItemService m_loginItems;

    std::optional<Shortcut> m_shortcut;
    HotCorner m_hotCorner = HotCorner::none;
    bool m_pinchGesture = true;
    bool m_launchpadKey = true;
    PresentationStyle m_style = PresentationStyle::fullScreen;
    ScrollStyle m_scroll = ScrollStyle::pages;
    qint64 m_columns = 0;
    qint64 m_rows = 0;
    double m_iconSize = 128;
    DisplayGridMap m_displayGrids;
    QString m_activeDisplay;
    QString m_activeDisplayName;
    bool m_showNames = true;
    bool m_showRunning = true;
    double m_backgroundDim = 0.18;
    bool m_showInDock = false;
    bool m_showInMenuBar = true;
    QString m_appIcon;
    bool m_coverDock = true;
    SortMode m_sortMode = SortMode::custom;
    bool m_sortAscending = true;
    BackgroundStyle m_background = BackgroundStyle::wallpaper;
    QString m_backgroundColor;
    GradientPreset m_gradient = GradientPreset::zelo;
    IconStyle m_iconStyle = IconStyle::standard;
    QString m_iconTint;
    double m_blur = 38;
    DisplayTarget m_displayTarget = DisplayTarget::pointer;
    PageReset m_pageReset = PageReset::fiveMinutes;
    bool m_optionToUninstall = true;
    bool m_showHiddenInSearch = false;
    bool m_mostUsedFolder = true;
    bool m_syncLayout = false;
    bool m_searchFiles = true;
    bool m_webSearch = true;
    bool m_launchAtLogin = false;
};
