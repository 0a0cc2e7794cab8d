/*
 * Maps a key press to a page in two steps: PageKeys::target gives the page asked for, which may
 * lie outside the list, and turn brings it into range and drops turns that go nowhere.
 */
#include "PageKeys.h"

#include <algorithm>

namespace PageKeys {

namespace {

constexpr Qt::KeyboardModifiers counted = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

} // namespace

std::optional<int> target(int key, Qt::KeyboardModifiers modifiers, int page, int pageCount)
{
    const Qt::KeyboardModifiers held = modifiers & counted;
    const bool none = held == Qt::NoModifier;
    const bool commandOnly = held == Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Home:
        return none ? std::optional(0) : std::nullopt;
    case Qt::Key_PageUp:
        return none ? std::optional(page - 1) : std::nullopt;
    case Qt::Key_End:
        return none ? std::optional(pageCount - 1) : std::nullopt;
    case Qt::Key_PageDown:
        return none ? std::optional(page + 1) : std::nullopt;
    case Qt::Key_Left:
        return commandOnly ? std::optional(page - 1) : std::nullopt;
    case Qt::Key_Right:
        return commandOnly ? std::optional(page + 1) : std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<int> turn(int requested, int page, int pageCount)
{
    // The inner max keeps the upper bound at 0 for an empty list, as std::clamp needs bounds in
    // order. Page Down on page 4 of 5 asks for 5, is clamped to 4 and gives none.
    const int target = std::clamp(requested, 0, std::max(pageCount - 1, 0));
    if (target == page)
        return std::nullopt;
    return target;
}

} // namespace PageKeys
