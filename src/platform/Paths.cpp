/*
 * Fills in the set of locations either from the user's standard folders or wholly beneath a given
 * root.
 */
#include "Paths.h"

#include <QDir>
#include <QStandardPaths>

Paths Paths::standard()
{
    const QString home = QDir::homePath();
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // Values follow the order of the struct's fields, so both functions must change with it. An
    // empty cache location stays empty; appending the name would give "/zelo-launch" at the
    // filesystem root.
    return Paths{
        home,
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
        home + QStringLiteral("/Library"),
        QString(),
        cache.isEmpty() ? QString() : cache + QStringLiteral("/zelo-launch"),
    };
}

Paths Paths::underRoot(const QString& root)
{
    const QString home = root + QStringLiteral("/home");
    return Paths{
        home,
        home + QStringLiteral("/.local/share"),
        home + QStringLiteral("/.config"),
        home + QStringLiteral("/Library"),
        root + QStringLiteral("/system"),
        home + QStringLiteral("/.cache/zelo-launch"),
    };
}
