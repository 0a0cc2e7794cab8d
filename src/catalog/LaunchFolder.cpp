/*
 * Writes a folder as a JSON object with id, name and apps, and reads it back under the same three
 * keys, which must stay alike in both methods.
 */
#include "LaunchFolder.h"

#include "JsonRead.h"
#include "UuidText.h"

#include <QJsonArray>

QJsonObject LaunchFolder::toJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), UuidText::format(id)},
        {QStringLiteral("name"), name},
        {QStringLiteral("apps"), QJsonArray::fromStringList(apps)},
    };
}

std::optional<LaunchFolder> LaunchFolder::fromJson(const QJsonValue& json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject object = json.toObject();
    const auto idText = JsonRead::string(object, QStringLiteral("id"));
    const auto id = idText ? UuidText::parse(*idText) : std::nullopt;
    const auto name = JsonRead::string(object, QStringLiteral("name"));
    const auto apps = JsonRead::strings(object.value(QStringLiteral("apps")));
    // One missing or mistyped member refuses the folder, though an empty app list is accepted.
    if (!id || !name || !apps)
        return std::nullopt;
    return LaunchFolder{*id, *name, *apps};
}
