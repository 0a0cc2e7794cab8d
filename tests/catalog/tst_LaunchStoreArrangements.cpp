/*
 * Checks the orders in which LaunchStore shows apps: the views from presented(), which sort
 * without regard to folders, and the three calls that replace the layout itself. Each test hands
 * apps and a LaunchState to a StoreFixture, turns the most-used folder off since the expected
 * texts have none, makes the call and compares the result as one line of text. The stored state is
 * then checked for what must go and what must stay.
 */
#include "LayoutText.h"
#include "StoreFixture.h"

#include <QTest>

using namespace LayoutText;

namespace {

QDateTime year(int value)
{
    // Midnight on 1 January, so two dates of the same year are equal and test the order of ties.
    return QDateTime(QDate(value, 1, 1), QTime(0, 0), Qt::UTC);
}

LaunchItem dated(const QString& name, std::optional<QDateTime> added, std::optional<QDateTime> lastUsed)
{
    LaunchItem item = app(name);
    item.added = std::move(added);
    item.lastUsed = std::move(lastUsed);
    return item;
}

// An app at path (below the fixture's root) named after its bundle.
LaunchItem appAt(const QString& path, const QString& bundleID = {}, const QString& category = {})
{
    LaunchItem item;
    item.url = QUrl::fromLocalFile(path);
    // Takes the last path part without its last four characters: ".../Terminal.app" gives
    // "Terminal". The path must end in ".app".
    item.name = path.section(QLatin1Char('/'), -1).chopped(4);
    if (!bundleID.isEmpty())
        item.bundleID = bundleID;
    if (!category.isEmpty())
        item.category = category;
    return item;
}

// Entries by the names they show: "Mail Other(Preview,TextEdit)".
QString shown(const QList<LaunchEntry>& entries)
{
    QStringList tokens;
    for (const LaunchEntry& entry : entries) {
        if (const LaunchItem* item = entry.asApp()) {
            tokens.append(item->name);
            continue;
        }
        QStringList names;
        for (const LaunchItem& item : entry.asFolder()->items)
            names.append(item.name);
        tokens.append(entry.asFolder()->folder.name + QLatin1Char('(') + names.join(QLatin1Char(',')) + QLatin1Char(')'));
    }
    return tokens.join(QLatin1Char(' '));
}

} // namespace

class TestLaunchStoreArrangements : public QObject {
    Q_OBJECT

private slots:
    // Displayed: C f1(B,E,T1) T2 A, with D hidden; E shows as "Aa", T2 as "Twin" like T1.
    void presentedSortsEveryVisibleApp_data()
    {
        QTest::addColumn<SortMode>("mode");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QString>("expected");

        QTest::newRow("custom") << SortMode::custom << true << "C f1(B,E,T1) T2 A";
        QTest::newRow("custom ignores the direction") << SortMode::custom << false << "C f1(B,E,T1) T2 A";
        // The folder dissolves and shown names decide: A, Aa (E), B, C, then two named Twin. These
        // tie and keep their displayed order, T1 before T2; descending is the exact reverse, ties
        // included.
        QTest::newRow("name, custom names and equal names") << SortMode::name << true << "A E B C T1 T2";
        QTest::newRow("name descending") << SortMode::name << false << "T2 T1 C B E A";
        // B and T1 have no date, C has 2020, T2 and A both 2021, E 2023. Ties follow the displayed
        // order, not the name: T2 stands before A.
        QTest::newRow("date added, missing dates first") << SortMode::dateAdded << true << "B T1 C T2 A E";
        QTest::newRow("date added descending") << SortMode::dateAdded << false << "E A T2 C T1 B";
        // C, E and T2 have no last opening and keep their displayed order; then come 2022, 2023
        // and 2024.
        QTest::newRow("last opened") << SortMode::lastOpened << true << "C E T2 B T1 A";
        QTest::newRow("last opened descending") << SortMode::lastOpened << false << "A T1 B T2 E C";
    }

