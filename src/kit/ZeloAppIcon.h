#pragma once

#include "ZeloMark.h"

// The 1024 × 1024 icon template: the spectrum mark at 824 points, centred,
// with a soft shadow falling into the transparent margin.
class ZeloAppIcon {
public:
    static constexpr int side = 1024;

    explicit ZeloAppIcon(ZeloMark::Variant variant) : variant(variant) {}

    QImage image() const;

    ZeloMark::Variant variant;
};
