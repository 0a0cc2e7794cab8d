/*
 * Settles where a show appears and whether it starts over, from values passed in alone.
 */
#include "ScreenChoice.h"

namespace ScreenChoice {

std::optional<ScreenInfo> choose(const QList<ScreenInfo>& screens, std::optional<int> primary, QPoint pointer,
                                 DisplayTarget target)
{
    if (screens.isEmpty())
        return std::nullopt;
    if (target == DisplayTarget::pointer) {
        for (const ScreenInfo& screen : screens) {
            if (screen.frame.contains(pointer))
                return screen;
        }
    }
    // An index outside the list falls through to the first screen.
    if (primary && *primary >= 0 && *primary < screens.size())
        return screens.at(*primary);
    return screens.first();
}

QRect fullScreenFrame(const ScreenInfo& screen, bool coverDock)
{
    if (coverDock || !screen.available.isValid())
        return screen.frame;
    // With a frame of 1920x1080 at 0,0, a 30-pixel top panel and a 60-pixel dock below, this gives
    // 1920x1020 at 0,0: the panel is covered, the dock is not.
    return QRect(QPoint(screen.available.left(), screen.frame.top()), screen.available.bottomRight());
}

bool resetsPage(PageReset reset, const std::optional<QDateTime>& lastHidden, const QDateTime& now)
{
    switch (reset) {
    case PageReset::never:
        return false;
    case PageReset::immediately:
        return true;
    default:
        break;
    }
    if (!lastHidden)
        return true;
    const qint64 elapsedMilliseconds = lastHidden->msecsTo(now);
    // Strictly greater: a hide exactly that long ago keeps the page.
    return elapsedMilliseconds > PageResets::seconds(reset) * 1000;
}

} // namespace ScreenChoice
