#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <optional>

// Strict readers for the layout's JSON: a missing key or a value of another
// type gives nullopt, never a default.
namespace JsonRead {

std::optional<QString> string(const QJsonObject& object, const QString& key);
std::optional<QJsonArray> array(const QJsonObject& object, const QString& key);
std::optional<QJsonObject> object(const QJsonObject& object, const QString& key);
std::optional<QStringList> strings(const QJsonValue& value);
// A whole number within [minimum, maximum]; a fraction is no integer.
std::optional<qint64> integer(const QJsonObject& object, const QString& key, qint64 minimum, qint64 maximum);
std::optional<double> number(const QJsonObject& object, const QString& key);

} // namespace JsonRead
