/*
 * Reads an amount, a source currency and an optional target out of one line of text, or gives
 * nothing when a part doesn't fit. parse() first cuts the text at the connector, then takes a
 * leading sign, the run of digits and marks, and what is left as the source currency. Currency
 * words go through currency(), which looks in the fixed tables and the held rates; the amount goes
 * through number(), which settles the marks before DecimalText reads it. The tables are built
 * once, on first use.
 */
#include "CurrencyQuery.h"

#include "DecimalText.h"
#include "SearchText.h"

#include <QSet>

#include <utility>

namespace {

// Words between the amount and the target currency.
const QStringList& connectors()
{
    // Matched as whole words, so the signs need spaces too: "5 usd = eur" splits, "5 usd=eur"
    // doesn't.
    static const QStringList words{
        QStringLiteral("to"),   QStringLiteral("in"), QStringLiteral("into"), QStringLiteral("em"),
        QStringLiteral("para"), QStringLiteral("->"), QStringLiteral("→"),    QStringLiteral("="),
    };
    return words;
}

// Signs that may stand before the amount; "us$" must be tried before "u$" and "$".
const QList<std::pair<QString, QString>>& prefixSymbols()
{
    static const QList<std::pair<QString, QString>> symbols{
        {QStringLiteral("us$"), QStringLiteral("USD")}, {QStringLiteral("u$"), QStringLiteral("USD")},
        {QStringLiteral("r$"), QStringLiteral("BRL")},  {QStringLiteral("c$"), QStringLiteral("CAD")},
        {QStringLiteral("a$"), QStringLiteral("AUD")},  {QStringLiteral("$"), QStringLiteral("USD")},
        {QStringLiteral("€"), QStringLiteral("EUR")},   {QStringLiteral("£"), QStringLiteral("GBP")},
        {QStringLiteral("¥"), QStringLiteral("JPY")},   {QStringLiteral("₹"), QStringLiteral("INR")},
    };
    return symbols;
}

// Codes accepted before any rates are held.
const QSet<QString>& commonCodes()
{
    // A question with one of these codes parses even with no rates, which lets the caller start
    // the first fetch.
    static const QSet<QString> codes{
        QStringLiteral("USD"), QStringLiteral("EUR"), QStringLiteral("BRL"), QStringLiteral("GBP"),
        QStringLiteral("JPY"), QStringLiteral("CAD"), QStringLiteral("AUD"), QStringLiteral("CHF"),
        QStringLiteral("CNY"), QStringLiteral("MXN"), QStringLiteral("INR"), QStringLiteral("KRW"),
        QStringLiteral("SEK"), QStringLiteral("NOK"), QStringLiteral("DKK"), QStringLiteral("PLN"),
        QStringLiteral("CZK"), QStringLiteral("HUF"), QStringLiteral("TRY"), QStringLiteral("ZAR"),
        QStringLiteral("NZD"), QStringLiteral("SGD"), QStringLiteral("HKD"), QStringLiteral("ILS"),
        QStringLiteral("THB"), QStringLiteral("PHP"), QStringLiteral("IDR"), QStringLiteral("MYR"),
        QStringLiteral("RON"), QStringLiteral("ISK"),
    };
    return codes;
}

// Currency names and signs, folded (lower case, no accents), by code.
const QHash<QString, QString>& names()
{
    // Keys must be in the form currency() looks up, folded and without full stops, or they never
    // match. A word stands for one code only, as a later insert of the same word replaces the
    // earlier one. Bare "peso" and "pound" are not here and read as no currency.
    static const QHash<QString, QString> table = [] {
        const QList<std::pair<const char*, QStringList>> groups{
            {"USD",
             {QStringLiteral("$"), QStringLiteral("us$"), QStringLiteral("dollar"), QStringLiteral("dollars"),
              QStringLiteral("dolar"), QStringLiteral("dolares"), QStringLiteral("dolar americano"),
              QStringLiteral("dolares americanos"), QStringLiteral("bucks")}},
            {"BRL", {QStringLiteral("r$"), QStringLiteral("real"), QStringLiteral("reais"), QStringLiteral("real brasileiro")}},
            {"EUR", {QStringLiteral("€"), QStringLiteral("euro"), QStringLiteral("euros")}},
            {"GBP",
             {QStringLiteral("£"), QStringLiteral("libra"), QStringLiteral("libras"), QStringLiteral("libra esterlina"),
              QStringLiteral("libras esterlinas"), QStringLiteral("pound sterling"), QStringLiteral("sterling")}},
            {"JPY", {QStringLiteral("¥"), QStringLiteral("yen"), QStringLiteral("iene"), QStringLiteral("ienes")}},
            {"CAD",
             {QStringLiteral("c$"), QStringLiteral("canadian dollar"), QStringLiteral("canadian dollars"),
              QStringLiteral("dolar canadense"), QStringLiteral("dolares canadenses")}},
            {"AUD",
             {QStringLiteral("a$"), QStringLiteral("australian dollar"), QStringLiteral("australian dollars"),
              QStringLiteral("dolar australiano"), QStringLiteral("dolares australianos")}},
            {"CHF",
             {QStringLiteral("swiss franc"), QStringLiteral("swiss francs"), QStringLiteral("franco suico"),
              QStringLiteral("francos suicos")}},
            {"CNY", {QStringLiteral("yuan"), QStringLiteral("renminbi")}},
            {"MXN",
             {QStringLiteral("peso mexicano"), QStringLiteral("pesos mexicanos"), QStringLiteral("mexican peso"),
              QStringLiteral("mexican pesos")}},
            {"INR",
             {QStringLiteral("₹"), QStringLiteral("rupee"), QStringLiteral("rupees"), QStringLiteral("rupia"),
              QStringLiteral("rupias")}},
            {"KRW", {QStringLiteral("won")}},
        };
        QHash<QString, QString> byName;
        for (const auto& [code, words] : groups) {
            for (const QString& word : words)
                byName.insert(word, QString::fromLatin1(code));
        }
        return byName;
    }();
    return table;
}

bool isNumberPart(QChar c)
{
    // isNumber() also takes digits of other scripts and signs such as "½"; they join the run, and
    // DecimalText then refuses it.
    return c.isNumber() || c == QLatin1Char('.') || c == QLatin1Char(',');
}

QString digitsOnly(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isNumber())
            digits.append(c);
    }
    return digits;
}

