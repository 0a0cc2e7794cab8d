#include "IconCache.h"

#include "AppIconSource.h"
#include "FreedMemory.h"
#include "IconDiskCache.h"
#include "MainThreadReply.h"
#include "UtilityPriority.h"

#include <QThreadPool>

#include <atomic>
#include <cmath>

namespace {

std::shared_ptr<const AppIconSource> systemSource()
{
    return std::shared_ptr<const AppIconSource>(&AppIconSource::system(), [](const AppIconSource*) {});
}

} // namespace

IconCache::IconCache(QObject* parent)
    : IconCache(systemSource(), nullptr, parent)
{
}

IconCache::IconCache(std::shared_ptr<const AppIconSource> source, QThreadPool* pool, QObject* parent)
    : QObject(parent)
    , m_source(std::move(source))
    , m_pool(pool)
{
    if (!m_pool) {
        m_ownPool = std::make_unique<QThreadPool>();
        // One thread: icons come behind the interface and the scan, not beside them.
        m_ownPool->setMaxThreadCount(1);
        m_pool = m_ownPool.get();
    }
}

IconCache::~IconCache()
{
    // Requests not started are dropped, the one under way stops at its next icon.
    *m_stopping = true;
    if (m_ownPool) {
        m_ownPool->clear();
        m_ownPool->waitForDone();
    }
}

void IconCache::setDevicePixelRatio(qreal ratio)
{
    if (ratio > 0)
        m_pixelRatio = ratio;
}

void IconCache::setDiskCache(std::shared_ptr<const IconDiskCache> disk)
{
    m_disk = std::move(disk);
}

void IconCache::keepOnDiskOnly(const QList<LaunchItem>& apps)
{
    if (!m_disk)
        return;
    QSet<QString> paths;
    for (const LaunchItem& app : apps)
        paths.insert(app.url.toLocalFile());
    // Behind the renders already asked for, which may still write.
    m_pool->start([disk = m_disk, paths] { disk->keepOnly(paths); }, -1);
}

std::optional<QImage> IconCache::image(const LaunchItem& item)
{
    const auto found = m_images.constFind(item.url);
    if (found != m_images.cend())
        return *found;
    requestSoon(item.url);
    return std::nullopt;
}

void IconCache::whenRendered(const LaunchItem& item, QObject* context, std::function<void(const QImage&)> callback)
{
    if (const std::optional<QImage> stored = image(item)) {
        callback(*stored);
        return;
    }
    m_waiters[item.url].append({context, std::move(callback)});
}

void IconCache::requestSoon(const QUrl& url)
{
    if (m_pending.contains(url))
        return;
    m_pending.insert(url);
    if (m_requested.isEmpty()) {
        QMetaObject::invokeMethod(this, [this] { startRendering(std::exchange(m_requested, {})); },
                                  Qt::QueuedConnection);
    }
    m_requested.append(url);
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
    startRendering(urls);
}

void IconCache::startRendering(const QList<QUrl>& urls)
{
    if (urls.isEmpty())
        return;
    // A later request goes before the ones still waiting; its chunks keep their order.
    m_pool->start([source = m_source, disk = m_disk, urls, ratio = m_pixelRatio, stopping = m_stopping,
                   landed = m_landed, ownThreads = m_ownPool != nullptr, reply = MainThreadReply(this), cache = this] {
        for (qsizetype start = 0; start < urls.size(); start += chunkSize) {
            Chunk chunk;
            for (const QUrl& url : urls.mid(start, chunkSize)) {
                if (*stopping)
                    return;
                QImage image = produce(*source, disk.get(), url.toLocalFile(), ratio, ownThreads);
                if (!image.isNull()) {
                    const QMutexLocker locker(&landed->mutex);
                    landed->images.insert(url, image);
                }
                chunk.append({url, std::move(image)});
            }
            reply.send([cache, chunk] { cache->store(chunk); });
        }
    }, m_nextPriority++);
}

// The icon kept on disk when it is still current, else rendered (and kept).
// Stored for the run among the short-lived blocks of its decoding, it gets
// pixels of its own, which it hands back when it goes. Reading kept icons
// keeps pace with the window being made, so that its first frame shows
// them; a thread that renders stays below the interface from then on.
QImage IconCache::produce(const AppIconSource& source, const IconDiskCache* disk, const QString& app, qreal ratio,
                          bool rendersBelowInterface)
{
    std::optional<IconDiskCache::Key> key;
    if (disk)
        key = IconDiskCache::keyFor(app, source.iconFile(app), qMax(1, int(std::lround(renderedPoints * ratio))), ratio);
    if (key) {
        if (std::optional<QImage> kept = disk->read(*key))
            return FreedMemory::keptApart(*kept);
    }
    if (rendersBelowInterface)
        UtilityPriority::enter();
    const QImage original = source.icon(app);
    if (original.isNull())
        return {};
    QImage image = render(original, ratio);
    if (key)
        disk->write(*key, image);
    return FreedMemory::keptApart(image);
}

std::optional<QImage> IconCache::readyImage(const QUrl& url) const
{
    if (const auto stored = m_images.constFind(url); stored != m_images.cend())
        return *stored;
    const QMutexLocker locker(&m_landed->mutex);
    if (const auto landed = m_landed->images.constFind(url); landed != m_landed->images.cend())
        return *landed;
    return std::nullopt;
}

void IconCache::store(const Chunk& chunk)
{
    {
        const QMutexLocker locker(&m_landed->mutex);
        for (const auto& entry : chunk)
            m_landed->images.remove(entry.first);
    }
    for (const auto& [url, image] : chunk) {
        if (m_images.contains(url))
            continue;
        // An app gone since it was shown has no icon to keep: should it come
        // back, its icon is asked for anew.
        if (image.isNull()) {
            m_pending.remove(url);
        } else {
            m_images.insert(url, image);
            emit imageAdded(url);
        }
        for (const Waiter& waiter : m_waiters.take(url)) {
            if (waiter.context)
                waiter.callback(image);
        }
    }
}
