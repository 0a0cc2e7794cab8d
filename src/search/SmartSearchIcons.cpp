#include "SmartSearch.h"

#include "AppIconSource.h"
#include "DefaultBrowser.h"
#include "DesktopIconTheme.h"
#include "FileIcon.h"
#include "IconCache.h"
#include "Paths.h"

#include <QFileInfo>
#include <QHash>

namespace {

// The icon of a host app where the app is installed.
std::optional<QImage> hostAppIcon(const QString& bundlePath)
{
    const QString path = Paths::standard().systemRoot + bundlePath;
    if (!QFileInfo(path).isDir())
        return std::nullopt;
    return AppIconSource::system().icon(path);
}

// The host app's icon, else the first of the names in the desktop's icon
// theme, else the generic app icon.
QImage appOrThemeIcon(const QString& bundlePath, const QStringList& themeNames)
{
    if (const auto icon = hostAppIcon(bundlePath))
        return *icon;
    return DesktopIconTheme::icon(themeNames).value_or(AppIconSource::genericIcon());
}

QImage browserIcon()
{
    if (const auto icon = DefaultBrowser::icon())
        return *icon;
    return hostAppIcon(QStringLiteral("/Applications/Safari.app")).value_or(AppIconSource::genericIcon());
}

QString iconKey(const SearchShortcut& shortcut)
{
    switch (shortcut.kind) {
    case SearchShortcut::Kind::settings:
        return QStringLiteral("settings");
    case SearchShortcut::Kind::web:
        return QStringLiteral("web");
    case SearchShortcut::Kind::file:
        break;
    }
    return shortcut.url.toLocalFile();
}

QImage unrenderedIcon(const SearchShortcut& shortcut)
{
    switch (shortcut.kind) {
    case SearchShortcut::Kind::settings:
        return appOrThemeIcon(QStringLiteral("/System/Applications/System Settings.app"),
                              {QStringLiteral("preferences-system"), QStringLiteral("org.gnome.Settings")});
    case SearchShortcut::Kind::web:
        return browserIcon();
    case SearchShortcut::Kind::file:
        break;
    }
    return FileIcon::of(shortcut.url.toLocalFile());
}

} // namespace

QImage SmartSearch::icon(const SearchShortcut& shortcut)
{
    // Filled on demand on the GUI thread and kept for the run: the browser is
    // asked once, and each file's icon is looked up once.
    static QHash<QString, QImage> cache;
    const QString key = iconKey(shortcut);
    if (const auto found = cache.constFind(key); found != cache.constEnd())
        return *found;
    const QImage image = IconCache::render(unrenderedIcon(shortcut));
    cache.insert(key, image);
    return image;
}

QImage SmartSearch::calculatorIcon()
{
    static const QImage image = IconCache::render(
        appOrThemeIcon(QStringLiteral("/System/Applications/Calculator.app"),
                       {QStringLiteral("accessories-calculator"), QStringLiteral("org.gnome.Calculator")}));
    return image;
}
