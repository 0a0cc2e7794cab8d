#pragma once

#include "SmartSearch.h"

#include <QString>
#include <optional>

class CurrencyRates;

// The currency instant answer: "100 usd to eur", "$50" or "20 libras em
// reais" converted at the cached exchange rates, as money in the user's locale.
class CurrencyConversion {
public:
    static std::optional<SmartSearch::Answer> answer(const QString& query);
    // The same over the given rates instead of the app's.
    static std::optional<SmartSearch::Answer> answer(const QString& query, CurrencyRates& rates);

private:
    static QString defaultCurrency();
    static QString target(const QString& source);
    static QString money(double amount, const QString& code);
    static QString copyValue(double amount);
    static std::optional<QString> note(const QString& date);
};
