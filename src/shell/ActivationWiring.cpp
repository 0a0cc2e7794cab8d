/*
 * Connects the trigger sources to one router. The constructor gives each monitor a callback that
 * names its trigger to m_routing, and applyActivation then switches the sources to match the
 * settings. It can run again after a change: the hot key is built anew, while the monitors stay
 * and are only switched.
 */
#include "ActivationWiring.h"

#include "AccessibilityTrust.h"
#include "GrabbedLaunchpadKeyTap.h"
#include "LaunchSettings.h"
#include "LinkOpener.h"
#include "PointerSource.h"
#include "UserDefaults.h"

ActivationWiring::Sources ActivationWiring::systemSources()
{
    // Static because Sources holds a reference to the tap: one on the stack would be gone once
    // this returns.
    static GrabbedLaunchpadKeyTap keyTap;
    return {PointerSource::system(),
            keyTap,
            AccessibilityTrust::system(),
            [](const QUrl& url) { LinkOpener::open(url); },
            MultitouchDevices::system(),
            SharedKeyGrabs::system(),
            Scheduler::system()};
}

ActivationWiring::ActivationWiring(Sources sources, TriggerRouting routing, QObject* parent)
    : QObject(parent)
    , m_keyGrabs(sources.keyGrabs)
    , m_routing(std::move(routing))
    , m_hotCorner(sources.pointer, sources.scheduler)
    , m_pinch(sources.multitouch)
    , m_launchpadKey(sources.keyTap, sources.trust, std::move(sources.openURL), sources.scheduler)
{
    using Trigger = TriggerRouting::Trigger;
    // The callbacks use m_routing, which is declared before the monitors and so is destroyed after
    // them.
    m_hotCorner.onTrigger = [this] { m_routing.route(Trigger::hotCorner); };
    m_pinch.onGesture = [this](PinchGestureMonitor::Gesture gesture) {
        m_routing.route(gesture == PinchGestureMonitor::Gesture::pinch ? Trigger::pinch : Trigger::spread);
    };
    m_launchpadKey.onPress = [this] { m_routing.route(Trigger::launchpadKey); };
}

// No monitor outlives the wiring.
ActivationWiring::~ActivationWiring()
{
    m_hotKey.reset();
    m_hotCorner.setCorner(HotCorner::none);
    m_pinch.setEnabled(false);
    m_launchpadKey.setEnabled(false);
}

void ActivationWiring::applyActivation(const LaunchSettings& settings, UserDefaults& defaults, bool onboardingComplete)
{
    // The old hot key goes before the new one is made, so the two never exist side by side. With
    // no shortcut set, none is left.
    m_hotKey.reset();
    if (const std::optional<Shortcut> shortcut = settings.shortcut()) {
        m_hotKey = HotKey::create(shortcut->keyCode, shortcut->modifiers,
                                  [this] { m_routing.route(TriggerRouting::Trigger::hotKey); }, m_keyGrabs);
    }
    m_hotCorner.setCorner(settings.hotCorner());
    m_pinch.setEnabled(settings.pinchGesture());
    m_launchpadKey.setEnabled(settings.launchpadKey());

    // The flag is stored only when the question is really asked: a call made during onboarding
    // leaves it unset, so the first one after it can still ask.
    if (settings.launchpadKey() && m_launchpadKey.needsPermission() && onboardingComplete
        && !defaults.boolValue(askedForAccessibilityKey)) {
        defaults.set(askedForAccessibilityKey, true);
        m_launchpadKey.requestPermission();
    }
}
