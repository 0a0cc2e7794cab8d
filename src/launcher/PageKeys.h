#pragma once

#include <Qt>
#include <optional>

// The keys that turn pages: Home, End, Page Up and Page Down alone, and
// Command (Ctrl) with Left or Right. Only Shift, Ctrl, Alt and Meta count as
// modifiers; the keypad flag never matters.
namespace PageKeys {

// The page the key asks for, before clamping, or none when it is no page
// key with these modifiers.
std::optional<int> target(int key, Qt::KeyboardModifiers modifiers, int page, int pageCount);

// The page a turn lands on, or none when it would not move (a beep).
std::optional<int> turn(int requested, int page, int pageCount);

} // namespace PageKeys
