/*
 * Formats amounts and dates through ICU's C interface. The public methods check their input, open
 * or fetch an ICU format for the locale, then write its text through icuText(), which handles
 * buffer sizes and error codes in one place. Both number paths end in formatted(), which settles
 * the minus sign; the date path first asks ICU for a pattern and then formats with it. ICU handles
 * are owned by unique_ptr, so an early return still closes them. Decimal formats are kept in a
 * per-thread cache, while currency and date formats live for one call.
 */
#include "LocaleFormat.h"

#include <unicode/udat.h>
#include <unicode/udatpg.h>
#include <unicode/unum.h>

#include <cmath>
#include <compare>
#include <map>
#include <memory>
#include <utility>

namespace {

// The casts between UChar and char16_t below need both types to have the same size.
static_assert(sizeof(UChar) == sizeof(char16_t));

// Counted in UTF-16 units, not bytes, as ICU counts its buffer sizes.
constexpr int32_t bufferSize = 256;

struct NumberFormatCloser {
    void operator()(UNumberFormat* format) const { unum_close(format); }
};
struct DateFormatCloser {
    void operator()(UDateFormat* format) const { udat_close(format); }
};
struct PatternGeneratorCloser {
    void operator()(UDateTimePatternGenerator* generator) const { udatpg_close(generator); }
};
using NumberFormat = std::unique_ptr<UNumberFormat, NumberFormatCloser>;

QByteArray icuLocale(const QLocale& locale)
{
    // QLocale names this locale "C", whereas ICU knows the same plain conventions as en_US_POSIX.
    if (locale.language() == QLocale::C)
        return QByteArrayLiteral("en_US_POSIX");
    return locale.name().toLatin1();
}

// The pointer looks into the given string, so that string must outlive the ICU call that reads it.
const UChar* utf16(const QString& text)
{
    return reinterpret_cast<const UChar*>(text.utf16());
}

bool isCurrencyCode(const QString& code)
{
    // isLetter() alone would also accept accented and non-Latin letters, hence the ASCII bound.
    // "EUR" and "eur" pass; "EU1" and "€" do not. Whether such a currency exists is not checked
    // here.
    return code.size() == 3
        && std::all_of(code.cbegin(), code.cend(), [](QChar c) { return c.isLetter() && c.unicode() < 128; });
}

// Calls an ICU function that writes text into a buffer, once more with a
// buffer of the length it asks for when the first one is too small. A text
// that fills the buffer exactly comes without a terminator, which is no failure.
template<typename Write>
std::optional<QString> icuText(Write write)
{
    UChar buffer[bufferSize];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = write(buffer, bufferSize, &status);
    // Only an overflow leads to the second attempt; any other failure ends here. For a text of 300
    // units the first call reports an overflow and returns 300, which becomes the size of the
    // second buffer.
    if (status != U_BUFFER_OVERFLOW_ERROR) {
        if (U_FAILURE(status) || length < 0 || length > bufferSize)
            return std::nullopt;
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), length);
    }
    QString text(length, Qt::Uninitialized);
    // ICU functions return at once when handed a status that already holds a failure, so the
    // overflow must be cleared before the second call.
    status = U_ZERO_ERROR;
    const int32_t written = write(reinterpret_cast<UChar*>(text.data()), length, &status);
    // The string was created uninitialized, so a different length would leave unwritten characters
    // in it or cut the text.
    if (U_FAILURE(status) || written != length)
        return std::nullopt;
    return text;
}

NumberFormat openNumberFormat(UNumberFormatStyle style, const QLocale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    NumberFormat format(unum_open(style, nullptr, 0, icuLocale(locale).constData(), nullptr, &status));
    // A failed open becomes null, which callers must test before using the format.
    return U_SUCCESS(status) ? std::move(format) : nullptr;
}

struct DecimalStyle {
    int minimumFractionDigits;
    int maximumFractionDigits;
    bool grouped;

    // The ordering lets the style serve as part of a std::map key. A field added here joins the
    // comparison by itself.
    auto operator<=>(const DecimalStyle&) const = default;
};

NumberFormat openDecimalFormat(const QLocale& locale, const DecimalStyle& style)
{
    NumberFormat format = openNumberFormat(UNUM_DECIMAL, locale);
    if (!format)
        return nullptr;
    unum_setAttribute(format.get(), UNUM_MAX_FRACTION_DIGITS, style.maximumFractionDigits);
    unum_setAttribute(format.get(), UNUM_MIN_FRACTION_DIGITS, style.minimumFractionDigits);
    unum_setAttribute(format.get(), UNUM_GROUPING_USED, style.grouped ? 1 : 0);
    return format;
}