    void presentedSortsEveryVisibleApp()
    {
        QFETCH(SortMode, mode);
        QFETCH(bool, ascending);
        QFETCH(QString, expected);

        StoreFixture fixture;
        LaunchState layout = state("C f1 T2 A", "f1=B,E,T1", "D");
        layout.renames.insert(appKey("E"), QStringLiteral("Aa"));
        layout.renames.insert(appKey("T2"), QStringLiteral("Twin"));
        LaunchItem twin = dated("T1", std::nullopt, year(2023));
        // T1 is called Twin by its scan and T2 by a custom name, so the tie also shows that both
        // kinds of name are compared alike.
        twin.name = QStringLiteral("Twin");
        LaunchStore& store = fixture.arrange(
            {dated("A", year(2021), year(2024)), dated("B", std::nullopt, year(2022)), dated("C", year(2020), std::nullopt),
             dated("D", year(2019), year(2019)), dated("E", year(2023), std::nullopt), twin,
             dated("T2", year(2021), std::nullopt)},
            layout);
        store.setShowsMostUsed(false);
        store.commit(store.currentOrder());

        const QList<LaunchEntry> presented = store.presented(mode, ascending);
        // describe() names apps by key and tells T1 from T2; shown() gives display names and tells
        // whether E arrives as Aa.
        QCOMPARE(describe(presented), expected);
        if (mode == SortMode::custom)
            QCOMPARE(presented, store.entries());
        else
            QVERIFY(shown(presented).contains(QStringLiteral("Aa")));
    }

    void defaultArrangementGroupsTheApps_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");

