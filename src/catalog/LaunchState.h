#pragma once

#include "LaunchFolder.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>
#include <variant>

// The persistent layout: one top-level order of apps and folders, the
// folders, custom names, hidden apps and extra scan folders. The same JSON
// is the layout file, the backup and the synced payload.
struct LaunchState {
    // One top-level slot: a loose app by key, or a folder by id.
    struct Ref {
        std::variant<QString, QUuid> value;

        static Ref app(const QString& key) { return Ref{key}; }
        static Ref folder(const QUuid& id) { return Ref{id}; }

        bool isApp() const { return value.index() == 0; }
        bool isFolder() const { return value.index() == 1; }
        // Empty / null when the ref is of the other case.
        QString appKey() const { return isApp() ? std::get<QString>(value) : QString(); }
        QUuid folderID() const { return isFolder() ? std::get<QUuid>(value) : QUuid(); }

        bool operator==(const Ref&) const = default;

        QJsonObject toJson() const;
        static std::optional<Ref> fromJson(const QJsonValue& json, QString* error = nullptr);
    };

    QList<Ref> order;
    QHash<QUuid, LaunchFolder> folders;
    QHash<QString, QString> renames;
    QSet<QString> hidden;
    QStringList sources;

    bool operator==(const LaunchState&) const = default;

    QJsonObject toJson() const;
    QByteArray toJsonBytes() const;  // compact, as the layout file holds it
    static std::optional<LaunchState> fromJson(const QJsonValue& json, QString* error = nullptr);
    static std::optional<LaunchState> fromJsonBytes(const QByteArray& bytes, QString* error = nullptr);
};

inline size_t qHash(const LaunchState::Ref& ref, size_t seed = 0)
{
    // The same values as appKey() and folderID() give, without copying the key.
    if (const QString* key = std::get_if<QString>(&ref.value))
        return qHashMulti(seed, 0, *key);
    return qHashMulti(seed, 1, std::get<QUuid>(ref.value));
}
