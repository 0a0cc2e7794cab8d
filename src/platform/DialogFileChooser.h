#pragma once

#include "FileChooser.h"


// FileChooser through the toolkit's own file dialogs, run modally on the GUI
// thread; needs a widget application.
class DialogFileChooser : public FileChooser {
public:
    QString chooseFolder(const QString& prompt) override;
    QString chooseFileToOpen(const QString& nameFilter) override;
    QString chooseFileToSave(const QString& proposedName, const QString& nameFilter) override;
};
