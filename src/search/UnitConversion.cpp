/*
 * Answers queries such as "5 km to mi" by splitting them at a connector word, reading an amount
 * and a unit on the left and a unit on the right. Units are found by alias in a hash built once
 * from a table of rows. A conversion goes through the base unit of the dimension, so each row
 * needs only its own factor and offset. If a step fails, the query gets no unit answer and
 * SmartSearch::answer() goes on to the next producer.
 */
#include "UnitConversion.h"

#include "Calculator.h"
#include "DecimalText.h"
#include "SearchText.h"

#include <QStringList>

#include <cmath>
#include <vector>

namespace {

using Dimension = UnitConversion::Dimension;
using Unit = UnitConversion::Unit;

// One unit with the spellings that find it; the symbol shown in answers is kept in the unit
// itself.
struct UnitRow {
    Unit unit;
    std::vector<const char16_t*> aliases;
};

// The offset defaults to zero because only Celsius and Fahrenheit have a zero point away from that
// of their base unit.
Unit unitOf(Dimension dimension, double factor, const char16_t* symbol, double offset = 0)
{
    return Unit{dimension, factor, offset, QString::fromUtf16(symbol)};
}

// Exact definitions: the international inch, foot, yard, mile, pound and
// ounce, US customary volumes, decimal prefixes for bytes.
const std::vector<UnitRow>& unitRows()
{
    // Kelvin is the base, so (F − 32) × 5/9 + 273.15 is rearranged into factor 5/9 and offset
    // 273.15 − 32 × 5/9, about 255.372. 100 °F becomes 55.556 + 255.372 = 310.928 K, and taking
    // off 273.15 gives 37.778 °C.
    constexpr double fahrenheitFactor = 5.0 / 9.0;
    // The other US volumes are multiples or fractions of this one: 128 to a gallon, 8 to a cup,
    // half of one for a tablespoon and a sixth for a teaspoon.
    constexpr double usFluidOunce = 0.0295735295625; // litres
    // Within a dimension the factors must share one base, the unit with factor 1 and no offset:
    // metre, kilogram, kelvin, litre, metre per second, byte, second and square metre. Aliases
    // must be lower-case and free of "." and "°", because the query is lowered and stripped of
    // those before the lookup. Plurals in "s" need no entry of their own, but irregular ones such
    // as "feet" and "galões" do; "inche" is there so that "inches" is found once its "s" is
    // dropped.
    static const std::vector<UnitRow> rows{
        {unitOf(Dimension::length, 0.001, u"mm"), {u"mm", u"millimeter", u"milímetro", u"milimetro"}},
        {unitOf(Dimension::length, 0.01, u"cm"), {u"cm", u"centimeter", u"centímetro", u"centimetro"}},
        {unitOf(Dimension::length, 1, u"m"), {u"m", u"meter", u"metre", u"metro"}},
        {unitOf(Dimension::length, 1000, u"km"), {u"km", u"kilometer", u"kilometre", u"quilômetro", u"quilometro"}},
        {unitOf(Dimension::length, 0.0254, u"in"), {u"in", u"inch", u"inche", u"\"", u"polegada", u"pol"}},
        {unitOf(Dimension::length, 0.3048, u"ft"), {u"ft", u"foot", u"feet", u"'", u"pé", u"pe", u"pés"}},
        {unitOf(Dimension::length, 0.9144, u"yd"), {u"yd", u"yard", u"jarda"}},
        {unitOf(Dimension::length, 1609.344, u"mi"), {u"mi", u"mile", u"milha"}},
        {unitOf(Dimension::length, 1852, u"nmi"), {u"nmi", u"milha náutica", u"nautical mile"}},
        {unitOf(Dimension::mass, 0.000001, u"mg"), {u"mg", u"milligram", u"miligrama"}},
        {unitOf(Dimension::mass, 0.001, u"g"), {u"g", u"gram", u"grama"}},
        {unitOf(Dimension::mass, 1, u"kg"), {u"kg", u"kilo", u"kilogram", u"quilo", u"quilograma"}},
        {unitOf(Dimension::mass, 1000, u"t"), {u"t", u"ton", u"tonne", u"tonelada"}},
        {unitOf(Dimension::mass, 0.028349523125, u"oz"), {u"oz", u"ounce", u"onça", u"onca"}},
        {unitOf(Dimension::mass, 0.45359237, u"lb"), {u"lb", u"lbs", u"pound", u"libra"}},
        {unitOf(Dimension::mass, 6.35029318, u"st"), {u"st", u"stone"}},
        {unitOf(Dimension::temperature, 1, u"°C", 273.15), {u"c", u"celsius"}},
        {unitOf(Dimension::temperature, fahrenheitFactor, u"°F", 273.15 - 32 * fahrenheitFactor),
         {u"f", u"fahrenheit"}},
        {unitOf(Dimension::temperature, 1, u"K"), {u"k", u"kelvin"}},
        {unitOf(Dimension::volume, 0.001, u"mL"), {u"ml", u"milliliter", u"mililitro"}},
        {unitOf(Dimension::volume, 1, u"L"), {u"l", u"liter", u"litre", u"litro"}},
        {unitOf(Dimension::volume, 128 * usFluidOunce, u"gal"), {u"gal", u"gallon", u"galão", u"galao", u"galões"}},
        {unitOf(Dimension::volume, usFluidOunce, u"fl oz"), {u"floz", u"fl oz", u"fluid ounce"}},
        {unitOf(Dimension::volume, 8 * usFluidOunce, u"cup"), {u"cup", u"xícara", u"xicara"}},
        {unitOf(Dimension::volume, usFluidOunce / 2, u"tbsp"), {u"tbsp", u"tablespoon", u"colher de sopa"}},
        {unitOf(Dimension::volume, usFluidOunce / 6, u"tsp"),
         {u"tsp", u"teaspoon", u"colher de chá", u"colher de cha"}},
        {unitOf(Dimension::speed, 1 / 3.6, u"km/h"), {u"km/h", u"kmh", u"kph"}},
        {unitOf(Dimension::speed, 0.44704, u"mph"), {u"mph"}},
        {unitOf(Dimension::speed, 1, u"m/s"), {u"m/s", u"mps"}},
        {unitOf(Dimension::speed, 1852 / 3600.0, u"kn"), {u"kn", u"knot", u"nó", u"no"}},
        {unitOf(Dimension::informationStorage, 1, u"B"), {u"b", u"byte"}},
        {unitOf(Dimension::informationStorage, 1e3, u"kB"), {u"kb", u"kilobyte"}},
        {unitOf(Dimension::informationStorage, 1e6, u"MB"), {u"mb", u"megabyte"}},
        {unitOf(Dimension::informationStorage, 1e9, u"GB"), {u"gb", u"gigabyte"}},
        {unitOf(Dimension::informationStorage, 1e12, u"TB"), {u"tb", u"terabyte"}},
        {unitOf(Dimension::duration, 1, u"s"), {u"s", u"sec", u"second", u"seg", u"segundo"}},
        {unitOf(Dimension::duration, 60, u"min"), {u"min", u"minute", u"minuto"}},
        {unitOf(Dimension::duration, 3600, u"h"), {u"h", u"hr", u"hour", u"hora"}},
        {unitOf(Dimension::area, 1, u"m²"), {u"m2", u"m²", u"square meter", u"metro quadrado"}},
        {unitOf(Dimension::area, 1e6, u"km²"), {u"km2", u"km²", u"square kilometer"}},
        {unitOf(Dimension::area, 0.09290304, u"ft²"), {u"ft2", u"ft²", u"sq ft", u"square foot", u"square feet"}},
        {unitOf(Dimension::area, 1e4, u"ha"), {u"ha", u"hectare"}},
        {unitOf(Dimension::area, 4046.8564224, u"ac"), {u"ac", u"acre"}},
    };
    return rows;
}

bool isAmountCharacter(char32_t c)
{
    // isNumber() accepts more than decimal digits, "½" for one. The run only marks where the
    // amount ends; DecimalText::read() decides whether it is a number.
    return QChar::isNumber(c) || c == u'.' || c == u',' || c == u'-';
}

// The longest leading run of digits, ".", "," and "-".
qsizetype amountRunLength(const QString& text)
{
    qsizetype length = 0;
    for (char32_t c : text.toUcs4()) {
        if (!isAmountCharacter(c))
            break;
        // The loop walks whole code points, but the caller cuts a QString, which counts UTF-16
        // units, so a character outside the basic plane counts as two.
        length += QChar::requiresSurrogates(c) ? 2 : 1;
    }
    return length;
}

} // namespace

