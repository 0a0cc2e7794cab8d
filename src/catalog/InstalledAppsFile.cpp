/*
 * Turns a list of apps into bytes and back: a header with magic number, version, extra folders and
 * count, then the apps one after another. The write and read helpers mirror each other field by
 * field, so they must change together, along with formatVersion. decode() checks the header before
 * it reads an app and returns the whole list or none.
 */
#include "InstalledAppsFile.h"

#include "BoundedFile.h"

#include <QDataStream>
#include <QIODevice>

namespace {

constexpr quint32 magic = 0x5a4c4941;  // "ZLIA"
// Raised whenever what an app holds changes.
constexpr quint32 formatVersion = 1;
constexpr QDataStream::Version streamVersion = QDataStream::Qt_6_4;
// Each app takes well over this many bytes, so a count larger than the
// bytes allow is refused before anything is reserved for it.
constexpr qint64 smallestApp = 16;

// A flag goes before the value, so an absent one takes a single byte and differs from one that is
// present but empty.
template <typename T>
void writeOptional(QDataStream& stream, const std::optional<T>& value)
{
    stream << value.has_value();
    if (value)
        stream << *value;
}

template <typename T>
void readOptional(QDataStream& stream, std::optional<T>& value)
{
    bool present = false;
    stream >> present;
    if (!present)
        return value.reset();
    T read{};
    stream >> read;
    value = std::move(read);
}

void writeApp(QDataStream& stream, const LaunchItem& app)
{
    // The key stands in for the URL, which readApp() builds from it again as a local file.
    stream << app.key() << app.name;
    writeOptional(stream, app.bundleID);
    writeOptional(stream, app.category);
    writeOptional(stream, app.added);
    writeOptional(stream, app.lastUsed);
    stream << app.usedDates << app.useCount;
}

LaunchItem readApp(QDataStream& stream)
{
    LaunchItem app;
    QString key;
    stream >> key >> app.name;
    app.url = QUrl::fromLocalFile(key);
    readOptional(stream, app.bundleID);
    readOptional(stream, app.category);
    readOptional(stream, app.added);
    readOptional(stream, app.lastUsed);
    stream >> app.usedDates >> app.useCount;
    return app;
}

} // namespace

QByteArray InstalledAppsFile::encode(const QList<LaunchItem>& apps, const QStringList& extraRoots)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(streamVersion);
    // The count is written as qint64, so its width does not depend on the platform's size type.
    stream << magic << formatVersion << extraRoots << qint64(apps.size());
    for (const LaunchItem& app : apps)
        writeApp(stream, app);
    return bytes;
}

std::optional<QList<LaunchItem>> InstalledAppsFile::decode(const QByteArray& bytes, const QStringList& extraRoots)
{
    QDataStream stream(bytes);
    stream.setVersion(streamVersion);
    quint32 fileMagic = 0;
    quint32 version = 0;
    QStringList keptRoots;
    qint64 count = 0;
    stream >> fileMagic >> version;
    if (stream.status() != QDataStream::Ok || fileMagic != magic || version != formatVersion)
        return std::nullopt;
    stream >> keptRoots >> count;
    // The folders must be the same in the same order. As for the count, 1,600 bytes allow at most
    // 100 apps, so a damaged count cannot cause a huge reservation.
    if (stream.status() != QDataStream::Ok || keptRoots != extraRoots || count < 0 || count > bytes.size() / smallestApp)
        return std::nullopt;
    QList<LaunchItem> apps;
    apps.reserve(count);
    for (qint64 i = 0; i < count && stream.status() == QDataStream::Ok; ++i)
        apps.append(readApp(stream));
    // Bytes left over after the last app mean the count and the content disagree, so the list is
    // dropped, as it is when an app was cut short.
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        return std::nullopt;
    return apps;
}

std::optional<QList<LaunchItem>> InstalledAppsFile::read(const QString& path, const QStringList& extraRoots)
{
    const std::optional<QByteArray> bytes = BoundedFile::read(path, largestFile);
    return bytes ? decode(*bytes, extraRoots) : std::nullopt;
}
