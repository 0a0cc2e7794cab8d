#pragma once

#include "LaunchItem.h"

#include <QHash>
#include <QString>

// The search form of app names (SearchText::fold), made once when a scan
// arrives rather than for every app on every keystroke.
class FoldedNames {
public:
    // Holds the folds of the apps' names: those already made are kept, new
    // names are folded, names no app has any more are dropped.
    void update(const InstalledApps& apps);

    // The folded name; one not held (a custom name) is folded now.
    QString of(const QString& name) const;

private:
    QHash<QString, QString> m_folded;
};
