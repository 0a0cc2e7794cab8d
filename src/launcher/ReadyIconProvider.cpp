/*
 * Swaps an app icon's URL for this provider's own form when the cache already has the image, then
 * serves that URL from the same cache. Both steps get the file path through
 * AppIconProvider::appPath(), so an id accepted by the first resolves alike in the second.
 */
#include "ReadyIconProvider.h"

#include "AppIconProvider.h"
#include "IconCache.h"
#include "StandaloneTextureFactory.h"

#include <QThread>

namespace {

const QString appIconPrefix = QStringLiteral("image://") + AppIconProvider::name + u'/';

} // namespace

ReadyIconProvider::ReadyIconProvider(IconCache& cache)
    : QQuickImageProvider(QQuickImageProvider::Texture)
    , m_cache(&cache)
{
}

QString ReadyIconProvider::sourceFor(const QString& request) const
{
    if (!m_cache || !request.startsWith(appIconPrefix) || request.contains(u'?'))
        return request;
    const QString path = AppIconProvider::appPath(request.mid(appIconPrefix.size()));
    if (path.isEmpty() || !m_cache->readyImage(QUrl::fromLocalFile(path)))
        return request;
    return QStringLiteral("image://") + name + request.mid(appIconPrefix.size() - 1);
}

QQuickTextureFactory* ReadyIconProvider::requestTexture(const QString& id, QSize* size, const QSize& requestedSize)
{
    // The cache is read on its own thread only, and m_cache turns null once it is destroyed.
    if (!m_cache || QThread::currentThread() != m_cache->thread())
        return nullptr;
    QImage image = m_cache->readyImage(QUrl::fromLocalFile(AppIconProvider::appPath(id))).value_or(QImage());
    if (!image.isNull() && requestedSize.width() > 0 && requestedSize.height() > 0 && requestedSize != image.size())
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (size)
        *size = image.size();
    return StandaloneTextureFactory::forImage(std::move(image));
}
