/*
 * Works out which modifiers are held once a key event has taken effect, and tests whether Alt is
 * the only one.
 */
#include "OptionKey.h"

namespace OptionKey {

namespace {

Qt::KeyboardModifier modifierOf(int key)
{
    switch (key) {
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Alt:
        return Qt::AltModifier;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return Qt::MetaModifier;
    default:
        return Qt::NoModifier;
    }
}

} // namespace

bool heldAfter(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers)
{
    Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    const Qt::KeyboardModifier own = modifierOf(key);
    if (own != Qt::NoModifier) {
        if (type == QEvent::KeyPress)
            held |= own;
        else if (type == QEvent::KeyRelease)
            held &= ~own;
    }
    // Equality rules out combinations: Alt held and Shift pressed gives Alt with Shift, so false;
    // releasing Shift leaves Alt, so true.
    return held == Qt::AltModifier;
}

} // namespace OptionKey
