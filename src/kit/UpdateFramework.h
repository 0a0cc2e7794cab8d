#pragma once

#include <QDateTime>

#include <functional>
#include <optional>

// What the update wrapper needs of a software-update framework: its
// can-check flag (reported on any thread), a user-initiated check, the two
// automatic-update settings and the date of the last check.
class UpdateFramework {
public:
    virtual ~UpdateFramework() = default;

    virtual bool canCheckForUpdates() const = 0;
    virtual void checkForUpdates() = 0;
    virtual bool automaticallyChecksForUpdates() const = 0;
    virtual void setAutomaticallyChecksForUpdates(bool on) = 0;
    virtual bool automaticallyDownloadsUpdates() const = 0;
    virtual void setAutomaticallyDownloadsUpdates(bool on) = 0;
    virtual std::optional<QDateTime> lastUpdateCheckDate() const = 0;

    // Set by the wrapper; the framework calls it, from any thread, whenever its
    // can-check flag changes.
    std::function<void()> canCheckChanged;
};
