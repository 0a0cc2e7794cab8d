/*
 * Covers finding files by name, from judging a path to showing ranked rows. FileRanking is tested
 * on made-up hits: it drops hidden and build items, orders the rest, removes equal names and cuts
 * the list. FileSearch sits above it, waits on a manual clock for typing to pause, asks a
 * FileQuery and turns its hits into results. ScriptedQuery stands in for that query, so a test
 * decides when and in which order gatherings end, and the last test uses the real HomeFileQuery on
 * files in a temporary home.
 */
#include "FileRanking.h"
#include "FileSearch.h"
#include "HomeFileQuery.h"
#include "ManualScheduler.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QPromise>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

const QString home = QStringLiteral("/home/u");

// The relative path must begin with a slash, as it is joined to the home folder without one.
// Leaving out the time means the file has no known last use.
FileQuery::Hit hit(const QString& relative, std::optional<QDateTime> used = std::nullopt)
{
    return {home + relative, used};
}

QStringList titles(const QList<SearchShortcut>& rows)
{
    QStringList names;
    for (const SearchShortcut& row : rows)
        names.append(row.title);
    return names;
}

// A file query whose gatherings end when the test says so.
class ScriptedQuery final : public FileQuery {
public:
    // Returns a future that stays open and records the needle and its promise at the same index,
    // so finish can pick a gathering by its place in the order of calls.
    QFuture<QList<Hit>> find(const QString& needle) const override
    {
        // A promise can only be moved, so a shared pointer lets the list keep it. Keeping it
        // matters: destroying an unfinished promise cancels its future.
        auto promise = std::make_shared<QPromise<QList<Hit>>>();
        promise->start();
        needles.append(needle);
        promises.append(promise);
        return promise->future();
    }
    QString homeFolder() const override { return home; }

    void finish(qsizetype index, const QList<Hit>& hits) const
    {
        // The result has to be added before finishing, because a finished future takes no more. On
        // a cancelled one the call has no effect.
        promises[index]->addResult(hits);
        promises[index]->finish();
    }

    // Mutable because find is const in the interface but has to record its calls.
    mutable QStringList needles;
    mutable QList<std::shared_ptr<QPromise<QList<Hit>>>> promises;
};

} // namespace

