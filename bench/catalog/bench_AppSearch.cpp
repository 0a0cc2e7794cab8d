#include "GeneratedLibrary.h"
#include "StoreFixture.h"

#include <QTest>

// One search keystroke over N apps: the store's search with a query of one
// to three letters, over a layout with folders and custom names, where a
// fifth of the names carry accents.
class BenchAppSearch : public QObject {
    Q_OBJECT

private slots:
    void keystroke_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("includeHidden");
        for (int count : {200, 2000}) {
            for (const char* query : {"m", "ma", "pho"})
                QTest::addRow("%d apps, \"%s\"", count, query) << count << QString::fromLatin1(query) << false;
        }
        QTest::addRow("2000 apps, accented query, hidden apps too") << 2000 << QStringLiteral("é") << true;
    }

    void keystroke()
    {
        QFETCH(int, count);
        QFETCH(QString, query);
        QFETCH(bool, includeHidden);
        StoreFixture fixture;
        const QList<LaunchItem> apps = GeneratedLibrary::apps(count);
        LaunchStore& store = fixture.arrange(apps, GeneratedLibrary::layout(apps, count / 20));
        store.rebuild();
        QBENCHMARK {
            const QList<LaunchItem> found = store.search(query, includeHidden);
            QVERIFY(!found.isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(BenchAppSearch)
#include "bench_AppSearch.moc"
