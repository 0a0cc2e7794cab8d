#include "SearchText.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

bool isSpaceOrTab(QChar c)
{
    return c == u' ' || c == u'\t';
}

} // namespace

QString SearchText::fold(QStringView text)
{
    const QList<uint> decomposed = text.toString().normalized(QString::NormalizationForm_D).toUcs4();
    QList<uint> kept;
    kept.reserve(decomposed.size());
    for (uint codePoint : decomposed) {
        if (QChar::category(codePoint) != QChar::Mark_NonSpacing)
            kept.append(codePoint);
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(kept.constData()), kept.size())
        .toCaseFolded()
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

bool SearchText::hasWordPrefix(QStringView text, QStringView prefix)
{
    if (text.startsWith(prefix))
        return true;
    const QStringList parts = words(text);
    return std::any_of(parts.begin(), parts.end(), [&](const QString& word) { return word.startsWith(prefix); });
}
