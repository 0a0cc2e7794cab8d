#include "AppSearch.h"

#include <QTest>

// One search keystroke over N apps: the query and every name folded once,
// ranked and gathered. A fifth of the names carry accents.
class BenchAppSearch : public QObject {
    Q_OBJECT

private slots:
    void keystroke_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("query");
        for (int count : {200, 2000}) {
            for (const char* query : {"m", "ma", "pho"})
                QTest::addRow("%d apps, \"%s\"", count, query) << count << QString::fromLatin1(query);
        }
    }

    void keystroke()
    {
        QFETCH(int, count);
        QFETCH(QString, query);
        const QStringList words{"Photo", "Mail", "Café", "Studio", "Wi-Fi", "Map", "Écran", "Notes", "Tool", "Zoom"};
        QList<LaunchItem> apps;
        for (int i = 0; i < count; ++i) {
            LaunchItem item;
            item.url = QUrl::fromLocalFile(QStringLiteral("/Applications/App %1.app").arg(i));
            item.name = QStringLiteral("%1 %2 %3").arg(words[i % words.size()], words[(i / 7) % words.size()]).arg(i);
            apps.append(item);
        }
        QBENCHMARK {
            const QList<LaunchItem> found = AppSearch::ranked(AppSearch::normalizedQuery(query), apps);
            QVERIFY(!found.isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(BenchAppSearch)
#include "bench_AppSearch.moc"
