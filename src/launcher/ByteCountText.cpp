/*
 * Picks the wording by size: zero and counts below 1000 bytes get phrases of their own, and larger
 * ones are divided by 1000 until the rounded number fits its unit, then stripped of needless
 * zeros.
 */
#include "ByteCountText.h"

#include <QCoreApplication>

#include <array>
#include <cmath>

namespace {

struct Unit {
    const char* name;
    int decimals;
};

constexpr std::array<Unit, 5> units{{{"KB", 0}, {"MB", 1}, {"GB", 2}, {"TB", 2}, {"PB", 2}}};

QString trimmedNumber(double value, int decimals, const QLocale& locale)
{
    QString text = locale.toString(value, 'f', decimals);
    // Only fractions are trimmed, so "100" keeps its zeros, while "1.50" becomes "1.5" and "2.00"
    // loses its decimal point too.
    if (decimals > 0) {
        const QString point = locale.decimalPoint();
        while (text.endsWith(locale.zeroDigit()))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

} // namespace

QString ByteCountText::format(qint64 bytes, const QLocale& locale)
{
    if (bytes == 0)
        return QCoreApplication::translate("ByteCountText", "Zero KB");
    if (std::llabs(bytes) < 1000) {
        return bytes == 1 ? QCoreApplication::translate("ByteCountText", "1 byte")
                          : QCoreApplication::translate("ByteCountText", "%1 bytes").arg(locale.toString(bytes));
    }
    double value = double(bytes) / 1000;
    for (std::size_t index = 0; index < units.size(); ++index) {
        const Unit& unit = units[index];
        const double scale = std::pow(10.0, unit.decimals);
        const double rounded = std::round(value * scale) / scale;
        // 999.6 KB reads as 1 MB, not as "1000 KB".
        if (std::abs(rounded) < 1000 || index + 1 == units.size())
            return trimmedNumber(rounded, unit.decimals, locale) + QLatin1Char(' ') + QLatin1String(unit.name);
        value /= 1000;
    }
    // The last unit takes a number of any size, so the loop returns before this line.
    return {};
}
