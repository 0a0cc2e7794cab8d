/*
 * Translates a virtual key and its modifiers to X codes, grabs them and runs the action on first
 * presses; the returned object owns the grab.
 */
#include "HotKey.h"

#include "ActivationLog.h"
#include "VirtualKeyCodes.h"

std::unique_ptr<HotKey> HotKey::create(quint32 keyCode, quint32 modifiers, std::function<void()> action,
                                       SharedKeyGrabs& grabs)
{
    const std::optional<quint32> xKeyCode = VirtualKeyCodes::xKeyCode(keyCode);
    if (!xKeyCode) {
        qCInfo(lcActivation) << "The shortcut's key" << keyCode << "has no key here";
        return nullptr;
    }
    std::unique_ptr<HotKey> hotKey(new HotKey);
    hotKey->m_action = std::move(action);
    // A raw pointer is enough: moving the unique_ptr leaves the HotKey at its address.
    HotKey* self = hotKey.get();
    hotKey->m_registration = grabs.add(*xKeyCode, VirtualKeyCodes::xModifiers(modifiers), [self](const KeyStroke& stroke) {
        if (stroke.isPress && !stroke.isRepeat && self->m_action)
            self->m_action();
    });
    if (!hotKey->m_registration)
        return nullptr;
    return hotKey;
}
