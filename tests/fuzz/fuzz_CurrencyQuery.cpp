// Currency questions typed in the search field, read and shown as money.
#include "CurrencyQuery.h"
#include "FuzzSupport.h"
#include "LocaleFormat.h"
#include "SearchText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Fixed rates make a replayed input give the same result on each run.
    static const QHash<QString, double> rates{{QStringLiteral("USD"), 1.0}, {QStringLiteral("EUR"), 0.8},
                                              {QStringLiteral("JPY"), 150.0}, {QStringLiteral("NGN"), 1500.0}};
    const QString text = SearchText::trimmed(FuzzSupport::text(data, size).toLower());
    if (const auto query = CurrencyQuery::parse(text, rates)) {
        // Formatting runs just for text that parses; the larger amount, 5000 for 5, also goes
        // through plain formatting with two decimals.
        LocaleFormat::money(query->amount, query->source);
        LocaleFormat::decimal(query->amount * 1e3, 2);
    }
    return 0;
}
