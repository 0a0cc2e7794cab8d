/*
 * Checks the form character by character, then leaves the value to std::from_chars, which ignores
 * the locale.
 */
#include "DecimalText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool hasNonZeroWholeDigit(QStringView digits)
{
    for (QChar c : digits) {
        if (c == u'.')
            return false;
        if (c != u'0')
            return true;
    }
    return false;
}

} // namespace

std::optional<double> DecimalText::read(QStringView text)
{
    const bool negative = text.startsWith(u'-');
    const QStringView digits = negative ? text.sliced(1) : text;
    int points = 0;
    int digitCount = 0;
    // Stricter than from_chars, which would also take "1e5", "inf" and "nan".
    for (QChar c : digits) {
        if (c == u'.')
            ++points;
        else if (c >= u'0' && c <= u'9')
            ++digitCount;
        else
            return std::nullopt;
    }
    if (points > 1 || digitCount == 0)
        return std::nullopt;
    const QByteArray latin = digits.toLatin1();
    double value = 0;
    const auto [end, error] = std::from_chars(latin.constData(), latin.constData() + latin.size(), value);
    // from_chars gives the same error for too large and too small. A whole digit other than 0
    // means too large, so 400 nines read as infinity, while "0." followed by 400 zeros and a 1
    // reads as zero.
    if (error == std::errc::result_out_of_range)
        value = hasNonZeroWholeDigit(digits) ? std::numeric_limits<double>::infinity() : 0.0;
    else if (error != std::errc() || end != latin.constData() + latin.size())
        return std::nullopt;
    return negative ? -value : value;
}
