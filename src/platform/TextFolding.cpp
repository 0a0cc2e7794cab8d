/*
 * Folds text by splitting off accents, dropping them and folding case, and trims blanks by moving
 * two bounds inward.
 */
#include "TextFolding.h"

QString TextFolding::fold(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        // Decomposed, "é" is "e" followed by a combining accent, and only the "e" is kept.
        if (c.category() != QChar::Mark_NonSpacing)
            folded.append(c);
    }
    return folded.toCaseFolded().normalized(QString::NormalizationForm_C);
}

QString TextFolding::trimBlanks(const QString& text)
{
    const auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Text of blanks alone ends with both bounds equal, giving an empty result.
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}
