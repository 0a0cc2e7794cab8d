#pragma once

#include <QString>

// Asks the user for a file or a folder, modally. Each call answers the chosen
// absolute path, or an empty text when the user cancelled.
class FileChooser {
public:
    virtual ~FileChooser() = default;

    // Directories only; prompt is the accepting button's title.
    virtual QString chooseFolder(const QString& prompt) = 0;
    // One existing file of the given type ("JSON files (*.json)").
    virtual QString chooseFileToOpen(const QString& nameFilter) = 0;
    // A file to write, proposing the given name.
    virtual QString chooseFileToSave(const QString& proposedName, const QString& nameFilter) = 0;

    // The toolkit's file dialogs, stacked over the window that has the keyboard.
    static FileChooser& system();
};
