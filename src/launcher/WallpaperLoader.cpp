#include "WallpaperLoader.h"

#include "MainThreadReply.h"
#include "Wallpaper.h"

#include <QThreadPool>
#include <QtConcurrent>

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
    if (m_rendering.contains(key))
        return;
    m_rendering.insert(key);
    const MainThreadReply reply(this);
    const Render render = m_render;
    // The reply runs only while this loader exists.
    (void)QtConcurrent::run(m_pool, [loader = this, reply, render, key, path = *path, screen, sigma] {
        const std::optional<QImage> image = render(path, screen, sigma);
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
    m_rendering.remove(key);
    if (!image || image->isNull())
        return;
    remember(key, *image);
    if (key == m_wanted)
        emit wallpaperReady(*image, true);
}

void WallpaperLoader::remember(const QString& key, const QImage& image)
{
    m_order.removeOne(key);
    m_order.append(key);
    m_cache.insert(key, image);
    while (m_order.size() > cacheCapacity)
        m_cache.remove(m_order.takeFirst());
}
