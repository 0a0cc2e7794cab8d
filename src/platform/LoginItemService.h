#pragma once

#include "Paths.h"

#include <QCoreApplication>
#include <QString>

// Starts the launcher when the user logs in, through an XDG autostart entry
// in the autostart folder of the given Paths. Its Exec line runs this program
// with loginArgument(), so a start can tell that it was made at login.
class LoginItemService {
public:
    explicit LoginItemService(const Paths& paths, QString program = QCoreApplication::applicationFilePath());

    static QString loginArgument() { return QStringLiteral("--login-item"); }

    QString entryFile() const { return m_entryFile; }

    // Registered means the entry exists and is not hidden.
    bool isEnabled() const;
    // Each returns false when the entry could not be written or removed.
    bool registerApp() const;
    bool unregisterApp() const;

    // The Exec value that starts the program as a login item, quoted and
    // escaped by the Desktop Entry rules.
    static QString execLine(const QString& program);

private:
    QString m_entryFile;
    QString m_program;
};
