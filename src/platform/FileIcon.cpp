/*
 * A folder with the suffix "app" gets its icon from AppIconSource; other items get the theme's
 * picture for their MIME type, or the generic icon when that is null.
 */
#include "FileIcon.h"

#include "AppIconSource.h"

#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>

namespace {

constexpr int iconPixels = 256;

QImage themeIcon(const QMimeType& type)
{
    // The exact name comes before the broader one, so "text-x-csrc" can fall back to
    // "text-x-generic".
    for (const QString& name : {type.iconName(), type.genericIconName()}) {
        const QImage image = QIcon::fromTheme(name).pixmap(iconPixels, iconPixels).toImage();
        if (!image.isNull())
            return image;
    }
    return {};
}

} // namespace

QImage FileIcon::of(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir() && info.suffix() == QLatin1String("app"))
        return AppIconSource::system().icon(path);
    // The type by name alone: the file's contents are not read on the GUI thread.
    const QImage image = themeIcon(QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension));
    return image.isNull() ? AppIconSource::genericIcon() : image;
}
