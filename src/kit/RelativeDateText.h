#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

// A date told relative to now in words, as "yesterday", "2 hours ago" or
// "last week": the largest whole unit, with the named forms where English
// has them.
class RelativeDateText {
    Q_DECLARE_TR_FUNCTIONS(RelativeDateText)

public:
    static QString describe(const QDateTime& date, const QDateTime& now);
};
