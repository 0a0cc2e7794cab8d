/*
 * Wraps a QImage so that the scene graph can upload it whenever it asks; each createTexture() call
 * makes a new texture, which the caller owns.
 */
#include "StandaloneTextureFactory.h"

#include <QQuickWindow>

StandaloneTextureFactory::StandaloneTextureFactory(QImage image)
    : m_image(std::move(image))
{
}

QQuickTextureFactory* StandaloneTextureFactory::forImage(QImage image)
{
    return image.isNull() ? nullptr : new StandaloneTextureFactory(std::move(image));
}

QSGTexture* StandaloneTextureFactory::createTexture(QQuickWindow* window) const
{
    // Without TextureCanUseAtlas.
    return window->createTextureFromImage(m_image);
}
