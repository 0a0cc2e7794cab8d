#pragma once

#include <QEvent>
#include <Qt>

// Whether Option (Alt) alone is held after a key press or release. The
// window system reports a modifier key's own press without its flag and its
// release with it, so the key itself is added or taken away.
namespace OptionKey {

bool heldAfter(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers);

} // namespace OptionKey
