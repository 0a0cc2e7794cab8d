#pragma once

#include "LaunchItem.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// The tables and rules of the launcher's first arrangement: the main system
// apps loose in front, then a Utilities, an Other and a Games folder, then
// every other app loose.
class DefaultLayout {
public:
    // In the order the arrangement places them.
    enum class Group { main, utilities, other, games, installed };

    // Text by two-letter language code.
    using Localizations = QHash<QString, QString>;

    // Bundle ids, matched exactly (case-sensitive).
    static const QSet<QString>& otherBundleIDs();
    static const QSet<QString>& gameBundleIDs();

    static const Localizations& otherFolderNames();
    static const Localizations& gamesFolderNames();

    // The first two characters of the first preferred language, "en" when there is none.
    static QString languageCode(const QStringList& preferredLanguages);
    static QString localized(const Localizations& texts, const QString& fallback,
                             const QStringList& preferredLanguages);

    // The first rule that holds: below a Utilities folder, a game by bundle id,
    // an Other app by bundle id, a game by category, a system app, else installed.
    // systemRoot prefixes "/System/" (empty on a real system).
    static Group group(const LaunchItem& item, const QString& systemRoot);
};
