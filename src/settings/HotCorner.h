#pragma once

#include "EnumCases.h"

#include <QJsonValue>

// The screen corner in which a resting pointer opens the launcher.
enum class HotCorner { none, topLeft, topRight, bottomLeft, bottomRight };

inline constexpr EnumCases<HotCorner, 5> hotCorners{"HotCorner", {{
    {HotCorner::none, "none", QT_TRANSLATE_NOOP("HotCorner", "Off")},
    {HotCorner::topLeft, "topLeft", QT_TRANSLATE_NOOP("HotCorner", "Top Left")},
    {HotCorner::topRight, "topRight", QT_TRANSLATE_NOOP("HotCorner", "Top Right")},
    {HotCorner::bottomLeft, "bottomLeft", QT_TRANSLATE_NOOP("HotCorner", "Bottom Left")},
    {HotCorner::bottomRight, "bottomRight", QT_TRANSLATE_NOOP("HotCorner", "Bottom Right")},
}}};

// Coded in JSON as its raw value string.
inline QJsonValue hotCornerToJson(HotCorner corner)
{
    return hotCorners.toString(corner);
}

inline std::optional<HotCorner> hotCornerFromJson(const QJsonValue& json)
{
    return json.isString() ? hotCorners.fromString(json.toString()) : std::nullopt;
}
