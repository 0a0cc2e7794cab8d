#pragma once

#include <QHash>
#include <QLocale>
#include <QString>
#include <optional>

// A currency question read from a search query, such as "100 usd to eur",
// "$50", "20 libras em reais" or "1.234,56 € = brl": an amount in a source
// currency and, when the query names one, the currency to convert to.
struct CurrencyQuery {
    double amount = 0;
    QString source;
    std::optional<QString> target;

    bool operator==(const CurrencyQuery&) const = default;

    // text: the query lower-cased and trimmed. heldRates: the codes that the
    // exchange rates know, accepted besides the common ones.
    static std::optional<CurrencyQuery> parse(const QString& text, const QHash<QString, double>& heldRates);
    // The code of a currency name, sign or code, in English, Portuguese or Spanish.
    static std::optional<QString> currency(const QString& words, const QHash<QString, double>& heldRates);
    // Digits with "." and "," read as grouping or decimal marks by their
    // places, so 1.234,56 and 1,234.56 both read 1234.56.
    static std::optional<double> number(const QString& run, const QLocale& locale = QLocale());
};
