/*
 * Converts property lists to Qt values and back through the library's node tree. Reading takes
 * size-limited file bytes through the guard's screening and the library's parser to a TreeReader,
 * which copies the values out before the tree is freed. Writing goes the other way: a node tree is
 * built from the value, serialised and handed to an atomic file write. A read that fails at one of
 * these steps gives nullopt, and nesting that is too deep fails the whole read instead of
 * returning part of the tree.
 */
#include "PropertyList.h"

#include "AtomicFile.h"
#include "BoundedFile.h"
#include "PropertyListDate.h"
#include "PropertyListGuard.h"

#include <QDateTime>
#include <plist/plist.h>

#include <memory>

namespace {

// Freeing a root frees every node below it, so only a root may be held by a PlistPtr, never an
// item reached through an iterator.
struct PlistDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// The library's pointer belongs to the node, so the text is copied and nothing is freed here,
// unlike the key in keyOf().
QString textOf(plist_t node)
{
    // Read with its length: a NUL inside stays a character of the text.
    uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    return text ? QString::fromUtf8(text, static_cast<qsizetype>(length)) : QString();
}

QString keyOf(plist_t value)
{
    // Keys are read through the library's own call, which is safe because the
    // guard leaves out every key that holds a NUL.
    char* key = nullptr;
    // The library hands over a copy of the key, which must be freed. If it sets none, the null
    // pointer becomes an empty string.
    plist_dict_get_item_key(value, &key);
    const QString text = QString::fromUtf8(key);
    free(key);
    return text;
}

// The caller owns the returned root. Null stands for empty data, data the guard rejects and data
// the library cannot parse alike.
plist_t parse(const QByteArray& data, PropertyListGuard::Origin origin = PropertyListGuard::Origin::outside)
{
    if (data.isEmpty())
        return nullptr;
    const std::optional<QByteArray> screened = PropertyListGuard::screen(data, origin);
    if (!screened)
        return nullptr;
    plist_t root = nullptr;
    plist_from_memory(screened->constData(), static_cast<uint32_t>(screened->size()), &root);
    return root;
}

// Converts the library's tree; nesting beyond the guard's depth gives no value.
class TreeReader {
public:
    // The root counts as depth 1. The too-deep flag is never reset, so each read needs a new
    // reader.
    std::optional<QVariant> read(plist_t root)
    {
        QVariant value = toVariant(root, 1);
        if (m_tooDeep)
            return std::nullopt;
        return value;
    }

    // The entries of the root dictionary under the wanted keys; of keys that
    // repeat, the last one counts, as in the whole tree.
    std::optional<QVariantMap> readKeys(plist_t root, const QList<QByteArray>& wanted)
    {
        QVariantMap map;
        if (plist_get_node_type(root) != PLIST_DICT)
            return map;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(root, &iter);
        while (!m_tooDeep) {
            char* key = nullptr;
            plist_t value = nullptr;
            // The iterator gives a fresh copy of each key, freed on every pass; a null value marks
            // the end.
            plist_dict_next_item(root, iter, &key, &value);
            if (!value) {
                free(key);
                break;
            }
            // Wanted values sit one level below the root, hence depth 2, which keeps the limit the
            // same as in a full read. Values under other keys are not walked, so their nesting
            // cannot set the flag.
            if (wanted.contains(QByteArrayView(key)))
                map.insert(QString::fromUtf8(key), toVariant(value, 2));
            free(key);
        }
        free(iter);
        if (m_tooDeep)
            return std::nullopt;
        return map;
    }

private:
    QVariant toVariant(plist_t node, int depth)
    {
        // A node at exactly maxDepth is still converted; its children are not. Once the flag is
        // set, the loops of all enclosing containers stop, so the recursion unwinds without
        // visiting the remaining items.
        if (depth > PropertyListGuard::maxDepth) {
            m_tooDeep = true;
            return {};
        }
        switch (plist_get_node_type(node)) {
        case PLIST_ARRAY:
            return QVariant(arrayToVariant(node, depth));
        case PLIST_DICT:
            return QVariant(dictToVariant(node, depth));
        default:
            return scalarToVariant(node);
        }
    }

    // Walked with an iterator: the library finds an item of an array its
    // binary reader built by walking the array from its start.
    QVariantList arrayToVariant(plist_t node, int depth)
    {
        QVariantList list;
        list.reserve(plist_array_get_size(node));
        plist_array_iter iter = nullptr;
        plist_array_new_iter(node, &iter);
        while (!m_tooDeep) {
            plist_t item = nullptr;
            plist_array_next_item(node, iter, &item);
            if (!item)
                break;
            list.append(toVariant(item, depth + 1));
        }
        // The iterator is a separate allocation that the tree does not own, so it is freed here
        // even when the loop stops early.
        free(iter);
        return list;
    }

    QVariantMap dictToVariant(plist_t node, int depth)
    {
        QVariantMap map;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        while (!m_tooDeep) {
            plist_t value = nullptr;
            // No key is requested, so there is no copy to free; keyOf() fetches it from the value
            // instead. An insert replaces an earlier entry, so the last of repeated keys wins.
            plist_dict_next_item(node, iter, nullptr, &value);
            if (!value)
                break;
            map.insert(keyOf(value), toVariant(value, depth + 1));
        }
        free(iter);
        return map;
    }

