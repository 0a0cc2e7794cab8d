#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file in one step: readers see the old file or the whole new one,
// never a part. Missing parent folders are made.
class AtomicFile {
public:
    // On failure, error (when given) says why.
    static bool write(const QString& path, const QByteArray& bytes, QString* error = nullptr);
};
