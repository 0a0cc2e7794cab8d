#pragma once

#include "ScreenChoice.h"

#include <optional>

// The displays and the pointer, as the launcher's show reads them.
class ScreenSource {
public:
    virtual ~ScreenSource() = default;
    virtual QList<ScreenInfo> screens() const = 0;
    // Index of the primary display in screens().
    virtual std::optional<int> primary() const = 0;
    virtual QPoint pointer() const = 0;

    // Qt's screens and cursor.
    static ScreenSource& system();
};
