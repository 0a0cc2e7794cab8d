/*
 * Keeps each app's picture in a file named by a hash of the app's path, holding a magic number, a
 * version, the key and the compressed pixels. read() takes these in the order write() put them and
 * gives up at the first that does not match. Since the name depends on the app alone, a picture
 * for a new key replaces the one for the old key. keepOnly() derives the same names to tell which
 * files stay, then trims those by age.
 */
#include "IconDiskCache.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <vector>

namespace {

constexpr quint32 magic = 0x5a4c4943;  // "ZLIC"
// Raised whenever the rendering changes, so older pictures are drawn again.
constexpr quint32 formatVersion = 1;
// Pinned, so that a build with a later Qt still reads and writes the same bytes.
constexpr QDataStream::Version streamVersion = QDataStream::Qt_6_4;
const QString suffix = QStringLiteral(".icon");
// Far above any rendered icon (4 bytes a pixel of a 1024-pixel square).
constexpr qint64 largestFile = 4 * 1024 * 1024 + 4096;
constexpr int largestSide = 1024;

// The order and the widths here must match readKey(); a change to either needs a new
// formatVersion.
void writeKey(QDataStream& stream, const IconDiskCache::Key& key)
{
    stream << key.app << key.source << key.sourceSize << key.sourceModified << qint32(key.side)
           << double(key.pixelRatio);
}

// Data that ends early leaves the remaining fields zero or empty and sets the stream's status, so
// the caller checks the status before it uses the key.
IconDiskCache::Key readKey(QDataStream& stream)
{
    IconDiskCache::Key key;
    qint32 side = 0;
    double ratio = 0;
    stream >> key.app >> key.source >> key.sourceSize >> key.sourceModified >> side >> ratio;
    key.side = side;
    key.pixelRatio = ratio;
    return key;
}

// The pixels, or none when the packed bytes do not unpack to exactly a
// square of that side. qUncompress trusts the length the data begins with,
// so it is checked first.
std::optional<QImage> unpack(const QByteArray& packed, int side)
{
    // Worked out in 64 bits: a side of 256 gives 262,144 bytes, and the largest side, 1024, gives
    // 4,194,304, which still fits the 32-bit length compared below.
    const qint64 bytes = qint64(side) * side * 4;
    if (packed.size() < 4 || qFromBigEndian<quint32>(packed.constData()) != quint32(bytes))
        return std::nullopt;
    const QByteArray pixels = qUncompress(packed);
    if (pixels.size() != bytes)
        return std::nullopt;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // Rows of four-byte pixels need no padding, so the image takes exactly these bytes and one
    // copy fills it.
    if (image.isNull() || image.sizeInBytes() != bytes)
        return std::nullopt;
    std::copy(pixels.cbegin(), pixels.cend(), reinterpret_cast<char*>(image.bits()));
    return image;
}

// A picture of this cache, or what a write of one left: forty hex digits,
// the suffix, and perhaps the temporary file's own ending.
bool isCacheFile(const QString& name)
{
    constexpr int hashLength = 40;
    if (name.size() < hashLength + suffix.size() || QStringView(name).mid(hashLength, suffix.size()) != suffix)
        return false;
    // toHex() writes lower-case digits, so a name with upper-case ones is not taken for a picture
    // of this cache.
    return std::all_of(name.cbegin(), name.cbegin() + hashLength, [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
    });
}

} // namespace

IconDiskCache::IconDiskCache(QString folder, qint64 limitBytes)
    : m_folder(std::move(folder))
    , m_limitBytes(limitBytes)
{
}

std::optional<IconDiskCache::Key> IconDiskCache::keyFor(const QString& app, const QString& sourceFile, int side,
                                                        qreal pixelRatio)
{
    // Written as not greater than zero so that a NaN ratio is refused too; a NaN would also never
    // compare equal in read().
    if (sourceFile.isEmpty() || side <= 0 || side > largestSide || !(pixelRatio > 0))
        return std::nullopt;
    const QFileInfo info(sourceFile);
    if (!info.isFile())
        return std::nullopt;
    return Key{app, info.absoluteFilePath(), info.size(), info.lastModified().toMSecsSinceEpoch(), side, pixelRatio};
}

