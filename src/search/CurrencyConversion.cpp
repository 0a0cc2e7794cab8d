/*
 * Turns a typed question into a finished answer: the parsed amount goes through the held rates,
 * and both sides come back as display text with a value to copy. A text that doesn't parse, two
 * equal currencies or a missing rate end in no answer. The refresh runs in the background, so an
 * answer is built from the rates held at that moment and new ones count from a later call.
 */
#include "CurrencyConversion.h"

#include "CurrencyQuery.h"
#include "CurrencyRates.h"
#include "LocaleFormat.h"
#include "SearchText.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

std::optional<SmartSearch::Answer> CurrencyConversion::answer(const QString& query)
{
    return answer(query, CurrencyRates::shared());
}

std::optional<SmartSearch::Answer> CurrencyConversion::answer(const QString& query, CurrencyRates& rates)
{
    const auto parsed = CurrencyQuery::parse(SearchText::trimmed(query.toLower()), rates.perDollar());
    if (!parsed)
        return std::nullopt;
    // Every currency question asks for fresh rates, even one that can't be answered yet.
    rates.refreshIfNeeded();
    const QString targetCode = parsed->target.value_or(target(parsed->source));
    if (targetCode == parsed->source)
        return std::nullopt;
    // With 0.8 EUR per dollar, 100 USD gives 80 EUR. Before the first rates arrive this is null
    // even for a question that parsed well.
    const auto converted = rates.convert(parsed->amount, parsed->source, targetCode);
    if (!converted)
        return std::nullopt;
    return SmartSearch::Answer{
        money(parsed->amount, parsed->source),
        money(*converted, targetCode),
        copyValue(*converted),
        rates.date().isEmpty() ? std::nullopt : note(rates.date()),
    };
}

QString CurrencyConversion::defaultCurrency()
{
    // A locale without a territory, such as "C", has no currency code and falls back to dollars.
    const QString code = QLocale().currencySymbol(QLocale::CurrencyIsoCode);
    return code.isEmpty() ? QStringLiteral("USD") : code;
}

// Without a named target: into the locale's currency, or out of it when the
// amount is already in it.
QString CurrencyConversion::target(const QString& source)
{
    const QString home = defaultCurrency();
    if (source != home)
        return home;
    // Dollars at home would otherwise be turned into dollars, which answer() drops as equal
    // currencies.
    return home == QLatin1String("USD") ? QStringLiteral("EUR") : QStringLiteral("USD");
}

QString CurrencyConversion::money(double amount, const QString& code)
{
    // The fallback is the bare number and code, so 50 in USD still shows as "50 USD".
    return LocaleFormat::money(amount, code).value_or(QString::number(amount, 'g', QLocale::FloatingPointShortest) + QLatin1Char(' ') + code);
}

QString CurrencyConversion::copyValue(double amount)
{
    return LocaleFormat::decimal(amount, 2).value_or(QString::asprintf("%.2f", amount));
}

// A null here costs only the note; the conversion itself still stands.
std::optional<QString> CurrencyConversion::note(const QString& date)
{
    // Year-month-day only: Qt's ISO reading would also take "2024/12/14" or a time after the day.
    static const QRegularExpression calendarDate(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!calendarDate.match(date).hasMatch())
        return std::nullopt;
    const QDate day = QDate::fromString(date, Qt::ISODate);
    const auto shown = LocaleFormat::dayAndShortMonth(day);
    if (!shown)
        return std::nullopt;
    return QCoreApplication::translate("CurrencyConversion", "ECB rate, %1").arg(*shown);
}
