#pragma once

#include <QtGlobal>

// One event as the key monitor sees it, in the host's terms: key events with
// their virtual key code, flags and auto-repeat mark; system-defined events
// with their subtype and first data word; and the notices that the event
// source was switched off.
struct LaunchpadKeyEvent {
    enum class Type { keyDown, keyUp, systemDefined, disabledByTimeout, disabledByUserInput, other };

    static constexpr quint32 f4Key = 118;
    static constexpr quint32 launchKey = 177;
    static constexpr quint64 modifierFlags = 0x1E0000;  // shift, control, option, command
    static constexpr int auxiliaryButtons = 8;
    static constexpr quint32 launchPanelKey = 13;
    static constexpr quint32 keyDownState = 0x0A;

    Type type = Type::other;
    quint32 keyCode = 0;
    quint64 flags = 0;
    bool isRepeat = false;
    int subtype = 0;
    qint64 data1 = 0;

    // What the monitor does with an event: let it go on, or swallow it,
    // pressing first when it is an accepted press.
    struct Decision {
        bool swallow = false;
        bool press = false;
        bool operator==(const Decision&) const = default;
    };

    Decision decide() const;
};
