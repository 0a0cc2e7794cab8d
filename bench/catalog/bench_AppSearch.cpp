#include "AppSearch.h"
#include "GeneratedLibrary.h"
#include "SearchText.h"
#include "StoreFixture.h"

#include <QTest>

#include <map>
#include <memory>
#include <vector>

// One search keystroke over N apps: the store's search with a query of one
// to three letters, over a layout with folders and custom names, where a
// fifth of the names carry accents. Beside it, its floor, the least work
// that gives the same answer: the same names, folded beforehand into one
// contiguous text, one substring search per name, and a copy of each match
// (a result holds copies of the apps; for a one-letter query the copies
// take about half the time).
class BenchAppSearch : public QObject {
    Q_OBJECT

private slots:
    void keystroke_data() { rows(); }
    void keystroke()
    {
        QFETCH(int, count);
        QFETCH(QString, query);
        QFETCH(bool, includeHidden);
        const LaunchStore& store = storeOf(count);
        store.search(query, includeHidden);  // the names are laid out once per change of the layout
        QBENCHMARK {
            const QList<LaunchItem> found = store.search(query, includeHidden);
            QVERIFY(!found.isEmpty());
        }
    }

    void keystrokeFloor_data() { rows(); }
    void keystrokeFloor()
    {
        QFETCH(int, count);
        QFETCH(QString, query);
        QFETCH(bool, includeHidden);
        const LaunchStore& store = storeOf(count);
        QList<LaunchItem> apps = store.allApps();
        if (includeHidden)
            apps += store.hiddenApps();
        const qsizetype expected = store.search(query, includeHidden).size();
        QString names;
        std::vector<qsizetype> starts{0};
        for (const LaunchItem& item : std::as_const(apps)) {
            names += SearchText::fold(item.name);
            starts.push_back(names.size());
        }
        const QString folded = AppSearch::normalizedQuery(query);
        QBENCHMARK {
            QList<LaunchItem> found;
            found.reserve(expected);
            for (size_t i = 0; i + 1 < starts.size(); ++i) {
                if (QStringView(names).sliced(starts[i], starts[i + 1] - starts[i]).indexOf(folded) >= 0)
                    found.append(apps[qsizetype(i)]);
            }
            QCOMPARE(found.size(), expected);
        }
    }

private:
    static void rows()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("includeHidden");
        for (int count : {2000, 20000}) {
            for (const char* query : {"m", "ma", "pho"})
                QTest::addRow("%d apps, \"%s\"", count, query) << count << QString::fromLatin1(query) << false;
            QTest::addRow("%d apps, accented query, hidden apps too", count) << count << QStringLiteral("é") << true;
        }
    }

    // One store per size, arranged once for all rows.
    LaunchStore& storeOf(int count)
    {
        std::unique_ptr<StoreFixture>& fixture = m_fixtures[count];
        if (!fixture) {
            fixture = std::make_unique<StoreFixture>();
            const QList<LaunchItem> apps = GeneratedLibrary::apps(count);
            fixture->arrange(apps, GeneratedLibrary::layout(apps, count / 20)).rebuild();
        }
        return fixture->store();
    }

    std::map<int, std::unique_ptr<StoreFixture>> m_fixtures;
};

QTEST_GUILESS_MAIN(BenchAppSearch)
#include "bench_AppSearch.moc"
