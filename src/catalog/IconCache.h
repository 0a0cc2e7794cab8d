#pragma once

#include "LaunchItem.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class AppIconSource;
class IconDiskCache;
class QThreadPool;

// The rendered icon of every app shown so far, by the app's URL. Each icon
// is rendered at most once per run, on a thread pool of the cache's own (Qt's
// global pool stays free for the painting it splits across threads), at the
// screens' pixel ratio, and published on the GUI thread in chunks so that
// views redraw once per chunk. The icons asked for last are rendered first:
// they belong to what the user looks at now. Lives on the GUI thread.
class IconCache : public QObject {
    Q_OBJECT

public:
    static constexpr int chunkSize = 24;
    // The rendered canvas is 128 points square.
    static constexpr int renderedPoints = 128;
    // Its pixels at two pixels per point.
    static constexpr int renderedPixels = 2 * renderedPoints;

    explicit IconCache(QObject* parent = nullptr);
    // pool: where icons are rendered; one of the cache's own when null.
    IconCache(std::shared_ptr<const AppIconSource> source, QThreadPool* pool, QObject* parent = nullptr);
    ~IconCache() override;

    // Pixels per point of the icons rendered from now on (2 until set);
    // icons stored before keep theirs.
    void setDevicePixelRatio(qreal ratio);
    qreal devicePixelRatio() const { return m_pixelRatio; }

    // Where rendered icons are kept between runs: an icon found there under
    // its current key is not rendered again. None until set.
    void setDiskCache(std::shared_ptr<const IconDiskCache> disk);
    // Drops the kept icons of every app but these, on the pool.
    void keepOnDiskOnly(const QList<LaunchItem>& apps);

    // Once stored, an image is never replaced during the run.
    const QHash<QUrl, QImage>& images() const { return m_images; }
    // The app's icon when it is stored, or rendered already and on its way
    // to be stored (imageAdded() has not told of it yet): a view made before
    // the event loop runs again can show it at once. GUI thread.
    std::optional<QImage> readyImage(const QUrl& url) const;

    // The app's icon, or none while it is not rendered yet, in which case
    // its rendering is requested; imageAdded() tells when it arrives. The
    // requests of one pass of the event loop go to the pool together.
    std::optional<QImage> image(const LaunchItem& item);
    // Requests the icons of the apps neither rendered nor requested before.
    // Returns at once.
    void load(const QList<LaunchItem>& items);
    // Calls back with the app's icon: at once when it is stored, else when
    // it lands (requesting it); with a null image when the app's bundle is
    // gone. Nothing is called once the context is gone.
    void whenRendered(const LaunchItem& item, QObject* context, std::function<void(const QImage&)> callback);

    // Draws the image stretched over the rendered canvas under the grid's
    // soft drop shadow, at two pixels per point. Any thread.
    static QImage render(const QImage& image);
    // The same at a given number of pixels per point.
    static QImage render(const QImage& image, qreal pixelRatio);

signals:
    void imageAdded(const QUrl& url);

private:
    using Chunk = QList<QPair<QUrl, QImage>>;
    // Icons the pool has rendered and the GUI thread has not stored yet.
    struct Landed {
        mutable QMutex mutex;
        QHash<QUrl, QImage> images;
    };
    struct Waiter {
        QPointer<QObject> context;
        std::function<void(const QImage&)> callback;
    };

    void requestSoon(const QUrl& url);
    void startRendering(const QList<QUrl>& urls);
    void store(const Chunk& chunk);
    static QImage produce(const AppIconSource& source, const IconDiskCache* disk, const QString& app, qreal ratio,
                          bool rendersBelowInterface);

    std::shared_ptr<const AppIconSource> m_source;
    std::shared_ptr<const IconDiskCache> m_disk;
    std::shared_ptr<std::atomic<bool>> m_stopping = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<Landed> m_landed = std::make_shared<Landed>();
    std::unique_ptr<QThreadPool> m_ownPool;
    QThreadPool* m_pool;
    qreal m_pixelRatio = 2;
    int m_nextPriority = 0;
    QHash<QUrl, QImage> m_images;
    QSet<QUrl> m_pending;
    QList<QUrl> m_requested;
    QHash<QUrl, QList<Waiter>> m_waiters;
};