// Opening and setting up a format costs far more than formatting with it, and
// the answers format on every keystroke in a handful of styles: keep each one
// made, per thread.
const UNumberFormat* decimalFormat(const QLocale& locale, const DecimalStyle& style)
{
    // One map per thread means no lock is needed. Map nodes stay in place as others are added and
    // nothing is erased, so the returned pointer stays good until its thread ends.
    thread_local std::map<std::pair<QByteArray, DecimalStyle>, NumberFormat> formats;
    auto key = std::make_pair(icuLocale(locale), style);
    auto found = formats.find(key);
    // A format that failed to open is stored as null too, so later calls with the same key get
    // null without another attempt.
    if (found == formats.end())
        found = formats.emplace(std::move(key), openDecimalFormat(locale, style)).first;
    return found->second.get();
}

std::optional<QString> formattedAsIs(const UNumberFormat* format, double amount)
{
    return icuText([&](UChar* buffer, int32_t size, UErrorCode* status) {
        return unum_formatDouble(format, amount, buffer, size, nullptr, status);
    });
}

// A value that is zero or rounds to zero shows without a minus sign.
std::optional<QString> formatted(const UNumberFormat* format, double amount)
{
    // signbit() is also true for -0.0, which a comparison with zero would miss.
    if (!std::signbit(amount))
        return formattedAsIs(format, amount);
    // Comparing texts follows the format's own rounding. With two fraction digits, -0.004 gives
    // "0.00" for both zero and magnitude, so "0.00" is returned; -1.5 gives "1.50" as magnitude,
    // differs from zero, and is formatted with its sign.
    const auto zero = formattedAsIs(format, 0.0);
    const auto magnitude = formattedAsIs(format, -amount);
    if (zero && magnitude == zero)
        return zero;
    return formattedAsIs(format, amount);
}

// The locale's own pattern for the fields of a skeleton, such as "MMM d" for "MMMd".
std::optional<QString> bestPattern(const QByteArray& locale, const QString& skeleton)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UDateTimePatternGenerator, PatternGeneratorCloser> generator(udatpg_open(locale.constData(), &status));
    if (U_FAILURE(status))
        return std::nullopt;
    return icuText([&](UChar* buffer, int32_t size, UErrorCode* writeStatus) {
        return udatpg_getBestPattern(generator.get(), utf16(skeleton), int32_t(skeleton.size()), buffer, size,
                                     writeStatus);
    });
}

} // namespace

std::optional<QString> LocaleFormat::money(double amount, const QString& currencyCode, const QLocale& locale)
{
    if (!isCurrencyCode(currencyCode))
        return std::nullopt;
    // Opened for this call alone, since the currency code set below changes the format itself.
    const NumberFormat format = openNumberFormat(UNUM_CURRENCY, locale);
    if (!format)
        return std::nullopt;
    const QString code = currencyCode.toUpper();
    UErrorCode status = U_ZERO_ERROR;
    unum_setTextAttribute(format.get(), UNUM_CURRENCY_CODE, utf16(code), int32_t(code.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    return formatted(format.get(), amount);
}

std::optional<QString> LocaleFormat::decimal(double amount, int fractionDigits, const QLocale& locale)
{
    // Equal minimum and maximum fix the digit count, so 1.5 with two digits keeps its trailing
    // zero.
    return decimal(amount, fractionDigits, fractionDigits, true, locale);
}

std::optional<QString> LocaleFormat::decimal(double amount, int minimumFractionDigits, int maximumFractionDigits,
                                             bool grouped, const QLocale& locale)
{
    const UNumberFormat* format = decimalFormat(locale, {minimumFractionDigits, maximumFractionDigits, grouped});
    if (!format)
        return std::nullopt;
    return formatted(format, amount);
}

std::optional<QString> LocaleFormat::dayAndShortMonth(const QDate& date, const QLocale& locale)
{
    if (!date.isValid())
        return std::nullopt;
    const QByteArray localeName = icuLocale(locale);
    // The skeleton only names the wanted fields; their order and punctuation come from the locale.
    const auto pattern = bestPattern(localeName, QStringLiteral("dMMM"));
    if (!pattern)
        return std::nullopt;
    // Formatted at GMT, where the date starts, so the day never shifts.
    const QString zone = QStringLiteral("GMT");
    UErrorCode status = U_ZERO_ERROR;
    // UDAT_PATTERN is given for both styles because the pattern argument supplies the layout.
    std::unique_ptr<UDateFormat, DateFormatCloser> format(udat_open(UDAT_PATTERN, UDAT_PATTERN, localeName.constData(),
                                                                    utf16(zone), int32_t(zone.size()), utf16(*pattern),
                                                                    int32_t(pattern->size()), &status));
    if (U_FAILURE(status))
        return std::nullopt;
    // UDate counts milliseconds since the epoch. 2 January 1970 becomes 86400000, which is still 2
    // January at GMT but would read as 1 January in a zone west of it.
    const UDate moment = UDate(QDateTime(date, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch());
    return icuText([&](UChar* buffer, int32_t size, UErrorCode* writeStatus) {
        return udat_format(format.get(), moment, buffer, size, nullptr, writeStatus);
    });
}
