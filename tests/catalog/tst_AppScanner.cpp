/*
 * Builds small app bundles in temporary folders and checks which of them a scan reports, in what
 * order and with which fields. Most tests scan explicit roots; the one on duplicate bundle ids
 * goes through the standard roots of a temporary home. Further tests cover category titles, item
 * equality and damaged Info.plist files, which must cost neither their own app's entry nor that of
 * its neighbours.
 */
#include "AppBundleFixture.h"
#include "AppScanner.h"
#include "AppUsageSource.h"
#include "BinaryPlistWriter.h"
#include "FileContents.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Sorting makes comparisons independent of scan order. Duplicates are kept, which the test on
// repeated roots relies on.
QStringList keysOf(const QList<LaunchItem>& items)
{
    QStringList keys;
    for (const LaunchItem& item : items)
        keys.append(item.key());
    keys.sort();
    return keys;
}

} // namespace

using namespace Qt::StringLiterals;

// Every test that scans makes its own TempHome, so no bundle leaks from one test into another.
class TestAppScanner : public QObject {
    Q_OBJECT

private slots:
    void walkFindsAppsDownToTwoLevels()
    {
        TempHome home;
        const QString root = TempHome::makeFolder(home.root() + QStringLiteral("/root"));
        const QString found1 = AppBundleFixture(QStringLiteral("Top"), QStringLiteral("a.top")).createIn(root);
        // Two folders below the root is the deepest place still searched; the next bundle lies one
        // folder further down and must be missing from the result.
        const QString found2 = AppBundleFixture(QStringLiteral("X"), QStringLiteral("a.two")).createIn(root + QStringLiteral("/one/two"));
        AppBundleFixture(QStringLiteral("Deep"), QStringLiteral("a.deep")).createIn(root + QStringLiteral("/one/two/three"));
        // A bundle is not searched for further bundles, so an app inside another's Contents stays
        // out.
        AppBundleFixture(QStringLiteral("Inner"), QStringLiteral("a.inner")).createIn(found1 + QStringLiteral("/Contents"));
        // Names starting with a dot are skipped, both for a bundle and for a folder that holds
        // one.
        AppBundleFixture(QStringLiteral(".Dot"), QStringLiteral("a.dot")).createIn(root);
        AppBundleFixture(QStringLiteral("Hidden"), QStringLiteral("a.hidden")).createIn(root + QStringLiteral("/.secret"));
        AppBundleFixture(QStringLiteral("Agent"), QStringLiteral("a.agent")).backgroundOnly(true).createIn(root);
        // Only a true flag hides an app. An explicit false and the text "YES" both leave it
        // listed.
        const QString falseFlag = AppBundleFixture(QStringLiteral("False"), QStringLiteral("a.false")).backgroundOnly(false).createIn(root);
        const QString yesText = AppBundleFixture(QStringLiteral("Yes"), QStringLiteral("a.yes")).backgroundOnly(QStringLiteral("YES")).createIn(root);
        // Has no bundle id, which is no reason to leave an app out.
        const QString plain = AppBundleFixture(QStringLiteral("Plain")).createIn(root);
        // A file with the extension is no bundle; a linked folder is never entered.
        QFile(root + QStringLiteral("/Fake.app")).open(QIODevice::WriteOnly);
        const QString elsewhere = TempHome::makeFolder(home.root() + QStringLiteral("/elsewhere"));
        AppBundleFixture(QStringLiteral("Linked"), QStringLiteral("a.linked")).createIn(elsewhere);
        QFile::link(elsewhere, root + QStringLiteral("/link"));
        // A link to a bundle is a bundle, found where the link is.
        const QString alias = root + QStringLiteral("/Alias.app");
        QFile::link(elsewhere + QStringLiteral("/Linked.app"), alias);

        const QList<LaunchItem> items = AppScanner::scan({root}, AppUsageSource::system());
        QStringList expected{found1, found2, falseFlag, yesText, plain, alias};
        expected.sort();
        QCOMPARE(keysOf(items), expected);
        // A trailing slash on the root must not show up as a double slash in the keys, or the same
        // apps would get different paths.
        QCOMPARE(keysOf(AppScanner::scan({root + QLatin1Char('/')}, AppUsageSource::system())), expected);
    }

