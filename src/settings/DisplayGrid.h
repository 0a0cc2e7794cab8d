#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QtGlobal>
#include <optional>

// The grid kept for one display; a count below 1 lets the launcher fit it
// to the screen.
struct DisplayGrid {
    qint64 columns = 0;
    qint64 rows = 0;
    double iconSize = 0;

    bool operator==(const DisplayGrid&) const = default;

    QJsonObject toJson() const;
    // Fails when a key is missing or a value has the wrong type.
    static std::optional<DisplayGrid> fromJson(const QJsonValue& json);
};

// One grid per display, keyed by the display's key.
using DisplayGridMap = QMap<QString, DisplayGrid>;

namespace DisplayGrids {

// A compact JSON object keyed by display key.
QByteArray toJsonBytes(const DisplayGridMap& grids);
// Fails as a whole when any grid fails.
std::optional<DisplayGridMap> fromJsonBytes(const QByteArray& bytes);

} // namespace DisplayGrids
