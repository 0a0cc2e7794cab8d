#pragma once

#include <QImage>
#include <QString>

// The icon the desktop shows for a file or folder: an app bundle's own icon,
// otherwise the icon theme's picture for the item's type, or the generic icon
// where the theme has none. Never fails. GUI thread (icon themes are looked
// up there).
class FileIcon {
public:
    static QImage of(const QString& path);
};
