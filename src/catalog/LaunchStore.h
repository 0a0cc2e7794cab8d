#pragma once

#include <QObject>
#include <QString>
#include <QUuid>

struct Paths;

// The one layout of the launcher and everything that edits it.
class LaunchStore : public QObject {
    Q_OBJECT

public:
    // The virtual Most Used folder; it is only ever displayed, never stored.
    static inline const QUuid mostUsedID = QUuid::fromString(QStringLiteral("4D4F5354-5553-4544-0000-000000000001"));

    // "Zelo Launch/state.json" in the user's Application Support folder.
    static QString stateURL(const Paths& paths);
};
