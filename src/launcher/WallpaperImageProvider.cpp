/*
 * Hands the model's wallpaper to QML as a texture. On the model's own thread the picture is read
 * straight from the model; elsewhere it comes from a copy behind a mutex, which the change handler
 * refreshes.
 */
#include "WallpaperImageProvider.h"

#include "LaunchModel.h"
#include "StandaloneTextureFactory.h"

#include <QThread>

WallpaperImageProvider::WallpaperImageProvider(const LaunchModel& model)
    : QQuickImageProvider(QQuickImageProvider::Texture)
    , m_model(&model)
{
    m_current->store(model.wallpaper());
    // The handler holds its own share of m_current, so it stays valid even if the provider is
    // destroyed before the model.
    connect(&model, &LaunchModel::wallpaperChanged, &model,
            [current = m_current, &model] { current->store(model.wallpaper()); });
}

QQuickTextureFactory* WallpaperImageProvider::requestTexture(const QString& /*id*/, QSize* size,
                                                             const QSize& requestedSize)
{
    QImage image = m_model && QThread::currentThread() == m_model->thread() ? m_model->wallpaper() : m_current->load();
    if (size)
        *size = image.size();
    if (image.isNull())
        return nullptr;
    // The scaled image may exceed requestedSize on one side, while size keeps reporting the
    // unscaled picture.
    if (requestedSize.isValid() && requestedSize != image.size())
        image = image.scaled(requestedSize, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return new StandaloneTextureFactory(std::move(image));
}

void WallpaperImageProvider::Current::store(const QImage& newImage)
{
    const QMutexLocker lock(&mutex);
    image = newImage;
}

QImage WallpaperImageProvider::Current::load()
{
    const QMutexLocker lock(&mutex);
    return image;
}
