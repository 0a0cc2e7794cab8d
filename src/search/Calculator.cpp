/*
 * Answers a search text that is a piece of arithmetic. The text is trimmed and put through a cheap
 * test, then parsed and evaluated in a single pass, without a syntax tree. The parser's rules
 * share one position that only moves forward, and each chooses its way by the next character. A
 * failure travels upward as nullopt through all of them, so one unreadable operand leaves the
 * whole query without an answer. The result and the tidied question are formatted separately, the
 * question from the typed text.
 */
#include "Calculator.h"

#include "DecimalText.h"
#include "LocaleFormat.h"
#include "SearchText.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace {

const QString operatorCharacters = QStringLiteral("+-*/×÷^%√x()");

// This is wider than the digits 0 to 9: it also accepts characters such as fractions and Roman
// numerals. Whether a run of them is a readable number is left to DecimalText::read.
bool isNumeric(char32_t c)
{
    return QChar::isNumber(c);
}

// Spaces inside a number vanish too, so "1 000 + 1" is parsed as 1000+1.
QList<char32_t> withoutWhitespace(const QString& text)
{
    QList<char32_t> characters;
    for (char32_t c : text.toUcs4()) {
        if (!QChar::isSpace(c))
            characters.append(c);
    }
    return characters;
}

} // namespace

// Recursive descent over the characters with one character of look-ahead:
//   expression = term (("+" | "-" | "−") term)*
//   term       = power (("*" | "×" | "x" | "/" | "÷") power)*
//   power      = unary ("^" power)?
//   unary      = ("-" | "−" | "√") unary | primary "%"*
//   primary    = "(" expression ")" | number
class Calculator::Parser {
public:
    explicit Parser(const QString& text)
        : m_characters(withoutWhitespace(text))
    {
    }

    bool atEnd() const { return m_position >= m_characters.size(); }

    // The loop folds from the left: 10-4-3 is (10-4)-3 = 3. A missing right operand empties the
    // value, which ends the loop and fails the parse.
    std::optional<double> expression()
    {
        auto value = term();
        while (value) {
            if (take(u'+')) {
                const auto right = term();
                value = right ? std::optional(*value + *right) : std::nullopt;
            } else if (take(u'-') || take(u'−')) {
                const auto right = term();
                value = right ? std::optional(*value - *right) : std::nullopt;
            } else {
                break;
            }
        }
        return value;
    }

    // Also folds from the left: 8/4*2 is 4. Division by zero is not stopped here; it yields an
    // infinity or NaN, which answer() turns away.
    std::optional<double> term()
    {
        auto value = power();
        while (value) {
            if (take(u'*') || take(u'×') || take(u'x')) {
                const auto right = power();
                value = right ? std::optional(*value * *right) : std::nullopt;
            } else if (take(u'/') || take(u'÷')) {
                const auto right = power();
                value = right ? std::optional(*value / *right) : std::nullopt;
            } else {
                break;
            }
        }
        return value;
    }

    // The exponent is itself a power, so the operator groups from the right: 2^3^2 is 2^9 = 512.
    // The base is a unary, so a sign binds first and -2^2 gives 4.
    std::optional<double> power()
    {
        const auto base = unary();
        if (!base || !take(u'^'))
            return base;
        const auto exponent = nested(&Parser::power);
        if (!exponent)
            return std::nullopt;
        return std::pow(*base, *exponent);
    }

    // A percent sign divides what stands directly before it by 100, whatever comes earlier:
    // 200+10% is 200.1, while 200*10% is 20. The root of a negative number becomes NaN, which
    // answer() rejects.
    std::optional<double> unary()
    {
        if (take(u'-') || take(u'−')) {
            const auto value = nested(&Parser::unary);
            return value ? std::optional(-*value) : std::nullopt;
        }
        if (take(u'√')) {
            const auto value = nested(&Parser::unary);
            return value ? std::optional(std::sqrt(*value)) : std::nullopt;
        }
        auto value = primary();
        while (value && take(u'%'))
            *value /= 100;
        return value;
    }

    std::optional<double> primary()
    {
        if (take(u'(')) {
            const auto value = nested(&Parser::expression);
            if (!value || !take(u')'))
                return std::nullopt;
            return value;
        }
        // A comma is taken as a decimal point, so "1,5" is handed over as "1.5". The run is
        // collected whole, and its form is judged by DecimalText::read. An empty run means that an
        // operand is missing.
        QString run;
        while (!atEnd() && (isNumeric(peek()) || peek() == u'.' || peek() == u',')) {
            const char32_t c = m_characters[m_position++];
            run.append(c == u',' ? QStringLiteral(".") : QString::fromUcs4(&c, 1));
        }
        if (run.isEmpty())
            return std::nullopt;
        return DecimalText::read(run);
    }

private:
    using Rule = std::optional<double> (Parser::*)();

