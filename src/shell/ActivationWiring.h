#pragma once

#include "HotCornerMonitor.h"
#include "HotKey.h"
#include "LaunchpadKeyMonitor.h"
#include "PinchGestureMonitor.h"
#include "TriggerRouting.h"

#include <QObject>
#include <memory>

class LaunchSettings;
class UserDefaults;

// The launcher's triggers: the three activation monitors and the global
// hot key, switched from the activation settings and routed to the
// launcher.
class ActivationWiring : public QObject {
    Q_OBJECT

public:
    static inline const QString askedForAccessibilityKey = QStringLiteral("askedForAccessibility");

    struct Sources {
        const PointerSource& pointer;
        LaunchpadKeyTap& keyTap;
        AccessibilityTrust& trust;
        std::function<void(const QUrl&)> openURL;
        MultitouchDevices& multitouch;
        SharedKeyGrabs& keyGrabs;
        Scheduler& scheduler;
    };

    // The system's pointer, key grabs, trust and devices.
    static Sources systemSources();

    ActivationWiring(Sources sources, TriggerRouting routing, QObject* parent = nullptr);
    ~ActivationWiring() override;

    // Re-applies every trigger setting: the hot key first, then the hot
    // corner, the pinch and the key monitor. After onboarding, asks for the
    // key monitor's permission by itself once per user.
    void applyActivation(const LaunchSettings& settings, UserDefaults& defaults, bool onboardingComplete);

    void toggleLauncher() const { m_routing.toggle(); }
    const TriggerRouting& routing() const { return m_routing; }

    HotCornerMonitor& hotCorner() { return m_hotCorner; }
    PinchGestureMonitor& pinch() { return m_pinch; }
    LaunchpadKeyMonitor& launchpadKey() { return m_launchpadKey; }
    bool hasHotKey() const { return m_hotKey != nullptr; }

private:
    SharedKeyGrabs& m_keyGrabs;
    TriggerRouting m_routing;
    HotCornerMonitor m_hotCorner;
    PinchGestureMonitor m_pinch;
    LaunchpadKeyMonitor m_launchpadKey;
    std::unique_ptr<HotKey> m_hotKey;
};
