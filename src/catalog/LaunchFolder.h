#pragma once

#include <QHashFunctions>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

// A folder of the layout: its fixed id, its title and its apps in order.
struct LaunchFolder {
    QUuid id;
    QString name;
    QStringList apps;

    bool operator==(const LaunchFolder&) const = default;

    QJsonObject toJson() const;
    static std::optional<LaunchFolder> fromJson(const QJsonValue& json);
};

inline size_t qHash(const LaunchFolder& folder, size_t seed = 0)
{
    return qHashMulti(seed, folder.id, folder.name, folder.apps);
}