QString IconDiskCache::fileOf(const QString& app) const
{
    // A path holds slashes and may be longer than a file name can be; its hash always gives a name
    // of 40 digits plus the suffix.
    const QByteArray hash = QCryptographicHash::hash(app.toUtf8(), QCryptographicHash::Sha1).toHex();
    return m_folder + u'/' + QString::fromLatin1(hash) + suffix;
}

std::optional<QImage> IconDiskCache::read(const Key& key) const
{
    QFile file(fileOf(key.app));
    if (!file.open(QIODevice::ReadOnly) || file.size() > largestFile)
        return std::nullopt;
    QDataStream stream(&file);
    stream.setVersion(streamVersion);
    quint32 fileMagic = 0;
    quint32 version = 0;
    stream >> fileMagic >> version;
    if (stream.status() != QDataStream::Ok || fileMagic != magic || version != formatVersion)
        return std::nullopt;
    // The file name only says where to look. The whole stored key must be equal, so an icon file
    // whose size or time has changed makes the old picture read as none.
    const Key stored = readKey(stream);
    if (stream.status() != QDataStream::Ok || !(stored == key))
        return std::nullopt;
    QByteArray packed;
    stream >> packed;
    if (stream.status() != QDataStream::Ok)
        return std::nullopt;
    std::optional<QImage> image = unpack(packed, key.side);
    if (image)
        image->setDevicePixelRatio(key.pixelRatio);
    return image;
}

void IconDiskCache::write(const Key& key, const QImage& image) const
{
    // A relative folder would be resolved against the working directory. mkpath() comes last, so
    // that nothing is created for a picture that is refused anyway.
    if (!QDir::isAbsolutePath(m_folder) || image.width() != key.side || image.height() != key.side
        || !QDir().mkpath(m_folder))
        return;
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // fromRawData() borrows the pixels without copying them, so the converted image has to live
    // until qCompress() returns. Level 1 favours speed over size.
    QByteArray packed = qCompress(QByteArray::fromRawData(reinterpret_cast<const char*>(pixels.constBits()),
                                                          pixels.sizeInBytes()),
                                  1);
    // The bytes go to a temporary file that takes the final name only in commit(), so a reader
    // sees the old picture or the new one, never half of one. After a failed write the old one
    // stays.
    QSaveFile file(fileOf(key.app));
    if (!file.open(QIODevice::WriteOnly))
        return;
    QDataStream stream(&file);
    stream.setVersion(streamVersion);
    stream << magic << formatVersion;
    writeKey(stream, key);
    stream << packed;
    file.commit();
}

void IconDiskCache::keepOnly(const QSet<QString>& apps) const
{
    if (!QDir::isAbsolutePath(m_folder))
        return;
    QSet<QString> kept;
    for (const QString& app : apps)
        kept.insert(QFileInfo(fileOf(app)).fileName());

    std::vector<QFileInfo> files;
    // Everything else in the folder goes too: pictures of apps that are
    // gone, and what an interrupted write left.
    QDirIterator entries(m_folder, QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        const QFileInfo file(entries.next());
        // Files with other names are left alone. What a write left for a kept app has a longer
        // name than its picture, so it is not among the kept names and goes.
        if (!isCacheFile(file.fileName()))
            continue;
        if (kept.contains(file.fileName()))
            files.push_back(file);
        else
            QFile::remove(file.absoluteFilePath());
    }

    qint64 total = 0;
    for (const QFileInfo& file : files)
        total += file.size();
    if (total <= m_limitBytes)
        return;
    // Oldest first by time of writing; reading a picture does not renew it.
    std::sort(files.begin(), files.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() < b.lastModified(); });
    for (const QFileInfo& file : files) {
        if (total <= m_limitBytes)
            break;
        // Only a file that is really gone lowers the total; otherwise the next one is tried. With
        // a limit of 96 MB and 100 MB held, removing 3 MB and then 2 MB leaves 95 and ends the
        // loop. size() still answers after the removal because QFileInfo cached it during the
        // summing.
        if (QFile::remove(file.absoluteFilePath()))
            total -= file.size();
    }
}
