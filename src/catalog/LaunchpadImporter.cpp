/*
 * Finds the host's Launchpad database and turns it into a flat list of entries. The possible paths
 * are listed in order of preference, and the first that exists is handed to LaunchpadDatabase and
 * then to LaunchpadTree. Failures come back as values in the result: notFound when no path exists,
 * unreadable when the chosen one yields no items or no root.
 */
#include "LaunchpadImporter.h"

#include "DarwinFolders.h"
#include "LaunchpadDatabase.h"
#include "LaunchpadTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QStringList candidates(const Paths& paths, const std::optional<QString>& darwinUserFolder)
{
    QStringList result;
    // Without a per-user folder only the Dock folder is searched.
    if (darwinUserFolder && !darwinUserFolder->isEmpty())
        result.append(*darwinUserFolder + QStringLiteral("/com.apple.dock.launchpad/db/db"));
    const QDir dock(paths.userLibrary + QStringLiteral("/Application Support/Dock"));
    const QFileInfoList listing =
        dock.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : listing) {
        // The suffix is what follows the last dot, so a.db matches while its log a.db-wal does
        // not.
        if (entry.suffix() == QLatin1String("db"))
            result.append(entry.filePath());
    }
    return result;
}

} // namespace

QString LaunchpadImporter::description(Failure failure)
{
    switch (failure) {
    case Failure::notFound:
        return QCoreApplication::translate("LaunchpadImporter", "No Launchpad layout was found on this Mac.");
    case Failure::unreadable:
        break;
    }
    return QCoreApplication::translate("LaunchpadImporter", "The Launchpad layout couldn't be read.");
}

std::optional<QString> LaunchpadImporter::databaseURL(const Paths& paths)
{
    return databaseURL(paths, DarwinFolders::user());
}

std::optional<QString> LaunchpadImporter::databaseURL(const Paths& paths, const std::optional<QString>& darwinUserFolder)
{
    for (const QString& candidate : candidates(paths, darwinUserFolder)) {
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return std::nullopt;
}

LaunchpadImporter::Result LaunchpadImporter::read(const Paths& paths)
{
    const std::optional<QString> path = databaseURL(paths);
    if (!path)
        return Failure::notFound;
    return readDatabase(*path);
}

LaunchpadImporter::Result LaunchpadImporter::readDatabase(const QString& path)
{
    const std::optional<LaunchpadDatabase> database = LaunchpadDatabase::read(path);
    // A file that is not a database reads as empty tables rather than failing, so the check for no
    // items catches it.
    if (!database || database->items.isEmpty())
        return Failure::unreadable;
    if (std::optional<QList<ImportedEntry>> entries = LaunchpadTree::entries(*database))
        return *std::move(entries);
    return Failure::unreadable;
}
