#pragma once

#include "UpdateFramework.h"

// An update framework that does what the test says, and counts the checks.
class FakeUpdateFramework : public UpdateFramework {
public:
    bool canCheck = true;
    bool checksAutomatically = true;
    bool downloadsAutomatically = false;
    std::optional<QDateTime> lastCheck;
    int checks = 0;

    bool canCheckForUpdates() const override { return canCheck; }
    void checkForUpdates() override { ++checks; }
    bool automaticallyChecksForUpdates() const override { return checksAutomatically; }
    void setAutomaticallyChecksForUpdates(bool on) override { checksAutomatically = on; }
    bool automaticallyDownloadsUpdates() const override { return downloadsAutomatically; }
    void setAutomaticallyDownloadsUpdates(bool on) override { downloadsAutomatically = on; }
    std::optional<QDateTime> lastUpdateCheckDate() const override { return lastCheck; }

    // The framework changes its flag and reports it, as from its own thread.
    void reportCanCheck(bool value)
    {
        canCheck = value;
        if (canCheckChanged)
            canCheckChanged();
    }
};
