#pragma once

#include "HotCornerChoice.h"
#include "LaunchItem.h"
#include "LaunchOnboardingModel.h"
#include "LaunchSettings.h"
#include "Scheduler.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class LaunchModel;

// What the onboarding view shows and does, page by page: the scaffold's
// title, footer, accents and actions, the permission polls while the view is
// shown, and the end of onboarding once the launcher opens by any trigger.
// Made for one showing of the view and gone with it.
class LaunchOnboardingFlow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(LaunchOnboardingModel* model READ model CONSTANT)
    Q_PROPERTY(LaunchSettings* settings READ settings CONSTANT)
    Q_PROPERTY(HotCornerChoice* hotCorner READ hotCorner CONSTANT)
    Q_PROPERTY(int step READ step NOTIFY stepChanged)
    Q_PROPERTY(int count READ count CONSTANT)
    Q_PROPERTY(QVariantList accent READ accent NOTIFY stepChanged)
    Q_PROPERTY(bool showsFooter READ showsFooter NOTIFY stepChanged)
    Q_PROPERTY(bool hasSkip READ hasSkip NOTIFY stepChanged)
    Q_PROPERTY(QString primaryTitle READ primaryTitle NOTIFY primaryTitleChanged)
    Q_PROPERTY(bool accessibility READ accessibility NOTIFY accessibilityChanged)
    Q_PROPERTY(bool pinchCardGranted READ pinchCardGranted NOTIFY systemGestureChanged)
    // Icon image URLs of the demos' sample apps.
    Q_PROPERTY(QStringList sampleIcons READ sampleIcons NOTIFY sampleIconsChanged)
    // True while the view is on screen: the permission polls run.
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)

public:
    static constexpr std::chrono::milliseconds pollInterval{1000};
    static inline const QUrl trackpadSettings{
        QStringLiteral("x-apple.systempreferences:com.apple.Trackpad-Settings.extension")};

    struct Hooks {
        std::function<void()> requestAccessibility;
        // Ends onboarding; true opens the launcher afterwards.
        std::function<void(bool openLauncher)> finish;
        std::function<void(const QUrl&)> openURL;
        // The Accessibility trust, without prompt.
        std::function<bool()> accessibilityTrust;
        // Reads whether the system's own pinch is on, off the GUI thread,
        // and answers on it.
        std::function<void(QObject* context, std::function<void(bool)> answer)> readSystemGesture;
        // The installed apps, in the store's order.
        std::function<QList<LaunchItem>()> installedApps;
    };

    LaunchOnboardingFlow(LaunchOnboardingModel& model, LaunchSettings& settings, LaunchModel& launcher,
                         Scheduler& scheduler, Hooks hooks, QObject* parent = nullptr);
    ~LaunchOnboardingFlow() override;

    LaunchOnboardingModel* model() const { return &m_model; }
    LaunchSettings* settings() const { return &m_settings; }
    HotCornerChoice* hotCorner() const { return m_hotCorner; }
    int step() const { return int(m_model.step()); }
    int count() const { return int(LaunchOnboardingModel::allSteps().size()); }
    QVariantList accent() const;
    bool showsFooter() const;
    bool hasSkip() const;
    QString primaryTitle() const;
    bool accessibility() const { return m_model.accessibility(); }
    bool pinchCardGranted() const { return !m_model.systemGesture(); }
    QStringList sampleIcons();
    bool isActive() const { return m_active; }
    void setActive(bool active);

    // The apps changed: a demo still without icons picks them now.
    void installedAppsChanged();

    Q_INVOKABLE void primary() { m_model.advance(); }
    Q_INVOKABLE void back() { m_model.goBack(); }
    Q_INVOKABLE void start() { m_model.advance(); }
    Q_INVOKABLE void skip();
    Q_INVOKABLE void openLauncher();
    Q_INVOKABLE void requestAccessibility();
    Q_INVOKABLE void openTrackpadSettings();

signals:
    void stepChanged();
    void primaryTitleChanged();
    void accessibilityChanged();
    void systemGestureChanged();
    void sampleIconsChanged();
    void activeChanged();

private:
    void poll();
    void finish(bool openLauncher);

    LaunchOnboardingModel& m_model;
    LaunchSettings& m_settings;
    LaunchModel& m_launcher;
    Scheduler& m_scheduler;
    Hooks m_hooks;
    HotCornerChoice* m_hotCorner;
    bool m_active = false;
    Scheduler::Ticket m_pollTicket = 0;
    std::optional<QStringList> m_sampleIcons;
};
