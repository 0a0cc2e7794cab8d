#include "AppIconProvider.h"

#include "AppIconResponse.h"
#include "IconCache.h"

AppIconProvider::AppIconProvider(IconCache& cache)
    : m_cache(&cache)
{
}

QUrl AppIconProvider::source(const QString& appPath)
{
    QUrl url;
    url.setScheme(QStringLiteral("image"));
    url.setHost(name);
    url.setPath(appPath.startsWith(u'/') ? appPath : u'/' + appPath);
    return url;
}

QString AppIconProvider::appPath(const QString& id)
{
    // QML hands over the URL's path without the provider's name, decoded.
    if (id.isEmpty())
        return {};
    return id.startsWith(u'/') ? id : u'/' + id;
}

QQuickImageResponse* AppIconProvider::requestImageResponse(const QString& id, const QSize& requestedSize)
{
    return new AppIconResponse(m_cache.data(), QUrl::fromLocalFile(appPath(id)), requestedSize);
}
