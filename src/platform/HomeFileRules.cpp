/*
 * Decides by path components alone, without touching the disk, which files are offered and which
 * folders are worth entering. Both tests run in the same order: dot names lose first, then iCloud
 * Drive wins, then the hiding folder names decide, so a dot name is refused even inside iCloud
 * Drive.
 */
#include "HomeFileRules.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

namespace {

// Folders whose contents are build output, packages or caches.
const QSet<QString>& hidingFolders()
{
    static const QSet<QString> names{
        QStringLiteral("node_modules"), QStringLiteral("Library"), QStringLiteral("target"),
        QStringLiteral("build"),        QStringLiteral("DerivedData"), QStringLiteral("Caches"),
        QStringLiteral("vendor"),       QStringLiteral("dist"),
    };
    return names;
}

const QString iCloudDrive = QStringLiteral("/Library/Mobile Documents/com~apple~CloudDocs/");

bool isHidden(const QStringList& components)
{
    return std::any_of(components.cbegin(), components.cend(),
                       [](const QString& c) { return c.startsWith(QLatin1Char('.')); });
}

bool anyHides(QStringList::const_iterator begin, QStringList::const_iterator end)
{
    return std::any_of(begin, end, [](const QString& c) { return hidingFolders().contains(c); });
}

} // namespace

bool HomeFileRules::isOffered(const QString& relativePath)
{
    const QStringList components = relativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (isHidden(components))
        return false;
    if (relativePath.startsWith(iCloudDrive))
        return true;
    // The last component is the file itself and is not tested: "/src/build" is offered,
    // "/build/a.txt" is not. The min keeps an empty path from stepping before the start of the
    // list.
    return !anyHides(components.cbegin(), components.cend() - std::min<qsizetype>(1, components.size()));
}

bool HomeFileRules::entersFolder(const QString& relativeFolder)
{
    const QStringList components = relativeFolder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (isHidden(components))
        return false;
    // The closing slash makes whole names compare: "/Library" becomes "/Library/", a prefix of
    // iCloudDrive, and is entered, while "/Library/Caches/" is no such prefix and is refused below
    // by its names.
    const QString asFolder = QLatin1Char('/') + components.join(QLatin1Char('/')) + QLatin1Char('/');
    // Inside iCloud Drive, or on the way down to it through Library.
    if (asFolder.startsWith(iCloudDrive) || iCloudDrive.startsWith(asFolder))
        return true;
    return !anyHides(components.cbegin(), components.cend());
}
