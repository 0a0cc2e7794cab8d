#pragma once

#include <QtGlobal>
#include <optional>

// The one translation between the host's virtual key codes and modifier
// masks, which recorded shortcuts and key rules keep, and the X server's key
// codes and modifier states. X key code = evdev code + 8.
namespace VirtualKeyCodes {

// The X modifier bits.
inline constexpr quint16 xShift = 0x01;
inline constexpr quint16 xLock = 0x02;
inline constexpr quint16 xControl = 0x04;
inline constexpr quint16 xMod1 = 0x08;  // Alt
inline constexpr quint16 xMod4 = 0x40;  // Super

// The host's key-event flags.
inline constexpr quint64 flagAlphaShift = 0x10000;
inline constexpr quint64 flagShift = 0x20000;
inline constexpr quint64 flagControl = 0x40000;
inline constexpr quint64 flagOption = 0x80000;
inline constexpr quint64 flagCommand = 0x100000;

std::optional<quint32> xKeyCode(quint32 virtualKeyCode);
std::optional<quint32> virtualKeyCode(quint32 xKeyCode);

// Hot-key masks (command 0x100, shift 0x200, option 0x800, control 0x1000)
// to X modifiers: command = Super, option = Alt. Other bits are dropped.
quint16 xModifiers(quint32 hotKeyModifiers);
// An X modifier state as the host's key-event flags; Num Lock has no flag.
quint64 eventFlags(quint16 xState);

} // namespace VirtualKeyCodes
