#pragma once

#include "SharedKeyGrabs.h"

#include <functional>
#include <memory>

// One system-wide keyboard shortcut, registered while the object lives: a
// press (not its auto-repeats) runs the action on the GUI thread.
class HotKey {
public:
    // The host's virtual key code and hot-key modifier masks. Null when the
    // key has no counterpart here or the display refuses the grab.
    static std::unique_ptr<HotKey> create(quint32 keyCode, quint32 modifiers, std::function<void()> action,
                                          SharedKeyGrabs& grabs = SharedKeyGrabs::system());

    HotKey(const HotKey&) = delete;
    HotKey& operator=(const HotKey&) = delete;

private:
    HotKey() = default;

    std::function<void()> m_action;
    std::unique_ptr<SharedKeyGrabs::Registration> m_registration;
};
