#pragma once

#include "PropertyListGuard.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVariant>
#include <optional>

// Reads and writes property lists (XML or binary) as a typed Qt value tree:
// Boolean -> bool, integer -> qint64, real -> double, string -> QString,
// date -> QDateTime (UTC), data -> QByteArray, array -> QVariantList,
// dictionary -> QVariantMap.
class PropertyList {
public:
    enum class Format { xml, binary };

    using Origin = PropertyListGuard::Origin;

    static std::optional<QVariant> fromData(const QByteArray& data, Origin origin = Origin::outside);

    // An integer or real of the tree as a double; nullopt for any other type.
    static std::optional<double> number(const QVariant& value);
    static QByteArray toData(const QVariant& value, Format format = Format::xml);

    // A missing or unreadable file gives nullopt and, when asked, the reason.
    static std::optional<QVariant> readFile(const QString& path, QString* error = nullptr,
                                            Origin origin = Origin::outside);
    // Only the named keys of a file whose root is a dictionary, converted as
    // readFile converts them; a root of another type gives an empty map. For
    // reading a few keys of many files: the rest of the tree is never converted.
    static std::optional<QVariantMap> readRootKeys(const QString& path, const QStringList& keys);
    // Atomic: the file is either the old one or the complete new one.
    static bool writeFile(const QString& path, const QVariant& value, Format format = Format::xml);
};
