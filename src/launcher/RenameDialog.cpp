/*
 * Keeps the edited text in step with the rename request held by the model. The model's
 * dialogChanged leads to prepare(), which reloads the text; commit() and cancel() end the request
 * by clearing the model's dialog. No open state is stored here: it is read from the model each
 * time.
 */
#include "RenameDialog.h"

#include "LaunchModel.h"
#include "LaunchStore.h"

RenameDialog::RenameDialog(QObject* parent)
    : QObject(parent)
{
}

void RenameDialog::setModel(LaunchModel* model)
{
    if (m_model == model)
        return;
    // Without this, the former model's dialogs would still reload the text.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model)
        connect(m_model, &LaunchModel::dialogChanged, this, &RenameDialog::prepare);
    emit modelChanged();
    prepare();
}

void RenameDialog::setStore(LaunchStore* store)
{
    if (m_store == store)
        return;
    m_store = store;
    emit storeChanged();
}

bool RenameDialog::isOpen() const
{
    if (!m_model || !m_model->dialog())
        return false;
    const LaunchDialog& dialog = *m_model->dialog();
    return dialog.asRenameApp() || dialog.asRenameFolder();
}

QString RenameDialog::title() const
{
    return tr("Rename “%1”").arg(requestName());
}

void RenameDialog::setText(const QString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit textChanged();
}

void RenameDialog::commit()
{
    if (!isOpen())
        return;
    // A copy, so that app and folder stay valid even if the store call changes the model's dialog.
    const LaunchDialog dialog = *m_model->dialog();
    if (m_store) {
        if (const auto* app = dialog.asRenameApp())
            m_store->rename(app->key, m_text);
        else if (const auto* folder = dialog.asRenameFolder())
            m_store->renameFolder(folder->id, m_text);
    }
    // The card closes even when no store is set.
    m_model->setDialog(std::nullopt);
}

void RenameDialog::cancel()
{
    if (isOpen())
        m_model->setDialog(std::nullopt);
}

void RenameDialog::prepare()
{
    // Sent before the check because closing a dialog also changes isOpen and title.
    emit requestChanged();
    if (!isOpen())
        return;
    setText(requestName());
    emit prepared();
}

QString RenameDialog::requestName() const
{
    if (!m_model || !m_model->dialog())
        return {};
    const LaunchDialog& dialog = *m_model->dialog();
    if (const auto* app = dialog.asRenameApp())
        return app->name;
    if (const auto* folder = dialog.asRenameFolder())
        return folder->name;
    return {};
}
