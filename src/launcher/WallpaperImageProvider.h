#pragma once

#include <QImage>
#include <QMutex>
#include <QPointer>
#include <QQuickImageProvider>
#include <QString>
#include <memory>

class LaunchModel;

// The launcher's blurred wallpaper for QML, as "image://wallpaper/<n>",
// where n changes with each new picture so that views load it again; it
// becomes a texture of its own, outside the shared atlas. Made on the GUI
// thread; QML may ask from its loader threads.
class WallpaperImageProvider : public QQuickImageProvider {
public:
    static inline const QString name = QStringLiteral("wallpaper");

    explicit WallpaperImageProvider(const LaunchModel& model);

    QQuickTextureFactory* requestTexture(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    // Shared with the model's change handler, which runs on the GUI thread
    // while the engine may have moved this provider to its loader thread.
    struct Current {
        QMutex mutex;
        QImage image;

        void store(const QImage& image);
        QImage load();
    };

    std::shared_ptr<Current> m_current = std::make_shared<Current>();
    // Read directly on the GUI thread: views bound to the model may ask
    // while its change is still being announced, before the copy is made.
    QPointer<const LaunchModel> m_model;
};
