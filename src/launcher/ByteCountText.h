#pragma once

#include <QLocale>
#include <QString>

// File sizes as a file manager words them: decimal units (1 KB = 1000 bytes),
// whole kilobytes, one decimal for megabytes, two from gigabytes on, no
// trailing zeros, and "Zero KB" for nothing.
class ByteCountText {
public:
    static QString format(qint64 bytes, const QLocale& locale = QLocale());
};