const QSet<QString>& UnitConversion::connectors()
{
    // Compared with whole words between spaces, so the symbols too must stand apart from the
    // units, as in "5 km = mi".
    static const QSet<QString> words{
        QStringLiteral("to"),   QStringLiteral("in"), QStringLiteral("into"), QStringLiteral("em"),
        QStringLiteral("para"), QStringLiteral("->"), QStringLiteral("→"),    QStringLiteral("="),
    };
    return words;
}

const QHash<QString, UnitConversion::Unit>& UnitConversion::table()
{
    static const QHash<QString, Unit> units = [] {
        QHash<QString, Unit> byAlias;
        for (const UnitRow& row : unitRows()) {
            // insert() replaces an existing entry, so an alias repeated in a later row would take
            // over the earlier meaning.
            for (const char16_t* alias : row.aliases)
                byAlias.insert(QString::fromUtf16(alias), row.unit);
        }
        return byAlias;
    }();
    return units;
}

std::optional<UnitConversion::Unit> UnitConversion::unit(QString text)
{
    // Lets "°C" and "fl. oz" find the aliases "c" and "fl oz".
    text.remove(u'°').remove(u'.');
    const QString name = SearchText::trimmed(text);
    if (const auto found = table().constFind(name); found != table().constEnd())
        return *found;
    // The plural is tried only after the exact name, so "celsius" and "s" are found as they stand.
    // "xícaras" misses first and is then found as "xícara".
    if (name.endsWith(u's')) {
        if (const auto found = table().constFind(name.chopped(1)); found != table().constEnd())
            return *found;
    }
    return std::nullopt;
}

