/*
 * Tests the levels from the dialog outward and returns at the first one open: with a folder and a
 * selection both open, the folder closes first.
 */
#include "EscapeStep.h"

EscapeStep escapeStep(const OpenLevels& levels)
{
    if (levels.dialog)
        return EscapeStep::closeDialog;
    if (levels.settingsTab)
        return EscapeStep::closeSettings;
    if (levels.editing)
        return EscapeStep::leaveEditing;
    if (levels.folder)
        return EscapeStep::closeFolder;
    if (levels.selection)
        return EscapeStep::clearSelection;
    if (levels.searching)
        return EscapeStep::clearSearch;
    return EscapeStep::hide;
}
