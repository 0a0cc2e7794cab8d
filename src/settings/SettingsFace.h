#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class LaunchSettings;

// The settings as the panel's views read and write them: every choice by its
// raw value with the cases and titles to offer, the shortcut's text, colours
// from and to hex text, and the rules that decide which rows show. Every
// property follows the settings; writes go straight to them.
class SettingsFace : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* settings READ settingsObject WRITE setSettingsObject NOTIFY changed)
    // Screens the system reports; follows the screens unless set.
    Q_PROPERTY(int screenCount READ screenCount WRITE setScreenCount NOTIFY changed)

    Q_PROPERTY(QString hotCorner READ hotCorner WRITE setHotCorner NOTIFY changed)
    Q_PROPERTY(QString style READ style NOTIFY changed)
    Q_PROPERTY(QString scroll READ scroll WRITE setScroll NOTIFY changed)
    Q_PROPERTY(QString sortMode READ sortMode WRITE setSortMode NOTIFY changed)
    Q_PROPERTY(QString background READ background WRITE setBackground NOTIFY changed)
    Q_PROPERTY(QString gradient READ gradient WRITE setGradient NOTIFY changed)
    Q_PROPERTY(QString iconStyle READ iconStyle WRITE setIconStyle NOTIFY changed)
    Q_PROPERTY(QString displayTarget READ displayTarget WRITE setDisplayTarget NOTIFY changed)
    // In seconds, the raw value; -1 never.
    Q_PROPERTY(int pageReset READ pageReset WRITE setPageReset NOTIFY changed)

    // Each a list of { value, title } in the order the choice is offered.
    // The settings panel's tabs in tab-bar order: { id, title, symbol }.
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
    Q_PROPERTY(QVariantList hotCornerCases READ hotCornerCases CONSTANT)
    Q_PROPERTY(QVariantList styleCases READ styleCases CONSTANT)
    Q_PROPERTY(QVariantList scrollCases READ scrollCases CONSTANT)
    Q_PROPERTY(QVariantList sortModeCases READ sortModeCases CONSTANT)
    Q_PROPERTY(QVariantList backgroundCases READ backgroundCases CONSTANT)
    // With colors: the preset's three stops.
    Q_PROPERTY(QVariantList gradientCases READ gradientCases CONSTANT)
    Q_PROPERTY(QVariantList iconStyleCases READ iconStyleCases CONSTANT)
    Q_PROPERTY(QVariantList displayTargetCases READ displayTargetCases CONSTANT)
    Q_PROPERTY(QVariantList pageResetCases READ pageResetCases CONSTANT)
    // The app-icon palettes: value the raw value, title the tooltip.
    Q_PROPERTY(QVariantList paletteCases READ paletteCases CONSTANT)

    Q_PROPERTY(bool hasShortcut READ hasShortcut NOTIFY changed)
    Q_PROPERTY(QString shortcutText READ shortcutText NOTIFY changed)
    Q_PROPERTY(bool hideNames READ hideNames WRITE setHideNames NOTIFY changed)
    Q_PROPERTY(QColor backgroundColorValue READ backgroundColorValue NOTIFY changed)
    Q_PROPERTY(QColor iconTintValue READ iconTintValue NOTIFY changed)

    Q_PROPERTY(QString iconSizeText READ iconSizeText NOTIFY changed)
    Q_PROPERTY(QString sortDetail READ sortDetail NOTIFY changed)
    Q_PROPERTY(bool showsDirectionButton READ showsDirectionButton NOTIFY changed)
    Q_PROPERTY(bool showsDisplayGridRow READ showsDisplayGridRow NOTIFY changed)
    Q_PROPERTY(QString displayGridDetail READ displayGridDetail NOTIFY changed)
    Q_PROPERTY(QString backgroundRow READ backgroundRow NOTIFY changed)
    Q_PROPERTY(bool showsTintRow READ showsTintRow NOTIFY changed)
    Q_PROPERTY(bool hasShortcutConflict READ hasShortcutConflict NOTIFY changed)
    Q_PROPERTY(QString uninstallDetail READ uninstallDetail NOTIFY changed)

    // The General tab's two conditions, read when the face is made and again
    // whenever the application becomes active; the system pinch is read off
    // the GUI thread and arrives a moment later.
    Q_PROPERTY(bool accessibilityTrusted READ accessibilityTrusted WRITE setAccessibilityTrusted NOTIFY changed)
    Q_PROPERTY(bool systemPinch READ systemPinch WRITE setSystemPinch NOTIFY changed)
    Q_PROPERTY(bool showsAccessibilityWarning READ showsAccessibilityWarning NOTIFY changed)
    Q_PROPERTY(bool showsPinchWarning READ showsPinchWarning NOTIFY changed)

    Q_PROPERTY(int columnsUpper READ columnsUpper CONSTANT)
    Q_PROPERTY(int rowsUpper READ rowsUpper CONSTANT)

