#pragma once

#include "IconLook.h"

#include <QPointer>
#include <QQuickAsyncImageProvider>
#include <QString>
#include <QUrl>

class IconCache;

// App icons for QML from the icon cache, as "image://appicon/<app path>",
// with the icon look as a query ("?look=dark") when it is not standard.
// Asked on QML's loader threads, it answers on the GUI thread: at once when
// the icon is rendered, else as soon as the cache stores it.
class AppIconProvider : public QQuickAsyncImageProvider {
public:
    static inline const QString name = QStringLiteral("appicon");

    explicit AppIconProvider(IconCache& cache);

    // The image URL that names an app's icon.
    static QUrl source(const QString& appPath, const QString& lookQuery = {});
    // The app path inside a request id; empty when it names none.
    static QString appPath(const QString& id);
    // The look inside a request id; standard when it names none.
    static IconLook::Look look(const QString& id);
    static QString lookQuery(IconStyle style, const QColor& tint);

    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;

private:
    QPointer<IconCache> m_cache;
};
