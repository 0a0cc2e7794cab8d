/*
 * Converts between stored colour text and QColor. Reading strips the hashes, upper-cases the text,
 * parses it as one number and splits off three bytes; writing scales each channel back to 0–255.
 */
#include "Color.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

// Accepts upper-case letters only, which is why fromHex upper-cases its text first.
std::optional<int> hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return std::nullopt;
}

// An unsigned 64-bit hexadecimal number with an optional sign; a minus sign
// leaves only zero in range.
std::optional<quint64> parseUnsignedHex(QStringView text)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (const QChar c : text) {
        const auto digit = hexDigit(c);
        // Past this limit the top four bits are in use, and the shift below would lose them.
        if (!digit || value > (std::numeric_limits<quint64>::max() >> 4))
            return std::nullopt;
        value = (value << 4) | static_cast<quint64>(*digit);
    }
    if (negative && value != 0)
        return std::nullopt;
    return value;
}

QStringView withoutHashes(QStringView text)
{
    while (text.startsWith(u'#'))
        text = text.mid(1);
    while (text.endsWith(u'#'))
        text.chop(1);
    return text;
}

int channel(double fraction)
{
    return static_cast<int>(std::round(fraction * 255));
}

} // namespace

namespace Color {

QColor fromHex(const QString& text)
{
    const QString digits = withoutHashes(text).toString().toUpper();
    const quint64 value = parseUnsignedHex(digits).value_or(0);
    // "#1C1C24" gives 28, 28, 36. Short text is not expanded: "#FFF" is 0x000FFF, so 0, 15, 255.
    return QColor::fromRgb(static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                           static_cast<int>(value & 0xFF));
}

QString hexString(const QColor& color)
{
    // Colours held in another model, such as HSV, are converted before their channels are read.
    const QColor rgb = color.isValid() ? color.toRgb() : QColor(Qt::black);
    return QString::asprintf("#%02X%02X%02X", channel(rgb.redF()), channel(rgb.greenF()), channel(rgb.blueF()));
}

} // namespace Color
