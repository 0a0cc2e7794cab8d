#include "Paths.h"

#include <QDir>
#include <QStandardPaths>

Paths Paths::standard()
{
    const QString home = QDir::homePath();
    return Paths{
        home,
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
        home + QStringLiteral("/Library"),
        QString(),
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
    };
}
