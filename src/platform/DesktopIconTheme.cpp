/*
 * Picks the theme for Qt's icon lookups and renders icons from it, with the decision kept in a
 * function that reads neither Qt nor the desktop itself.
 */
#include "DesktopIconTheme.h"

#include "DesktopSetting.h"

#include <QIcon>

namespace DesktopIconTheme {

namespace {

constexpr int iconPixels = 256;

} // namespace

std::optional<QString> choose(const QString& qtTheme, const std::optional<QString>& desktopSetting)
{
    // A theme such as "Adwaita" is left alone; an empty name or "hicolor" gives way to the
    // desktop's setting.
    if (!qtTheme.isEmpty() && qtTheme != QLatin1String(fallbackTheme))
        return std::nullopt;
    return desktopSetting;
}

void apply()
{
    const auto theme = choose(QIcon::themeName(), DesktopSetting::text("org.gnome.desktop.interface", "icon-theme"));
    if (theme)
        QIcon::setThemeName(*theme);
}

std::optional<QImage> icon(const QStringList& names)
{
    for (const QString& name : names) {
        if (!QIcon::hasThemeIcon(name))
            continue;
        const QImage image = QIcon::fromTheme(name).pixmap(iconPixels, iconPixels).toImage();
        if (!image.isNull())
            return image;
    }
    return std::nullopt;
}

} // namespace DesktopIconTheme
