#pragma once

#include <QString>
#include <optional>

// One app process as the desktop sees it: the process and the innermost
// .app bundle that holds the program it runs.
struct RunningApplication {
    qint64 processID = 0;
    QString bundlePath;
    std::optional<QString> bundleID;
    // Shown to the user as an app: neither LSUIElement nor LSBackgroundOnly.
    bool isRegular = true;

    bool operator==(const RunningApplication&) const = default;
};
