/*
 * Judges each event from its own fields alone, keeping no state between a key's down and up.
 */
#include "LaunchpadKeyEvent.h"

LaunchpadKeyEvent::Decision LaunchpadKeyEvent::decide() const
{
    switch (type) {
    case Type::keyDown:
    case Type::keyUp: {
        const bool launchpadKey = keyCode == f4Key || keyCode == launchKey;
        if (!launchpadKey || (flags & modifierFlags) != 0)
            return {};
        // Key-ups and repeats of a matching key are swallowed too, but don't press.
        return {true, type == Type::keyDown && !isRepeat};
    }
    case Type::systemDefined: {
        // For example, 0x000D0A00 holds key 13 in the upper half and state 0x0A in the second
        // byte: swallowed and pressed. With 0x0B there it is only swallowed.
        const auto word = quint32(quint64(data1) & 0xFFFFFFFF);
        if (subtype != auxiliaryButtons || (word >> 16) != launchPanelKey)
            return {};
        // The repeat bit is not looked at: every down state presses.
        return {true, ((word >> 8) & 0xFF) == keyDownState};
    }
    case Type::disabledByTimeout:
    case Type::disabledByUserInput:
    case Type::other:
        break;
    }
    return {};
}