class TestFileSearch : public QObject {
    Q_OBJECT

private slots:
    // Paths are relative to the home folder. Folder names such as node_modules, Library and build
    // rule out what lies inside them, with exact case, while a file of that name is still offered.
    void offersNoHiddenOrBuildItems_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("offered");
        QTest::newRow("document") << "/Documents/report.pdf" << true;
        QTest::newRow("in node_modules") << "/Projects/app/node_modules/x/readme.md" << false;
        QTest::newRow("in the library") << "/Library/Preferences/readme.plist" << false;
        // Inside iCloud Drive the folder names no longer count, neither Library above it nor
        // node_modules below. Hidden names still do, as the last row shows.
        QTest::newRow("in iCloud Drive") << "/Library/Mobile Documents/com~apple~CloudDocs/node_modules/readme.md" << true;
        QTest::newRow("a file named build") << "/build" << true;
        QTest::newRow("inside build") << "/build/readme.md" << false;
        QTest::newRow("names are exact") << "/Build/readme.md" << true;
        QTest::newRow("in a hidden folder") << "/.config/report.txt" << false;
        QTest::newRow("a hidden file") << "/Documents/.hidden" << false;
        QTest::newRow("hidden in iCloud Drive") << "/Library/Mobile Documents/com~apple~CloudDocs/.git/x" << false;
    }

    void offersNoHiddenOrBuildItems()
    {
        QFETCH(QString, path);
        QFETCH(bool, offered);
        QCOMPARE(FileRanking::isOffered(path), offered);
    }

    // Files with a last use come first, newest on top, then names that begin with the text, then
    // shorter names. So my report.pdf, used today, leads without the prefix, and report.txt with
    // 10 characters precedes report-old.pdf with 14. Case is ignored when matching the prefix.
    void ranksRecentFirstThenPrefixThenShortNames()
    {
        const QDateTime today = QDateTime(QDate(2026, 1, 2), QTime(9, 0), Qt::UTC);
        const QList<FileQuery::Hit> hits{
            hit(QStringLiteral("/old report.md")),
            hit(QStringLiteral("/report-old.pdf")),
            hit(QStringLiteral("/Documents/Report.pdf"), today.addDays(-1)),
            hit(QStringLiteral("/report.txt")),
            hit(QStringLiteral("/my report.pdf"), today),
            hit(QStringLiteral("/node_modules/report.js"), today.addDays(1)),
        };
        const QList<SearchShortcut> rows = FileRanking::rank(hits, home, QStringLiteral("Report"));
        QCOMPARE(titles(rows), (QStringList{QStringLiteral("my report.pdf"), QStringLiteral("Report.pdf"),
                                            QStringLiteral("report.txt"), QStringLiteral("report-old.pdf"),
                                            QStringLiteral("old report.md")}));
        QCOMPARE(rows[1].kind, SearchShortcut::Kind::file);
        QCOMPARE(rows[1].url, QUrl::fromLocalFile(home + QStringLiteral("/Documents/Report.pdf")));
    }

    void keepsTheBestOfEqualNamesAndAtMostSix()
    {
        const QDateTime used = QDateTime(QDate(2026, 1, 2), QTime(9, 0), Qt::UTC);
        // The used file comes second in the input, so keeping simply the first of two equal names
        // would fail the check on its path.
        QList<FileQuery::Hit> hits{hit(QStringLiteral("/a/report.pdf")), hit(QStringLiteral("/b/report.pdf"), used)};
        for (int i = 0; i < 8; ++i)
            hits.append(hit(QStringLiteral("/report %1.txt").arg(i)));
        // Ten hits hold nine different names, more than the six rows allowed.
        const QList<SearchShortcut> rows = FileRanking::rank(hits, home, QStringLiteral("report"));
        QCOMPARE(rows.size(), 6);
        QCOMPARE(rows[0].url, QUrl::fromLocalFile(home + QStringLiteral("/b/report.pdf")));
        QCOMPARE(titles(rows).count(QStringLiteral("report.pdf")), 1);
    }

    void countsNamesAndTextsInCharacters()
    {
        // Twelve code units each, but the accent written as a mark of its own
        // and the emoji make the last two names one character shorter.
        const QList<FileQuery::Hit> hits{
            hit(QStringLiteral("/rexyport.txt")),
            hit(QStringLiteral("/re\u0301xport.txt")),
            hit(QStringLiteral("/r\U0001F600xport.txt")),
        };
        // None of the names has a last use or begins with the text, so length alone puts the
        // 11-character names before the one with 12.
        QCOMPARE(titles(FileRanking::rank(hits, home, QStringLiteral("port"))),
                 (QStringList{QStringLiteral("re\u0301xport.txt"), QStringLiteral("r\U0001F600xport.txt"),
                              QStringLiteral("rexyport.txt")}));

        ManualScheduler scheduler;
        ScriptedQuery query;
        FileSearch search(query, scheduler);
        // These are three and four code units but only two characters each. A search needs three
        // characters, so neither may reach the query.
        for (const QString& shortText : {QStringLiteral("a\U0001F600"), QStringLiteral("e\u0301e\u0301")}) {
            search.search(shortText);
            scheduler.advance(1s);
        }
        QVERIFY(query.needles.isEmpty());
    }

    // A search starts 220 ms after the last change of the text, and each change starts the wait
    // anew.
    void waitsForTypingToPause()
    {
        ManualScheduler scheduler;
        ScriptedQuery query;
        FileSearch search(query, scheduler);
        search.search(QStringLiteral("ab"));
        scheduler.advance(1s);
        QVERIFY(query.needles.isEmpty());

        search.search(QStringLiteral("abc"));
        scheduler.advance(100ms);
        search.search(QStringLiteral("abcd"));
        // Counted from the first of the two texts this is already 319 ms. That nothing was asked
        // shows the second text restarted the wait.
        scheduler.advance(219ms);
        QVERIFY(query.needles.isEmpty());
        scheduler.advance(1ms);
        QCOMPARE(query.needles, QStringList{QStringLiteral("abcd")});

        // The same text with a blank after it changes nothing.
        search.search(QStringLiteral(" abcd\t"));
        scheduler.advance(1s);
        QCOMPARE(query.needles.size(), 1);
        // Repeating the text must also leave the running gathering alone.
        QVERIFY(!query.promises[0]->isCanceled());
    }

    // Results of an older text must not replace those of a newer one, even if they arrive later.
    void aNewerQueryWins()
    {
        ManualScheduler scheduler;
        ScriptedQuery query;
        FileSearch search(query, scheduler);
        QSignalSpy changed(&search, &FileSearch::resultsChanged);
        search.search(QStringLiteral("repo"));
        scheduler.advance(220ms);
        search.search(QStringLiteral("report"));
        scheduler.advance(220ms);
        QCOMPARE(query.needles, (QStringList{QStringLiteral("repo"), QStringLiteral("report")}));
        QVERIFY(query.promises[0]->isCanceled());

        query.finish(1, {hit(QStringLiteral("/report.pdf"))});
        // Finishes the older gathering last, the order in which stale hits could overwrite the
        // good ones.
        query.finish(0, {hit(QStringLiteral("/repository.txt"))});
        QTRY_COMPARE(titles(search.results()), QStringList{QStringLiteral("report.pdf")});
        // Gives late deliveries time to arrive in the event loop. Without this pause the next
        // check could pass too early.
        QTest::qWait(20);
        QCOMPARE(titles(search.results()), QStringList{QStringLiteral("report.pdf")});
        QCOMPARE(changed.size(), 1);
    }

    void shortTextsAndResetClearTheResults()
    {
        ManualScheduler scheduler;
        ScriptedQuery query;
        FileSearch search(query, scheduler);
        // Runs a whole search: lets the typing pause pass, finishes the newest gathering and waits
        // for its results to show.
        const auto searchAndCollect = [&](const QString& text) {
            search.search(text);
            scheduler.advance(220ms);
            query.finish(query.promises.size() - 1, {hit(QStringLiteral("/report.pdf"))});
            QTRY_VERIFY(!search.results().isEmpty());
        };

        searchAndCollect(QStringLiteral("report"));
        search.search(QStringLiteral("re"));
        // The clock has not moved since the short text was given, so the clearing happens at once
        // and not after the pause.
        QVERIFY(search.results().isEmpty());

        searchAndCollect(QStringLiteral("report"));
        search.reset();
        QVERIFY(search.results().isEmpty());
        // The same text is searched again, so reset also forgets the last text. Otherwise it would
        // count as unchanged and no third needle would appear.
        searchAndCollect(QStringLiteral("report"));
        QCOMPARE(query.needles.size(), 3);
    }

    void needlesLoseQuotesAsterisksAndBackslashes()
    {
        ManualScheduler scheduler;
        ScriptedQuery query;
        FileSearch search(query, scheduler);
        // The minimum length applies to the typed text: these three characters are enough,
        // although the needle that remains has two.
        search.search(QStringLiteral("a*b"));
        scheduler.advance(220ms);
        // Four characters are typed but none is left after the removal, and an empty needle is not
        // searched.
        search.search(QStringLiteral("\"*\\\""));
        scheduler.advance(220ms);
        QCOMPARE(query.needles, QStringList{QStringLiteral("ab")});
    }

    void findsFilesInTheHomeFolder()
    {
        TempHome temp;
        const QString root = temp.paths().home;
        // Two of the files should be found. The others lie in a build folder, lie in a hidden
        // folder or do not match the text.
        for (const char* file : {"Documents/Quarterly Report.pdf", "report.txt", "Projects/app/node_modules/report.js",
                                 ".cache/report.bin", "Music/song.mp3"}) {
            QDir().mkpath(QFileInfo(root + QLatin1Char('/') + QString::fromLatin1(file)).path());
            QFile touched(root + QLatin1Char('/') + QString::fromLatin1(file));
            QVERIFY(touched.open(QIODevice::WriteOnly));
        }
        // A link back to the home folder makes a loop. Following it would list the same files
        // again under other paths or never end.
        QVERIFY(QFile::link(root, root + QStringLiteral("/Projects/home")));
        const HomeFileQuery query(temp.paths());
        ManualScheduler scheduler;
        FileSearch search(query, scheduler);
        // The capital letters and the accent show that matching ignores both.
        search.search(QStringLiteral("RÉPORT"));
        scheduler.advance(220ms);
        // The real query delivers its hits through the event loop, so the titles are polled until
        // they match.
        QTRY_COMPARE(titles(search.results()),
                     (QStringList{QStringLiteral("report.txt"), QStringLiteral("Quarterly Report.pdf")}));
    }
};

QTEST_GUILESS_MAIN(TestFileSearch)
#include "tst_FileSearch.moc"
