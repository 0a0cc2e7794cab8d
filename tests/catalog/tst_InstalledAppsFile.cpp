/*
 * Pins how the list of installed apps survives on disk: encode() and decode() must be exact
 * inverses for the same extra folders, and anything else gives nullopt rather than part of a list.
 * One test goes through a real file with read(); the damaged cases edit encoded bytes in memory,
 * at offsets that hold only for an empty folder list.
 */
#include "InstalledAppsFile.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QStringList noExtraFolders;

QList<LaunchItem> sampleApps()
{
    // Only url and name are set; the rest must come back as LaunchItem starts them, with no date
    // where none was given.
    LaunchItem bare;
    bare.url = QUrl::fromLocalFile(u"/Applications/Bare.app"_s);
    bare.name = u"Bare"_s;

    LaunchItem full;
    // '#' starts a fragment and '%' an escape in a URL, so this path breaks if it is stored
    // unescaped; the 250 ms below break a format that keeps whole seconds.
    full.url = QUrl::fromLocalFile(u"/Users/me/Applications/Café #1 100%.app"_s);
    full.name = u"Café #1"_s;
    full.bundleID = u"com.example.cafe"_s;
    full.category = u"Productivity"_s;
    full.added = QDateTime(QDate(2026, 3, 1), QTime(9, 30, 15, 250), Qt::UTC);
    full.lastUsed = QDateTime(QDate(2026, 12, 1), QTime(18, 0), Qt::UTC);
    full.usedDates = {*full.lastUsed, full.lastUsed->addDays(-2)};
    full.useCount = 42;
    return {bare, full};
}

} // namespace

class TestInstalledAppsFile : public QObject {
    Q_OBJECT

private slots:
    void keepsEveryFieldOfEveryApp()
    {
        TempHome home;
        const QString file = home.root() + u"/cache/installed-apps"_s;
        const QStringList extra{u"/Volumes/Apps"_s};
        QFile out(file);
        QVERIFY(QDir().mkpath(home.root() + u"/cache"_s));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(InstalledAppsFile::encode(sampleApps(), extra));
        out.close();

        QCOMPARE(InstalledAppsFile::read(file, extra), sampleApps());
        // No apps is a valid list and must not come back as nullopt, the sign for unusable bytes.
        QCOMPARE(InstalledAppsFile::decode(InstalledAppsFile::encode({}, extra), extra), QList<LaunchItem>());
    }

    // What was kept for other extra folders, or is not a whole file of this
    // kind, gives nothing: the start then waits for its scan.
    void givesNothingForOtherFoldersOrDamagedBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("extraRoots");
        const QByteArray whole = InstalledAppsFile::encode(sampleApps(), noExtraFolders);
        QByteArray otherVersion = whole;
        // Byte 7 is the lowest byte of the version, so adding one gives a neighbouring version.
        otherVersion[7] = char(otherVersion[7] + 1);
        // Raises the claimed count from 2 to more than two billion, though the bytes hold two
        // apps.
        QByteArray hugeCount = whole;
        hugeCount[12] = char(0x7f);  // the count's top byte, after magic, version and an empty list
        QTest::newRow("other extra folders") << whole << QStringList{u"/Volumes/Apps"_s};
        QTest::newRow("empty") << QByteArray() << noExtraFolders;
        QTest::newRow("cut short") << whole.left(whole.size() - 3) << noExtraFolders;
        QTest::newRow("trailing bytes") << whole + QByteArray(1, 'x') << noExtraFolders;
        QTest::newRow("other format version") << otherVersion << noExtraFolders;
        QTest::newRow("count beyond the bytes") << hugeCount << noExtraFolders;
        QTest::newRow("not this kind of file") << QByteArray("{\"order\": []}") << noExtraFolders;
    }
    void givesNothingForOtherFoldersOrDamagedBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, extraRoots);
        QCOMPARE(InstalledAppsFile::decode(bytes, extraRoots), std::nullopt);
    }

    void aMissingFileGivesNothing()
    {
        TempHome home;
        QCOMPARE(InstalledAppsFile::read(home.root() + u"/none"_s, noExtraFolders), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestInstalledAppsFile)
#include "tst_InstalledAppsFile.moc"
