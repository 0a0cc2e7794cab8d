/*
 * Each method sets up a fresh QFileDialog for its purpose and hands it to run(), which ties it to
 * the focused window and blocks until the user answers.
 */
#include "DialogFileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QWindow>

namespace {

QString run(QFileDialog& dialog)
{
    // Read before the dialog is shown, because the dialog then takes the focus itself.
    QWindow* over = QGuiApplication::focusWindow();
    dialog.setDirectory(QDir::homePath());
    // The native window exists only once created; tie it to the launcher
    // window so the window manager stacks it above.
    dialog.winId();
    if (over && dialog.windowHandle())
        dialog.windowHandle()->setTransientParent(over);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString DialogFileChooser::chooseFolder(const QString& prompt)
{
    QFileDialog dialog;
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::Accept, prompt);
    return run(dialog);
}

QString DialogFileChooser::chooseFileToOpen(const QString& nameFilter)
{
    QFileDialog dialog;
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(nameFilter);
    return run(dialog);
}

QString DialogFileChooser::chooseFileToSave(const QString& proposedName, const QString& nameFilter)
{
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(nameFilter);
    // Added when the user types a name without a suffix, whatever the name filter says: "layout"
    // becomes "layout.json".
    dialog.setDefaultSuffix(QStringLiteral("json"));
    dialog.selectFile(proposedName);
    return run(dialog);
}

FileChooser& FileChooser::system()
{
    // Created on the first call and shared by later ones, so callers must not delete it.
    static DialogFileChooser chooser;
    return chooser;
}
