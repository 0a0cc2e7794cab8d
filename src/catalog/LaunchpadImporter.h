#pragma once

#include "ImportedEntry.h"
#include "Paths.h"

#include <QList>
#include <QString>
#include <optional>
#include <variant>

// Reads the host Launchpad's own layout, read-only, as a flat list of
// imported entries: the apps and folders of its pages, page after page. It
// changes nothing on disk; the store turns the list into a layout. Reading is
// synchronous and touches no QObject, so a caller may run it on a worker.
class LaunchpadImporter {
public:
    enum class Failure { notFound, unreadable };
    using Result = std::variant<QList<ImportedEntry>, Failure>;

    // The text shown to the user for a failure.
    static QString description(Failure failure);

    // The database in the host's per-user folder, else the first "*.db" in
    // the user's Library/Application Support/Dock folder, in name order.
    static std::optional<QString> databaseURL(const Paths& paths);
    static std::optional<QString> databaseURL(const Paths& paths, const std::optional<QString>& darwinUserFolder);

    static Result read(const Paths& paths);
    // Reads the database at the path: unreadable when it does not open, holds
    // no items or has no root.
    static Result readDatabase(const QString& path);
};
