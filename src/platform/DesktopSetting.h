#pragma once

#include <QString>
#include <optional>

// The GNOME desktop's settings, read through GIO where their schema is
// installed; none elsewhere (no GNOME, or a machine without its schemas).
namespace DesktopSetting {

// A non-empty string key of the schema, or none.
std::optional<QString> text(const char* schema, const char* key);

} // namespace DesktopSetting
