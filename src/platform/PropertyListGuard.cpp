/*
 * Bounds what a property list can cost before it is parsed, taking the binary or the XML path by
 * its first eight bytes. The binary path reads the trailer first, since its widths and offsets
 * steer each later read, then walks the objects from the top one, recording for each how many
 * levels and values it expands to. Recorded shapes let a shared object be counted again without
 * walking it again. Dictionary entries are dropped by editing the bytes in place during that walk.
 * The XML path is a single forward scan over tags that changes nothing.
 */
#include "PropertyListGuard.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

const QByteArray binaryMagic("bplist00");
constexpr qsizetype trailerSize = 32;

quint64 bigEndian(const char* bytes, int width)
{
    quint64 value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

// Binary lists: a table of object offsets, objects that refer to one another
// by index, and a trailer naming the top object. Walks what the library would
// parse, measuring depth and dropping dictionary entries with a NUL key.
class BinaryScreen {
public:
    BinaryScreen(QByteArray data, quint64 maxNodes)
        : m_data(std::move(data))
        , m_maxNodes(maxNodes)
    {
    }

    std::optional<QByteArray> run()
    {
        // The size test comes first because readTrailer indexes back from the end: less than 8 +
        // 32 = 40 bytes cannot hold both magic and trailer.
        if (m_data.size() < binaryMagic.size() + trailerSize || !readTrailer())
            return std::nullopt;
        // The top object is level 1. The total is compared once more because a dictionary counts
        // its last key after addChild has made its check, which can leave it one above the bound.
        if (!visit(m_top, 1) || m_shape.value(m_top).nodes > m_maxNodes)
            return std::nullopt;
        return m_data;
    }

private:
    // What the library builds from an object: it parses a shared object once
    // for every reference, so a small file can expand beyond any memory.
    struct Shape {
        int height = 0; // 0 while the object is being walked
        quint64 nodes = 0;
    };

    struct Container {
        quint64 count = 0;
        qsizetype countPosition = 0; // of the marker, or of the count's own integer
        int countWidth = 0;          // 0: the count lives in the marker
        // Where the contents start: the first reference, or the first character when the object is
        // text.
        qsizetype refs = 0;
    };

    bool readTrailer()
    {
        const char* trailer = m_data.constData() + m_data.size() - trailerSize;
        m_offsetWidth = static_cast<unsigned char>(trailer[6]);
        m_refWidth = static_cast<unsigned char>(trailer[7]);
        m_objectCount = bigEndian(trailer + 8, 8);
        m_top = bigEndian(trailer + 16, 8);
        m_tableOffset = bigEndian(trailer + 24, 8);
        const quint64 tableEnd = static_cast<quint64>(m_data.size() - trailerSize);
        if (m_offsetWidth < 1 || m_offsetWidth > 8 || m_refWidth < 1 || m_refWidth > 8)
            return false;
        if (m_objectCount == 0 || m_top >= m_objectCount || m_tableOffset < 8 || m_tableOffset > tableEnd)
            return false;
        // Divides instead of multiplying, so a huge object count cannot overflow. With the table
        // at 100, its end at 108 and 2-byte offsets, up to 4 objects fit.
        return m_objectCount <= (tableEnd - m_tableOffset) / m_offsetWidth;
    }

    std::optional<qsizetype> objectOffset(quint64 index) const
    {
        // The index must be below m_objectCount, which readTrailer checks for the top object and
        // ref for the others; that keeps this read inside the table.
        const quint64 offset = bigEndian(m_data.constData() + m_tableOffset + index * m_offsetWidth, m_offsetWidth);
        if (offset < 8 || offset >= static_cast<quint64>(m_data.size() - trailerSize))
            return std::nullopt;
        return static_cast<qsizetype>(offset);
    }

    // The element count after a marker, either in its low bits or, when they
    // are all set, in an integer object that follows.
    std::optional<Container> readCount(qsizetype offset) const
    {
        Container container;
        // A marker of 0xD3 at offset 8 gives count 3 with references from 9. The bytes DF 10 14
        // there give width 1, count 20, the count's position 10 and references from 11.
        const int low = static_cast<unsigned char>(m_data[offset]) & 0x0F;
        container.countPosition = offset;
        if (low != 0x0F) {
            container.count = static_cast<quint64>(low);
            container.refs = offset + 1;
            return container;
        }
        if (offset + 1 >= m_data.size())
            return std::nullopt;
        const int intMarker = static_cast<unsigned char>(m_data[offset + 1]);
        const int width = 1 << (intMarker & 0x0F);
        // The width can come out as large as 1 << 15, so it is held to the 8 bytes a quint64 can
        // take before the count is read.
        if ((intMarker & 0xF0) != 0x10 || width > 8 || offset + 2 + width > m_data.size())
            return std::nullopt;
        container.count = bigEndian(m_data.constData() + offset + 2, width);
        container.countPosition = offset + 2;
        container.countWidth = width;
        container.refs = offset + 2 + width;
        return container;
    }

    // Does not check the position: callers run refsFit on the whole container first. The index is
    // checked here, because objectOffset relies on it.
    std::optional<quint64> ref(qsizetype position) const
    {
        const quint64 index = bigEndian(m_data.constData() + position, m_refWidth);
        if (index >= m_objectCount)
            return std::nullopt;
        return index;
    }

    bool refsFit(const Container& container, quint64 perElement) const
    {
        const quint64 room = static_cast<quint64>(m_data.size() - container.refs);
        // Also a division, as the count may be any 64-bit number. With 60 bytes left, a dictionary
        // with 2-byte references can have 60 / (2 * 2) = 15 entries.
        return container.count <= room / (perElement * m_refWidth);
    }

    // Measures an object once and answers from the record afterwards. The level is the object's
    // own depth on the current path, and the check on it also bounds this function's recursion. A
    // false result travels up through all callers and refuses the whole list.
    bool visit(quint64 index, int level)
    {
        if (level > PropertyListGuard::maxDepth)
            return false;
        if (const auto known = m_shape.constFind(index); known != m_shape.cend()) {
            if (known->height == 0)
                return false; // still being walked: the list refers to itself
            // The same object may hang deeper on this path than where it was measured. With height
            // 3 it fits at level 254 (254 + 3 - 1 = 256) but not at 255.
            return level + known->height - 1 <= PropertyListGuard::maxDepth;
        }
        // The placeholder with height 0 has to be in place before the children are walked, as it
        // is what reveals a cycle.
        m_shape.insert(index, Shape());
        const std::optional<Shape> shape = measure(index, level);
        if (!shape)
            return false;
        m_shape.insert(index, *shape);
        return true;
    }

    // Counts the child's levels and nodes into its container's shape; false
    // once the nodes pass the bound, which the count then stays above.
    bool addChild(Shape& shape, quint64 child) const
    {
        const Shape childShape = m_shape.value(child);
        shape.height = std::max(shape.height, 1 + childShape.height);
        // Clamped one above the bound, so repeated sharing cannot overflow the sum. With a bound
        // of 100000, an array referring three times to an object of 40000 nodes goes 40001, 80001,
        // then 100001, and is refused.
        shape.nodes = std::min(shape.nodes + childShape.nodes, m_maxNodes + 1);
        return shape.nodes <= m_maxNodes;
    }

    std::optional<Shape> measure(quint64 index, int level)
    {
        const std::optional<qsizetype> offset = objectOffset(index);
        if (!offset)
            return std::nullopt;
        // The high four bits select the kind. Whatever is not walked as a container counts as one
        // leaf of height 1.
        switch (static_cast<unsigned char>(m_data[*offset]) >> 4) {
        case 0xA:
        case 0xC:
            return measureArray(*offset, level);
        case 0xD:
            return measureDictionary(*offset, level);
        default:
            return Shape{1, 1};
        }
    }

    std::optional<Shape> measureArray(qsizetype offset, int level)
    {
        const std::optional<Container> array = readCount(offset);
        if (!array || !refsFit(*array, 1))
            return std::nullopt;
        // The container counts itself, so an array of two leaves ends with height 2 and 3 nodes.
        Shape shape{1, 1};
        for (quint64 i = 0; i < array->count; ++i) {
            const std::optional<quint64> item = ref(array->refs + static_cast<qsizetype>(i) * m_refWidth);
            if (!item || !visit(*item, level + 1) || !addChild(shape, *item))
                return std::nullopt;
        }
        return shape;
    }

    std::optional<Shape> measureDictionary(qsizetype offset, int level)
    {
        const std::optional<Container> dict = readCount(offset);
        if (!dict || !refsFit(*dict, 2))
            return std::nullopt;
        QList<quint64> keys;
        QList<quint64> values;
        Shape shape{1, 1};
        for (quint64 i = 0; i < dict->count; ++i) {
            // All key references come first, then all value references in the same order. With 3
            // entries, 2-byte references and a start of 20, the keys are at 20, 22 and 24 and
            // their values at 26, 28 and 30.
            const qsizetype keyPosition = dict->refs + static_cast<qsizetype>(i) * m_refWidth;
            const std::optional<quint64> key = ref(keyPosition);
            const std::optional<quint64> value = ref(keyPosition + static_cast<qsizetype>(dict->count) * m_refWidth);
            if (!key || !value)
                return std::nullopt;
            // The value of a dropped entry is not visited, so it adds nothing to the shape and
            // cannot refuse the list.
            if (keyHoldsNul(*key))
                continue;
            if (!visit(*value, level + 1) || !addChild(shape, *value))
                return std::nullopt;
            ++shape.nodes; // the key
            keys.append(*key);
            values.append(*value);
        }
        if (static_cast<quint64>(keys.size()) != dict->count)
            rewriteDictionary(*dict, keys, values);
        return shape;
    }

    bool keyHoldsNul(quint64 index) const
    {
        const std::optional<qsizetype> offset = objectOffset(index);
        if (!offset)
            return false;
        const int type = static_cast<unsigned char>(m_data[*offset]) >> 4;
        if (type != 0x5 && type != 0x6)
            return false; // not text: the library refuses the list itself
        const std::optional<Container> text = readCount(*offset);
        if (!text)
            return false;
        const int unit = type == 0x5 ? 1 : 2;
        if (text->count > static_cast<quint64>(m_data.size() - text->refs) / unit)
            return false;
        for (quint64 i = 0; i < text->count; ++i) {
            const qsizetype at = text->refs + static_cast<qsizetype>(i) * unit;
            // In two-byte text a single zero byte is ordinary: 00 41 is one character, and both
            // bytes must be zero for a NUL.
            if (m_data[at] == 0 && (unit == 1 || m_data[at + 1] == 0))
                return true;
        }
        return false;
    }

    // Closes the gaps without moving other objects, so the offset table stays valid. Dropping the
    // middle of three entries turns the slots k0 k1 k2 v0 v1 v2 into k0 k2 v0 v2, and the two
    // slots left over are no longer counted. The values must move up because their place follows
    // from the count.
    void rewriteDictionary(const Container& dict, const QList<quint64>& keys, const QList<quint64>& values)
    {
        const quint64 count = static_cast<quint64>(keys.size());
        // The new count is smaller than the old one, so it fits where that stood: 0xD3 becomes
        // 0xD2.
        if (dict.countWidth == 0)
            m_data[dict.countPosition] = static_cast<char>(0xD0 | count);
        else
            writeBigEndian(dict.countPosition, count, dict.countWidth);
        qsizetype position = dict.refs;
        for (const QList<quint64>* refs : {&keys, &values}) {
            for (quint64 index : *refs) {
                writeBigEndian(position, index, m_refWidth);
                position += m_refWidth;
            }
        }
    }

    void writeBigEndian(qsizetype position, quint64 value, int width)
    {
        for (int i = width - 1; i >= 0; --i) {
            m_data[position + i] = static_cast<char>(value & 0xFF);
            value >>= 8;
        }
    }

    // Edits go to this object's copy; the bytes the caller passed in stay as they were.
    QByteArray m_data;
    quint64 m_maxNodes;
    int m_offsetWidth = 0;
    int m_refWidth = 0;
    quint64 m_objectCount = 0;
    quint64 m_top = 0;
    quint64 m_tableOffset = 0;
    // Shapes by object index, with an entry from the moment a visit begins.
    QHash<quint64, Shape> m_shape;
};

// The position after the end marker, or the end of the text.
size_t skipPast(std::string_view text, size_t from, std::string_view end)
{
    const size_t found = text.find(end, std::min(from, text.size()));
    return found == std::string_view::npos ? text.size() : found + end.size();
}

bool isNameEnd(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
}

bool isContainerTag(std::string_view name)
{
    return name == "array" || name == "dict";
}

// XML lists: counts open array and dict elements and every value element,
// passing over comments, character data, processing instructions and
// declarations.
bool xmlWithinLimits(const QByteArray& data, quint64 maxNodes)
{
    const std::string_view text(data.constData(), size_t(data.size()));
    int depth = 0;
    quint64 nodes = 0;
    size_t at = text.find('<');
    // A search that finds no further tag gives npos, which is above any size and ends the loop.
    while (at < text.size()) {
        const std::string_view rest = text.substr(at);
        size_t next;
        // These forms are tested before ordinary tags because they may hold angle brackets of
        // their own: an array tag inside a comment must not count. An unterminated one runs to the
        // end of the text.
        if (rest.starts_with("<!--"))
            next = skipPast(text, at + 4, "-->");
        else if (rest.starts_with("<![CDATA["))
            next = skipPast(text, at + 9, "]]>");
        else if (rest.starts_with("<?"))
            next = skipPast(text, at + 2, "?>");
        else {
            next = skipPast(text, at + 1, ">");
            const bool closing = at + 1 < text.size() && text[at + 1] == '/';
            const size_t nameStart = at + (closing ? 2 : 1);
            size_t nameEnd = nameStart;
            while (nameEnd < next && !isNameEnd(text[nameEnd]))
                ++nameEnd;
            const std::string_view name = text.substr(nameStart, nameEnd - nameStart);
            const bool selfClosing = next >= 2 && text[next - 2] == '/' && text[next - 1] == '>';
            if (isContainerTag(name) && closing)
                depth = std::max(0, depth - 1);
            else if (isContainerTag(name) && !selfClosing && ++depth > PropertyListGuard::maxDepth)
                return false;
            // A dict with one key and one string counts 3, the same as its binary form.
            if (!closing && name != "plist" && ++nodes > maxNodes)
                return false;
        }
        at = text.find('<', next);
    }
    return true;
}

} // namespace

quint64 PropertyListGuard::maxNodesOf(const QByteArray& data, Origin origin)
{
    // An own file of 5000 bytes may hold 105000 values.
    return origin == Origin::outside ? maxNodes : maxNodes + static_cast<quint64>(data.size());
}

std::optional<QByteArray> PropertyListGuard::screen(const QByteArray& data, Origin origin)
{
    // Checked before any scan, so the work below is bounded, and the size later fits the 32-bit
    // length the library takes.
    if (data.size() > maxSize)
        return std::nullopt;
    if (data.startsWith(binaryMagic))
        return BinaryScreen(data, maxNodesOf(data, origin)).run();
    if (!xmlWithinLimits(data, maxNodesOf(data, origin)))
        return std::nullopt;
    return data;
}
