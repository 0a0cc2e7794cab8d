/*
 * Checks how a typed money question becomes a converted answer with a question line, a result, a
 * copy value and a note. Rates are first written to the defaults of a temporary home as a fresh
 * cache, CurrencyRates is then built on them, and CurrencyConversion::answer reads query and rates
 * together. The answer also depends on the default locale, which is shared by the whole process,
 * so the tests set it before asking and it is put back after each run. One test starts with no
 * cache and lets a local server deliver the rates, and the last one calls the number reader
 * directly.
 */
#include "CurrencyConversion.h"
#include "CurrencyQuery.h"
#include "CurrencyRates.h"
#include "LocalHttpServer.h"
#include "ManualScheduler.h"
#include "TempHome.h"
#include "UserDefaults.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// CurrencyRates reads its cache under this name, so seeding under another one would leave it
// without rates.
const QString key = QStringLiteral("currencyRates");

// '~' stands for the no-break space that money formats put between a sign and digits.
QString nb(const char* text)
{
    return QString::fromUtf8(text).replace(QLatin1Char('~'), QChar(0x00A0));
}

// Builds the dictionary that CurrencyRates accepts as its cache. The fetch time is seconds since
// the epoch as a double, so the milliseconds survive as a fraction.
QVariantMap seededCache(const QDateTime& fetched, const QVariant& date)
{
    // Each rate is the number of units one dollar buys. A conversion divides by the source rate
    // and multiplies by the target rate.
    const QVariantMap rates{{QStringLiteral("USD"), 1.0}, {QStringLiteral("EUR"), 0.8},
                            {QStringLiteral("BRL"), 5.0}, {QStringLiteral("GBP"), 0.75},
                            {QStringLiteral("JPY"), 150.0}, {QStringLiteral("NGN"), 1500.0}};
    QVariantMap cache{{QStringLiteral("rates"), rates},
                      {QStringLiteral("fetched"), double(fetched.toMSecsSinceEpoch()) / 1000.0}};
    // An invalid variant leaves the entry out altogether, which is how a row asks for a cache
    // without a date.
    if (date.isValid())
        cache.insert(QStringLiteral("date"), date);
    return cache;
}

// Rates held in a temporary home's defaults, fresh on a manual clock.
struct SeededRates {
    explicit SeededRates(const QVariant& date = QStringLiteral("2024-12-14"))
    {
        // The cache must be stored before CurrencyRates is built, so that it starts with these
        // rates. Taking the fetch time from the same manual clock gives them an age of zero, so no
        // request is needed.
        defaults.set(key, seededCache(scheduler.now(), date));
        rates.emplace(defaults, scheduler, server.address());
    }

    // The order of the members matters: defaults needs the path from home, and rates comes last so
    // that it is destroyed before the defaults, scheduler and server it was given.
    TempHome home;
    UserDefaults defaults{home.paths().userDefaultsFile()};
    ManualScheduler scheduler;
    LocalHttpServer server;
    // Optional, because it can only be built once the constructor body has filled the defaults.
    std::optional<CurrencyRates> rates;
};

} // namespace

