#pragma once

#include "LaunchpadKeyTap.h"
#include "SharedKeyGrabs.h"

#include <QList>
#include <memory>

struct KeyStroke;

// The key monitor's events from key grabs: F4 and the keys that the
// keyboard maps to the launch keysym, each without modifiers. Keys pressed
// with a modifier are not grabbed, so they reach the focused app as before.
class GrabbedLaunchpadKeyTap final : public LaunchpadKeyTap {
public:
    static constexpr quint32 launchKeysym = 0x1008FF4A;  // XF86LaunchA

    explicit GrabbedLaunchpadKeyTap(SharedKeyGrabs& grabs = SharedKeyGrabs::system());

    // Fails, holding nothing, when F4 cannot be grabbed.
    bool install(Handler handler) override;
    void remove() override;
    void enable() override {}

    LaunchpadKeyEvent event(const KeyStroke& stroke) const;

private:
    SharedKeyGrabs& m_grabs;
    Handler m_handler;
    QList<quint32> m_launchKeyCodes;
    std::vector<std::unique_ptr<SharedKeyGrabs::Registration>> m_registrations;
};
