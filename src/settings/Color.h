#pragma once

#include <QColor>
#include <QString>

// Colours as the settings store them: a hash sign and six hexadecimal digits
// for red, green and blue.
namespace Color {

// Never fails: "#" characters at either end are dropped and the rest is read
// as a hexadecimal number, of which the low 24 bits are red, green and blue.
// Empty or unreadable text gives black.
QColor fromHex(const QString& text);

// "#RRGGBB" in upper case; an invalid colour gives black.
QString hexString(const QColor& color);

} // namespace Color
