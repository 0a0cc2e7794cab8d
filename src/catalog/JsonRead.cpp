/*
 * Each reader takes a value, tests its JSON type and only then converts it, since Qt's conversions
 * answer a default for a wrong type. A missing key yields an undefined value, which fails the same
 * tests.
 */
#include "JsonRead.h"

namespace JsonRead {

std::optional<QString> string(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

std::optional<QJsonArray> array(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        return std::nullopt;
    return value.toArray();
}

std::optional<QJsonObject> object(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isObject())
        return std::nullopt;
    return value.toObject();
}

// One element that is not a string refuses the whole list; an empty array gives an empty list, not
// none.
std::optional<QStringList> strings(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList list;
    const QJsonArray array = value.toArray();
    list.reserve(array.size());
    for (const QJsonValue& element : array) {
        if (!element.isString())
            return std::nullopt;
        list.append(element.toString());
    }
    return list;
}

std::optional<qint64> integer(const QJsonObject& object, const QString& key, qint64 minimum, qint64 maximum)
{
    const QJsonValue value = object.value(key);
    // toInteger answers its default for a fraction or a number beyond 64 bits.
    const qint64 whole = value.toInteger(0);
    // Two different defaults tell a real zero from a failed conversion: 0 answers 0 both times and
    // passes, while 1.5 answers 0 and then 1 and is refused.
    if (!value.isDouble() || (whole == 0 && value.toInteger(1) != 0))
        return std::nullopt;
    if (whole < minimum || whole > maximum)
        return std::nullopt;
    return whole;
}

std::optional<double> number(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return std::nullopt;
    return value.toDouble();
}

} // namespace JsonRead
