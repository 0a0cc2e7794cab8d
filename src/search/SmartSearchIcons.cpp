#include "SmartSearch.h"

#include "AppIconSource.h"
#include "DefaultBrowser.h"
#include "FileIcon.h"
#include "IconCache.h"
#include "Paths.h"

#include <QHash>

namespace {

QImage systemAppIcon(const QString& bundlePath)
{
    return AppIconSource::system().icon(Paths::standard().systemRoot + bundlePath);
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
        return systemAppIcon(QStringLiteral("/System/Applications/System Settings.app"));
    case SearchShortcut::Kind::web:
        if (const auto browser = DefaultBrowser::icon())
            return *browser;
        return systemAppIcon(QStringLiteral("/Applications/Safari.app"));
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
    static const QImage image = IconCache::render(systemAppIcon(QStringLiteral("/System/Applications/Calculator.app")));
    return image;
}
