/*
 * Turns X key grabs into launch key events for a single handler: install() grabs F4 first and then
 * the launch key codes, and event() translates a grabbed stroke before it is delivered. The
 * registrations own the grabs, so remove() gives the keys back by clearing them.
 */
#include "GrabbedLaunchpadKeyTap.h"

#include "ActivationLog.h"
#include "KeyStroke.h"
#include "VirtualKeyCodes.h"

GrabbedLaunchpadKeyTap::GrabbedLaunchpadKeyTap(SharedKeyGrabs& grabs)
    : m_grabs(grabs)
{
}

bool GrabbedLaunchpadKeyTap::install(Handler handler)
{
    // Comes before the new handler is stored, because remove() also empties m_handler.
    remove();
    m_handler = std::move(handler);
    const auto deliver = [this](const KeyStroke& stroke) {
        if (m_handler)
            m_handler(event(stroke));
    };
    const quint32 f4 = *VirtualKeyCodes::xKeyCode(LaunchpadKeyEvent::f4Key);
    auto registration = m_grabs.add(f4, 0, deliver);
    if (!registration) {
        qCWarning(lcActivation) << "F4 cannot be grabbed; the Launchpad key monitor stays off";
        m_handler = nullptr;
        return false;
    }
    m_registrations.push_back(std::move(registration));
    m_launchKeyCodes = m_grabs.grabber().keyCodes(launchKeysym);
    for (quint32 code : std::as_const(m_launchKeyCodes)) {
        // A refused launch key is only logged, since F4 alone is enough for success.
        if (auto launch = m_grabs.add(code, 0, deliver))
            m_registrations.push_back(std::move(launch));
        else
            qCWarning(lcActivation) << "The launch key" << code << "cannot be grabbed";
    }
    return true;
}

void GrabbedLaunchpadKeyTap::remove()
{
    m_registrations.clear();
    m_handler = nullptr;
}

LaunchpadKeyEvent GrabbedLaunchpadKeyTap::event(const KeyStroke& stroke) const
{
    LaunchpadKeyEvent event;
    event.type = stroke.isPress ? LaunchpadKeyEvent::Type::keyDown : LaunchpadKeyEvent::Type::keyUp;
    // Looked up first, so differing launch codes share one key code; a code without a virtual key
    // becomes 0xFFFF.
    if (m_launchKeyCodes.contains(stroke.keyCode))
        event.keyCode = LaunchpadKeyEvent::launchKey;
    else
        event.keyCode = VirtualKeyCodes::virtualKeyCode(stroke.keyCode).value_or(0xFFFF);
    event.flags = VirtualKeyCodes::eventFlags(stroke.state);
    event.isRepeat = stroke.isRepeat;
    return event;
}
