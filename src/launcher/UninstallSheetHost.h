#pragma once

#include "UninstallSheet.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// Keeps one uninstall sheet for the model's uninstall dialog: a new sheet
// (planning afresh) for each new dialog, none when the dialog closes. While
// a sheet moves files its dialog stays open, whoever tries to close it.
class UninstallSheetHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the launcher with the services its sheets need.")
    Q_PROPERTY(UninstallSheet* sheet READ sheet NOTIFY sheetChanged)

public:
    explicit UninstallSheetHost(UninstallSheet::Services services, QObject* parent = nullptr);

    UninstallSheet* sheet() const { return m_sheet; }

signals:
    void sheetChanged();

private:
    void follow();
    void replaceSheet(UninstallSheet* sheet);

    UninstallSheet::Services m_services;
    QPointer<UninstallSheet> m_sheet;
    std::optional<LaunchDialog> m_dialog;
};
