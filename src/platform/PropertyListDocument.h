#pragma once

#include "PropertyList.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

// A property list kept in the library's own tree, for editing a file that
// belongs to another app: every value left alone is written back exactly,
// dates outside the Qt tree's reach and types it lacks included.
class PropertyListDocument {
public:
    // An empty dictionary.
    PropertyListDocument();
    ~PropertyListDocument();
    PropertyListDocument(PropertyListDocument&& other) noexcept;
    PropertyListDocument& operator=(PropertyListDocument&& other) noexcept;
    PropertyListDocument(const PropertyListDocument&) = delete;
    PropertyListDocument& operator=(const PropertyListDocument&) = delete;

    // Nullopt when the data is no property list whose root is a dictionary.
    static std::optional<PropertyListDocument> fromData(const QByteArray& data);

    // The value under a key of the root, read as a Qt value; nullopt when missing.
    std::optional<QVariant> value(const QString& key) const;
    // Appends to the array under a key of the root, making the array when
    // the key is missing; false, changing nothing, when it holds no array.
    bool appendToArray(const QString& key, const QVariantList& items);

    QByteArray toData(PropertyList::Format format) const;

private:
    explicit PropertyListDocument(void* root);

    void* m_root;
};