// Qt Test runs each private slot as a test, once for each row of the slot with the same name and a
// _data ending.
class TestCurrencyConversion : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void answers_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("copy");
        // Question and result go through nb because they may hold a no-break space. The copy text
        // has no currency sign and is taken as it stands.
        const auto row = [](const char* name, const char* locale, const char* query, const char* question,
                            const char* result, const char* copy) {
            QTest::newRow(name) << QString::fromLatin1(locale) << QString::fromUtf8(query) << nb(question)
                                << nb(result) << QString::fromUtf8(copy);
        };
        row("code to code", "en_US", "100 usd to eur", "$100.00", "€80.00", "80.00");
        row("upper case", "en_US", "  100 USD TO EUR\t", "$100.00", "€80.00", "80.00");
        // With no target named, the answer goes to the locale's own currency. If the source
        // already is that currency, the rows expect dollars to become euros and reais to become
        // dollars.
        row("sign before", "en_US", "$50", "$50.00", "€40.00", "40.00");
        row("sign after", "en_US", "50 $", "$50.00", "€40.00", "40.00");
        row("name", "en_US", "50 dollars", "$50.00", "€40.00", "40.00");
        row("slang", "en_US", "50 bucks", "$50.00", "€40.00", "40.00");
        row("us sign", "en_US", "US$ 2 in brl", "$2.00", "R$10.00", "10.00");
        row("portuguese", "en_US", "r$ 20 em dolares", "R$20.00", "$4.00", "4.00");
        // 20 / 0.75 * 0.8 is 21.333, shown as 21.33.
        row("names of two words", "en_US", "20 libras esterlinas para euros", "£20.00", "€21.33", "21.33");
        row("accents folded", "en_US", "10 Dólares to euro", "$10.00", "€8.00", "8.00");
        row("arrow", "en_US", "¥300 → usd", "¥300", "$2.00", "2.00");
        // Neither side is the dollar, so both rates count: 5 / 0.8 * 0.75 is 4.6875, rounded to
        // 4.69.
        row("equals sign", "en_US", "€5 = gbp", "€5.00", "£4.69", "4.69");
        row("code held only by the rates", "en_US", "3000 ngn to usd", nb("NGN~3,000.00").toUtf8(), "$2.00", "2.00");
        row("euro to the home currency", "en_US", "100 eur", "€100.00", "$125.00", "125.00");
        row("dollar away from home", "en_US", "100 usd", "$100.00", "€80.00", "80.00");
        row("dollar to reais in Brazil", "pt_BR", "100 usd", "US$~100,00", "R$~500,00", "500,00");
        row("reais to dollars in Brazil", "pt_BR", "100 brl", "R$~100,00", "US$~20,00", "20,00");
        row("english grouping", "en_US", "1,234 usd to eur", "$1,234.00", "€987.20", "987.20");
        // When both marks occur, the last one is the decimal mark whatever the locale: 1234.56 /
        // 0.8 is 1543.20.
        row("both marks", "en_US", "1.234,56 eur to usd", "€1,234.56", "$1,543.20", "1,543.20");
        row("decimal comma", "en_US", "1,5 eur to usd", "€1.50", "$1.88", "1.88");
        // A single point before three digits is ambiguous and the locale decides. English reads
        // 1.234 and gets 1.54, while the Brazilian row below reads 1234 and gets 1.542,50.
        row("decimal point in English", "en_US", "1.234 eur to usd", "€1.23", "$1.54", "1.54");
        row("grouping point in Brazil", "pt_BR", "1.234 eur to usd", "€~1.234,00", "US$~1.542,50", "1.542,50");
        row("copy keeps grouping", "en_US", "987.6 eur to usd", "€987.60", "$1,234.50", "1,234.50");
    }

    void answers()
    {
        QFETCH(QString, locale);
        QFETCH(QString, query);
        QFETCH(QString, question);
        QFETCH(QString, result);
        QFETCH(QString, copy);
        QLocale::setDefault(QLocale(locale));
        SeededRates seeded;
        const auto answer = CurrencyConversion::answer(query, *seeded.rates);
        QVERIFY(answer);
        QCOMPARE(answer->question, question);
        QCOMPARE(answer->result, result);
        QCOMPARE(answer->copyValue, copy);
    }

    void noAnswer_data()
    {
        QTest::addColumn<QString>("query");
        // The rates are usable in this test, so it is the query that must be refused, for example
        // for having no currency, an unknown code, the same currency twice or two targets.
        for (const char* query : {"100", "100 to eur", "100 usd to xyz", "100 usd to usd", "to 100 usd", "100 usd to",
                                  "$5 dollars", "5 eur to usd in gbp", "usd", "100 xyz", "1.2.3 usd", "two usd", "12 × 3"})
            QTest::newRow(query) << QString::fromUtf8(query);
    }

    void noAnswer()
    {
        QFETCH(QString, query);
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        SeededRates seeded;
        QCOMPARE(CurrencyConversion::answer(query, *seeded.rates), std::nullopt);
    }

    // The note is given only for a plain year-month-day date with hyphens. Any other date still
    // gives an answer, just without a note.
    void noteNamesTheSourceAndDay_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QVariant>("date");
        QTest::addColumn<QVariant>("note");
        QTest::newRow("US") << "en_US" << QVariant("2024-12-14") << QVariant("ECB rate, Dec 14");
        QTest::newRow("UK") << "en_GB" << QVariant("2024-12-14") << QVariant("ECB rate, 14 Dec");
        QTest::newRow("Brazil") << "pt_BR" << QVariant("2024-01-02") << QVariant(nb("ECB rate, 2 de jan."));
        QTest::newRow("no date") << "en_US" << QVariant() << QVariant();
        QTest::newRow("unreadable date") << "en_US" << QVariant("14/12/2024") << QVariant();
        QTest::newRow("other separators") << "en_US" << QVariant("2024/12/14") << QVariant();
        QTest::newRow("time after the day") << "en_US" << QVariant("2024-12-14T10:00:00Z") << QVariant();
    }

    void noteNamesTheSourceAndDay()
    {
        QFETCH(QString, locale);
        QFETCH(QVariant, date);
        QFETCH(QVariant, note);
        QLocale::setDefault(QLocale(locale));
        SeededRates seeded(date);
        const auto answer = CurrencyConversion::answer(QStringLiteral("100 usd to eur"), *seeded.rates);
        QVERIFY(answer);
        QCOMPARE(answer->note, note.isValid() ? std::optional(note.toString()) : std::nullopt);
    }

    // Asking is what starts the fetch: the first question returns nothing but leaves the rates
    // loading, and the same question succeeds once they have arrived.
    void answersOnceTheFirstRatesArrive()
    {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        TempHome home;
        UserDefaults defaults(home.paths().userDefaultsFile());
        ManualScheduler scheduler;
        LocalHttpServer server;
        server.respondWith({200, QByteArray("{\"date\":\"2024-12-14\",\"rates\":{\"EUR\":0.8}}")});
        CurrencyRates rates(defaults, scheduler, server.address());
        QSignalSpy arrived(&rates, &CurrencyRates::perDollarChanged);

        QCOMPARE(CurrencyConversion::answer(QStringLiteral("100 usd to eur"), rates), std::nullopt);
        QVERIFY(rates.isLoading());
        QVERIFY(arrived.wait(5000));
        const auto answer = CurrencyConversion::answer(QStringLiteral("100 usd to eur"), rates);
        QVERIFY(answer);
        QCOMPARE(answer->result, QStringLiteral("€80.00"));
        // The second question found fresh rates and sent no further request.
        QCOMPARE(server.requestLines().size(), 1);
    }

    // Two kinds of mark make the last one decimal, a repeated mark must separate groups of three,
    // and a single mark before three digits follows the locale. Otherwise a single mark is
    // decimal, so 1,50 is 1.5 even in English.
    void readsNumbersByTheirMarks_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("plain") << "en_US" << "42" << QVariant(42.0);
        QTest::newRow("comma then point") << "en_US" << "1,234.56" << QVariant(1234.56);
        QTest::newRow("point then comma") << "en_US" << "1.234,56" << QVariant(1234.56);
        QTest::newRow("repeated points group") << "en_US" << "1.234.567" << QVariant(1234567.0);
        QTest::newRow("repeated commas group") << "de_DE" << "1,234,567" << QVariant(1234567.0);
        QTest::newRow("locale decimal comma") << "de_DE" << "1,234" << QVariant(1.234);
        QTest::newRow("two digits after") << "en_US" << "1,50" << QVariant(1.5);
        QTest::newRow("no digits before") << "en_US" << ".5" << QVariant(0.5);
        QTest::newRow("marks only") << "en_US" << ".," << QVariant();
        QTest::newRow("two decimal points") << "en_US" << "1.2.3" << QVariant();
        QTest::newRow("digits of another script") << "en_US" << "١٢" << QVariant();
    }

    void readsNumbersByTheirMarks()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QVariant, value);
        const auto read = CurrencyQuery::number(text, QLocale(locale));
        // Presence is compared first, so a refused text fails here and is never dereferenced.
        QCOMPARE(read.has_value(), value.isValid());
        if (read)
            QCOMPARE(*read, value.toDouble());
    }
};

// The guiless main provides a core application, whose event loop the network replies need, without
// a display. The moc include below it is required because the Q_OBJECT class is defined in a
// source file.
QTEST_GUILESS_MAIN(TestCurrencyConversion)
#include "tst_CurrencyConversion.moc"
