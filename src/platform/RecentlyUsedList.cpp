#include "RecentlyUsedList.h"

#include "BoundedFile.h"

#include <QUrl>
#include <QXmlStreamReader>

namespace {

QDateTime readDate(const QXmlStreamAttributes& attributes, const QString& name)
{
    const QDateTime date = QDateTime::fromString(attributes.value(name).toString(), Qt::ISODateWithMs);
    return date.isValid() ? date.toUTC() : QDateTime();
}

// A bookmark is last used when it was last visited or modified.
QDateTime lastUsed(const QXmlStreamAttributes& attributes)
{
    const QDateTime visited = readDate(attributes, QStringLiteral("visited"));
    const QDateTime modified = readDate(attributes, QStringLiteral("modified"));
    if (!visited.isValid())
        return modified;
    if (!modified.isValid())
        return visited;
    return std::max(visited, modified);
}

// Far above the list of a desktop that keeps every file it ever opened.
constexpr qint64 largestFile = 64 * 1024 * 1024;

} // namespace

QHash<QString, QDateTime> RecentlyUsedList::read(const QString& filePath)
{
    QHash<QString, QDateTime> dates;
    const std::optional<QByteArray> bytes = BoundedFile::read(filePath, largestFile);
    if (!bytes)
        return dates;
    // A damaged file keeps what was read before the damage.
    QXmlStreamReader xml(*bytes);
    while (xml.readNext() != QXmlStreamReader::EndDocument && !xml.hasError()) {
        if (!xml.isStartElement() || xml.name() != QLatin1String("bookmark"))
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        const QUrl url(attributes.value(QLatin1String("href")).toString());
        const QDateTime used = lastUsed(attributes);
        if (!url.isLocalFile() || !used.isValid())
            continue;
        QDateTime& known = dates[url.toLocalFile()];
        if (!known.isValid() || used > known)
            known = used;
    }
    return dates;
}

QString RecentlyUsedList::location(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/recently-used.xbel");
}