std::optional<double> UnitConversion::convert(double amount, const Unit& from, const Unit& to)
{
    // Factors of different dimensions have no common base, so kilometres to kilograms gives
    // nothing.
    if (from.dimension != to.dimension)
        return std::nullopt;
    // Into the base unit, then out of it by the inverse. For 5 km to mi, 5 × 1000 + 0 = 5000 m,
    // and 5000 / 1609.344 is about 3.1069.
    const double base = amount * from.factor + from.offset;
    const double converted = (base - to.offset) / to.factor;
    // A huge amount can overflow to infinity when multiplied or divided by a factor.
    if (!std::isfinite(converted))
        return std::nullopt;
    return converted;
}

std::optional<SmartSearch::Answer> UnitConversion::answer(const QString& query)
{
    const QStringList words = query.toLower().split(u' ', Qt::SkipEmptyParts);
    // Searched from the end because a connector can also be a unit: in "5 in in cm" the second
    // "in" splits the query and the first stays with the amount.
    qsizetype connector = words.size() - 1;
    while (connector >= 0 && !connectors().contains(words[connector]))
        --connector;
    // Each side needs at least one word. An empty query starts at -1 and ends here too.
    if (connector <= 0 || connector == words.size() - 1)
        return std::nullopt;

    // Joining with single spaces lets aliases of several words match however many spaces were
    // typed between them.
    const QString amountSide = words.first(connector).join(u' ');
    const QString targetSide = words.sliced(connector + 1).join(u' ');
    const qsizetype runLength = amountRunLength(amountSide);
    if (runLength == 0)
        return std::nullopt;
    // A comma is taken as the decimal point, so "3,5" is read as 3.5.
    const auto amount = DecimalText::read(amountSide.first(runLength).replace(u',', u'.'));
    // The space after the amount is optional, as unit() trims what is left: "5km" and "5 km" both
    // give "km". With no unit after the number the name is empty and finds nothing.
    const auto from = unit(amountSide.sliced(runLength));
    const auto to = unit(targetSide);
    if (!amount || !from || !to)
        return std::nullopt;
    const auto converted = convert(*amount, *from, *to);
    if (!converted)
        return std::nullopt;

    // This text is used twice, with the symbol in the result and alone as the copied value, so a
    // paste gives just the number.
    const QString value = Calculator::format(*converted, 4);
    return SmartSearch::Answer{Calculator::format(*amount, 8) + u' ' + from->symbol, value + u' ' + to->symbol, value,
                               std::nullopt};
}