// One kind of mark: grouping when three digits follow its last use and it
// repeats or is not the locale's decimal mark; otherwise the decimal mark.
QString withOneMark(QString run, QChar mark, const QLocale& locale)
{
    // Where the locale's decimal mark is ".", "1,234" is 1234 and "1.234" stays 1.234; where it is
    // ",", the other way round. "1.234.567" repeats its mark and is 1234567 in both. "1.2.3" keeps
    // its two points here and is refused by DecimalText.
    const qsizetype digitsAfter = run.size() - run.lastIndexOf(mark) - 1;
    const qsizetype uses = run.count(mark);
    const QString decimalPoint = locale.decimalPoint().isEmpty() ? QStringLiteral(".") : locale.decimalPoint();
    if (digitsAfter == 3 && (uses > 1 || QString(mark) != decimalPoint))
        return digitsOnly(run);
    return run.replace(QLatin1Char(','), QLatin1Char('.'));
}

// Both marks: the later one is the decimal mark.
QString withBothMarks(QString run)
{
    // In "1.234,56" the comma comes later, so the full stop goes and "1234,56" becomes "1234.56";
    // in "1,234.56" only the comma goes. A decimal mark used twice, as in "1.2,3,4", leaves two
    // points, which DecimalText refuses.
    const bool commaIsDecimal = run.lastIndexOf(QLatin1Char(',')) > run.lastIndexOf(QLatin1Char('.'));
    run.remove(commaIsDecimal ? QLatin1Char('.') : QLatin1Char(','));
    return run.replace(QLatin1Char(','), QLatin1Char('.'));
}

// The text before the connector and the code of the currency after it; no target when the text
// wasn't split.
struct Sides {
    QString amount;
    std::optional<QString> target;
};

// Splits at the last connector, unless it is the first or the last word.
std::optional<Sides> splitAtConnector(const QString& text, const QHash<QString, double>& heldRates)
{
    // Going from the end, "100 usd to eur" splits at "to" into "100 usd" and EUR.
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype i = words.size() - 1; i >= 0; --i) {
        if (!connectors().contains(words[i]))
            continue;
        // A connector at either end has nothing on one side, so the text stays whole and parse()
        // fails on the word left in it.
        if (i == 0 || i == words.size() - 1)
            break;
        const auto target = CurrencyQuery::currency(words.mid(i + 1).join(QLatin1Char(' ')), heldRates);
        // An unknown target ends the question, rather than giving an answer in the default
        // currency that nobody asked for.
        if (!target)
            return std::nullopt;
        return Sides{words.first(i).join(QLatin1Char(' ')), target};
    }
    return Sides{text, std::nullopt};
}

} // namespace

std::optional<CurrencyQuery> CurrencyQuery::parse(const QString& text, const QHash<QString, double>& heldRates)
{
    const auto sides = splitAtConnector(text, heldRates);
    if (!sides)
        return std::nullopt;
    QString rest = sides->amount;
    std::optional<QString> source;
    for (const auto& [symbol, code] : prefixSymbols()) {
        if (rest.startsWith(symbol)) {
            source = code;
            rest = SearchText::trimmed(rest.mid(symbol.size()));
            break;
        }
    }
    // The longest start made of digits and marks, so "100usd" works without a space. A leading
    // minus isn't part of it, which leaves negative amounts without an answer.
    const qsizetype runLength = std::find_if_not(rest.cbegin(), rest.cend(), isNumberPart) - rest.cbegin();
    const auto amount = runLength > 0 ? number(rest.first(runLength)) : std::nullopt;
    if (!amount)
        return std::nullopt;
    // Empty for "$50", where the sign already gave the source; a bare "50" has neither and ends
    // below.
    const QString remainder = SearchText::trimmed(rest.mid(runLength));
    if (!remainder.isEmpty()) {
        // A sign and a name together, as in "$5 dollars", is no question.
        if (source)
            return std::nullopt;
        source = currency(remainder, heldRates);
    }
    if (!source)
        return std::nullopt;
    return CurrencyQuery{*amount, *source, sides->target};
}

std::optional<QString> CurrencyQuery::currency(const QString& words, const QHash<QString, double>& heldRates)
{
    // Full stops are dropped, so "u.s.d." reads as USD.
    const QString folded = SearchText::trimmed(SearchText::fold(words)).remove(QLatin1Char('.'));
    // Names come before codes, so "yen" gives JPY and is never tried as the code YEN.
    if (const auto named = names().constFind(folded); named != names().cend())
        return *named;
    const QString code = folded.toUpper();
    if (code.size() == 3 && (heldRates.contains(code) || commonCodes().contains(code)))
        return code;
    return std::nullopt;
}

std::optional<double> CurrencyQuery::number(const QString& run, const QLocale& locale)
{
    const bool hasDot = run.contains(QLatin1Char('.'));
    const bool hasComma = run.contains(QLatin1Char(','));
    if (hasDot && hasComma)
        return DecimalText::read(withBothMarks(run));
    if (hasDot || hasComma)
        return DecimalText::read(withOneMark(run, hasDot ? QLatin1Char('.') : QLatin1Char(','), locale));
    return DecimalText::read(run);
}
