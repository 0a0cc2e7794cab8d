/*
 * Carries one icon request to the cache and back: the constructor queues ask() on the cache's
 * thread, the cache's callback ends in deliver(), and finished() then tells the engine to fetch
 * the texture or the error. The image, the error and the delivered flag are shared between
 * threads, so they are touched only under m_lock.
 */
#include "AppIconResponse.h"

#include "IconCache.h"
#include "StandaloneTextureFactory.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QPointer>
#include <QQuickTextureFactory>

AppIconResponse::AppIconResponse(IconCache* cache, QUrl app, QSize requestedSize, IconLook::Look look)
    : m_app(std::move(app))
    , m_requestedSize(requestedSize)
    , m_look(std::move(look))
{
    QPointer<AppIconResponse> self(this);
    if (!cache || m_app.path().isEmpty()) {
        // Answered once the engine listens.
        QMetaObject::invokeMethod(this, [self] {
            if (self)
                self->deliver({}, QStringLiteral("No icon for this request."));
        }, Qt::QueuedConnection);
        return;
    }
    QMetaObject::invokeMethod(cache, [self, cache] {
        if (self)
            self->ask(cache);
    }, Qt::QueuedConnection);
}

void AppIconResponse::ask(IconCache* cache)
{
    LaunchItem item;
    item.url = m_app;
    QPointer<AppIconResponse> self(this);
    cache->whenRendered(item, this, [self](const QImage& image) {
        // An app whose bundle is gone: an error, which the view does not keep.
        if (self)
            self->deliver(image, image.isNull() ? QStringLiteral("The app is not there.") : QString());
    });
}

void AppIconResponse::deliver(const QImage& image, const QString& error)
{
    QImage scaled = image;
    // A 100x50 image asked for at 64x64 becomes 64x32; a size with a zero or negative side leaves
    // the image as it is.
    if (!image.isNull() && m_requestedSize.isValid() && m_requestedSize.width() > 0 && m_requestedSize.height() > 0
        && m_requestedSize != image.size())
        scaled = image.scaled(m_requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    {
        QMutexLocker locker(&m_lock);
        // The first answer wins: a later one must not replace the image or emit finished() again.
        if (m_delivered)
            return;
        m_delivered = true;
        m_image = scaled;
        m_error = error;
    }
    // Emitted with the lock released, as a directly connected slot that reads the result would
    // deadlock on this non-recursive mutex.
    emit finished();
}

QQuickTextureFactory* AppIconResponse::textureFactory() const
{
    // Asked on the image loader's thread, so the look is applied there.
    QMutexLocker locker(&m_lock);
    return StandaloneTextureFactory::forImage(IconLook::apply(m_image, m_look));
}

QString AppIconResponse::errorString() const
{
    QMutexLocker locker(&m_lock);
    return m_error;
}
