#pragma once

#include <QString>
#include <optional>

// The host's per-user Darwin folders (the ones confstr reports). Linux has
// none, so every answer there is nullopt.
namespace DarwinFolders {

// The per-user folder of the host's own services, e.g. the Dock's databases.
std::optional<QString> user();

} // namespace DarwinFolders
