#include "AppIconProvider.h"

#include "AppIconResponse.h"
#include "IconCache.h"

AppIconProvider::AppIconProvider(IconCache& cache)
    : m_cache(&cache)
{
}

QUrl AppIconProvider::source(const QString& appPath, const QString& lookQuery)
{
    QUrl url;
    url.setScheme(QStringLiteral("image"));
    url.setHost(name);
    url.setPath(appPath.startsWith(u'/') ? appPath : u'/' + appPath);
    if (!lookQuery.isEmpty())
        url.setQuery(lookQuery);
    return url;
}

QString AppIconProvider::appPath(const QString& id)
{
    // QML hands over the URL without the provider's name: the path, then the
    // look's query. Spaces and letters come decoded, but "#", "%", "?" and an
    // encoded "/" stay percent-encoded.
    const QString path = QUrl::fromPercentEncoding(IconLook::splitRequest(id).first.toUtf8());
    if (path.isEmpty())
        return {};
    return path.startsWith(u'/') ? path : u'/' + path;
}

IconLook::Look AppIconProvider::look(const QString& id)
{
    return IconLook::splitRequest(id).second;
}

QString AppIconProvider::lookQuery(IconStyle style, const QColor& tint)
{
    return IconLook::query({style, tint});
}

QQuickImageResponse* AppIconProvider::requestImageResponse(const QString& id, const QSize& requestedSize)
{
    return new AppIconResponse(m_cache.data(), QUrl::fromLocalFile(appPath(id)), requestedSize, look(id));
}
