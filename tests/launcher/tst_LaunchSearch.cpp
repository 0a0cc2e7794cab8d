/*
 * Checks how the search's entries and answer follow the model's query: matching apps in front, a
 * web shortcut at the end, file hits joining later, and a calculator result kept apart from the
 * list. Each test sets a query or a setting on a fresh harness and reads the search back. File
 * hits depend on time as well: they come only after the fixture's scheduler has been advanced by
 * the debounce delay.
 */
#include "FileSearch.h"
#include "LaunchModel.h"
#include "LaunchSearch.h"
#include "LaunchSettings.h"
#include "LayoutText.h"
#include "LoginItemService.h"
#include "StoreFixture.h"

#include <QPromise>
#include <QSignalSpy>
#include <QTest>

using namespace LayoutText;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Finds one file for every needle, at once.
class OneFileQuery final : public FileQuery {
public:
    QFuture<QList<Hit>> find(const QString& needle) const override
    {
        ++searches;
        return QtFuture::makeReadyFuture(QList<Hit>{{home + u'/' + needle + u".txt"_s, std::nullopt}});
    }
    QString homeFolder() const override { return home; }

    QString home = u"/home/someone"_s;
    // Mutable because find() is const; the count shows whether a search really ran, which an empty
    // list alone cannot.
    mutable int searches = 0;
};

// Members are built in the order written and later ones refer to earlier ones, so search, which
// takes four of them, has to stay last.
struct Harness {
    StoreFixture fixture;
    TempHome home;
    UserDefaults defaults{home.paths().configFolder + u"/defaults.plist"_s};
    LaunchSettings settings{defaults, LoginItemService(home.paths(), u"/usr/bin/zelo-launch"_s)};
    LaunchModel model{fixture.scheduler()};
    OneFileQuery query;
    FileSearch files{query, fixture.scheduler()};
    LaunchSearch search{model, fixture.store(), settings, files};

    Harness()
    {
        // The saved order differs from the order the apps are listed in, so a test can tell which
        // of the two the entries follow.
        LaunchStore& store = fixture.arrange(apps("Calendar Calculator Mail"), state("Mail Calendar Calculator"));
        store.commit(store.currentOrder());
    }

    QStringList ids() const
    {
        QStringList result;
        // Apps appear by name and other entries by id, so one expected list can hold both.
        for (const LaunchEntry& entry : search.entries())
            result.append(entry.asApp() ? entry.asApp()->name : entry.id());
        return result;
    }
};

} // namespace

class LaunchSearchTest : public QObject {
    Q_OBJECT

private slots:
    void queryChangeStartsOverAtTheTop();
    void fileResultsJoinLaterAndLeaveWhenOff();
    void answerFollowsTheQuery();
};

void LaunchSearchTest::queryChangeStartsOverAtTheTop()
{
    Harness h;
    QCOMPARE(h.ids(), (QStringList{u"Mail"_s, u"Calendar"_s, u"Calculator"_s}));
    h.model.setPageCount(3);
    h.model.setPage(2);
    h.model.setKeyboardIndex(4);
    h.model.setQuery(u"cal"_s);
    QCOMPARE(h.model.page(), 0);
    QCOMPARE(h.model.keyboardIndex(), std::nullopt);
    QCOMPARE(h.ids().mid(0, 2), (QStringList{u"Calendar"_s, u"Calculator"_s}));
    QCOMPARE(h.ids().last(), u"shortcut:https://www.google.com/search?q=cal"_s);

    h.model.setQuery(QString());
    QCOMPARE(h.ids(), (QStringList{u"Mail"_s, u"Calendar"_s, u"Calculator"_s}));
}

void LaunchSearchTest::fileResultsJoinLaterAndLeaveWhenOff()
{
    Harness h;
    // With the web shortcut off, "notes" matches nothing at first, so the file hit is the only
    // entry that can appear.
    h.settings.setWebSearch(false);
    h.model.setQuery(u"notes"_s);
    QVERIFY(h.ids().isEmpty());
    h.fixture.scheduler().advance(FileSearch::debounceDelay);
    QTRY_COMPARE(h.ids(), QStringList{u"shortcut:file:///home/someone/notes.txt"_s});

    // Switched off while a search waits: nothing stale shows, nothing runs.
    h.settings.setSearchFiles(false);
    h.model.setQuery(u"notes2"_s);
    QVERIFY(h.ids().isEmpty());
    h.settings.setSearchFiles(true);
    h.model.setQuery(u"notes3"_s);
    h.settings.setSearchFiles(false);
    h.model.setQuery(u"notes4"_s);
    h.fixture.scheduler().advance(1s);
    QTest::qWait(10);
    QVERIFY(h.ids().isEmpty());
    // The one search is the one for "notes"; "notes3" was still waiting when file search went off.
    QCOMPARE(h.query.searches, 1);
}

void LaunchSearchTest::answerFollowsTheQuery()
{
    Harness h;
    QSignalSpy changed(&h.search, &LaunchSearch::answerChanged);
    h.model.setQuery(u"12*3"_s);
    QVERIFY(h.search.hasAnswer());
    QCOMPARE(h.search.result(), u"36"_s);
    h.model.setQuery(u"12*3 "_s);
    // The added blank leaves the result at 36, so no second signal is sent; the next one comes
    // when "mail" clears the answer.
    QCOMPARE(changed.size(), 1);
    h.model.setQuery(u"mail"_s);
    QVERIFY(!h.search.hasAnswer());
    QCOMPARE(h.search.result(), QString());
    QCOMPARE(changed.size(), 2);
}

QTEST_MAIN(LaunchSearchTest)
#include "tst_LaunchSearch.moc"
