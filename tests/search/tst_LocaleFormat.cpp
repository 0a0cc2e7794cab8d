/*
 * Checks the money and two-decimal text that LocaleFormat builds for US English. Each data slot
 * fills a table, and Qt Test runs the slot of the same name once per row. The rows pair very long
 * numbers, which outgrow a first buffer, with tiny negative ones, where rounding decides whether a
 * minus sign is shown.
 */
#include "LocaleFormat.h"

#include <QTest>

class TestLocaleFormat : public QObject {
    Q_OBJECT

private slots:
    void money_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        // 256 characters: exactly the first buffer, which ICU leaves unterminated.
        QTest::newRow("filling the buffer") << 1e191 << QStringLiteral("JPY")
                                            << QStringLiteral("¥100") + QStringLiteral(",000").repeated(63);
        // The 201 digits are 100 and 66 groups of three, which makes 4 + 66 * 4 = 268 characters
        // with the yen sign and commas.
        QTest::newRow("longer than the buffer") << 1e200 << QStringLiteral("JPY")
                                                << QStringLiteral("¥100") + QStringLiteral(",000").repeated(66);
        // Rounded to cents this is zero, so no minus sign may remain.
        QTest::newRow("negative rounding to zero") << -0.001 << QStringLiteral("USD") << QStringLiteral("$0.00");
        QTest::newRow("negative zero") << -0.0 << QStringLiteral("EUR") << QStringLiteral("€0.00");
        QTest::newRow("negative") << -0.01 << QStringLiteral("USD") << QStringLiteral("-$0.01");
    }

    void money()
    {
        QFETCH(double, amount);
        QFETCH(QString, code);
        QFETCH(QString, expected);
        QCOMPARE(LocaleFormat::money(amount, code, QLocale(QLocale::English, QLocale::UnitedStates)), expected);
    }

    void decimal_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("expected");
        // 259 characters: more than the first buffer holds.
        QTest::newRow("longer than the buffer") << -1e191 << QStringLiteral("-100") + QStringLiteral(",000").repeated(63) + QStringLiteral(".00");
        QTest::newRow("negative zero") << -0.0 << QStringLiteral("0.00");
        // -0.004 rounds to zero and loses its sign, while -0.006 rounds to -0.01 and keeps it.
        QTest::newRow("negative rounding to zero") << -0.004 << QStringLiteral("0.00");
        QTest::newRow("negative") << -0.006 << QStringLiteral("-0.01");
    }

    void decimal()
    {
        QFETCH(double, amount);
        QFETCH(QString, expected);
        QCOMPARE(LocaleFormat::decimal(amount, 2, QLocale(QLocale::English, QLocale::UnitedStates)), expected);
    }
};

QTEST_GUILESS_MAIN(TestLocaleFormat)
#include "tst_LocaleFormat.moc"