        // Utilities reads the same in all three languages, while the Other and Games folders take
        // translated titles. alpha stands before Zed, so case is ignored; plain text order would
        // put the upper case Z first.
        QTest::newRow("en") << "en-US" << "Calendar Mail Utilities(Terminal,Tool) Other(Preview,TextEdit) "
                                          "Games(Chess,Puzzle) alpha Zed";
        QTest::newRow("es") << "es-ES" << "Calendar Mail Utilities(Terminal,Tool) Otros(Preview,TextEdit) "
                                          "Juegos(Chess,Puzzle) alpha Zed";
        QTest::newRow("de") << "de-DE" << "Calendar Mail Utilities(Terminal,Tool) Andere(Preview,TextEdit) "
                                          "Spiele(Chess,Puzzle) alpha Zed";
    }

    void defaultArrangementGroupsTheApps()
    {
        QFETCH(QString, language);
        QFETCH(QString, expected);

        StoreFixture fixture;
        // The languages are set and the fixture restarted before arrange() gives the store, so the
        // store used below starts with them.
        fixture.options().preferredLanguages = QStringList{language, QStringLiteral("en")};
        fixture.restart();
        const QString system = fixture.paths().systemRoot + QStringLiteral("/System/Applications/");
        const QString applications = fixture.paths().systemRoot + QStringLiteral("/Applications/");
        const QString own = fixture.paths().userApplications() + QLatin1Char('/');
        // Terminal and Tool lie in two different Utilities folders and end up in one. Chess comes
        // with no category and Puzzle with "Puzzle Games"; both count as games. The list is
        // shuffled, so the result's order cannot come from the input.
        LaunchStore& store = fixture.arrange(
            {appAt(system + "Mail.app", "com.apple.mail"), appAt(applications + "Zed.app"),
             appAt(system + "Utilities/Terminal.app", "com.apple.Terminal"),
             appAt(applications + "Utilities/Tool.app", "com.example.tool"),
             appAt(system + "TextEdit.app", "com.apple.TextEdit"), appAt(system + "Preview.app", "com.apple.Preview"),
             appAt(own + "Puzzle.app", "com.example.puzzle", "Puzzle Games"), appAt(system + "Calendar.app"),
             appAt(system + "Chess.app", "com.apple.Chess"), appAt(own + "alpha.app")},
            LaunchState());
        store.setShowsMostUsed(false);
        store.arrangeByDefault();

        QCOMPARE(shown(store.entries()), expected);
        QCOMPARE(store.state().folders.size(), 3);
        QCOMPARE(store.state().order.size(), 7);
    }

    // One game and one Other app: their folders dissolve in place. The user's
    // folders go; custom names and hidden apps stay, and a custom name counts.
    void defaultArrangementReplacesTheUsersFolders()
    {
        StoreFixture fixture;
        const QString system = fixture.paths().systemRoot + QStringLiteral("/System/Applications/");
        const QString applications = fixture.paths().systemRoot + QStringLiteral("/Applications/");
        LaunchState layout;
        const QUuid userFolder = QUuid::createUuid();
        layout.folders.insert(userFolder, LaunchFolder{userFolder, QStringLiteral("Mine"),
                                                       {applications + "Zed.app", applications + "alpha.app"}});
        layout.order = {LaunchState::Ref::folder(userFolder)};
        layout.renames.insert(applications + "Zed.app", QStringLiteral("Aardvark"));
        layout.hidden.insert(system + "Calendar.app");
        LaunchStore& store = fixture.arrange({appAt(system + "Mail.app"), appAt(system + "Calendar.app"),
                                              appAt(system + "Chess.app", "com.apple.Chess"),
                                              appAt(system + "Preview.app", "com.apple.Preview"),
                                              appAt(applications + "Zed.app"), appAt(applications + "alpha.app")},
                                             layout);
        store.setShowsMostUsed(false);
        store.arrangeByDefault();

        // Preview stands where the Other folder would be and Chess where Games would be. Zed sorts
        // as Aardvark, ahead of alpha; by its scanned name it would come last.
        QCOMPARE(shown(store.entries()), QStringLiteral("Mail Preview Chess Aardvark alpha"));
        QVERIFY(store.state().folders.isEmpty());
        QCOMPARE(store.state().renames, layout.renames);
        QCOMPARE(store.state().hidden, layout.hidden);
        // A hidden app is not shown but keeps a place in the order, at the end.
        QCOMPARE(store.currentOrder().last(), LaunchState::Ref::app(system + "Calendar.app"));
    }

    void resetLayoutLeavesEveryAppLooseInScannedNameOrder()
    {
        StoreFixture fixture;
        LaunchState layout = state("f1 C9", "f1=C10,B");
        // a gets a custom name that would sort last, yet must come first: the reset goes by
        // scanned names. Numbers count as numbers, so C9 stands before C10.
        layout.renames.insert(appKey("a"), QStringLiteral("Zulu"));
        layout.sources = QStringList{QStringLiteral("/Volumes/Apps")};
        LaunchStore& store = fixture.arrange(apps("a B C10 C9"), layout);
        store.setShowsMostUsed(false);
        store.resetLayout();

        QCOMPARE(shown(store.entries()), QStringLiteral("Zulu B C9 C10"));
        QVERIFY(store.state().folders.isEmpty());
        // The stored order is left empty; the name order above comes from how the store places
        // apps that the layout does not name.
        QVERIFY(store.state().order.isEmpty());
        QCOMPARE(store.state().renames, layout.renames);
        QCOMPARE(store.state().sources, layout.sources);
    }

    // Folders in plain text order of their titles (upper case first), apps by
    // scanned name; single-app and untitled categories go loose after them.
    void arrangeByCategoryMakesAFolderPerSharedCategory()
    {
        StoreFixture fixture;
        // Spy is hidden, so Tunes is the only visible app of Music and makes no folder.
        LaunchState layout = state("f1", "f1=Chess,Zed", "Spy");
        layout.renames.insert(appKey("Cards"), QStringLiteral("Zzz"));
        LaunchStore& store = fixture.arrange(
            {app("Chess", "Games"), app("Cards", "Games"), app("Notes", "Productivity"), app("Mail", "Productivity"),
             app("Class", "education"), app("Book", "education"), app("Tunes", "Music"), app("Spy", "Music"),
             app("Zed"), app("alpha")},
            layout);
        store.setShowsMostUsed(false);
        store.arrangeByCategory();

        // Cards shows as Zzz but stands before Chess by its scanned name. The loose apps follow
        // without regard to case: alpha, Tunes, Zed.
        QCOMPARE(shown(store.entries()),
                 QStringLiteral("Games(Zzz,Chess) Productivity(Mail,Notes) education(Book,Class) alpha Tunes Zed"));
        QCOMPARE(store.state().folders.size(), 3);
        // The user's folder goes even though Chess is in a new one; no new folder reuses its id.
        QVERIFY(!store.state().folders.contains(folderID("f1")));
    }
};

QTEST_GUILESS_MAIN(TestLaunchStoreArrangements)
#include "tst_LaunchStoreArrangements.moc"
