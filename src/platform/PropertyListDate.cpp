#include "PropertyListDate.h"

#include <QtEndian>
#include <plist/plist.h>

#include <cmath>
#include <cstring>

namespace {

constexpr qint64 referenceDateOffset = 978307200;  // 2001-01-01 in Unix seconds
// Far beyond any real date, and near enough that milliseconds stay exact in a double.
constexpr double farthestSeconds = 1e13;

// A binary property list of one date, the library's only way to take or give
// a date's seconds whole: its header, the date (marker and big-endian
// double), the offset table and the trailer.
constexpr qsizetype objectOffset = 8;
constexpr qsizetype offsetTableOffset = objectOffset + 9;
constexpr char dateMarker = '\x33';

QByteArray oneDateList(double seconds)
{
    QByteArray bytes("bplist00", 8);
    bytes.append(dateMarker);
    char value[8];
    qToBigEndian(seconds, value);
    bytes.append(value, 8);
    bytes.append(char(objectOffset));
    QByteArray trailer(32, '\0');
    trailer[6] = 1;   // bytes per offset
    trailer[7] = 1;   // bytes per object reference
    trailer[15] = 1;  // one object, the top one is the first
    trailer[31] = char(offsetTableOffset);
    return bytes + trailer;
}

} // namespace

double PropertyListDate::secondsOf(const QDateTime& date)
{
    if (!date.isValid())
        return 0;
    return double(date.toMSecsSinceEpoch() - referenceDateOffset * 1000) / 1000.0;
}

QDateTime PropertyListDate::dateOf(double seconds)
{
    if (!std::isfinite(seconds) || std::fabs(seconds) > farthestSeconds)
        return {};
    const qint64 ms = std::llround(seconds * 1000.0) + referenceDateOffset * 1000;
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

QDateTime PropertyListDate::fromNode(const void* node)
{
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(static_cast<plist_t>(const_cast<void*>(node)), &bytes, &length);
    QDateTime date;
    if (bytes && length >= offsetTableOffset && bytes[objectOffset] == dateMarker)
        date = dateOf(qFromBigEndian<double>(bytes + objectOffset + 1));
    plist_to_bin_free(bytes);
    return date;
}

void* PropertyListDate::toNode(const QDateTime& date)
{
    const QByteArray list = oneDateList(secondsOf(date));
    plist_t node = nullptr;
    plist_from_bin(list.constData(), uint32_t(list.size()), &node);
    return node;
}
