#pragma once

#include "LaunchItem.h"
#include "LaunchOnboardingFlow.h"
#include "LaunchOnboardingModel.h"
#include "OnboardingWindow.h"
#include "Paths.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <optional>

class AccessibilityTrust;
class LaunchModel;
class LaunchSettings;
class QQmlEngine;
class Scheduler;
class UserDefaults;

// The first-run onboarding as the application runs it: presents the flow in
// the onboarding window, ends it (remembering that it was completed and that
// the Accessibility permission was asked for), and writes one image per page
// in the snapshot mode.
class LaunchOnboarding : public QObject {
    Q_OBJECT

public:
    static constexpr QSize windowSize{880, 600};
    static inline const QString snapshotVariable = QStringLiteral("ZELO_LAUNCH_ONBOARDING_SNAPSHOT");

    struct Services {
        QQmlEngine& engine;
        LaunchSettings& settings;
        LaunchModel& launcher;
        UserDefaults& defaults;
        Scheduler& scheduler;
        AccessibilityTrust& trust;
        Paths paths;
        // The installed apps, in the store's order: the demos' icons.
        std::function<QList<LaunchItem>()> installedApps;
    };
    struct Actions {
        std::function<void()> requestAccessibility;
        // Re-applies the triggers.
        std::function<void()> applyActivation;
        std::function<void()> showLauncher;
        std::function<void(const QUrl&)> openURL;
    };

    LaunchOnboarding(Services services, Actions actions, QObject* parent = nullptr);
    ~LaunchOnboarding() override;

    // Presents the onboarding window; false when the view cannot be made.
    bool show();
    // Ends onboarding once: marks it complete, remembers the permission was
    // asked for, fades the window out, re-applies the triggers and opens the
    // launcher when asked. Nothing when no onboarding window is held.
    void finish(bool openLauncher);

    // The folder for the snapshot images, made if needed; nullopt with the
    // reason in error when the value names no folder that can be written.
    static std::optional<QString> snapshotFolder(const QString& value, QString* error);
    // Presents the onboarding and writes "onboarding-<page>.png" for every
    // page into folder, then calls done with the process's exit code.
    void snapshot(const QString& folder, std::function<void(int exitCode)> done);

    // The apps changed: demos still without icons pick theirs.
    void installedAppsChanged();

    OnboardingWindow& window() { return m_window; }
    LaunchOnboardingModel& model() { return m_model; }
    LaunchOnboardingFlow* flow() const { return m_flow; }

private:
    LaunchOnboardingFlow* makeFlow();
    void snapshotStep(int index, const QString& folder, int failures, std::function<void(int)> done);

    Services m_services;
    Actions m_actions;
    // Declared before the window, so the window's view and flow, which show
    // the model, go before it.
    LaunchOnboardingModel m_model;
    OnboardingWindow m_window;
    QPointer<LaunchOnboardingFlow> m_flow;
};
