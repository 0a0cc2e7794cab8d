#pragma once

#include <QQuickImageProvider>

// "image://fileicon/<path>": the desktop's icon for a file or folder, by its
// type (an app bundle's own icon for a bundle). Registered on the engine
// under providerID.
class FileIconImageProvider : public QQuickImageProvider {
public:
    static inline const QString providerID = QStringLiteral("fileicon");

    FileIconImageProvider();

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};
