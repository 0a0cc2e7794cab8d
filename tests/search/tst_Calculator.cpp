/*
 * Checks a calculator that turns a typed query into a tidied question and a formatted result, or
 * gives no answer at all. Tables of queries pin down precedence, accepted signs and refusals, and
 * a further test probes the limits on depth and length. Calculator::format is also tested
 * directly, for rounding and grouping. Output follows the default QLocale, which is global to the
 * process, so init sets US English again before each test and each data row.
 */
#include "Calculator.h"

#include <QLocale>
#include <QTest>

class TestCalculator : public QObject {
    Q_OBJECT

private slots:
    // Needed before each row because the locale tests replace the default and do not put it back.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void answersArithmetic_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("result");

        QTest::newRow("product") << QStringLiteral("12*3") << QStringLiteral("12 × 3") << QStringLiteral("36");
        // Results show at most eight fraction digits, and only two from a million on: 4000000 ÷ 3
        // gives 1,333,333.33.
        QTest::newRow("eight fraction digits")
            << QStringLiteral("1/3") << QStringLiteral("1 ÷ 3") << QStringLiteral("0.33333333");
        QTest::newRow("two fraction digits from a million")
            << QStringLiteral("4000000/3") << QStringLiteral("4000000 ÷ 3") << QStringLiteral("1,333,333.33");
        // Grouping starts at ten thousand, so 12345 gets a separator and 1234 does not. The
        // question keeps its digits as typed.
        QTest::newRow("grouped from ten thousand")
            << QStringLiteral("12345*1") << QStringLiteral("12345 × 1") << QStringLiteral("12,345");
        QTest::newRow("not grouped below")
            << QStringLiteral("1234*1") << QStringLiteral("1234 × 1") << QStringLiteral("1234");
        QTest::newRow("brackets") << QStringLiteral("(1+2)^2/3") << QStringLiteral("(1 + 2)^2 ÷ 3")
                                  << QStringLiteral("3");
        // The sign belongs to the number, so this is (-2)^2 = 4 and not -(2^2) = -4.
        QTest::newRow("minus binds tighter than power")
            << QStringLiteral("-2^2") << QStringLiteral("-2^2") << QStringLiteral("4");
        QTest::newRow("negative exponent") << QStringLiteral("2^-1") << QStringLiteral("2^-1") << QStringLiteral("0.5");
        // Read from the right this is 2^9 = 512; from the left it would be 8^2 = 64.
        QTest::newRow("power is right-associative")
            << QStringLiteral("2^3^2") << QStringLiteral("2^3^2") << QStringLiteral("512");
        QTest::newRow("root binds tighter than power")
            << QStringLiteral("√4^2") << QStringLiteral("√4^2") << QStringLiteral("4");
        QTest::newRow("percent") << QStringLiteral("50%") << QStringLiteral("50%") << QStringLiteral("0.5");
        // A percent sign divides by 100 whatever stands before it: 200 × 0.1 = 20. Two of them
        // divide twice, so 10%% is 0.001.
        QTest::newRow("percent of a product")
            << QStringLiteral("200*10%") << QStringLiteral("200 × 10%") << QStringLiteral("20");
        QTest::newRow("percent before power")
            << QStringLiteral("50%^2") << QStringLiteral("50%^2") << QStringLiteral("0.25");
        QTest::newRow("percent twice") << QStringLiteral("10%%") << QStringLiteral("10%%") << QStringLiteral("0.001");
        QTest::newRow("letter x") << QStringLiteral("3x4") << QStringLiteral("3 × 4") << QStringLiteral("12");
        QTest::newRow("letter x before a bracket")
            << QStringLiteral("2x(3+1)") << QStringLiteral("2 × (3 + 1)") << QStringLiteral("8");
        // The first minus subtracts and gets spaces, while the second is a sign and stays with its
        // number: 2 - (-3) = 5.
        QTest::newRow("sign after an operator")
            << QStringLiteral("2--3") << QStringLiteral("2 - -3") << QStringLiteral("5");
        // The typographic minus subtracts, but does not by itself make a text a calculation: 5−3
        // alone has no answer, and the added +0 supplies an operator that counts.
        QTest::newRow("minus sign with a gate operator")
            << QStringLiteral("5−3+0") << QStringLiteral("5 − 3 + 0") << QStringLiteral("2");
        // Spaces go even between digits, so 3 4 becomes 34.
        QTest::newRow("inner spaces removed")
            << QStringLiteral(" 3 4+1\t") << QStringLiteral("34 + 1") << QStringLiteral("35");
        QTest::newRow("comma as decimal mark")
            << QStringLiteral("1,5*2") << QStringLiteral("1,5 × 2") << QStringLiteral("3");
        // A comma is a decimal mark even in the US locale: 1,000 is read as 1, and adding 1 gives
        // 2. A number with two commas is therefore refused.
        QTest::newRow("comma is never grouping")
            << QStringLiteral("1,000+1") << QStringLiteral("1,000 + 1") << QStringLiteral("2");
        QTest::newRow("division sign") << QStringLiteral("7 ÷ 2") << QStringLiteral("7 ÷ 2") << QStringLiteral("3.5");
        // Eight digits round this to zero, and the minus must go with it. The next rows reach a
        // negative zero by calculation, and it too shows as a plain 0.
        QTest::newRow("tiny negative shows as zero")
            << QStringLiteral("-0.000000001*1") << QStringLiteral("-0.000000001 × 1") << QStringLiteral("0");
        QTest::newRow("negative zero product") << QStringLiteral("0*-1") << QStringLiteral("0 × -1") << QStringLiteral("0");
        QTest::newRow("negative zero quotient") << QStringLiteral("0/-3") << QStringLiteral("0 ÷ -3") << QStringLiteral("0");
        QTest::newRow("negated zero") << QStringLiteral("-0") << QStringLiteral("-0") << QStringLiteral("0");
        QTest::newRow("root of negative zero") << QStringLiteral("√-0") << QStringLiteral("√-0") << QStringLiteral("0");
        // Four digits stand before the mark, but rounding makes it 10000, so grouping has to look
        // at the rounded value.
        QTest::newRow("grouped after rounding")
            << QStringLiteral("9999.9999999999*1") << QStringLiteral("9999.9999999999 × 1") << QStringLiteral("10,000");
        // The number is too small for a double and counts as 0, so adding 1 gives 1. The opposite
        // case, a number too large, has no answer.
        const QString tiny = QStringLiteral("0.") + QString(400, u'0') + QStringLiteral("1");
        QTest::newRow("digits below the double's range") << tiny + QStringLiteral("+1") << tiny + QStringLiteral(" + 1")
                                                         << QStringLiteral("1");
        // Exactly 256 characters, the size of the first buffer.
        QTest::newRow("result filling the buffer")
            << QStringLiteral("-10^191") << QStringLiteral("-10^191") << QStringLiteral("-100") + QStringLiteral(",000").repeated(63);
    }
    void answersArithmetic()
    {
        QFETCH(QString, query);
        QFETCH(QString, question);
        QFETCH(QString, result);
        const auto answer = Calculator::answer(query);
        QVERIFY(answer);
        QCOMPARE(answer->question, question);
        QCOMPARE(answer->result, result);
        // The copied value is the shown text, separators included.
        QCOMPARE(answer->copyValue, result);
        QCOMPARE(answer->note, std::nullopt);
    }

    void givesNoAnswer_data()
    {
        QTest::addColumn<QString>("query");
        // A lone number is not a calculation, so it gets no answer although it could be read.
        QTest::newRow("no operator") << QStringLiteral("5");
        QTest::newRow("no number") << QStringLiteral("(+)");
        QTest::newRow("missing term") << QStringLiteral("5+");
        QTest::newRow("division by zero") << QStringLiteral("1/0");
        QTest::newRow("zero by zero") << QStringLiteral("0/0");
        QTest::newRow("root of a negative") << QStringLiteral("√-4");
        QTest::newRow("digits above the double's range") << QStringLiteral("1") + QString(400, u'0') + QStringLiteral("+1");
        QTest::newRow("missing closing bracket") << QStringLiteral("(1+2");
        // Multiplication is not implied before a bracket; it has to be written.
        QTest::newRow("numbers side by side") << QStringLiteral("2(3)");
        QTest::newRow("only the minus sign") << QStringLiteral("5−3");
        QTest::newRow("a word") << QStringLiteral("box2");
        QTest::newRow("two decimal marks") << QStringLiteral("1,000,000+1");
        QTest::newRow("other numerals") << QStringLiteral("½+1");
        QTest::newRow("blank") << QStringLiteral("  ");
    }
    void givesNoAnswer()
    {
        QFETCH(QString, query);
        QCOMPARE(Calculator::answer(query), std::nullopt);
    }

    void refusesDeepOrLongInputWithoutCrashing()
    {
        // Brackets nested this deep could exhaust the stack of a parser that recursed without a
        // bound, so returning at all is part of the test.
        const QString tenThousandBrackets = QString(10000, u'(');
        QCOMPARE(Calculator::answer(tenThousandBrackets), std::nullopt);
        QCOMPARE(Calculator::answer(tenThousandBrackets + u'1'), std::nullopt);

        const int depth = Calculator::maximumDepth;
        // nested(2) gives ((1))+1. The +1 is needed, because without an operator the text would be
        // refused at every depth and the limit would not be tested.
        const auto nested = [](int levels) {
            return QString(levels, u'(') + u'1' + QString(levels, u')') + QStringLiteral("+1");
        };
        // The limit itself is still accepted and one level more is refused.
        QVERIFY(Calculator::answer(nested(depth)));
        QCOMPARE(Calculator::answer(nested(depth + 1)), std::nullopt);
        // Signs and powers nest without any brackets, as each one waits for the term to its right.
        // Long runs of them must be refused as well.
        QCOMPARE(Calculator::answer(QString(depth + 1, u'-') + u'1'), std::nullopt);
        QCOMPARE(Calculator::answer(QStringLiteral("2^").repeated(depth + 1) + u'1'), std::nullopt);

        // With an even limit of 10, five pairs and the last digit make 11 characters, one too
        // many. The sum below has four pairs and 9 characters, which fits.
        const QString longSum = QStringLiteral("1+").repeated(Calculator::maximumLength / 2) + u'1';
        QCOMPARE(Calculator::answer(longSum), std::nullopt);
        QVERIFY(Calculator::answer(QStringLiteral("1+").repeated(Calculator::maximumLength / 2 - 1) + u'1'));
    }

    void formatsInTheCurrentLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("maximumFractionDigits");
        QTest::addColumn<QString>("text");

        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QLocale brazilian(QLocale::Portuguese, QLocale::Brazil);
        QTest::newRow("en whole") << english << 6.0 << 8 << QStringLiteral("6");
        QTest::newRow("en below grouping") << english << 1234.5 << 8 << QStringLiteral("1234.5");
        QTest::newRow("en grouped") << english << 12345.5 << 8 << QStringLiteral("12,345.5");
        // The threshold for grouping applies to the size of the number, whatever its sign.
        QTest::newRow("en negative grouped") << english << -12345.5 << 4 << QStringLiteral("-12,345.5");
        // The eight digits asked for are only a maximum; from a million on, two are shown.
        QTest::newRow("en million") << english << 1234567.891 << 8 << QStringLiteral("1,234,567.89");
        QTest::newRow("en rounded") << english << 2.0 / 3 << 4 << QStringLiteral("0.6667");
        // This is 2^-9, which a double holds exactly, so the ninth digit is a true tie. It goes to
        // the even neighbour: 0.00195312 and not 0.00195313.
        QTest::newRow("en tie to even") << english << 0.001953125 << 8 << QStringLiteral("0.00195312");
        QTest::newRow("en tie to even, four digits") << english << 0.03125 << 4 << QStringLiteral("0.0312");
        QTest::newRow("en tie to even from a million") << english << 1000000.125 << 8 << QStringLiteral("1,000,000.12");
        // A tie after the odd 7 goes up to 8, which shows that ties are not simply cut.
        QTest::newRow("en tie up to even") << english << 0.375 << 2 << QStringLiteral("0.38");
        // The double nearest to 1e300 is not exactly that power of ten, yet the text shows zeros
        // all the way and none of the digits of its exact value.
        QTest::newRow("en every digit of a huge value")
            << english << 1e300 << 8 << QStringLiteral("1") + QStringLiteral(",000").repeated(100);
        QTest::newRow("pt fraction") << brazilian << 0.5 << 8 << QStringLiteral("0,5");
        QTest::newRow("pt below grouping") << brazilian << 1234.5 << 8 << QStringLiteral("1234,5");
        QTest::newRow("pt grouped") << brazilian << 12345.5 << 8 << QStringLiteral("12.345,5");
        QTest::newRow("pt million") << brazilian << 4000000.0 / 3 << 8 << QStringLiteral("1.333.333,33");
    }
    void formatsInTheCurrentLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(double, value);
        QFETCH(int, maximumFractionDigits);
        QFETCH(QString, text);
        QLocale::setDefault(locale);
        QCOMPARE(Calculator::format(value, maximumFractionDigits), text);
    }

    void answersInTheCurrentLocale()
    {
        // Brazilian output swaps the marks: 2.5 × 5000 = 12500 shows as 12.500, with the dot as
        // separator. The question keeps the comma that was typed.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        const auto answer = Calculator::answer(QStringLiteral("2,5*5000"));
        QVERIFY(answer);
        QCOMPARE(answer->question, QStringLiteral("2,5 × 5000"));
        QCOMPARE(answer->result, QStringLiteral("12.500"));
    }
};

QTEST_GUILESS_MAIN(TestCalculator)
#include "tst_Calculator.moc"
