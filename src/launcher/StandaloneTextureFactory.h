#pragma once

#include <QImage>
#include <QQuickTextureFactory>

// An image for QML that becomes a texture of its own, never a place in the
// scene graph's shared atlas: a picture of up to half the screen (the
// blurred wallpaper) or a page of app icons would open a 2048 x 2048 atlas,
// 16 MB, that stays for the run. The image is kept as given, shared with
// whoever else holds it.
class StandaloneTextureFactory final : public QQuickTextureFactory {
public:
    explicit StandaloneTextureFactory(QImage image);
    // None for a null image, as QML expects of a failed load.
    static QQuickTextureFactory* forImage(QImage image);

    QSGTexture* createTexture(QQuickWindow* window) const override;
    QSize textureSize() const override { return m_image.size(); }
    int textureByteCount() const override { return int(m_image.sizeInBytes()); }
    QImage image() const override { return m_image; }

private:
    QImage m_image;
};
