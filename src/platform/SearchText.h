#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// How search compares texts: folded for case and accents, trimmed of spaces
// and tabs only (a line break stays), and cut into words at spaces and hyphens.
namespace SearchText {

// Case- and diacritic-insensitive form: "Notificações" and "NOTIFICACOES"
// fold to the same text.
QString fold(QStringView text);

// Removes spaces (every space separator) and tabs from both ends, nothing else.
QString trimmed(QStringView text);

// The parts between spaces and hyphens, empty parts dropped.
QStringList words(QStringView text);

// The characters as a reader counts them (grapheme clusters): an accented
// letter in decomposed form or an emoji is one.
qsizetype characterCount(QStringView text);

// True when the text itself or one of its words begins with the prefix.
bool hasWordPrefix(QStringView text, QStringView prefix);

} // namespace SearchText
