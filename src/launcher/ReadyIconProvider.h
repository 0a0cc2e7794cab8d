#pragma once

#include <QPointer>
#include <QQuickImageProvider>
#include <QString>

class IconCache;

// App icons that the icon cache holds already, as "image://appiconready/<app
// path>", answered at once on the GUI thread: an image asked for with
// `asynchronous: false` is on screen in its item's first frame, where one
// from the pool ("image://appicon/...") comes a few frames later.
class ReadyIconProvider : public QQuickImageProvider {
public:
    static inline const QString name = QStringLiteral("appiconready");

    explicit ReadyIconProvider(IconCache& cache);

    // The form of an app icon's URL ("image://appicon/<path>") that this
    // provider answers, when the cache holds that icon and no icon look is
    // asked for; else the URL unchanged. GUI thread.
    QString sourceFor(const QString& request) const;

    // GUI thread only; none elsewhere. A texture of its own, like the icons
    // from the pool.
    QQuickTextureFactory* requestTexture(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    QPointer<IconCache> m_cache;
};
