#pragma once

#include "LaunchState.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The layout file on disk: read whole, written whole and atomically.
class LayoutFile {
public:
    struct Loaded {
        std::optional<LaunchState> state;  // none when missing or unreadable
        bool exists = false;
    };

    // Far above the layout of tens of thousands of apps.
    static constexpr qint64 largestFile = 256 * 1024 * 1024;

    // A folder, FIFO or device in the file's place reads as unreadable,
    // without being opened.
    static Loaded read(const QString& path);

    // Makes the missing folders, then replaces the file in one step.
    static bool write(const QString& path, const QByteArray& bytes);

    // Keeps a file that could not be read beside it under a dated name (the
    // last few of them), so the user's layout can be recovered.
    static void moveAside(const QString& path);
};
