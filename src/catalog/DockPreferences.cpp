#include "DockPreferences.h"

#include "Paths.h"
#include "AtomicFile.h"
#include "BoundedFile.h"
#include "PropertyList.h"
#include "PropertyListDocument.h"
#include "PropertyListGuard.h"

#include <QFile>
#include <QMutex>
#include <QSet>

namespace {

const QString appsKey = QStringLiteral("persistent-apps");
const QString tileDataKey = QStringLiteral("tile-data");
const QString fileDataKey = QStringLiteral("file-data");
const QString urlKey = QStringLiteral("_CFURLString");
// The URL-string type of an absolute URL.
constexpr qint64 absoluteURLType = 15;

QSet<QString> presentURLs(const QVariantList& tiles)
{
    QSet<QString> urls;
    for (const QVariant& tile : tiles) {
        const QVariant url =
            tile.toMap().value(tileDataKey).toMap().value(fileDataKey).toMap().value(urlKey);
        if (url.typeId() == QMetaType::QString)
            urls.insert(url.toString());
    }
    return urls;
}

QVariantMap newTile(const QString& url)
{
    const QVariantMap fileData{{urlKey, url}, {QStringLiteral("_CFURLStringType"), absoluteURLType}};
    return {{QStringLiteral("tile-type"), QStringLiteral("file-tile")}, {tileDataKey, QVariantMap{{fileDataKey, fileData}}}};
}

} // namespace

QString DockPreferences::domainFile(const Paths& paths)
{
    return paths.userPreferences() + QStringLiteral("/com.apple.dock.plist");
}

QString DockPreferences::tileURL(const LaunchItem& app)
{
    // Everything outside a path segment's own characters is escaped, "[" and
    // "]" too, which QUrl would leave as they are: the Dock keeps the host's
    // file URL form, and a tile written otherwise would not match its own.
    QString url = QStringLiteral("file://")
        + QString::fromLatin1(QUrl::toPercentEncoding(app.url.toLocalFile(), "/!$&'()*+,;=:@"));
    if (!url.endsWith(QLatin1Char('/')))
        url.append(QLatin1Char('/'));
    return url;
}

bool DockPreferences::addApps(const QString& domainFile, const QList<LaunchItem>& apps)
{
    // Additions run on the pool: two at once would each write back the list
    // they read and drop the other's tiles.
    static QMutex oneAtATime;
    const QMutexLocker locked(&oneAtATime);

    // The domain is the Dock's: it is edited in place, so every value we do
    // not touch is written back exactly as it was.
    PropertyListDocument domain;
    // The host keeps its domains binary; an existing file keeps its format.
    PropertyList::Format format = PropertyList::Format::binary;
    if (QFile::exists(domainFile)) {
        const std::optional<QByteArray> data = BoundedFile::read(domainFile, PropertyListGuard::maxSize);
        if (!data)
            return false;
        std::optional<PropertyListDocument> read = PropertyListDocument::fromData(*data);
        if (!read)
            return false;
        domain = std::move(*read);
        if (!data->startsWith("bplist"))
            format = PropertyList::Format::xml;
    }

    const QVariant current = domain.value(appsKey).value_or(QVariantList());
    if (current.typeId() != QMetaType::QVariantList)
        return false;
    QSet<QString> present = presentURLs(current.toList());
    QVariantList added;
    for (const LaunchItem& app : apps) {
        const QString url = tileURL(app);
        if (present.contains(url))
            continue;
        present.insert(url);
        added.append(newTile(url));
    }
    if (!domain.appendToArray(appsKey, added))
        return false;
    return AtomicFile::write(domainFile, domain.toData(format));
}
