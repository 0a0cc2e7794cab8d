#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <optional>

// Numbers and dates written the way the given locale writes them, for what
// QLocale cannot do: money in any currency, and a day with a short month in
// the locale's own order. Each gives nullopt when the formatting fails.
class LocaleFormat {
public:
    // 100 in "EUR" reads €100.00 in English (US), 100,00 € in German.
    static std::optional<QString> money(double amount, const QString& currencyCode, const QLocale& locale = QLocale());
    // A decimal number with exactly this many fraction digits, grouped.
    static std::optional<QString> decimal(double amount, int fractionDigits, const QLocale& locale = QLocale());
    // A decimal number with no more fraction digits than asked for (trailing
    // zeros dropped), grouped or not; a tie rounds to the even digit.
    static std::optional<QString> decimal(double amount, int minimumFractionDigits, int maximumFractionDigits,
                                          bool grouped, const QLocale& locale = QLocale());
    // The day and the abbreviated month, such as Dec 14 or 14 Dec.
    static std::optional<QString> dayAndShortMonth(const QDate& date, const QLocale& locale = QLocale());
};
