/*
 * Indexes an icon container once and later decodes single images from it. fromData walks the
 * element headers and records type, size and position in m_images or m_masks, while the bytes stay
 * in m_data; an Element's offset refers to that array, so it is meaningful only with the container
 * that listed it. image sorts the elements by closeness and tries decode on each until one
 * succeeds. decode goes by the leading bytes, not the type, and hands what is neither PNG nor JPEG
 * 2000 to Qt as a small container built by alone.
 */
#include "IconContainer.h"

#include "Jpeg2000Image.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

constexpr qsizetype headerSize = 8;  // four-character type, big-endian length

struct ImageType {
    const char* type;
    int pixels;
    const char* mask;  // the separate mask the older forms keep, if any
};

// The images of an icon, by element type; anything else (the table of
// contents, version, name, a dark variant, masks) is not an image.
constexpr ImageType imageTypes[] = {
    // PNG or JPEG 2000 (the two smallest may also be packed ARGB).
    {"ic04", 16, nullptr},  {"ic05", 32, nullptr},  {"icp4", 16, nullptr},  {"icp5", 32, nullptr},
    {"icp6", 64, nullptr},  {"ic07", 128, nullptr}, {"ic08", 256, nullptr}, {"ic09", 512, nullptr},
    {"ic10", 1024, nullptr}, {"ic11", 32, nullptr}, {"ic12", 64, nullptr},  {"ic13", 256, nullptr},
    {"ic14", 512, nullptr},
    // The older packed forms.
    {"is32", 16, "s8mk"},   {"il32", 32, "l8mk"},   {"ih32", 48, "h8mk"},   {"it32", 128, "t8mk"},
    {"ics8", 16, "ics#"},   {"icl8", 32, "ICN#"},   {"ich8", 48, "ich#"},   {"ics4", 16, "ics#"},
    {"icl4", 32, "ICN#"},   {"ich4", 48, "ich#"},   {"ics#", 16, nullptr},  {"ICN#", 32, nullptr},
    {"ich#", 48, nullptr},
};

constexpr const char* maskTypes[] = {"s8mk", "l8mk", "h8mk", "t8mk"};

const ImageType* imageType(QByteArrayView type)
{
    for (const ImageType& known : imageTypes) {
        if (type == QByteArrayView(known.type, 4))
            return &known;
    }
    return nullptr;
}

bool isMaskType(QByteArrayView type)
{
    return std::any_of(std::begin(maskTypes), std::end(maskTypes),
                       [type](const char* mask) { return type == QByteArrayView(mask, 4); });
}

constexpr char pngSignature[] = "\x89PNG\r\n\x1A\n";

bool isPng(QByteArrayView data)
{
    return data.size() >= 8 && std::memcmp(data.data(), pngSignature, 8) == 0;
}

// The width a PNG's header gives, when it is square; else the type's size.
int pixelsOf(QByteArrayView data, int nominal)
{
    // The width stands at byte 16 and the height at byte 20, after the signature and the first
    // chunk's length and type, so 24 bytes must be present.
    if (!isPng(data) || data.size() < 24)
        return nominal;
    const quint32 width = qFromBigEndian<quint32>(data.data() + 16);
    const quint32 height = qFromBigEndian<quint32>(data.data() + 20);
    // The limit of 65536 keeps the width well inside an int. A 100 by 100 PNG in an "ic07" element
    // counts as 100 pixels, a 100 by 80 one as the nominal 128.
    return width == height && width > 0 && width <= 1u << 16 ? int(width) : nominal;
}

bool covers(const IconContainer::Element& element, int wantedPixels)
{
    return element.pixels >= wantedPixels;
}

bool isOlderForm(const IconContainer::Element& element)
{
    const ImageType* type = imageType(element.type);
    // The one-bit types name no mask in the table, so the '#' ending has to identify them.
    return type && (type->mask || element.type.endsWith('#'));
}

