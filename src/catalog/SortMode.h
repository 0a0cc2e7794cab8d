/*
 * Ties each sort mode to a fixed text and to a label that is only marked for translation here, in
 * the "SortMode" context, not yet translated.
 */
#pragma once

#include "EnumCases.h"

// The order of the launcher grid.
enum class SortMode { custom, name, dateAdded, lastOpened };

inline constexpr EnumCases<SortMode, 4> sortModes{"SortMode", {{
    {SortMode::custom, "custom", QT_TRANSLATE_NOOP("SortMode", "Custom")},
    {SortMode::name, "name", QT_TRANSLATE_NOOP("SortMode", "Name")},
    {SortMode::dateAdded, "dateAdded", QT_TRANSLATE_NOOP("SortMode", "Date Added")},
    {SortMode::lastOpened, "lastOpened", QT_TRANSLATE_NOOP("SortMode", "Last Opened")},
}}};
