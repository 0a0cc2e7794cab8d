/*
 * Checks app search at two levels: the ranking alone, over a fixed list of names, and the search
 * of a store that has a layout, custom names and hidden apps. In the ranking test the query passes
 * through normalizedQuery before ranked sees it. The store tests arrange a store through
 * StoreFixture, search it and compare the names found. The order of a result counts as much as its
 * content, since QCOMPARE compares the lists element by element.
 */
#include "AppSearch.h"
#include "LayoutText.h"
#include "StoreFixture.h"

#include <QTest>

using namespace LayoutText;

class TestAppSearch : public QObject {
    Q_OBJECT

private slots:
    // Candidates in display order; the result is best rank first, each rank
    // in display order.
    void ranksMatches_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("found");
        // Mail starts with the query, Photo Mapper has a later word that does, and Automator only
        // holds it inside. The result is thus the reverse of the display order of these three.
        QTest::newRow("name, then word, then inside")
            << "ma" << QStringList{"Mail", "Photo Mapper", "Automator"};
        QTest::newRow("accent in the name") << "cafe" << QStringList{"Café"};
        QTest::newRow("case and accent in the query") << "CAFÉ" << QStringList{"Café"};
        QTest::newRow("upper case prefix") << "CAF" << QStringList{"Café"};
        // file finder comes last on display but leads here, as its name starts with the query.
        // Snap_fix and Dot.fi match only inside a word, so they follow Wi-Fi Tool and keep their
        // display order.
        QTest::newRow("hyphen splits words, underscore and dot do not")
            << "fi" << QStringList{"file finder", "Wi-Fi Tool", "Snap_fix", "Dot.fi"};
        QTest::newRow("outer spaces trimmed, inner space kept") << "  my ap " << QStringList{"My App"};
        QTest::newRow("tab trimmed") << "\tmail\t" << QStringList{"Mail"};
        QTest::newRow("no-break space trimmed") << "\u00A0mail" << QStringList{"Mail"};
        // Unlike the tab and the no-break space above, a line break stays in the query, and no
        // candidate name holds one.
        QTest::newRow("line break kept") << "mail\n" << QStringList{};
        // Photo Mapper is still found, because the query lies inside the whole name, across its
        // space: the end of Photo and the start of Mapper.
        QTest::newRow("a space in the query never matches a word") << "to ma" << QStringList{"Photo Mapper"};
        QTest::newRow("a hyphen in the query never matches a word") << "-fi" << QStringList{"Wi-Fi Tool"};
        QTest::newRow("no match") << "xyz" << QStringList{};
        // The P of Photo is followed by an h, so the search has to go on past it to the double p
        // in Mapper.
        QTest::newRow("first letter recurs before the match") << "pp" << QStringList{"Photo Mapper", "My App"};
        // Dot.fi and file finder are neighbours in the display order; joined without a break they
        // would contain this query.
        QTest::newRow("no match across two adjacent names") << "fifile" << QStringList{};
    }
    void ranksMatches()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, found);
        QList<LaunchItem> candidates;
        const QStringList displayOrder{
            "Automator", "Photo Mapper", "Mail", "Café", "Snap_fix", "Wi-Fi Tool", "My App", "Dot.fi", "file finder"};
        for (const QString& name : displayOrder)
            candidates.append(app(name));
        QCOMPARE(itemNames(AppSearch::ranked(AppSearch::normalizedQuery(query), candidates)), found);
    }

    // Notes is renamed Manual, Magic is hidden; Photo Mapper is new to the
    // layout, so it shows last.
    void searchesTheDisplayedAppsThenTheHiddenOnes_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("includeHidden");
        QTest::addColumn<QStringList>("found");
        const QStringList everyVisible{"Manual", "Maps", "Mail", "Photo Mapper"};
        QTest::newRow("visible only") << "ma" << false << QStringList{"Manual", "Maps", "Mail", "Photo Mapper"};
        // Magic starts with the query, so it goes ahead of Photo Mapper, which matches only at its
        // second word.
        QTest::newRow("hidden after the visible of its rank")
            << "ma" << true << QStringList{"Manual", "Maps", "Mail", "Magic", "Photo Mapper"};
        QTest::newRow("by custom name, not scanned name") << "notes" << true << QStringList{};
        // includeHidden is true in both of these rows, yet Magic is not expected: without text to
        // match, the flag adds nothing.
        QTest::newRow("empty query: every visible app") << "" << true << everyVisible;
        QTest::newRow("blank query: every visible app") << " \t " << true << everyVisible;
    }
    void searchesTheDisplayedAppsThenTheHiddenOnes()
    {
        QFETCH(QString, query);
        QFETCH(bool, includeHidden);
        QFETCH(QStringList, found);
        // Maps and Mail sit in the folder f1, so the expected lists also show that apps in a
        // folder are searched at the folder's place.
        LaunchState layout = state("Notes f1 Magic", "f1=Maps,Mail", "Magic");
        layout.renames.insert(appKey("Notes"), QStringLiteral("Manual"));
        StoreFixture fixture;
        LaunchStore& store = fixture.arrange(apps("Mail Maps Notes Magic") << app("Photo Mapper"), layout);
        store.setShowsMostUsed(false);
        store.commit(store.currentOrder());

        QCOMPARE(itemNames(store.search(query, includeHidden)), found);
    }

    // Names are folded once per scan: a bundle renamed on disk is found by
    // its new name after the next scan, and no longer by its old one.
    void searchesTheNamesOfTheLatestScan()
    {
        StoreFixture fixture;
        LaunchStore& store = fixture.arrange(apps("Café Mail"), state("Café Mail"));
        store.rebuild();
        QCOMPARE(itemNames(store.search(QStringLiteral("cafe"), false)), QStringList{"Café"});

        // Only the name field changes; the rest of the item is still what app() gives for Café.
        LaunchItem renamed = app(QStringLiteral("Café"));
        renamed.name = QStringLiteral("Écran");
        store.setInstalled({renamed, app(QStringLiteral("Mail"))});
        store.rebuild();
        QCOMPARE(itemNames(store.search(QStringLiteral("cafe"), false)), QStringList{});
        QCOMPARE(itemNames(store.search(QStringLiteral("ecr"), false)), QStringList{"Écran"});
    }

    // The names a search ranks are laid out once and reused until the
    // layout or the apps change; each change shows in the next search.
    void searchFollowsEachChange()
    {
        StoreFixture fixture;
        LaunchStore& store = fixture.arrange(apps("Mail Maps Notes"), state("Mail Maps Notes"));
        store.setShowsMostUsed(false);
        store.commit(store.currentOrder());
        // This search also lays out the names once, so the rename below has a stored result to
        // replace.
        QCOMPARE(itemNames(store.search(QStringLiteral("ma"), true)), (QStringList{"Mail", "Maps"}));

        store.rename(appKey("Notes"), QStringLiteral("Manual"));
        QCOMPARE(itemNames(store.search(QStringLiteral("ma"), false)), (QStringList{"Mail", "Maps", "Manual"}));

        store.hide({appKey("Maps")});
        QCOMPARE(itemNames(store.search(QStringLiteral("ma"), false)), (QStringList{"Mail", "Manual"}));
        QCOMPARE(itemNames(store.search(QStringLiteral("ma"), true)), (QStringList{"Mail", "Manual", "Maps"}));

        // The key is still that of Notes: a custom name does not change the key an app is moved or
        // hidden by.
        store.move(appKey("Notes"), 0);
        QCOMPARE(itemNames(store.search(QStringLiteral("ma"), true)), (QStringList{"Manual", "Mail", "Maps"}));

        LaunchItem post = app(QStringLiteral("Mail"));
        post.name = QStringLiteral("Post");
        // Only the change of the installed apps is followed by a rebuild here; the other changes
        // show without one. The custom name Manual and the hidden state of Maps outlast it.
        store.setInstalled({post, app(QStringLiteral("Maps")), app(QStringLiteral("Notes"))});
        store.rebuild();
        QCOMPARE(itemNames(store.search(QStringLiteral("ma"), true)), (QStringList{"Manual", "Maps"}));
        store.unhide(appKey("Maps"));
        QCOMPARE(itemNames(store.search(QStringLiteral("ma"), false)), (QStringList{"Manual", "Maps"}));
        QCOMPARE(itemNames(store.search(QStringLiteral("po"), false)), QStringList{"Post"});
    }
};

// This main runs the slots with a QCoreApplication, without a GUI. The include after it is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestAppSearch)
#include "tst_AppSearch.moc"
