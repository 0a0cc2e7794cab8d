/*
 * Pins down how the first layout sorts apps into groups and what it calls its two folders. Group
 * rows give a path, a bundle identifier and a category, and the test builds a LaunchItem from them
 * and asks for its group twice, with and without a root in front of the path. Folder names are
 * looked up from a table, a fallback and the user's list of languages. No bundle is created on
 * disk: the paths serve only as text.
 */
#include "DefaultLayout.h"

#include <QTest>

class TestDefaultLayout : public QObject {
    Q_OBJECT

private slots:
    // The rows fix the order of the rules: a Utilities folder first, then the known identifiers,
    // then a category ending in Games, then a place below /System/. What is left counts as
    // installed. Rows whose app meets two rules show which one wins, so moving a rule makes them
    // fail.
    void groupIsTheFirstRuleThatHolds_data()
    {
        using Group = DefaultLayout::Group;
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("bundleID");
        QTest::addColumn<QString>("category");
        QTest::addColumn<Group>("group");

        QTest::newRow("system utility") << "/System/Applications/Utilities/Terminal.app" << "com.apple.Terminal" << ""
                                        << Group::utilities;
        // The Games category would give the games group, but the folder is looked at first.
        QTest::newRow("any app below a Utilities folder")
            << "/Applications/Utilities/Tool.app" << "com.example.tool" << "Games" << Group::utilities;
        QTest::newRow("Utilities beats a game id")
            << "/System/Applications/Utilities/Chess.app" << "com.apple.Chess" << "" << Group::utilities;
        QTest::newRow("game id below /System/") << "/System/Applications/Chess.app" << "com.apple.Chess" << ""
                                                << Group::games;
        QTest::newRow("Other id below /System/") << "/System/Applications/Preview.app" << "com.apple.Preview" << ""
                                                 << Group::other;
        QTest::newRow("Other id outside /System/") << "/Applications/TextEdit.app" << "com.apple.TextEdit" << ""
                                                   << Group::other;
        // The lower-case p keeps this identifier from matching com.apple.Preview, and the path is
        // not below /System/, so no rule before the last one holds.
        QTest::newRow("ids match case-sensitively") << "/Applications/Preview.app" << "com.apple.preview" << ""
                                                    << Group::installed;
        QTest::newRow("Other id beats a games category")
            << "/Applications/Preview.app" << "com.apple.Preview" << "Games" << Group::other;
        QTest::newRow("category ending in Games") << "/Applications/Puzzle.app" << "" << "Puzzle Games"
                                                  << Group::games;
        QTest::newRow("games category below /System/") << "/System/Applications/Cards.app" << "" << "Games"
                                                       << Group::games;
        // The ending is compared with its capital G: Puzzle Games counts, Card games does not.
        QTest::newRow("category ends in lower-case games") << "/Applications/Puzzle.app" << "" << "Card games"
                                                           << Group::installed;
        QTest::newRow("other system app") << "/System/Applications/Mail.app" << "com.apple.mail" << "Productivity"
                                          << Group::main;
        // The prefix includes the closing slash; without it, /SystemTools would count as part of
        // the system and give main.
        QTest::newRow("only /System/ itself counts") << "/SystemTools/Mail.app" << "" << "" << Group::installed;
        QTest::newRow("any other app") << "/Applications/Zed.app" << "" << "" << Group::installed;
    }

    void groupIsTheFirstRuleThatHolds()
    {
        QFETCH(QString, path);
        QFETCH(QString, bundleID);
        QFETCH(QString, category);
        QFETCH(DefaultLayout::Group, group);

        LaunchItem item;
        item.url = QUrl::fromLocalFile(path);
        // An empty column leaves the field unset, so these rows test an app that has no identifier
        // or category at all, not one with an empty text.
        if (!bundleID.isEmpty())
            item.bundleID = bundleID;
        if (!category.isEmpty())
            item.category = category;
        QCOMPARE(DefaultLayout::group(item, QString()), group);

        // Under a test root only the part after the root counts as the system path.
        item.url = QUrl::fromLocalFile(QStringLiteral("/tmp/root") + path);
        // The Mail row depends on this: its path now starts with /tmp/root/System/, so without
        // taking off the root it would be installed and not main.
        QCOMPARE(DefaultLayout::group(item, QStringLiteral("/tmp/root")), group);
    }

    void folderNamesFollowTheFirstPreferredLanguage_data()
    {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("games");

        QTest::newRow("de-CH") << QStringList{"de-CH", "fr"} << "Andere" << "Spiele";
        QTest::newRow("pt-BR") << QStringList{"pt-BR"} << "Outros" << "Jogos";
        QTest::newRow("es") << QStringList{"es"} << "Otros" << "Juegos";
        QTest::newRow("fr-CA") << QStringList{"fr-CA"} << "Autres" << "Jeux";
        QTest::newRow("it") << QStringList{"it-IT"} << "Altro" << "Giochi";
        // Japanese has no entry, so the English fallback is used, although the German that comes
        // second has one.
        QTest::newRow("only the first counts") << QStringList{"ja-JP", "de"} << "Other" << "Games";
        // An empty list is valid input and gives the fallback too.
        QTest::newRow("none") << QStringList{} << "Other" << "Games";
    }

    void folderNamesFollowTheFirstPreferredLanguage()
    {
        QFETCH(QStringList, languages);
        QFETCH(QString, other);
        QFETCH(QString, games);
        // The second argument is the fallback. A region does not matter for the lookup: de-CH
        // finds the entry for de.
        QCOMPARE(DefaultLayout::localized(DefaultLayout::otherFolderNames(), QStringLiteral("Other"), languages), other);
        QCOMPARE(DefaultLayout::localized(DefaultLayout::gamesFolderNames(), QStringLiteral("Games"), languages), games);
    }

    void tablesHoldTheSystemApps()
    {
        // Only the size is checked here, so adding or dropping an identifier means changing this
        // number. The games are compared as a set, in which order plays no part.
        QCOMPARE(DefaultLayout::otherBundleIDs().size(), 19);
        QCOMPARE(DefaultLayout::gameBundleIDs(), (QSet<QString>{"com.apple.Chess", "com.apple.games"}));
        // A script is cut off like a region: zh-Hans becomes zh.
        QCOMPARE(DefaultLayout::languageCode({QStringLiteral("zh-Hans")}), QStringLiteral("zh"));
    }
};

QTEST_GUILESS_MAIN(TestDefaultLayout)
#include "tst_DefaultLayout.moc"