public:
    explicit SettingsFace(QObject* parent = nullptr);

    QObject* settingsObject() const;
    void setSettingsObject(QObject* settings);
    int screenCount() const;
    void setScreenCount(int count);

    QString hotCorner() const;
    void setHotCorner(const QString& raw);
    QString style() const;
    QString scroll() const;
    void setScroll(const QString& raw);
    QString sortMode() const;
    void setSortMode(const QString& raw);
    QString background() const;
    void setBackground(const QString& raw);
    QString gradient() const;
    void setGradient(const QString& raw);
    QString iconStyle() const;
    void setIconStyle(const QString& raw);
    QString displayTarget() const;
    void setDisplayTarget(const QString& raw);
    int pageReset() const;
    void setPageReset(int seconds);

    static QVariantList tabs();
    static QVariantList hotCornerCases();
    static QVariantList styleCases();
    static QVariantList scrollCases();
    static QVariantList sortModeCases();
    static QVariantList backgroundCases();
    static QVariantList gradientCases();
    static QVariantList iconStyleCases();
    static QVariantList displayTargetCases();
    static QVariantList pageResetCases();
    static QVariantList paletteCases();

    bool hasShortcut() const;
    QString shortcutText() const;
    bool hideNames() const;
    void setHideNames(bool hide);
    QColor backgroundColorValue() const;
    QColor iconTintValue() const;

    QString iconSizeText() const;
    QString sortDetail() const;
    bool showsDirectionButton() const;
    bool showsDisplayGridRow() const;
    QString displayGridDetail() const;
    QString backgroundRow() const;
    bool showsTintRow() const;
    bool hasShortcutConflict() const;
    QString uninstallDetail() const;

    bool accessibilityTrusted() const { return m_accessibilityTrusted; }
    void setAccessibilityTrusted(bool trusted);
    bool systemPinch() const { return m_systemPinch; }
    void setSystemPinch(bool on);
    bool showsAccessibilityWarning() const;
    bool showsPinchWarning() const;

    static int columnsUpper();
    static int rowsUpper();

    // A display-mode card: the style it stands for; choosing the one in force
    // changes nothing, so the window is not rebuilt for nothing.
    Q_INVOKABLE void chooseStyle(const QString& raw);
    // The icon-size slider: stored snapped to steps of 4.
    Q_INVOKABLE void setIconSizeFromSlider(double value);
    Q_INVOKABLE void flipSortDirection();
    // A colour picked in a well, stored as hex text on every pick.
    Q_INVOKABLE void pickBackgroundColor(const QColor& color);
    Q_INVOKABLE void pickIconTint(const QColor& color);
    Q_INVOKABLE void clearShortcut();
    Q_INVOKABLE void refreshConditions();
    Q_INVOKABLE void requestKeyPermission();
    Q_INVOKABLE void openTrackpadSettings();

signals:
    void changed();

private:
    void followScreens();
    void readSystemPinch();

    QPointer<LaunchSettings> m_settings;
    int m_screenCount = -1;  // -1: follow the system
    bool m_accessibilityTrusted = true;
    bool m_systemPinch = false;
    quint64 m_systemPinchRequest = 0;
};
