/*
 * Answers requests from a small cache or from renders on the pool. load records the wanted key,
 * then announces a cached image, starts a render, or parks the request behind the one running for
 * the same picture and screen. finish caches the result, announces it if it is still wanted, and
 * passes a parked request back to load. The worker only renders and sends its reply, so the cache
 * and tables need no lock.
 */
#include "WallpaperLoader.h"

#include "MainThreadReply.h"
#include "Wallpaper.h"

#include <QThreadPool>
#include <QtConcurrent>

namespace {

// The key without its blur: the picture and the screen size.
QString pictureOf(const QString& key)
{
    // Cuts at the last bar, since a path may hold one too: "a|b.png|1512x982|38" gives
    // "a|b.png|1512x982".
    return key.left(key.lastIndexOf(u'|'));
}

} // namespace

WallpaperLoader::WallpaperLoader(QThreadPool* pool, QObject* parent)
    : WallpaperLoader(pool, &Wallpaper::blurred, parent)
{
}

WallpaperLoader::WallpaperLoader(QThreadPool* pool, Render render, QObject* parent)
    : QObject(parent)
    , m_pool(pool)
    , m_render(std::move(render))
{
}

void WallpaperLoader::load(const std::optional<QString>& path, const QSizeF& screen, double sigma)
{
    if (!path) {
        // With no key wanted, finish still caches a running render but does not announce it.
        m_wanted.clear();
        return;
    }
    const QString key = Wallpaper::cacheKey(*path, screen, sigma);
    m_wanted = key;
    if (const auto image = cached(key)) {
        m_order.removeOne(key);
        m_order.append(key);
        emit wallpaperReady(*image, false);
        return;
    }
    const QString picture = pictureOf(key);
    const auto running = m_rendering.constFind(picture);
    if (running == m_rendering.constEnd()) {
        start(key, {*path, screen, sigma});
    } else if (*running == key) {
        // The blur went back to the one being rendered, as in 38, 40, 38, so the parked 40 is
        // dropped.
        m_waiting.remove(picture);
    } else {
        m_waiting.insert(picture, {*path, screen, sigma});
    }
}

void WallpaperLoader::start(const QString& key, const Request& request)
{
    m_rendering.insert(pictureOf(key), key);
    const MainThreadReply reply(this);
    // A copy, so that the worker reads no member of a loader that may be gone by then.
    const Render render = m_render;
    // The reply runs only while this loader exists.
    (void)QtConcurrent::run(m_pool, [loader = this, reply, render, key, request] {
        const std::optional<QImage> image = render(request.path, request.screen, request.sigma);
        reply.send([loader, key, image] { loader->finish(key, image); });
    });
}

std::optional<QImage> WallpaperLoader::cached(const QString& key) const
{
    const auto found = m_cache.constFind(key);
    if (found == m_cache.constEnd())
        return std::nullopt;
    return *found;
}

void WallpaperLoader::finish(const QString& key, const std::optional<QImage>& image)
{
    const QString picture = pictureOf(key);
    m_rendering.remove(picture);
    if (image && !image->isNull()) {
        remember(key, *image);
        if (key == m_wanted)
            emit wallpaperReady(*image, true);
    }
    // What waited starts now, unless something else is wanted meanwhile.
    const auto waiting = m_waiting.constFind(picture);
    if (waiting == m_waiting.constEnd())
        return;
    // Copied before the erase, which would leave the reference dangling.
    const Request next = *waiting;
    m_waiting.erase(waiting);
    if (Wallpaper::cacheKey(next.path, next.screen, next.sigma) == m_wanted)
        load(next.path, next.screen, next.sigma);
}

void WallpaperLoader::remember(const QString& key, const QImage& image)
{
    // Removing the key first keeps it listed once, so a repeated render does not push out another
    // image.
    m_order.removeOne(key);
    m_order.append(key);
    m_cache.insert(key, image);
    while (m_order.size() > cacheCapacity)
        m_cache.remove(m_order.takeFirst());
}
