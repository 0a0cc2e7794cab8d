/*
 * Gives a readable name for a virtual key code. A code is looked up in a constant table, and the
 * entry's form decides whether its text is shown as it stands, translated, or wrapped as a keypad
 * key. A code without an entry gets a numbered name instead. Names are for display and cannot be
 * turned back into codes, since 52 and 76 share one glyph.
 */
#include "KeyNames.h"

#include <QCoreApplication>

namespace {

// The form keeps equal characters apart: code 47 shows as "." and code 65 as "Keypad .".
enum class Form {
    symbol,  // shown as it is: the character the key types, a glyph, a function-key label
    word,    // a translatable word
    keypad,  // a key of the numeric keypad, named after the character it types
};

// Entries that leave out the form are symbols, so a word must be marked as one or it is never
// translated.
struct KeyName {
    quint32 code;
    const char* name;  // UTF-8
    Form form = Form::symbol;
};

// Keys of the US layout by virtual key code; modifier keys send no key-down.
constexpr KeyName keyNames[] = {
    {0, "A"}, {1, "S"}, {2, "D"}, {3, "F"}, {4, "H"}, {5, "G"}, {6, "Z"}, {7, "X"}, {8, "C"}, {9, "V"},
    {10, "§"}, {11, "B"}, {12, "Q"}, {13, "W"}, {14, "E"}, {15, "R"}, {16, "Y"}, {17, "T"}, {18, "1"},
    {19, "2"}, {20, "3"}, {21, "4"}, {22, "6"}, {23, "5"}, {24, "="}, {25, "9"}, {26, "7"}, {27, "-"},
    {28, "8"}, {29, "0"}, {30, "]"}, {31, "O"}, {32, "U"}, {33, "["}, {34, "I"}, {35, "P"}, {36, "↩"},
    {37, "L"}, {38, "J"}, {39, "'"}, {40, "K"}, {41, ";"}, {42, "\\"}, {43, ","}, {44, "/"}, {45, "N"},
    {46, "M"}, {47, "."}, {48, "⇥"}, {49, QT_TRANSLATE_NOOP("KeyNames", "Space"), Form::word}, {50, "`"},
    {51, "⌫"}, {52, "⌤"}, {53, "⎋"},
    {64, "F17"}, {65, ".", Form::keypad}, {67, "*", Form::keypad}, {69, "+", Form::keypad}, {71, "⌧"},
    {72, QT_TRANSLATE_NOOP("KeyNames", "Volume Up"), Form::word},
    {73, QT_TRANSLATE_NOOP("KeyNames", "Volume Down"), Form::word},
    {74, QT_TRANSLATE_NOOP("KeyNames", "Mute"), Form::word},
    {75, "/", Form::keypad}, {76, "⌤"}, {78, "-", Form::keypad}, {79, "F18"}, {80, "F19"},
    {81, "=", Form::keypad}, {82, "0", Form::keypad}, {83, "1", Form::keypad}, {84, "2", Form::keypad},
    {85, "3", Form::keypad}, {86, "4", Form::keypad}, {87, "5", Form::keypad}, {88, "6", Form::keypad},
    {89, "7", Form::keypad}, {90, "F20"}, {91, "8", Form::keypad}, {92, "9", Form::keypad}, {93, "¥"},
    {94, "_"}, {95, ",", Form::keypad}, {96, "F5"}, {97, "F6"}, {98, "F7"}, {99, "F3"}, {100, "F8"},
    {101, "F9"}, {102, "英数"}, {103, "F11"}, {104, "かな"}, {105, "F13"}, {106, "F16"}, {107, "F14"},
    {109, "F10"}, {110, QT_TRANSLATE_NOOP("KeyNames", "Menu"), Form::word}, {111, "F12"}, {113, "F15"},
    {114, QT_TRANSLATE_NOOP("KeyNames", "Help"), Form::word}, {115, "↖"}, {116, "⇞"}, {117, "⌦"},
    {118, "F4"}, {119, "↘"}, {120, "F2"}, {121, "⇟"}, {122, "F1"}, {123, "←"}, {124, "→"}, {125, "↓"},
    {126, "↑"},
};

QString shown(const KeyName& key)
{
    switch (key.form) {
    case Form::word:
        // The context must match the one in the table's QT_TRANSLATE_NOOP marks, or the
        // translation is not found.
        return QCoreApplication::translate("KeyNames", key.name);
    case Form::keypad:
        // The character goes in after translation, so one phrase serves the whole keypad: code 83
        // gives "Keypad 1".
        return QCoreApplication::translate("KeyNames", "Keypad %1").arg(QString::fromUtf8(key.name));
    case Form::symbol:
        break;
    }
    return QString::fromUtf8(key.name);
}

} // namespace

namespace KeyNames {

QString name(quint32 keyCode)
{
    // A plain scan, so the gaps between codes do no harm; with a repeated code the first entry
    // would win.
    for (const KeyName& key : keyNames) {
        if (key.code == keyCode)
            return shown(key);
    }
    // Code 63 has no entry and becomes "Key 63".
    return QCoreApplication::translate("KeyNames", "Key %1").arg(keyCode);
}

} // namespace KeyNames
