#pragma once

#include <QDateTime>
#include <QList>
#include <optional>

// What the host's metadata index knows about how an app has been used.
struct AppUsage {
    std::optional<QDateTime> lastUsed;
    QList<QDateTime> usedDates;
    qint64 useCount = 0;
};
