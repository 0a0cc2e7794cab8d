#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Which keys the search field hands to the screen's list before editing
// with them: Up, Down and Return (keypad Enter too) always; Left and Right
// only once an entry is selected or when no search runs, else they move the
// caret.
class SearchFieldKeys : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The key as the list knows it (keypad Enter becomes Return), or 0
    // when the field keeps it.
    Q_INVOKABLE static int listKey(int key, bool searching, int keyboardIndex);
};
