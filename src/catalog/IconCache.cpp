#include "IconCache.h"

#include "AppIconSource.h"
#include "MainThreadReply.h"

#include <QThreadPool>

namespace {

std::shared_ptr<const AppIconSource> systemSource()
{
    return std::shared_ptr<const AppIconSource>(&AppIconSource::system(), [](const AppIconSource*) {});
}

// Icon work waits behind other queued work of the pool (the scan's, say).
constexpr int utilityPriority = -1;

} // namespace

IconCache::IconCache(QObject* parent)
    : IconCache(systemSource(), QThreadPool::globalInstance(), parent)
{
}

IconCache::IconCache(std::shared_ptr<const AppIconSource> source, QThreadPool* pool, QObject* parent)
    : QObject(parent)
    , m_source(std::move(source))
    , m_pool(pool)
{
}

std::optional<QImage> IconCache::image(const LaunchItem& item)
{
    const auto found = m_images.constFind(item.url);
    if (found != m_images.cend())
        return *found;
    load({item});
    return std::nullopt;
}

void IconCache::load(const QList<LaunchItem>& items)
{
    QList<QUrl> urls;
    for (const LaunchItem& item : items) {
        if (m_images.contains(item.url) || m_pending.contains(item.url))
            continue;
        m_pending.insert(item.url);
        urls.append(item.url);
    }
    if (urls.isEmpty())
        return;

    m_pool->start([source = m_source, urls, reply = MainThreadReply(this), cache = this] {
        for (qsizetype start = 0; start < urls.size(); start += chunkSize) {
            Chunk chunk;
            for (const QUrl& url : urls.mid(start, chunkSize))
                chunk.append({url, render(source->icon(url.toLocalFile()))});
            reply.send([cache, chunk] { cache->store(chunk); });
        }
    }, utilityPriority);
}

void IconCache::store(const Chunk& chunk)
{
    for (const auto& [url, image] : chunk) {
        if (m_images.contains(url))
            continue;
        m_images.insert(url, image);
        emit imageAdded(url);
    }
}
