#pragma once

#include <QString>

// Text normalised for the comparisons of search: case and diacritics folded
// away, and blanks trimmed.
class TextFolding {
public:
    // "Dólares" and "dolares", or "Résumé" and "resume", fold to equal texts.
    static QString fold(const QString& text);
    // Trims spaces and tabs from both ends, and nothing else.
    static QString trimBlanks(const QString& text);
};