// Closer first: the smallest that covers the wanted size, else the largest;
// of two of one size the PNG or JPEG 2000 one, then file order.
bool isCloser(const IconContainer::Element& a, const IconContainer::Element& b, int wantedPixels)
{
    // With 48 wanted, sizes 16, 32, 64 and 128 sort as 64, 128, 32, 16.
    if (covers(a, wantedPixels) != covers(b, wantedPixels))
        return covers(a, wantedPixels);
    if (a.pixels != b.pixels)
        return covers(a, wantedPixels) ? a.pixels < b.pixels : a.pixels > b.pixels;
    // Equal elements answer false both ways, which a sort comparison requires and which leaves
    // their order to the stable sort.
    return !isOlderForm(a) && isOlderForm(b);
}

} // namespace

std::optional<IconContainer> IconContainer::fromData(QByteArray data)
{
    if (data.size() < headerSize || !data.startsWith("icns"))
        return std::nullopt;
    IconContainer container;
    container.m_data = std::move(data);
    const QByteArray& bytes = container.m_data;
    // A declared length beyond the data is cut to what is there; a shorter one hides the bytes
    // after it.
    const qsizetype end = std::min<qsizetype>(bytes.size(), qFromBigEndian<quint32>(bytes.constData() + 4));
    for (qsizetype at = headerSize; at + headerSize <= end;) {
        const qsizetype length = qFromBigEndian<quint32>(bytes.constData() + at + 4);
        // The length counts the header too, so less than 8 is malformed, and a length of 0 would
        // keep the loop in place for ever. Elements read before a bad one are kept.
        if (length < headerSize || length > end - at)
            break;
        Element element{bytes.mid(at, 4), 0, at + headerSize, length - headerSize};
        if (const ImageType* type = imageType(element.type)) {
            element.pixels = pixelsOf(container.dataOf(element), type->pixels);
            container.m_images.append(element);
        } else if (isMaskType(element.type)) {
            container.m_masks.append(element);
        }
        at += length;
    }
    return container;
}

QList<IconContainer::Element> IconContainer::byCloseness(int wantedPixels) const
{
    QList<Element> elements = m_images;
    std::stable_sort(elements.begin(), elements.end(),
                     [wantedPixels](const Element& a, const Element& b) { return isCloser(a, b, wantedPixels); });
    return elements;
}

QImage IconContainer::image(int wantedPixels) const
{
    for (const Element& element : byCloseness(wantedPixels)) {
        QImage decoded = decode(element, wantedPixels);
        if (!decoded.isNull())
            return decoded;
    }
    return {};
}

QImage IconContainer::decode(const Element& element, int wantedPixels) const
{
    const QByteArrayView data = dataOf(element);
    if (isPng(data))
        return QImage::fromData(data, "PNG");
    if (Jpeg2000Image::recognizes(data))
        return Jpeg2000Image::decode(data, wantedPixels);
    // single must stay alive until the reader is done, as the buffer only points to it.
    QByteArray single = alone(element);
    QBuffer buffer(&single);
    QImageReader reader(&buffer, "icns");
    return reader.read();
}

QByteArrayView IconContainer::dataOf(const Element& element) const
{
    return QByteArrayView(m_data).sliced(element.offset, element.size);
}

QByteArray IconContainer::alone(const Element& element) const
{
    // The explicit size is needed because the four length bytes are zeros, at which a plain C
    // string would end.
    QByteArray single("icns\0\0\0\0", headerSize);
    const auto append = [this, &single](const Element& part) {
        single.append(m_data.sliced(part.offset - headerSize, part.size + headerSize));
    };
    append(element);
    const ImageType* type = imageType(element.type);
    if (type && type->mask) {
        const QByteArrayView maskType(type->mask, 4);
        // Eight-bit masks are kept apart; a one-bit mask ("ics#", ...) is an
        // image of its own.
        for (const QList<Element>* list : {&m_masks, &m_images}) {
            const auto mask = std::find_if(list->cbegin(), list->cend(),
                                           [maskType](const Element& other) { return other.type == maskType; });
            if (mask != list->cend()) {
                append(*mask);
                break;
            }
        }
    }
    // The total is known only now. An element with 700 data bytes and a mask with 256 give 8 + 708
    // + 264 = 980.
    qToBigEndian<quint32>(quint32(single.size()), single.data() + 4);
    return single;
}