    // Every recursion (a bracket, a sign or root, an exponent) is one level;
    // past the bound the parse fails, so "((((…" cannot exhaust the stack.
    std::optional<double> nested(Rule rule)
    {
        if (m_depth >= maximumDepth)
            return std::nullopt;
        ++m_depth;
        const auto value = (this->*rule)();
        // Counting back down makes the bound apply to depth and not to the total, so many brackets
        // side by side do not use it up.
        --m_depth;
        return value;
    }

    // Must not be called at the end of the text; callers test atEnd() first.
    char32_t peek() const { return m_characters[m_position]; }

    // Moves on only after a match, so callers can try several spellings of an operator in turn.
    bool take(char16_t expected)
    {
        if (atEnd() || peek() != expected)
            return false;
        ++m_position;
        return true;
    }

    QList<char32_t> m_characters;
    qsizetype m_position = 0;
    int m_depth = 0;
};

std::optional<SmartSearch::Answer> Calculator::answer(const QString& query)
{
    const QString text = SearchText::trimmed(query);
    if (text.size() > maximumLength || !looksLikeArithmetic(text))
        return std::nullopt;
    Parser parser(text);
    const auto value = parser.expression();
    // The atEnd() test refuses a text of which only the beginning is arithmetic: "2+3)" parses to
    // 5 but leaves the bracket over.
    if (!value || !parser.atEnd() || !std::isfinite(*value))
        return std::nullopt;
    const QString result = format(*value, 8);
    return SmartSearch::Answer{pretty(text), result, result, std::nullopt};
}

// Turns away plain words and plain numbers before a parser is built. It is only a first sieve:
// "x86" passes, then fails in the parser because no operand precedes the x.
bool Calculator::looksLikeArithmetic(const QString& text)
{
    bool hasNumber = false;
    bool hasOperator = false;
    for (char32_t c : text.toUcs4()) {
        hasNumber = hasNumber || isNumeric(c);
        // The range test comes first because QChar holds 16 bits and a larger character would not
        // fit.
        hasOperator = hasOperator || (c <= 0xFFFF && operatorCharacters.contains(QChar(c)));
    }
    return hasNumber && hasOperator;
}

QString Calculator::format(double value, int maximumFractionDigits)
{
    // From a million upward, either side of zero, at most two decimals are shown. The outer
    // maximum turns a negative digit count into 0.
    const int fractionDigits = std::max(std::abs(value) >= 1'000'000 ? 2 : maximumFractionDigits, 0);
    const auto text = [&](bool grouped) { return LocaleFormat::decimal(value, 0, fractionDigits, grouped); };
    const auto plain = text(false);
    if (!plain)
        return QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Grouping follows the shown digits: 9999.9999999999 rounds to 10,000.
    if (integerDigitCount(*plain) < 5)
        return *plain;
    return text(true).value_or(*plain);
}

// Counts the first run of digits, skipping a sign before it and stopping at the separator:
// "-1234.5" has 4.
int Calculator::integerDigitCount(const QString& text)
{
    int count = 0;
    bool inDigits = false;
    for (QChar c : text) {
        if (c.isDigit()) {
            inDigits = true;
            ++count;
        } else if (inDigits) {
            break;
        }
    }
    return count;
}

QString Calculator::pretty(const QString& text)
{
    // The look-behind picks out operators that follow an operand, so a sign keeps its place:
    // "2*-3" becomes "2 × -3".
    static const QRegularExpression spacedOperator(QStringLiteral("(?<=[\\d)%])([+\\-−×x÷])"),
                                                   QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression letterTimes(QStringLiteral("(?<=\\d) x (?=[\\d(])"),
                                                QRegularExpression::UseUnicodePropertiesOption);
    QString question;
    for (char32_t c : withoutWhitespace(text))
        question.append(QString::fromUcs4(&c, 1));
    question.replace(u'*', u'×').replace(u'/', u'÷');
    // This must run before the next replacement, which expects the spaces: "2x3" turns into "2 x
    // 3" and then into "2 × 3".
    question.replace(spacedOperator, QStringLiteral(" \\1 "));
    question.replace(letterTimes, QStringLiteral(" × "));
    return question;
}
