#pragma once

#include <functional>

// What each trigger does to the launcher. A launcher fading out counts as
// hidden, so a trigger during the fade shows it again.
class TriggerRouting {
public:
    enum class Trigger { hotCorner, pinch, spread, launchpadKey, hotKey, reopen, statusItem };
    enum class Action { nothing, show, hide };

    // The launcher's window controller as the triggers see it.
    struct Launcher {
        std::function<bool()> isVisible;
        std::function<void()> show;                         // show(settingsTab: none)
        std::function<void(bool activatingPrevious)> hide;  // hide(activatingPreviousApp:)
    };

    static Action action(Trigger trigger, bool launcherVisible);

    explicit TriggerRouting(Launcher launcher);
    void route(Trigger trigger) const;
    void toggle() const { route(Trigger::statusItem); }

private:
    Launcher m_launcher;
};
