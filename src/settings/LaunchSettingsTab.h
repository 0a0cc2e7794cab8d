/*
 * Names the settings tabs and ties each to a raw name and a translatable title.
 */
#pragma once

#include "EnumCases.h"

// The tabs of the settings panel shown inside the launcher.
enum class LaunchSettingsTab { general, interface, apps, advanced, about };

// A new tab needs a row here, a larger count, and a symbol in SettingsFace::tabs, which otherwise
// gives it an empty one.
inline constexpr EnumCases<LaunchSettingsTab, 5> launchSettingsTabs{"LaunchSettingsTab", {{
    {LaunchSettingsTab::general, "general", QT_TRANSLATE_NOOP("LaunchSettingsTab", "General")},
    {LaunchSettingsTab::interface, "interface", QT_TRANSLATE_NOOP("LaunchSettingsTab", "Interface")},
    {LaunchSettingsTab::apps, "apps", QT_TRANSLATE_NOOP("LaunchSettingsTab", "Apps")},
    {LaunchSettingsTab::advanced, "advanced", QT_TRANSLATE_NOOP("LaunchSettingsTab", "Advanced")},
    {LaunchSettingsTab::about, "about", QT_TRANSLATE_NOOP("LaunchSettingsTab", "About")},
}}};
