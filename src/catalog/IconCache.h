#pragma once

#include "LaunchItem.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QUrl>

#include <memory>
#include <optional>

class AppIconSource;
class QThreadPool;

// The rendered icon of every app shown so far, by the app's URL. Each icon
// is rendered at most once per run, on the thread pool, and published on
// the GUI thread in chunks so that views redraw once per chunk. Lives on
// the GUI thread.
class IconCache : public QObject {
    Q_OBJECT

public:
    static constexpr int chunkSize = 24;
    // The rendered canvas: 128 points at two pixels per point.
    static constexpr int renderedPoints = 128;
    static constexpr int renderedPixels = 2 * renderedPoints;

    explicit IconCache(QObject* parent = nullptr);
    IconCache(std::shared_ptr<const AppIconSource> source, QThreadPool* pool, QObject* parent = nullptr);

    // Once stored, an image is never replaced during the run.
    const QHash<QUrl, QImage>& images() const { return m_images; }

    // The app's icon, or none while it is not rendered yet, in which case
    // its rendering is requested; imageAdded() tells when it arrives.
    std::optional<QImage> image(const LaunchItem& item);
    // Requests the icons of the apps neither rendered nor requested before.
    // Returns at once.
    void load(const QList<LaunchItem>& items);

    // Draws the image stretched over the rendered canvas under the grid's
    // soft drop shadow. Any thread.
    static QImage render(const QImage& image);

signals:
    void imageAdded(const QUrl& url);

private:
    using Chunk = QList<QPair<QUrl, QImage>>;

    void store(const Chunk& chunk);

    std::shared_ptr<const AppIconSource> m_source;
    QThreadPool* m_pool;
    QHash<QUrl, QImage> m_images;
    QSet<QUrl> m_pending;
};
