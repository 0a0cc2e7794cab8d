/*
 * Checks how UnitConversion reads a typed conversion and words its answer. One table lists queries
 * that must be answered, with the question as restated, the result with its unit and the bare
 * value for copying; the other lists queries that must give nothing. The locale is fixed before
 * the tests, because the expected texts use its decimal point and its grouping commas.
 */
#include "UnitConversion.h"

#include <QLocale>
#include <QTest>

class TestUnitConversion : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // The default locale is global to the process, so it does not stay at US English after the
    // last test.
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void converts_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("copyValue");

        // The value is given once and used twice: followed by a space and the symbol it is the
        // result, alone it is the copy value. Symbols are UTF-16 text so that signs such as ° and
        // ² can be written directly.
        const auto row = [](const char* name, const QString& query, const QString& question, const QString& value,
                            const char16_t* symbol) {
            QTest::newRow(name) << query << question << value + u' ' + QString::fromUtf16(symbol) << value;
        };
        // One row or more per dimension, with the exact definitions behind them.
        row("length", QStringLiteral("5 km to mi"), QStringLiteral("5 km"), QStringLiteral("3.1069"), u"mi");
        // The question is rebuilt from the parsed amount and the unit's own symbol, so KM comes
        // back as km.
        row("upper case", QStringLiteral("5 KM TO MI"), QStringLiteral("5 km"), QStringLiteral("3.1069"), u"mi");
        row("number run ends at the unit", QStringLiteral("5km to mi"), QStringLiteral("5 km"),
            QStringLiteral("3.1069"), u"mi");
        row("inch quote", QStringLiteral("1 \" to cm"), QStringLiteral("1 in"), QStringLiteral("2.54"), u"cm");
        row("nautical", QStringLiteral("1 nautical mile to m"), QStringLiteral("1 nmi"), QStringLiteral("1852"), u"m");
        // A comma counts as a decimal separator here: 3.5 kg / 0.45359237 = 7.7162 lb.
        row("mass", QStringLiteral("3,5 kg = lb"), QStringLiteral("3.5 kg"), QStringLiteral("7.7162"), u"lb");
        row("stone", QStringLiteral("1 st to lb"), QStringLiteral("1 st"), QStringLiteral("14"), u"lb");
        // The ton is the metric one of 1000 kg. Results below a million carry no grouping comma,
        // hence 1000 and not 1,000.
        row("tonne", QStringLiteral("1 ton to kg"), QStringLiteral("1 t"), QStringLiteral("1000"), u"kg");
        // Temperatures need an offset as well as a factor. The two scales meet at -40, so both
        // sides show the same number.
        row("celsius to fahrenheit", QStringLiteral("-40 celsius to fahrenheit"), QStringLiteral("-40 °C"),
            QStringLiteral("-40"), u"°F");
        row("fahrenheit to celsius", QStringLiteral("212 f in c"), QStringLiteral("212 °F"), QStringLiteral("100"),
            u"°C");
        // (100 - 32) * 5 / 9 + 273.15 = 310.9278.
        row("degree sign as a word", QStringLiteral("100 °f to kelvin"), QStringLiteral("100 °F"),
            QStringLiteral("310.9278"), u"K");
        row("degree sign after the number", QStringLiteral("100°F in kelvin"), QStringLiteral("100 °F"),
            QStringLiteral("310.9278"), u"K");
        row("volume", QStringLiteral("1 gal to l"), QStringLiteral("1 gal"), QStringLiteral("3.7854"), u"L");
        // The cup is the US one of 236.5882 mL, and two of them give 473.1765.
        row("portuguese cups", QStringLiteral("2 xícaras em ml"), QStringLiteral("2 cup"), QStringLiteral("473.1765"),
            u"mL");
        row("alias of two words", QStringLiteral("5 fl oz to ml"), QStringLiteral("5 fl oz"),
            QStringLiteral("147.8676"), u"mL");
        row("spoons", QStringLiteral("1 tbsp to tsp"), QStringLiteral("1 tbsp"), QStringLiteral("3"), u"tsp");
        row("speed", QStringLiteral("100 km/h to mph"), QStringLiteral("100 km/h"), QStringLiteral("62.1371"), u"mph");
        row("knots in portuguese", QStringLiteral("10 nós para km/h"), QStringLiteral("10 kn"), QStringLiteral("18.52"),
            u"km/h");
        // Storage units go in steps of 1000, not 1024.
        row("storage", QStringLiteral("1 gb to mb"), QStringLiteral("1 GB"), QStringLiteral("1000"), u"MB");
        row("duration", QStringLiteral("90 min to h"), QStringLiteral("90 min"), QStringLiteral("1.5"), u"h");
        row("trailing s in portuguese", QStringLiteral("1 hora em segundos"), QStringLiteral("1 h"),
            QStringLiteral("3600"), u"s");
        row("area of two words", QStringLiteral("2 sq ft to m2"), QStringLiteral("2 ft²"), QStringLiteral("0.1858"),
            u"m²");
        row("acres", QStringLiteral("1 acre to ha"), QStringLiteral("1 ac"), QStringLiteral("0.4047"), u"ha");
        // Connectors, the trailing-s retry and the number rules.
        row("last connector splits", QStringLiteral("12 in in cm"), QStringLiteral("12 in"), QStringLiteral("30.48"),
            u"cm");
        // The retry drops the final s of a unit that is not known as typed, so meters is looked up
        // again as meter.
        row("trailing s", QStringLiteral("5 meters to feet"), QStringLiteral("5 m"), QStringLiteral("16.4042"), u"ft");
        row("para", QStringLiteral("5 km para mi"), QStringLiteral("5 km"), QStringLiteral("3.1069"), u"mi");
        row("arrow", QStringLiteral("5 km → mi"), QStringLiteral("5 km"), QStringLiteral("3.1069"), u"mi");
        row("ascii arrow", QStringLiteral("5 km -> mi"), QStringLiteral("5 km"), QStringLiteral("3.1069"), u"mi");
        row("into and extra spaces", QStringLiteral("  5   km into   mi "), QStringLiteral("5 km"),
            QStringLiteral("3.1069"), u"mi");
        // A single point is a decimal point even before three digits: this is one metre, not a
        // thousand.
        row("one decimal point", QStringLiteral("1.000 m to km"), QStringLiteral("1 m"), QStringLiteral("0.001"),
            u"km");
        // The result is -0.00000001 km, which rounds to zero at four decimals and must lose its
        // minus sign. The question keeps the amount as typed.
        row("rounds to zero", QStringLiteral("-0.00001 m to km"), QStringLiteral("-0.00001 m"), QStringLiteral("0"), u"km");
        // From a million on, numbers are grouped and cut to two decimals, in the question as well
        // as in the result.
        row("a million or more", QStringLiteral("1234567.891 m to m"), QStringLiteral("1,234,567.89 m"),
            QStringLiteral("1,234,567.89"), u"m");
    }
    void converts()
    {
        QFETCH(QString, query);
        QFETCH(QString, question);
        QFETCH(QString, result);
        QFETCH(QString, copyValue);
        const auto answer = UnitConversion::answer(query);
        QVERIFY(answer);
        QCOMPARE(answer->question, question);
        QCOMPARE(answer->result, result);
        QCOMPARE(answer->copyValue, copyValue);
        // Unit conversions rest on fixed definitions, so the optional note stays empty.
        QCOMPARE(answer->note, std::nullopt);
    }

    void givesNoAnswer_data()
    {
        QTest::addColumn<QString>("query");
        // The only connector is the last word, so there is no target unit, although in is also a
        // unit.
        QTest::newRow("connector last") << QStringLiteral("12 in");
        QTest::newRow("connector first") << QStringLiteral("to km");
        QTest::newRow("no connector") << QStringLiteral("5 km mi");
        // Both units are known but measure different things, which must give no answer instead of
        // a number.
        QTest::newRow("mass to length") << QStringLiteral("1 kg to km");
        QTest::newRow("length to time") << QStringLiteral("1 m to s");
        QTest::newRow("no amount") << QStringLiteral("km to m");
        // A minus sign is accepted at the front of the amount only; this is not worked out as 2
        // km.
        QTest::newRow("minus inside the amount") << QStringLiteral("5-3 km to m");
        QTest::newRow("two decimal points") << QStringLiteral("1.2.3 m to km");
        QTest::newRow("unknown unit") << QStringLiteral("5 parsecs to m");
        // Words are split at spaces alone, so the tab hides the connector. Runs of spaces are
        // fine, as the row with extra spaces above shows.
        QTest::newRow("tab is no separator") << QStringLiteral("5 km\tto mi");
    }
    void givesNoAnswer()
    {
        QFETCH(QString, query);
        QCOMPARE(UnitConversion::answer(query), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestUnitConversion)
#include "tst_UnitConversion.moc"
