#include "SearchText.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <optional>

namespace {

// The horizontal tab and every space separator (the no-break space among
// them); line breaks are not included.
bool isSpaceOrTab(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

bool isWordSeparator(QChar c)
{
    return c == u' ' || c == u'-';
}

// Plain ASCII has no accents to strip, and its case folding is lower case;
// most app names are plain ASCII, so search folds them without the tables.
std::optional<QString> foldedAscii(QStringView text)
{
    QString folded(text.size(), Qt::Uninitialized);
    QChar* out = folded.data();
    for (QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit >= 0x80)
            return std::nullopt;
        *out++ = QChar(unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit);
    }
    return folded;
}

// Case folding that turns one character into several, which Qt's folding
// leaves out: the sharp s and the Latin ligatures, so that "STRASSE" finds
// "Straße".
QString withFullFolds(QString folded)
{
    static const std::pair<char16_t, const char16_t*> expansions[] = {
        {u'\u00DF', u"ss"}, {u'\uFB00', u"ff"},  {u'\uFB01', u"fi"}, {u'\uFB02', u"fl"},
        {u'\uFB03', u"ffi"}, {u'\uFB04', u"ffl"}, {u'\uFB05', u"st"}, {u'\uFB06', u"st"},
    };
    for (const auto& [single, several] : expansions) {
        if (folded.contains(QChar(single)))
            folded.replace(QChar(single), QString::fromUtf16(several));
    }
    return folded;
}

} // namespace

QString SearchText::fold(QStringView text)
{
    if (const auto folded = foldedAscii(text))
        return *folded;
    const QList<uint> decomposed = text.toString().normalized(QString::NormalizationForm_D).toUcs4();
    QList<uint> kept;
    kept.reserve(decomposed.size());
    for (uint codePoint : decomposed) {
        if (QChar::category(codePoint) != QChar::Mark_NonSpacing)
            kept.append(codePoint);
    }
    return withFullFolds(QString::fromUcs4(reinterpret_cast<const char32_t*>(kept.constData()), kept.size())
                             .toCaseFolded())
        .normalized(QString::NormalizationForm_C);
}

QString SearchText::trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpaceOrTab(text[begin]))
        ++begin;
    while (end > begin && isSpaceOrTab(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin).toString();
}

QStringList SearchText::words(QStringView text)
{
    static const QRegularExpression separators(QStringLiteral("[ -]"));
    return text.toString().split(separators, Qt::SkipEmptyParts);
}

qsizetype SearchText::characterCount(QStringView text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.toString());
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

bool SearchText::hasWordPrefix(QStringView text, QStringView prefix)
{
    if (text.startsWith(prefix))
        return true;
    // No word holds a separator, so such a prefix can only match the text's start.
    if (std::any_of(prefix.begin(), prefix.end(), isWordSeparator))
        return false;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (isWordSeparator(text[i - 1]) && text.sliced(i).startsWith(prefix))
            return true;
    }
    return false;
}
