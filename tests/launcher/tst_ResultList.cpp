/*
 * Checks which rows the launcher lists for a query, and in what order, by calling the list builder
 * directly. The harness arranges a small store, and rows() passes the query, the settings and the
 * found files to ResultList and turns the entries into short texts to compare. The tests cover a
 * search with its groups of rows, the settings that leave groups out, the plain layout when
 * nothing is searched, and the calculator's answer.
 */
#include "LaunchSettings.h"
#include "LayoutText.h"
#include "LoginItemService.h"
#include "ResultList.h"
#include "StoreFixture.h"

#include <QTest>

using namespace LayoutText;
using namespace Qt::StringLiterals;

namespace {

// Apps by name, other rows as "pane:", "file:" or "web:" and their title.
QStringList describeRows(const QList<LaunchEntry>& entries)
{
    QStringList rows;
    for (const LaunchEntry& entry : entries) {
        if (const LaunchItem* item = entry.asApp()) {
            rows.append(item->name);
        } else if (const SearchShortcut* shortcut = entry.asShortcut()) {
            // Indexed by the number of the kind, so the order here has to follow the order of the
            // enum.
            static const QStringList kinds{u"pane"_s, u"file"_s, u"web"_s};
            rows.append(kinds[int(shortcut->kind)] + u':' + shortcut->title);
        } else {
            // Neither an app nor a shortcut, such as a folder, which is shown by its id.
            rows.append(entry.id());
        }
    }
    return rows;
}

SearchShortcut file(const QString& name)
{
    return SearchShortcut{SearchShortcut::Kind::file, name, QUrl::fromLocalFile(u"/home/u/"_s + name)};
}

struct Harness {
    StoreFixture fixture;
    TempHome home;
    UserDefaults defaults{home.paths().configFolder + u"/defaults.plist"_s};
    LaunchSettings settings{defaults, LoginItemService(home.paths(), u"/usr/bin/zelo-launch"_s)};

    Harness()
    {
        // Solitaire has a place in the order but is also named as hidden, so it shows up only
        // where a test allows hidden apps.
        LaunchStore& store = fixture.arrange(apps("Soundboard Mail Resonate Solitaire Notes"),
                                             state("Notes Mail Soundboard Resonate Solitaire", {}, "Solitaire"));
        store.commit(store.currentOrder());
    }

    QStringList rows(const QString& query, const QList<SearchShortcut>& files = {})
    {
        return describeRows(ResultList::entries(query, searching(query), fixture.store(), settings, files));
    }

    // Blank text is no search: a query of a space and a tab trims to nothing and gets the layout.
    static bool searching(const QString& query) { return !query.trimmed().isEmpty(); }
};

} // namespace

class ResultListTest : public QObject {
    Q_OBJECT

private slots:
    void searchListsAppsThenPanesThenFilesThenTheWeb();
    void switchesLeaveOutTheirRows();
    void withoutASearchTheLayoutShows();
    void answersOnlyWhileSearching();
};

void ResultListTest::searchListsAppsThenPanesThenFilesThenTheWeb()
{
    Harness h;
    // Soundboard starts with "so" and comes before Resonate, which has it in the middle. Solitaire
    // would match too, but it is hidden.
    QCOMPARE(h.rows(u"so"_s, {file(u"song.txt"_s)}),
             (QStringList{u"Soundboard"_s, u"Resonate"_s, u"pane:Sound"_s, u"pane:General"_s,
                          u"pane:Software Update"_s, u"file:song.txt"_s,
                          u"web:Search the Web"_s}));
    // No pane for a single character.
    QCOMPARE(h.rows(u"m"_s), (QStringList{u"Mail"_s, u"web:Search the Web"_s}));
}

void ResultListTest::switchesLeaveOutTheirRows()
{
    Harness h;
    h.settings.setWebSearch(false);
    h.settings.setSearchFiles(false);
    // A matching file is passed in all the same, so it is the setting that keeps it out and not a
    // lack of files.
    QCOMPARE(h.rows(u"sound"_s, {file(u"sound.wav"_s)}), (QStringList{u"Soundboard"_s, u"pane:Sound"_s}));
    // With the web row off, a query that matches nothing gives an empty list.
    QCOMPARE(h.rows(u"zzz"_s), QStringList());

    h.settings.setShowHiddenInSearch(true);
    // Solitaire now joins in ahead of Resonate, as a match at the start of the name. The cut to
    // four rows leaves the remaining panes out of the comparison.
    QCOMPARE(h.rows(u"so"_s).mid(0, 4), (QStringList{u"Soundboard"_s, u"Solitaire"_s, u"Resonate"_s, u"pane:Sound"_s}));
}

void ResultListTest::withoutASearchTheLayoutShows()
{
    Harness h;
    QCOMPARE(h.rows(QString()), (QStringList{u"Notes"_s, u"Mail"_s, u"Soundboard"_s, u"Resonate"_s}));
    QCOMPARE(h.rows(u" \t"_s), h.rows(QString()));
    // Sorting by name reorders what is listed, with the hidden app still left out.
    h.settings.setSortMode(SortMode::name);
    QCOMPARE(h.rows(QString()), (QStringList{u"Mail"_s, u"Notes"_s, u"Resonate"_s, u"Soundboard"_s}));
}

void ResultListTest::answersOnlyWhileSearching()
{
    const auto answer = ResultList::answer(u"12*3"_s, true);
    QVERIFY(answer);
    QCOMPARE(answer->copyValue, u"36"_s);
    // The same sum gives no answer when no search is on, and a plain word gives none even during
    // one.
    QVERIFY(!ResultList::answer(u"12*3"_s, false));
    QVERIFY(!ResultList::answer(u"Mail"_s, true));
}

QTEST_MAIN(ResultListTest)
#include "tst_ResultList.moc"
