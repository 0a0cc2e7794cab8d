/*
 * Exercises the life of the exchange rates: loaded from the defaults, refreshed over HTTP when
 * stale, written back, and used to convert amounts. A Bench supplies a temporary home, a manual
 * clock and a local server; a test prepares the reply and the cache first and only then builds
 * CurrencyRates on them. A refresh starts within the call, so isLoading can be checked at once,
 * but its end needs the event loop, which the QTRY macros run. The cached rates and date differ
 * from those of the good reply, so a test can tell whether old values were kept or replaced.
 */
#include "CurrencyRates.h"
#include "LocalHttpServer.h"
#include "ManualScheduler.h"
#include "TempHome.h"
#include "UserDefaults.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

const QString key = QStringLiteral("currencyRates");
const QString oldDate = QStringLiteral("2024-12-01");
// Old euros are 0.8 per dollar and the good reply says 0.9, so a single look at the rate shows
// which set is held.
const QHash<QString, double> oldRates{{QStringLiteral("USD"), 1.0}, {QStringLiteral("EUR"), 0.8}};

// Builds a reply in the form the rate service sends, with the dollar as base. Rates are passed as
// a JSON object so that a row can also put in a value of the wrong type.
QByteArray payload(const QString& date, const QJsonObject& rates)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("amount"), 1.0},
                                     {QStringLiteral("base"), QStringLiteral("USD")},
                                     {QStringLiteral("date"), date},
                                     {QStringLiteral("rates"), rates}})
        .toJson(QJsonDocument::Compact);
}

// The dollar is not listed, since it is the base. CurrencyRates has to add it with a rate of 1.
const QByteArray goodPayload =
    payload(QStringLiteral("2024-12-13"), {{QStringLiteral("EUR"), 0.9}, {QStringLiteral("BRL"), 5.4}});

// Builds the stored form of the rates, the same three entries that a successful fetch writes.
QVariantMap cache(const QHash<QString, double>& rates, const QString& date, const QDateTime& fetched)
{
    // The defaults hold nested dictionaries as variant maps, so the hash is copied entry by entry.
    QVariantMap rateMap;
    for (auto it = rates.cbegin(); it != rates.cend(); ++it)
        rateMap.insert(it.key(), it.value());
    return {{QStringLiteral("rates"), rateMap},
            {QStringLiteral("date"), date},
            {QStringLiteral("fetched"), double(fetched.toMSecsSinceEpoch()) / 1000.0}};
}

// A temporary home, a manual clock and a local rate service.
struct Bench {
    // The home comes first because the defaults take their file path from it.
    TempHome home;
    UserDefaults defaults{home.paths().userDefaultsFile()};
    ManualScheduler scheduler;
    LocalHttpServer server;

    // Old rates in the cache, fetched this long before now.
    void seed(std::chrono::seconds age)
    {
        // Call this before building CurrencyRates on the bench. A negative age puts the fetch time
        // in the future.
        defaults.set(key, cache(oldRates, oldDate, scheduler.now().addSecs(-age.count())));
    }
};

} // namespace

