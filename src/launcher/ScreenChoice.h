#pragma once

#include "DisplayTarget.h"
#include "PageReset.h"

#include <QDateTime>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

// One display as the launcher's show needs it.
struct ScreenInfo {
    QString key;     // tells the display apart across runs; may be empty
    QString name;    // shown to the user
    QRect frame;     // the whole screen, global coordinates
    QRect available; // without panels and docks
    bool operator==(const ScreenInfo&) const = default;
};

// The rules of a show that need no window.
namespace ScreenChoice {

// The screen under the pointer (first in list order), else the primary one,
// else the first; for DisplayTarget::main the primary one, else the first.
std::optional<ScreenInfo> choose(const QList<ScreenInfo>& screens, std::optional<int> primary, QPoint pointer,
                                 DisplayTarget target);

// The full-screen launcher's frame: the whole screen when it covers the
// dock; otherwise from the top of the screen down to the dock, across the
// available width.
QRect fullScreenFrame(const ScreenInfo& screen, bool coverDock);

// Whether a show opens on the first page after the launcher was hidden at
// lastHidden (never hidden counts as hidden forever).
bool resetsPage(PageReset reset, const std::optional<QDateTime>& lastHidden, const QDateTime& now);

} // namespace ScreenChoice
