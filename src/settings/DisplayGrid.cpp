/*
 * Turns the per-display grids into JSON bytes and back. Each grid becomes an object under its
 * display's key, and reading is all or nothing, so a caller never gets a partly read map. Ranges
 * are not judged here; LaunchSettings bounds the values after reading them.
 */
#include "DisplayGrid.h"

#include "JsonRead.h"

#include <QJsonDocument>

#include <limits>

namespace {

// The whole qint64 range is allowed, so an odd count does not fail the read.
std::optional<qint64> count(const QJsonObject& object, const QString& key)
{
    return JsonRead::integer(object, key, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
}

} // namespace

QJsonObject DisplayGrid::toJson() const
{
    return QJsonObject{
        {QStringLiteral("columns"), columns},
        {QStringLiteral("rows"), rows},
        {QStringLiteral("iconSize"), iconSize},
    };
}

std::optional<DisplayGrid> DisplayGrid::fromJson(const QJsonValue& json)
{
    // A value that is no object gives an empty one here, which is harmless until the check below
    // rejects it.
    const QJsonObject object = json.toObject();
    const auto columns = count(object, QStringLiteral("columns"));
    const auto rows = count(object, QStringLiteral("rows"));
    const auto iconSize = JsonRead::number(object, QStringLiteral("iconSize"));
    if (!json.isObject() || !columns || !rows || !iconSize)
        return std::nullopt;
    return DisplayGrid{*columns, *rows, *iconSize};
}

namespace DisplayGrids {

QByteArray toJsonBytes(const DisplayGridMap& grids)
{
    // An empty map is written as "{}", which reads back as an empty map and not as a failure.
    QJsonObject object;
    for (auto it = grids.cbegin(); it != grids.cend(); ++it)
        object.insert(it.key(), it.value().toJson());
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<DisplayGridMap> fromJsonBytes(const QByteArray& bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject())
        return std::nullopt;
    DisplayGridMap grids;
    const QJsonObject object = document.object();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const auto grid = DisplayGrid::fromJson(it.value());
        if (!grid)
            return std::nullopt;
        grids.insert(it.key(), *grid);
    }
    return grids;
}

} // namespace DisplayGrids