class TestCurrencyRates : public QObject {
    Q_OBJECT

private slots:
    // Follows one fetch from request to disk and into a second CurrencyRates that reads the result
    // back.
    void fetchesOneAtATimeAndCachesTheRates()
    {
        Bench bench;
        bench.server.respondWith({200, goodPayload});
        // Holding the reply keeps the first request open, so the two later refresh calls really
        // happen during a fetch.
        bench.server.hold();
        CurrencyRates rates(bench.defaults, bench.scheduler, bench.server.address());
        QSignalSpy ratesChanged(&rates, &CurrencyRates::perDollarChanged);
        QSignalSpy dateChanged(&rates, &CurrencyRates::dateChanged);

        rates.refreshIfNeeded();
        QVERIFY(rates.isLoading());
        // Waits until the server has seen the request, so a second one would have to come from the
        // calls that follow.
        QTRY_COMPARE(bench.server.requestLines().size(), 1);
        rates.refreshIfNeeded();
        rates.refreshIfNeeded();
        bench.server.release();
        QTRY_VERIFY(!rates.isLoading());

        // Comparing the full list proves both the exact request and that the calls made while
        // loading added none.
        QCOMPARE(bench.server.requestLines(), QStringList{QStringLiteral("GET /v1/latest?base=USD HTTP/1.1")});
        const QHash<QString, double> expected{
            {QStringLiteral("EUR"), 0.9}, {QStringLiteral("BRL"), 5.4}, {QStringLiteral("USD"), 1.0}};
        QCOMPARE(rates.perDollar(), expected);
        QCOMPARE(rates.date(), QStringLiteral("2024-12-13"));
        // The manual clock has not moved, so the fetch time can be compared exactly.
        QCOMPARE(rates.fetchedAt(), std::optional(bench.scheduler.now()));
        QCOMPARE(ratesChanged.size(), 1);
        QCOMPARE(dateChanged.size(), 1);

        // A second UserDefaults on the same file reads what reached the disk, not what the first
        // one holds in memory.
        const UserDefaults reread(bench.defaults.filePath());
        const QVariantMap stored = reread.dictionaryValue(key);
        // A variant map returns its keys sorted, so this order is fixed. The extra parentheses
        // keep the macro from splitting the list at its commas.
        QCOMPARE(stored.keys(), (QStringList{QStringLiteral("date"), QStringLiteral("fetched"), QStringLiteral("rates")}));
        QCOMPARE(stored.value(QStringLiteral("fetched")).typeId(), QMetaType::Double);

        UserDefaults relaunchDefaults(bench.defaults.filePath());
        CurrencyRates relaunched(relaunchDefaults, bench.scheduler, bench.server.address());
        QCOMPARE(relaunched.perDollar(), expected);
        QCOMPARE(relaunched.date(), QStringLiteral("2024-12-13"));
        // Equality here shows that the time survives being stored as seconds in a double.
        QCOMPARE(relaunched.fetchedAt(), rates.fetchedAt());
        // The stored fetch has an age of zero on the shared clock, so the relaunched object has no
        // reason to load.
        relaunched.refreshIfNeeded();
        QVERIFY(!relaunched.isLoading());
    }

    // Rates are fresh from an age of zero up to and including 43200 seconds, which is twelve
    // hours. One second more is stale, and so is a fetch time in the future, which would otherwise
    // block refreshing until the clock caught up.
    void refreshesOnlyWhenStale_data()
    {
        QTest::addColumn<bool>("cached");
        QTest::addColumn<qint64>("ageSeconds");
        QTest::addColumn<bool>("fetches");
        QTest::newRow("nothing cached") << false << qint64(0) << true;
        QTest::newRow("fetched just now") << true << qint64(0) << false;
        QTest::newRow("twelve hours ago") << true << qint64(43200) << false;
        QTest::newRow("a second more") << true << qint64(43201) << true;
        QTest::newRow("in the future") << true << qint64(-60) << true;
    }

    void refreshesOnlyWhenStale()
    {
        QFETCH(bool, cached);
        QFETCH(qint64, ageSeconds);
        QFETCH(bool, fetches);
        Bench bench;
        bench.server.respondWith({200, goodPayload});
        if (cached)
            bench.seed(std::chrono::seconds(ageSeconds));
        CurrencyRates rates(bench.defaults, bench.scheduler, bench.server.address());
        rates.refreshIfNeeded();
        // Must be read before the event loop runs, because the fetch could be over afterwards.
        QCOMPARE(rates.isLoading(), fetches);
        QTRY_VERIFY(!rates.isLoading());
        QCOMPARE(bench.server.requestLines().size(), fetches ? 1 : 0);
    }

