/*
 * Assigns an app to a group by its path, bundle id and category, and supplies folder names by
 * language. The id and name tables are function-local statics, built on the first call and handed
 * out by reference afterwards. group() consults both id sets, and the order of its checks decides
 * when several hold; localized() looks a text up under the code that languageCode() derives.
 */
#include "DefaultLayout.h"

const QSet<QString>& DefaultLayout::otherBundleIDs()
{
    static const QSet<QString> ids{
        QStringLiteral("com.apple.Stickies"),        QStringLiteral("com.apple.apps.launcher"),
        QStringLiteral("com.apple.shortcuts"),       QStringLiteral("com.apple.Automator"),
        QStringLiteral("com.apple.stocks"),          QStringLiteral("com.apple.Image_Capture"),
        QStringLiteral("com.apple.FontBook"),        QStringLiteral("com.apple.helpviewer"),
        QStringLiteral("com.apple.Dictionary"),      QStringLiteral("com.apple.TextEdit"),
        QStringLiteral("com.apple.VoiceMemos"),      QStringLiteral("com.apple.exposelauncher"),
        QStringLiteral("com.apple.podcasts"),        QStringLiteral("com.apple.Preview"),
        QStringLiteral("com.apple.QuickTimePlayerX"), QStringLiteral("com.apple.campo"),
        QStringLiteral("com.apple.siri.launcher"),   QStringLiteral("com.apple.weather"),
        QStringLiteral("com.apple.backup.launcher"),
    };
    return ids;
}

const QSet<QString>& DefaultLayout::gameBundleIDs()
{
    static const QSet<QString> ids{QStringLiteral("com.apple.Chess"), QStringLiteral("com.apple.games")};
    return ids;
}

const DefaultLayout::Localizations& DefaultLayout::otherFolderNames()
{
    // English has no entry, so localized() answers it with the caller's fallback.
    static const Localizations names{
        {QStringLiteral("pt"), QStringLiteral("Outros")}, {QStringLiteral("es"), QStringLiteral("Otros")},
        {QStringLiteral("fr"), QStringLiteral("Autres")}, {QStringLiteral("de"), QStringLiteral("Andere")},
        {QStringLiteral("it"), QStringLiteral("Altro")},
    };
    return names;
}

const DefaultLayout::Localizations& DefaultLayout::gamesFolderNames()
{
    static const Localizations names{
        {QStringLiteral("pt"), QStringLiteral("Jogos")}, {QStringLiteral("es"), QStringLiteral("Juegos")},
        {QStringLiteral("fr"), QStringLiteral("Jeux")},  {QStringLiteral("de"), QStringLiteral("Spiele")},
        {QStringLiteral("it"), QStringLiteral("Giochi")},
    };
    return names;
}

QString DefaultLayout::languageCode(const QStringList& preferredLanguages)
{
    return preferredLanguages.isEmpty() ? QStringLiteral("en") : preferredLanguages.first().left(2);
}

QString DefaultLayout::localized(const Localizations& texts, const QString& fallback,
                                 const QStringList& preferredLanguages)
{
    // Later preferences are not tried: for "nl-NL" before "de-DE" the key is "nl", and a table
    // without it gives the fallback even if it has "de".
    return texts.value(languageCode(preferredLanguages), fallback);
}

DefaultLayout::Group DefaultLayout::group(const LaunchItem& item, const QString& systemRoot)
{
    const QString path = item.key();
    // A missing bundle id becomes an empty string, which is in neither set, so path and category
    // decide.
    const QString bundleID = item.bundleID.value_or(QString());
    // The slashes on both sides demand a whole folder name: "/Applications/MyUtilities/X.app" does
    // not match.
    if (path.contains(QStringLiteral("/Utilities/")))
        return Group::utilities;
    if (gameBundleIDs().contains(bundleID))
        return Group::games;
    if (otherBundleIDs().contains(bundleID))
        return Group::other;
    if (item.category && item.category->endsWith(QStringLiteral("Games")))
        return Group::games;
    // Tested after the id sets, so "com.apple.Chess" below "/System/" is already among the games.
    if (path.startsWith(systemRoot + QStringLiteral("/System/")))
        return Group::main;
    return Group::installed;
}