    static QVariant scalarToVariant(plist_t node)
    {
        switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t value = 0;
            plist_get_bool_val(node, &value);
            return QVariant(value != 0);
        }
        case PLIST_UINT: {
            uint64_t value = 0;
            plist_get_uint_val(node, &value);
            // The library returns the raw 64 bits even for a negative integer, and the cast
            // restores the sign: all bits set becomes -1.
            return QVariant(static_cast<qint64>(value));
        }
        case PLIST_REAL: {
            double value = 0;
            plist_get_real_val(node, &value);
            return QVariant(value);
        }
        case PLIST_STRING:
            return QVariant(textOf(node));
        case PLIST_DATE:
            return QVariant(PropertyListDate::fromNode(node));
        case PLIST_DATA: {
            uint64_t length = 0;
            const char* bytes = plist_get_data_ptr(node, &length);
            // The bytes belong to the node, so this constructor's copy is what lets the result
            // outlive the tree.
            return QVariant(QByteArray(bytes, static_cast<qsizetype>(length)));
        }
        default:
            // Node types without a counterpart here become an invalid QVariant but keep their
            // place in the array or dictionary.
            return QVariant();
        }
    }

    bool m_tooDeep = false;
};

// Builds a new node tree that the caller owns. Nodes added to an array or dictionary pass to that
// container, so only the outermost one is freed.
plist_t fromVariant(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return plist_new_bool(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return plist_new_uint(static_cast<uint64_t>(value.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return plist_new_real(value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray data = value.toByteArray();
        return plist_new_data(data.constData(), static_cast<uint64_t>(data.size()));
    }
    case QMetaType::QDateTime:
        if (plist_t date = static_cast<plist_t>(PropertyListDate::toNode(value.toDateTime())))
            return date;
        // Keeps the result a real node, set to the reference date, if the conversion gives none.
        return plist_new_date(0, 0);
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        plist_t array = plist_new_array();
        for (const QVariant& item : value.toList())
            plist_array_append_item(array, fromVariant(item));
        return array;
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        plist_t dict = plist_new_dict();
        // A hash is turned into a sorted map too, so entries are added in key order whatever order
        // the hash had.
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            plist_dict_set_item(dict, it.key().toUtf8().constData(), fromVariant(it.value()));
        return dict;
    }
    default:
        // Any other type is written as its text; an invalid value becomes an empty string and
        // reads back as one.
        return plist_new_string(value.toString().toUtf8().constData());
    }
}

} // namespace

std::optional<double> PropertyList::number(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toDouble();
    default:
        return std::nullopt;
    }
}

std::optional<QVariant> PropertyList::fromData(const QByteArray& data, Origin origin)
{
    plist_t root = parse(data, origin);
    if (!root)
        return std::nullopt;
    // Holds the tree until the conversion is done, then frees it on return.
    PlistPtr owner(root);
    return TreeReader().read(root);
}

QByteArray PropertyList::toData(const QVariant& value, Format format)
{
    PlistPtr root(fromVariant(value));
    char* bytes = nullptr;
    uint32_t length = 0;
    if (format == Format::xml) {
        plist_to_xml(static_cast<plist_t>(root.get()), &bytes, &length);
        // The library allocated the buffer, so it is copied first and then released with the free
        // call that matches the format.
        QByteArray data(bytes, static_cast<qsizetype>(length));
        plist_to_xml_free(bytes);
        return data;
    }
    plist_to_bin(static_cast<plist_t>(root.get()), &bytes, &length);
    QByteArray data(bytes, static_cast<qsizetype>(length));
    plist_to_bin_free(bytes);
    return data;
}

std::optional<QVariant> PropertyList::readFile(const QString& path, QString* error, Origin origin)
{
    const std::optional<QByteArray> data = BoundedFile::read(path, PropertyListGuard::maxSize, error);
    if (!data)
        return std::nullopt;
    auto value = fromData(*data, origin);
    // A failed file read has already returned above, so this message covers only content: bytes
    // that do not parse as well as nesting that is too deep.
    if (!value && error)
        *error = QStringLiteral("not a property list");
    return value;
}

std::optional<QVariantMap> PropertyList::readRootKeys(const QString& path, const QStringList& keys)
{
    const std::optional<QByteArray> data = BoundedFile::read(path, PropertyListGuard::maxSize);
    if (!data)
        return std::nullopt;
    // The whole file is still screened and parsed; the saving lies in the conversion alone.
    plist_t root = parse(*data);
    if (!root)
        return std::nullopt;
    PlistPtr owner(root);
    QList<QByteArray> wanted;
    wanted.reserve(keys.size());
    // Encoding the names once lets each key of the file be compared as bytes, without decoding
    // those that are not wanted.
    for (const QString& key : keys)
        wanted.append(key.toUtf8());
    return TreeReader().readKeys(root, wanted);
}

bool PropertyList::writeFile(const QString& path, const QVariant& value, Format format)
{
    return AtomicFile::write(path, toData(value, format));
}