    void dollarIsAlwaysOne_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("missing") << payload(oldDate, {{QStringLiteral("EUR"), 0.9}});
        // A listed dollar rate is overruled: 9 euros at 0.9 must give 10 dollars, where a rate of
        // 3 would give 30.
        QTest::newRow("listed") << payload(oldDate, {{QStringLiteral("EUR"), 0.9}, {QStringLiteral("USD"), 3.0}});
    }

    void dollarIsAlwaysOne()
    {
        QFETCH(QByteArray, body);
        Bench bench;
        bench.server.respondWith({200, body});
        CurrencyRates rates(bench.defaults, bench.scheduler, bench.server.address());
        rates.refreshIfNeeded();
        QTRY_VERIFY(!rates.isLoading());
        QCOMPARE(rates.perDollar().value(QStringLiteral("USD")), 1.0);
        QCOMPARE(rates.convert(9, QStringLiteral("EUR"), QStringLiteral("USD")), std::optional(10.0));
    }

    // A refused reply is dropped whole. One bad rate or a lacking date is enough, and none of its
    // values may mix with the held ones.
    void failuresKeepTheHeldRates_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The body is valid here, so it is the status alone that makes this a failure.
        QTest::newRow("error status") << 500 << goodPayload;
        QTest::newRow("not JSON") << 200 << QByteArray("<html>busy</html>");
        QTest::newRow("no date") << 200 << QByteArray("{\"rates\":{\"EUR\":0.9}}");
        QTest::newRow("rates not an object") << 200 << QByteArray("{\"date\":\"2024-12-13\",\"rates\":[0.9]}");
        QTest::newRow("a rate as text") << 200 << QByteArray("{\"date\":\"2024-12-13\",\"rates\":{\"EUR\":\"0.9\"}}");
        QTest::newRow("oversized") << 200
                                   << payload(QStringLiteral("2024-12-13"),
                                              {{QStringLiteral("EUR"), 0.9},
                                               {QStringLiteral("PAD"), QString(2 * 1024 * 1024, QLatin1Char('x'))}});
    }

    void failuresKeepTheHeldRates()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        Bench bench;
        bench.server.respondWith({status, body});
        // Thirteen hours is past the twelve-hour limit, so a refresh goes out while there are
        // still old rates to keep.
        bench.seed(13h);
        const QVariant storedBefore = bench.defaults.object(key);
        CurrencyRates rates(bench.defaults, bench.scheduler, bench.server.address());
        const auto fetchedBefore = rates.fetchedAt();

        rates.refreshIfNeeded();
        QTRY_VERIFY(!rates.isLoading());
        QCOMPARE(bench.server.requestLines().size(), 1);
        QCOMPARE(rates.perDollar(), oldRates);
        QCOMPARE(rates.date(), oldDate);
        // An unchanged fetch time leaves the rates stale, which is what lets the next call fetch
        // again.
        QCOMPARE(rates.fetchedAt(), fetchedBefore);
        QCOMPARE(UserDefaults(bench.defaults.filePath()).object(key), storedBefore);
        // No back-off: the next question tries again.
        rates.refreshIfNeeded();
        // This request may still be open when the test returns. The rates were declared after the
        // bench and so are destroyed before its server and scheduler.
        QVERIFY(rates.isLoading());
    }

    // A request without a reply is given up after 60 seconds on the scheduler's clock: at 59 it is
    // still loading, one second later it ends.
    void aHungRequestEndsAsAFailure()
    {
        Bench bench;
        bench.server.respondWith({200, goodPayload});
        bench.server.hold();
        bench.seed(13h);
        CurrencyRates rates(bench.defaults, bench.scheduler, bench.server.address());
        rates.refreshIfNeeded();
        // The clock may only move once the request has reached the server, so that it is the held
        // reply that times out.
        QTRY_COMPARE(bench.server.requestLines().size(), 1);
        bench.scheduler.advance(59s);
        QVERIFY(rates.isLoading());
        bench.scheduler.advance(1s);
        QTRY_VERIFY(!rates.isLoading());
        QCOMPARE(rates.perDollar(), oldRates);
        rates.refreshIfNeeded();
        QVERIFY(rates.isLoading());
        // Letting the reply go now shows that a timeout does not stop a later fetch from
        // succeeding.
        bench.server.release();
        QTRY_VERIFY(!rates.isLoading());
        QCOMPARE(rates.date(), QStringLiteral("2024-12-13"));
    }

    // With nothing cached a refresh is due, yet plain HTTP to another host must not even start a
    // request.
    void plainHttpOnlyOnThisMachine()
    {
        Bench bench;
        CurrencyRates rates(bench.defaults, bench.scheduler, QUrl(QStringLiteral("http://rates.example")));
        rates.refreshIfNeeded();
        QVERIFY(!rates.isLoading());
    }

    void unusableCachesAreIgnored_data()
    {
        // This time need not match the clock of the bench used later, because that test asks for
        // no refresh and only checks whether a fetch time exists.
        const QDateTime now = ManualScheduler().now();
        const QVariantMap good = cache(oldRates, oldDate, now);
        // Both helpers change one entry in a copy of the good cache, so such a row can differ in
        // that entry alone.
        const auto without = [&](const QString& entry) {
            QVariantMap map = good;
            map.remove(entry);
            return map;
        };
        const auto with = [&](const QString& entry, const QVariant& value) {
            QVariantMap map = good;
            map.insert(entry, value);
            return map;
        };
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("usable");
        QTest::newRow("complete") << QVariant(good) << true;
        // The date is optional. Rates and fetch time are both required.
        QTest::newRow("without a date") << QVariant(without(QStringLiteral("date"))) << true;
        QTest::newRow("not a dictionary") << QVariant(QStringLiteral("rates")) << false;
        QTest::newRow("without rates") << QVariant(without(QStringLiteral("rates"))) << false;
        QTest::newRow("without a fetch time") << QVariant(without(QStringLiteral("fetched"))) << false;
        QTest::newRow("a rate as text")
            << QVariant(with(QStringLiteral("rates"), QVariantMap{{QStringLiteral("EUR"), QStringLiteral("0.8")}}))
            << false;
        QTest::newRow("fetch time as text") << QVariant(with(QStringLiteral("fetched"), QStringLiteral("today")))
                                            << false;
    }

    void unusableCachesAreIgnored()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, usable);
        Bench bench;
        bench.defaults.set(key, stored);
        const CurrencyRates rates(bench.defaults, bench.scheduler, bench.server.address());
        // A cache is taken whole or not at all. The parentheses are needed because the comma in
        // the hash type would otherwise split the macro's arguments.
        QCOMPARE(rates.perDollar(), (usable ? oldRates : QHash<QString, double>()));
        QCOMPARE(rates.fetchedAt().has_value(), usable);
    }

    // Amounts go through the dollar: 100 euros / 0.9 * 5.4 gives 600 reais. A source rate of zero
    // gives no result, as it would be a division by zero, while a target rate of zero is a plain
    // product of 0.
    void converts_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("through the dollar") << 100.0 << "EUR" << "BRL" << QVariant(600.0);
        QTest::newRow("unknown source") << 10.0 << "XYZ" << "EUR" << QVariant();
        QTest::newRow("unknown target") << 10.0 << "EUR" << "XYZ" << QVariant();
        QTest::newRow("codes are exact") << 10.0 << "eur" << "USD" << QVariant();
        QTest::newRow("source rate of zero") << 10.0 << "ZRO" << "EUR" << QVariant();
        QTest::newRow("target rate of zero") << 10.0 << "EUR" << "ZRO" << QVariant(0.0);
    }

    void converts()
    {
        QFETCH(double, amount);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QVariant, expected);
        Bench bench;
        bench.defaults.set(key, cache({{QStringLiteral("USD"), 1.0}, {QStringLiteral("EUR"), 0.9},
                                       {QStringLiteral("BRL"), 5.4}, {QStringLiteral("ZRO"), 0.0}},
                                      oldDate, bench.scheduler.now()));
        const CurrencyRates rates(bench.defaults, bench.scheduler, bench.server.address());
        const auto converted = rates.convert(amount, from, to);
        QCOMPARE(converted.has_value(), expected.isValid());
        // Rates such as 0.9 have no exact binary form, so the result is compared with a small
        // tolerance.
        if (converted)
            QVERIFY(qAbs(*converted - expected.toDouble()) < 1e-9);
    }
};

QTEST_GUILESS_MAIN(TestCurrencyRates)
#include "tst_CurrencyRates.moc"
