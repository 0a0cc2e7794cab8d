/*
 * Finds the handler of https links by walking the candidate list files in order of precedence and
 * taking the first id whose desktop entry is installed. The icon lookup builds on that: it reads
 * the Icon key of the entry and renders the picture from a file or from the icon theme. A list
 * without a usable handler passes the search on to the next one.
 */
#include "DefaultBrowser.h"

#include "BoundedFile.h"

#include <QFileInfo>
#include <QIcon>
#include <QStandardPaths>
#include <QStringList>
#include <QTextStream>

namespace {

const QString webLinkType = QStringLiteral("x-scheme-handler/https");
constexpr int iconPixels = 256;
// Far above any list of default apps and any desktop entry.
constexpr qint64 largestListFile = 4 * 1024 * 1024;

// The value of key in the section of an ini-style desktop file, if any.
std::optional<QString> readValue(const QString& path, const QString& section, const QString& key)
{
    const std::optional<QByteArray> bytes = BoundedFile::read(path, largestListFile);
    if (!bytes)
        return std::nullopt;
    QTextStream stream(*bytes);
    const QString header = u'[' + section + u']';
    bool inSection = false;
    QString line;
    while (stream.readLineInto(&line)) {
        line = line.trimmed();
        if (line.startsWith(u'[')) {
            // Any other header ends the section, so a key of the same name elsewhere in the file
            // is not taken.
            inSection = line == header;
            continue;
        }
        // Lines without an equals sign or with nothing before it are skipped. Only the first sign
        // splits the line, so a value may contain more of them.
        const qsizetype equals = line.indexOf(u'=');
        if (inSection && equals > 0 && line.first(equals).trimmed() == key)
            return line.sliced(equals + 1).trimmed();
    }
    return std::nullopt;
}

// The mimeapps.list files in the order the freedesktop rules read them:
// the user's configuration, the system's, then the application folders;
// in each place the list of the current desktop comes first.
QStringList defaultsLists()
{
    QStringList names;
    // A value of "ubuntu:GNOME" gives ubuntu-mimeapps.list, gnome-mimeapps.list and then the plain
    // mimeapps.list.
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toLower().split(u':', Qt::SkipEmptyParts);
    for (const QString& desktop : desktops)
        names.append(desktop + QStringLiteral("-mimeapps.list"));
    names.append(QStringLiteral("mimeapps.list"));

    QStringList lists;
    for (const auto location : {QStandardPaths::GenericConfigLocation, QStandardPaths::ApplicationsLocation}) {
        for (const QString& folder : QStandardPaths::standardLocations(location)) {
            for (const QString& name : names)
                lists.append(folder + u'/' + name);
        }
    }
    return lists;
}

std::optional<QString> installedEntry(const QString& id)
{
    // An id is looked up as a bare file name; a slash would make it a path.
    if (id.isEmpty() || id.contains(u'/'))
        return std::nullopt;
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace

std::optional<QString> DefaultBrowser::desktopEntry()
{
    for (const QString& list : defaultsLists()) {
        const auto handlers = readValue(list, QStringLiteral("Default Applications"), webLinkType);
        if (!handlers)
            continue;
        // The value may name several handlers, as in "a.desktop;b.desktop;". One that is not
        // installed is passed over, and when none is, the next list is tried.
        for (const QString& id : handlers->split(u';', Qt::SkipEmptyParts)) {
            if (const auto entry = installedEntry(id.trimmed()))
                return entry;
        }
    }
    return std::nullopt;
}

std::optional<QImage> DefaultBrowser::icon()
{
    const auto entry = desktopEntry();
    if (!entry)
        return std::nullopt;
    const auto name = readValue(*entry, QStringLiteral("Desktop Entry"), QStringLiteral("Icon"));
    if (!name || name->isEmpty())
        return std::nullopt;
    // The Icon key holds either an absolute file path or a name to look up in the theme.
    const QIcon icon = QFileInfo(*name).isAbsolute() ? QIcon(*name) : QIcon::fromTheme(*name);
    const QImage image = icon.pixmap(iconPixels, iconPixels).toImage();
    if (image.isNull())
        return std::nullopt;
    return image;
}
