#include "SmartSearch.h"

#include <QLocale>
#include <QTest>

// One instant answer as a keystroke asks for it: every producer in turn until
// one answers, so an arithmetic answer first passes the unit and currency ones.
class BenchSmartSearch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void answer_data()
    {
        QTest::addColumn<QString>("query");
        QTest::newRow("calculator") << QStringLiteral("(12.5+7)*3^2/4");
        QTest::newRow("unit") << QStringLiteral("5 km to mi");
    }

    void answer()
    {
        QFETCH(QString, query);
        QBENCHMARK {
            const auto found = SmartSearch::answer(query);
            QVERIFY(found.has_value());
        }
    }
};

QTEST_GUILESS_MAIN(BenchSmartSearch)
#include "bench_SmartSearch.moc"
