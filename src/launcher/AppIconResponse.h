#pragma once

#include "IconLook.h"

#include <QImage>
#include <QMutex>
#include <QQuickImageResponse>
#include <QSize>
#include <QUrl>

class IconCache;

// One pending icon request. Lives on the thread that asked; the cache's
// answer is delivered from the GUI thread under a lock.
class AppIconResponse : public QQuickImageResponse {
    Q_OBJECT
public:
    AppIconResponse(IconCache* cache, QUrl app, QSize requestedSize, IconLook::Look look = {});

    QQuickTextureFactory* textureFactory() const override;
    QString errorString() const override;

private:
    // GUI thread.
    void ask(IconCache* cache);
    void deliver(const QImage& image, const QString& error = {});

    const QUrl m_app;
    const QSize m_requestedSize;
    const IconLook::Look m_look;
    mutable QMutex m_lock;
    QImage m_image;
    QString m_error;
    bool m_delivered = false;
};
