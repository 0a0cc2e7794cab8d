/*
 * Decides what a trigger does from the launcher's visibility, then carries it out through the
 * callbacks. action() is a pure table, so route() alone touches the launcher.
 */
#include "TriggerRouting.h"

TriggerRouting::TriggerRouting(Launcher launcher)
    : m_launcher(std::move(launcher))
{
}

TriggerRouting::Action TriggerRouting::action(Trigger trigger, bool launcherVisible)
{
    // Directional triggers act one way only: a pinch on a visible launcher does nothing. The
    // others leave the switch and toggle.
    switch (trigger) {
    case Trigger::hotCorner:
    case Trigger::pinch:
        return launcherVisible ? Action::nothing : Action::show;
    case Trigger::spread:
        return launcherVisible ? Action::hide : Action::nothing;
    case Trigger::launchpadKey:
    case Trigger::hotKey:
    case Trigger::reopen:
    case Trigger::statusItem:
        break;
    }
    return launcherVisible ? Action::hide : Action::show;
}

void TriggerRouting::route(Trigger trigger) const
{
    // Without an isVisible callback the launcher counts as hidden.
    const bool visible = m_launcher.isVisible && m_launcher.isVisible();
    switch (action(trigger, visible)) {
    case Action::nothing:
        break;
    case Action::show:
        if (m_launcher.show)
            m_launcher.show();
        break;
    case Action::hide:
        if (m_launcher.hide)
            m_launcher.hide(true);
        break;
    }
}
