#include "FileIconImageProvider.h"

#include "FileIcon.h"

#include <QUrl>

FileIconImageProvider::FileIconImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage FileIconImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    // The path arrives percent-encoded, as QML puts it into the image URL.
    QImage image = FileIcon::of(QUrl::fromPercentEncoding(id.toUtf8()));
    if (requestedSize.isValid() && !image.isNull())
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (size)
        *size = image.size();
    return image;
}