    // The name loses its ".app" even in the middle, so the folder "My.app Tool.app" gives "My
    // Tool" while the URL keeps the real folder name. The category is turned from its identifier
    // into a title, and a bundle just created has no usage data.
    void recordFieldsComeFromTheBundle()
    {
        TempHome home;
        const QString root = TempHome::makeFolder(home.root() + QStringLiteral("/root"));
        AppBundleFixture(QStringLiteral("My.app Tool"), QStringLiteral("com.example.tool"))
            .category(QStringLiteral("public.app-category.developer-tools"))
            .createIn(root);
        const QList<LaunchItem> items = AppScanner::scan({root}, AppUsageSource::system());
        QCOMPARE(items.size(), 1);
        const LaunchItem& item = items.first();
        QCOMPARE(item.name, QStringLiteral("My Tool"));
        QCOMPARE(item.bundleID, QStringLiteral("com.example.tool"));
        QCOMPARE(item.category, QStringLiteral("Developer Tools"));
        QVERIFY(!item.lastUsed);
        QVERIFY(item.usedDates.isEmpty());
        QCOMPARE(item.useCount, 0);
        QCOMPARE(item.url, QUrl::fromLocalFile(root + QStringLiteral("/My.app Tool.app")));
    }

    void firstCopyOfABundleIDWins()
    {
        TempHome home;
        const Paths& paths = home.paths();
        const QStringList roots = AppScanner::standardRoots(paths);
        QCOMPARE(roots.size(), 3);
        // The same id lies in the first and the third standard root; roots are walked in order, so
        // the copy in the first is the one expected.
        const QString system = AppBundleFixture(QStringLiteral("Editor"), QStringLiteral("com.e")).createIn(roots[0]);
        AppBundleFixture(QStringLiteral("Editor"), QStringLiteral("com.e")).createIn(roots[2]);
        const QString loose1 = AppBundleFixture(QStringLiteral("Loose")).createIn(roots[0]);

        // A standard root repeated as an extra root: the identified app stays
        // single, the one without an id appears once per walk.
        const QList<LaunchItem> items = AppScanner::scan(paths, {roots[0], home.root() + QStringLiteral("/missing")});
        QCOMPARE(keysOf(items), (QStringList{system, loose1, loose1}));
    }

    // Within a folder, bundles come in the order of their names, case
    // aside, whatever order the folder lists them in; of two copies of one
    // bundle id in a folder, the first by name wins.
    void bundlesComeInNameOrder()
    {
        TempHome home;
        const QString root = TempHome::makeFolder(home.root() + QStringLiteral("/root"));
        QStringList made;
        // All four share one id, so a single one survives. It is "alpha", made second; an order
        // that minds case would put "Bravo" first, since capitals sort before small letters.
        for (const QString& name : {u"Charlie"_s, u"alpha"_s, u"Delta"_s, u"Bravo"_s})
            made.append(AppBundleFixture(name, QStringLiteral("com.same")).createIn(root));
        const QString nested = AppBundleFixture(u"Echo"_s, u"com.echo"_s).createIn(root + QStringLiteral("/b-folder"));

        // Collected by hand because keysOf() sorts, which would hide the order under test.
        QStringList keys;
        for (const LaunchItem& item : AppScanner::scan({root}, AppUsageSource::system()))
            keys.append(item.key());
        QCOMPARE(keys, (QStringList{made[1], nested}));
    }

