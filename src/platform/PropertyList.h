#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

// Reads and writes property lists (XML or binary) as a typed Qt value tree:
// Boolean -> bool, integer -> qint64, real -> double, string -> QString,
// date -> QDateTime (UTC), data -> QByteArray, array -> QVariantList,
// dictionary -> QVariantMap.
class PropertyList {
public:
    enum class Format { xml, binary };

    static std::optional<QVariant> fromData(const QByteArray& data);

    // An integer or real of the tree as a double; nullopt for any other type.
    static std::optional<double> number(const QVariant& value);
    static QByteArray toData(const QVariant& value, Format format = Format::xml);

    // A missing or unreadable file gives nullopt and, when asked, the reason.
    static std::optional<QVariant> readFile(const QString& path, QString* error = nullptr);
    // Atomic: the file is either the old one or the complete new one.
    static bool writeFile(const QString& path, const QVariant& value, Format format = Format::xml);
};
