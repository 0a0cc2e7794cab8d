/*
 * Checks the file search that walks the home folder and the reader of the desktop's recently used
 * list, which supplies the dates. Most tests build a small tree in a temporary home, call walk()
 * directly with limits and a stop function, and compare the paths found. One goes through find()
 * instead, where the walk runs in the background and its hits are joined with the dates from the
 * list. The helpers at the top write the files and the XML those tests read.
 */
#include "FileContents.h"
#include "HomeFileQuery.h"
#include "RecentlyUsedList.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QUrl>

namespace {

// Makes the parent folders first, because opening a QFile for writing does not create them.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// The application element has its own date in 2030, later than the two passed in, so a reader that
// took it by mistake would show up in the results. The path is percent-encoded, a space becoming
// %20, and the reader has to turn it back.
QByteArray bookmark(const QString& path, const char* modified, const char* visited)
{
    return "<bookmark href=\"" + QUrl::fromLocalFile(path).toEncoded() + "\" added=\"2024-01-01T00:00:00Z\" modified=\""
        + modified + "\" visited=\"" + visited
        + "\"><info><metadata owner=\"http://freedesktop.org\"><bookmark:applications>"
          "<bookmark:application name=\"viewer\" exec=\"viewer %u\" modified=\"2030-01-01T00:00:00Z\" count=\"1\"/>"
          "</bookmark:applications></metadata></info></bookmark>\n";
}

QByteArray xbel(const QByteArray& bookmarks)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<xbel version=\"1.0\" xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\">\n"
        + bookmarks + "</xbel>\n";
}

// A day and hour in May 2024, the month of the bookmark dates that the tests expect back.
QDateTime utc(int day, int hour)
{
    return QDateTime(QDate(2024, 5, day), QTime(hour, 0), Qt::UTC);
}

QStringList relativePaths(const QList<FileQuery::Hit>& hits, const QString& home)
{
    QStringList paths;
    for (const FileQuery::Hit& hit : hits)
        paths.append(QDir(home).relativeFilePath(hit.path));
    // Sorting keeps the comparison independent of the order in which the walk comes across the
    // files.
    paths.sort();
    return paths;
}

} // namespace

class TestHomeFileQuery : public QObject {
    Q_OBJECT

private slots:
    void matchesNamesWithoutCaseOrAccents()
    {
        TempHome temp;
        const QString home = temp.paths().home;
        // Three of the seven give a hit. For the third path that is the folder Projects/resume, as
        // a.txt does not match. The two with a dot-name in their path are left out, and so is the
        // one inside Tools.app.
        for (const char* file : {"Résumé.pdf", "Documents/RESUME-old.txt", "Documents/notes.txt", "Projects/resume/a.txt",
                                 ".config/resume.txt", "Documents/.resume", "Tools.app/Contents/resume.txt"})
            touch(home + QLatin1Char('/') + QString::fromUtf8(file));
        // A link back to the top must not be walked into.
        QVERIFY(QFile::link(home, home + QStringLiteral("/Documents/loop")));

        const QList<FileQuery::Hit> hits = HomeFileQuery::walk(home, QStringLiteral("résume"), {}, [] { return false; });
        QCOMPARE(relativePaths(hits, home),
                 (QStringList{QStringLiteral("Documents/RESUME-old.txt"), QStringLiteral("Projects/resume"),
                              QString::fromUtf8("Résumé.pdf")}));
    }

    void stopsAtItsLimits()
    {
        TempHome temp;
        const QString home = temp.paths().home;
        // One arg() call fills both places marked %1, giving folder00/report00.txt up to
        // folder19/report19.txt. The folder names do not contain the word searched for, so only
        // the files can be hits.
        for (int i = 0; i < 20; ++i)
            touch(home + QStringLiteral("/folder%1/report%1.txt").arg(i, 2, 10, QLatin1Char('0')));
        const auto neverStop = [] { return false; };
        QCOMPARE(HomeFileQuery::walk(home, QStringLiteral("report"), {}, neverStop).size(), 20);
        // The limits are, in order, entries looked at, hits and time; here the second one ends the
        // walk.
        QCOMPARE(HomeFileQuery::walk(home, QStringLiteral("report"), {1000, 5, std::chrono::seconds(3)}, neverStop).size(), 5);
        // Breadth first: the twenty folders, then the files of the first five.
        QCOMPARE(HomeFileQuery::walk(home, QStringLiteral("report"), {25, 3000, std::chrono::seconds(3)}, neverStop).size(), 5);
        // The stop function answers true from its 26th call on. Asked once per entry, it lets 25
        // through: twenty folders and five files, the same five hits as with the entry limit
        // above.
        int asked = 0;
        const auto stopAfterTwentyFive = [&asked] { return ++asked > 25; };
        QCOMPARE(HomeFileQuery::walk(home, QStringLiteral("report"), {}, stopAfterTwentyFive).size(), 5);
    }

