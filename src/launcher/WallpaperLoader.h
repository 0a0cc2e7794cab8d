#pragma once

#include <QImage>
#include <QObject>
#include <QHash>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QThreadPool;

// Makes the blurred wallpaper of a screen on the thread pool and keeps the
// last few renders. Only the render of the latest request lands: one for a
// screen, picture or blur that is no longer wanted is kept in the cache but
// never replaces the shown wallpaper. One picture at one screen size renders
// one blur at a time: while it runs, only the latest blur asked of it waits,
// so a blur slider being dragged does not heap renders on the pool. Lives on
// the GUI thread.
class WallpaperLoader : public QObject {
    Q_OBJECT

public:
    // Two screens with two blur values at most in use at a time.
    static constexpr int cacheCapacity = 4;

    using Render = std::function<std::optional<QImage>(const QString& path, const QSizeF& screen, double sigma)>;

    explicit WallpaperLoader(QThreadPool* pool, QObject* parent = nullptr);
    // For tests: renders with the given function instead of the real blur.
    WallpaperLoader(QThreadPool* pool, Render render, QObject* parent = nullptr);

    // A cached render is announced at once; otherwise one is started unless
    // the same is already running. Without a path nothing is shown and
    // renders still running no longer land.
    void load(const std::optional<QString>& path, const QSizeF& screen, double sigma);

    std::optional<QImage> cached(const QString& key) const;
    QStringList cachedKeys() const { return m_order; }

signals:
    // The wallpaper to show; arrived says it came from a render just now
    // rather than from the cache, so a view may fade it in.
    void wallpaperReady(const QImage& image, bool arrived);

private:
    struct Request {
        QString path;
        QSizeF screen;
        double sigma = 0;
    };

    void start(const QString& key, const Request& request);
    void finish(const QString& key, const std::optional<QImage>& image);
    void remember(const QString& key, const QImage& image);

    QThreadPool* m_pool;
    Render m_render;
    QString m_wanted;
    // By picture and screen size: the key of the render running, and the
    // request that waits for it.
    QHash<QString, QString> m_rendering;
    QHash<QString, Request> m_waiting;
    QHash<QString, QImage> m_cache;
    QStringList m_order;  // least recently used first
};
