/*
 * Decides by key, search state and selection who handles a key press.
 */
#include "SearchFieldKeys.h"

int SearchFieldKeys::listKey(int key, bool searching, int keyboardIndex)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Return:
        return key;
    case Qt::Key_Enter:
        return Qt::Key_Return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // A negative index means no entry is selected.
        return searching && keyboardIndex < 0 ? 0 : key;
    default:
        return 0;
    }
}
