/*
 * Holds one libplist tree per document and edits it in place, so that values left alone do not
 * pass through Qt types. Bytes enter through parse, which screens them first, and leave through
 * serialize; single values cross between the tree and QVariant as small binary lists. The document
 * owns its root and frees it in the destructor, and a moved-from document holds none.
 */
#include "PropertyListDocument.h"

#include "PropertyListGuard.h"

#include <plist/plist.h>

#include <utility>

namespace {

plist_t parse(const QByteArray& data)
{
    const std::optional<QByteArray> screened = PropertyListGuard::screen(data);
    // Empty input passes the screen, as text without a single tag, so it is caught here.
    if (!screened || screened->isEmpty())
        return nullptr;
    // Stays null when the library cannot parse the bytes, which callers take as failure. Otherwise
    // the caller owns the tree.
    plist_t root = nullptr;
    plist_from_memory(screened->constData(), static_cast<uint32_t>(screened->size()), &root);
    return root;
}

QByteArray serialize(plist_t node, PropertyList::Format format)
{
    char* bytes = nullptr;
    uint32_t length = 0;
    if (format == PropertyList::Format::xml) {
        plist_to_xml(node, &bytes, &length);
        QByteArray data(bytes, static_cast<qsizetype>(length));
        plist_to_xml_free(bytes);
        return data;
    }
    plist_to_bin(node, &bytes, &length);
    QByteArray data(bytes, static_cast<qsizetype>(length));
    plist_to_bin_free(bytes);
    return data;
}

// New values take the same path as every value we write, through the Qt tree.
plist_t nodeOf(const QVariant& value)
{
    return parse(PropertyList::toData(value, PropertyList::Format::binary));
}

} // namespace

PropertyListDocument::PropertyListDocument()
    : m_root(plist_new_dict())
{
}

PropertyListDocument::PropertyListDocument(void* root)
    : m_root(root)
{
}

PropertyListDocument::~PropertyListDocument()
{
    if (m_root)
        plist_free(static_cast<plist_t>(m_root));
}

PropertyListDocument::PropertyListDocument(PropertyListDocument&& other) noexcept
    : m_root(std::exchange(other.m_root, nullptr))
{
}

PropertyListDocument& PropertyListDocument::operator=(PropertyListDocument&& other) noexcept
{
    // The old tree goes to other, whose destructor frees it.
    std::swap(m_root, other.m_root);
    return *this;
}

std::optional<PropertyListDocument> PropertyListDocument::fromData(const QByteArray& data)
{
    plist_t root = parse(data);
    if (!root)
        return std::nullopt;
    // Owns the root from here on, so the return for a root of another type frees it too.
    PropertyListDocument document(root);
    if (plist_get_node_type(root) != PLIST_DICT)
        return std::nullopt;
    return document;
}

std::optional<QVariant> PropertyListDocument::value(const QString& key) const
{
    const plist_t node = plist_dict_get_item(static_cast<plist_t>(m_root), key.toUtf8().constData());
    if (!node)
        return std::nullopt;
    // A value that is present but cannot be read gives a null QVariant, which keeps it apart from
    // a missing key.
    return PropertyList::fromData(serialize(node, PropertyList::Format::binary)).value_or(QVariant());
}

bool PropertyListDocument::appendToArray(const QString& key, const QVariantList& items)
{
    const QByteArray name = key.toUtf8();
    plist_t array = plist_dict_get_item(static_cast<plist_t>(m_root), name.constData());
    if (array && plist_get_node_type(array) != PLIST_ARRAY)
        return false;
    // Built before the tree is touched. An item that yields no node is left out.
    QList<plist_t> nodes;
    for (const QVariant& item : items) {
        if (plist_t node = nodeOf(item))
            nodes.append(node);
    }
    if (!array) {
        array = plist_new_array();
        // The root takes ownership of the new array, as the array does of the nodes appended
        // below, so they are not freed here.
        plist_dict_set_item(static_cast<plist_t>(m_root), name.constData(), array);
    }
    for (plist_t node : nodes)
        plist_array_append_item(array, node);
    return true;
}

QByteArray PropertyListDocument::toData(PropertyList::Format format) const
{
    return serialize(static_cast<plist_t>(m_root), format);
}
