/*
 * Follows the model's dialog: a change swaps the sheet, or is undone while the current sheet is
 * working.
 */
#include "UninstallSheetHost.h"

#include "LaunchModel.h"

UninstallSheetHost::UninstallSheetHost(UninstallSheet::Services services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    connect(m_services.model, &LaunchModel::dialogChanged, this, &UninstallSheetHost::follow);
    follow();
}

void UninstallSheetHost::follow()
{
    LaunchModel& model = *m_services.model;
    // If this emits dialogChanged at once, the nested call finds the dialog equal to m_dialog and
    // changes nothing.
    if (m_sheet && m_sheet->isWorking() && model.dialog() != m_dialog) {
        model.setDialog(m_dialog);
        return;
    }
    if (model.dialog() == m_dialog)
        return;
    m_dialog = model.dialog();
    replaceSheet(m_dialog && m_dialog->asUninstall() ? new UninstallSheet(m_services, this) : nullptr);
}

void UninstallSheetHost::replaceSheet(UninstallSheet* sheet)
{
    if (m_sheet)
        m_sheet->deleteLater();
    m_sheet = sheet;
    emit sheetChanged();
}
