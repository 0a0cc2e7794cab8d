/*
 * Offers the hot-corner setting to QML without keeping a copy: reads and clicks go straight to
 * LaunchSettings, whose change signal is passed on as cornerChanged.
 */
#include "HotCornerChoice.h"

#include "HotCorner.h"
#include "LaunchSettings.h"

HotCornerChoice::HotCornerChoice(LaunchSettings& settings, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
{
    connect(&m_settings, &LaunchSettings::hotCornerChanged, this, &HotCornerChoice::cornerChanged);
}

int HotCornerChoice::corner() const
{
    return int(m_settings.hotCorner());
}

QString HotCornerChoice::caption() const
{
    const HotCorner corner = m_settings.hotCorner();
    if (corner == HotCorner::none)
        return tr("Click a corner to open Zelo Launch from it");
    return tr("Hot corner: ") + hotCorners.title(corner);
}

void HotCornerChoice::click(int corner)
{
    // Only 1 to 4 may be cast to a corner; 0 is ignored too, so a click cannot pass none directly.
    if (corner <= int(HotCorner::none) || corner > int(HotCorner::bottomRight))
        return;
    const auto clicked = HotCorner(corner);
    m_settings.setHotCorner(clicked == m_settings.hotCorner() ? HotCorner::none : clicked);
}