    // Folders whose files are never offered are not walked, so they cannot eat
    // the budget; iCloud Drive inside Library is still reached.
    void skipsFoldersWhoseFilesAreNeverOffered()
    {
        TempHome temp;
        const QString home = temp.paths().home;
        // Forty packages with one file each make 80 entries, far past the limit of 25 used below.
        for (int i = 0; i < 40; ++i)
            touch(home + QStringLiteral("/app/node_modules/pkg%1/report.js").arg(i));
        for (const char* file : {"Library/Caches/report.log", "app/build/report.o", "Library/report.plist",
                                 "Library/Mobile Documents/com~apple~CloudDocs/build/report.txt", "app/report.txt"})
            touch(home + QLatin1Char('/') + QString::fromUtf8(file));
        touch(home + QStringLiteral("/report"));
        // This report is no hit, since the build folder at the top is not walked. The build folder
        // inside iCloud Drive is, so the same name is treated differently by place.
        QDir().mkpath(home + QStringLiteral("/build/report"));

        // Thirteen entries in all without the node_modules tree, which alone would exhaust 25.
        const HomeFileQuery::Limits limits{25, 3000, std::chrono::seconds(3)};
        // The thirteen are 4 at the top, 3 in app, 3 in Library and 3 along the iCloud path,
        // counting a folder that is passed over but nothing in it.
        const QList<FileQuery::Hit> hits = HomeFileQuery::walk(home, QStringLiteral("report"), limits, [] { return false; });
        QCOMPARE(relativePaths(hits, home),
                 (QStringList{QStringLiteral("Library/Mobile Documents/com~apple~CloudDocs/build/report.txt"),
                              QStringLiteral("Library/report.plist"), QStringLiteral("app/report.txt"),
                              QStringLiteral("report")}));
    }

    void findsInTheBackgroundWithLastUsedDates()
    {
        TempHome temp;
        const QString home = temp.paths().home;
        touch(home + QStringLiteral("/Documents/report.pdf"));
        touch(home + QStringLiteral("/report draft.txt"));
        // Written before find() is called, so that the background search can read it.
        FileContents::write(RecentlyUsedList::location(temp.paths().applicationSupport),
              xbel(bookmark(home + QStringLiteral("/Documents/report.pdf"), "2024-05-02T10:00:00Z",
                            "2024-05-03T09:00:00.123456Z")));
        const HomeFileQuery query(temp.paths());
        QCOMPARE(query.homeFolder(), home);
        QFuture<QList<FileQuery::Hit>> future = query.find(QStringLiteral("REPORT"));
        // Polls while turning the event loop, so the test does not depend on how long the search
        // takes.
        QTRY_VERIFY(future.isFinished());
        QList<FileQuery::Hit> hits = future.result();
        std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
        QCOMPARE(hits.size(), 2);
        QCOMPARE(hits[0].path, home + QStringLiteral("/Documents/report.pdf"));
        // The visit on 3 May at 09:00 is later than the change on 2 May at 10:00, so it counts as
        // the last use. The fraction .123456 is cut to 123 ms, the precision of QDateTime.
        QCOMPARE(hits[0].lastUsed, std::optional(utc(3, 9).addMSecs(123)));
        QCOMPARE(hits[1].lastUsed, std::nullopt);
    }

    void readsTheRecentlyUsedList()
    {
        TempHome temp;
        const QString list = temp.root() + QStringLiteral("/recently-used.xbel");
        FileContents::write(list, xbel(bookmark(QStringLiteral("/home/u/a b.txt"), "2024-05-02T10:00:00Z", "2024-05-01T10:00:00Z")
                         + bookmark(QStringLiteral("/home/u/a b.txt"), "2024-05-04T10:00:00Z", "2024-05-04T08:00:00Z")
                         + "<bookmark href=\"https://example.com/x\" visited=\"2024-05-05T10:00:00Z\"/>\n"
                         + bookmark(QStringLiteral("/home/u/c.txt"), "not a date", "2024-05-03T10:00:00Z")));
        // Four bookmarks give two dates. The file listed twice keeps the latest of its four, the
        // change on 4 May at 10:00; the web link is left out; and the unreadable change date of
        // c.txt gives way to its visit.
        const QHash<QString, QDateTime> dates = RecentlyUsedList::read(list);
        QCOMPARE(dates.size(), 2);
        QCOMPARE(dates.value(QStringLiteral("/home/u/a b.txt")), utc(4, 10));
        QCOMPARE(dates.value(QStringLiteral("/home/u/c.txt")), utc(3, 10));
        // A list that does not exist reads as an empty one.
        QVERIFY(RecentlyUsedList::read(temp.root() + QStringLiteral("/missing.xbel")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestHomeFileQuery)
#include "tst_HomeFileQuery.moc"
