#pragma once

// What one press of Escape undoes: the innermost level still open, and the
// launcher itself once nothing is left.
enum class EscapeStep { closeDialog, closeSettings, leaveEditing, closeFolder, clearSelection, clearSearch, hide };

// The levels of the launcher that Escape steps back through.
struct OpenLevels {
    bool dialog = false;
    bool settingsTab = false;
    bool editing = false;
    bool folder = false;
    bool selection = false;
    bool searching = false;
};

EscapeStep escapeStep(const OpenLevels& levels);
