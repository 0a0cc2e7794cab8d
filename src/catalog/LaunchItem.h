#pragma once

#include <QDateTime>
#include <QHash>
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

// One installed app as the scan found it. Its key, the bundle's path, is the
// identity of the app everywhere in the layout.
struct LaunchItem {
    QUrl url;
    QString name;
    std::optional<QString> bundleID;
    std::optional<QString> category;
    std::optional<QDateTime> added;
    std::optional<QDateTime> lastUsed;
    QList<QDateTime> usedDates;
    qint64 useCount = 0;

    QString key() const { return url.path(); }
    QString id() const { return key(); }

    bool operator==(const LaunchItem&) const = default;
};

template <typename T>
size_t qHash(const std::optional<T>& value, size_t seed = 0)
{
    return value ? qHashMulti(seed, 1, *value) : qHash(0, seed);
}

inline size_t qHash(const LaunchItem& item, size_t seed = 0)
{
    return qHashMulti(seed, item.url, item.name, item.bundleID, item.category, item.added, item.lastUsed,
                      item.usedDates, item.useCount);
}

// The installed apps of one scan, by app key.
using InstalledApps = QHash<QString, LaunchItem>;