    // The title comes from the part after the last dot, split at hyphens and capitalised word by
    // word. The column "present" separates no title at all from an empty one.
    void categoryNames_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("title");
        QTest::newRow("developer tools") << "public.app-category.developer-tools" << true << "Developer Tools";
        QTest::newRow("games") << "public.app-category.games" << true << "Games";
        QTest::newRow("action games") << "public.app-category.action-games" << true << "Action Games";
        QTest::newRow("social") << "public.app-category.social-networking" << true << "Social Networking";
        QTest::newRow("no dots") << "music" << true << "Music";
        // Nothing but separators leaves no part to name, so there is no category.
        QTest::newRow("only dots") << "..." << false << "";
        // Here a last part exists but holds only hyphens, so the result is present and empty.
        QTest::newRow("only hyphens") << "public.--" << true << "";
        // The last part is "b--c"; the empty piece between the hyphens is dropped, which gives "B
        // C" with a single space.
        QTest::newRow("empty pieces") << "a..b--c" << true << "B C";
    }

    void categoryNames()
    {
        QFETCH(QString, type);
        QFETCH(bool, present);
        QFETCH(QString, title);
        const auto name = AppScanner::categoryName(type);
        QCOMPARE(name.has_value(), present);
        // The title is read only where one is expected, as dereferencing an empty optional is
        // undefined.
        if (present)
            QCOMPARE(*name, title);
        QVERIFY(!AppScanner::categoryName(std::nullopt));
    }

    // Equality covers usage as well as the path, so a changed use count makes an item differ.
    // Equal items must also hash alike, or hashed containers would lose them.
    void itemsDifferingInUsageAreUnequal()
    {
        LaunchItem a;
        a.url = QUrl::fromLocalFile(QStringLiteral("/Applications/A.app"));
        LaunchItem b = a;
        QCOMPARE(a, b);
        QCOMPARE(qHash(a), qHash(b));
        b.useCount = 1;
        QVERIFY(a != b);
    }
    // Bundles carry whatever their makers wrote: no Info.plist may stop the scan.
    void hostileInfoListsNeitherStopTheScanNorHideOtherApps()
    {
        TempHome home;
        const QString root = TempHome::makeFolder(home.root() + QStringLiteral("/root"));
        // The damaged bundles sort by name between "Before" and "Zafter", so a scan that gave up
        // at one of them would miss the last app.
        const QString before = AppBundleFixture(QStringLiteral("Before"), QStringLiteral("a.before")).createIn(root);
        const QString after = AppBundleFixture(QStringLiteral("Zafter"), QStringLiteral("a.after")).createIn(root);
        // Makes an ordinary bundle first and then overwrites its Info.plist, so the damage is
        // limited to that one file.
        auto hostile = [&](const QString& name, const QByteArray& info) {
            const QString bundle = AppBundleFixture(name).createIn(root);
            FileContents::write(bundle + QStringLiteral("/Contents/Info.plist"), info);
            return bundle;
        };
        BinaryPlistWriter nulKey;
        const int idKey = nulKey.ascii("CFBundleIdentifier");
        const int id = nulKey.ascii("a.nulkey");
        // One key ends in a zero character, and the valid identifier follows it in the same
        // dictionary; it must still be read. Both entries point at the same text object.
        const QString withNulKey = hostile(QStringLiteral("NulKey"),
                                           nulKey.finish(nulKey.dict({{nulKey.utf16(QStringLiteral("\u00e9") + QChar(0)), id}, {idKey, id}})));
        // Here the zero character is in the value of the bundle name, and the list has no
        // identifier.
        BinaryPlistWriter nulText;
        const QString withNulText = hostile(QStringLiteral("NulText"),
                                            nulText.finish(nulText.dict({{nulText.ascii("CFBundleName"),
                                                                          nulText.utf16(QStringLiteral("N\u00e9") + QChar(0))}})));
        // A reader that recurses without a limit could exhaust the stack on 100000 nested arrays.
        // The app must still be listed, only without an id.
        const QString deep = hostile(QStringLiteral("Deep"), BinaryPlistWriter::nestedArrays(100000));

        const QList<LaunchItem> items = AppScanner::scan({root}, AppUsageSource::system());
        QStringList expected{before, after, withNulKey, withNulText, deep};
        expected.sort();
        QCOMPARE(keysOf(items), expected);
        // The set of keys shows that each app is there; these checks add what was read from two of
        // the damaged lists.
        for (const LaunchItem& item : items) {
            if (item.key() == withNulKey)
                QCOMPARE(item.bundleID, std::optional<QString>(QStringLiteral("a.nulkey")));
            if (item.key() == deep)
                QVERIFY(!item.bundleID);
        }
    }
};

// The scan needs no window system, so the tests run on a core application.
QTEST_GUILESS_MAIN(TestAppScanner)
#include "tst_AppScanner.moc"
