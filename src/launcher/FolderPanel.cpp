/*
 * Follows the model's open folder and the store's contents, and holds two separate states:
 * m_shown, a snapshot of what the panel draws, and m_name, the title being typed. A change of
 * folder goes through follow(), which saves the old title before load() takes over the new folder.
 * A change in the store only refreshes the snapshot. The getters read the snapshot, which is why a
 * closed panel still has contents to draw.
 */
#include "FolderPanel.h"

#include "EntryListModel.h"
#include "LaunchModel.h"
#include "LaunchStore.h"

#include <QCoreApplication>

#include <algorithm>

FolderPanel::FolderPanel(QObject* parent)
    : QObject(parent)
{
    // The store has already written its pending save by now: write this one too.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
        commitName();
        if (m_store)
            m_store->flushPendingSave();
    });
}

FolderPanel::~FolderPanel()
{
    commitName();
}

int FolderPanel::columns(int count)
{
    return std::clamp(count, minimumColumns, maximumColumns);
}

int FolderPanel::rows(int count)
{
    const int perRow = columns(count);
    // Rounds up: 7 apps in 6 columns give (7 + 5) / 6 = 2 rows, and no apps give 0.
    return (std::max(count, 0) + perRow - 1) / perRow;
}

double FolderPanel::gridHeight(int count, double areaHeight, double icon, double labelHeight)
{
    // With 20 apps, icon 128 and label 34, 4 rows need 4 * 186 = 744; in an area 1000 high the cap
    // of 550 wins.
    return std::min(heightShare * areaHeight, rows(count) * (icon + labelHeight + rowSpacing));
}

void FolderPanel::setModel(LaunchModel* model)
{
    if (m_model == model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model) {
        connect(m_model, &LaunchModel::openFolderChanged, this, &FolderPanel::follow);
        // Hiding the launcher need not change the open folder, so follow() can't be relied on to
        // save the title then.
        connect(m_model, &LaunchModel::isPresentedChanged, this, [this] {
            if (!m_model->isPresented())
                commitName();
        });
    }
    emit modelChanged();
    follow();
}

void FolderPanel::setStore(LaunchStore* store)
{
    if (m_store == store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store)
        connect(m_store, &LaunchStore::entriesChanged, this, &FolderPanel::followStore);
    emit storeChanged();
    follow();
}

bool FolderPanel::isOpen() const
{
    // Asks the store each time, so a dissolved folder counts as closed although m_folderID still
    // names it.
    return m_store && !m_folderID.isNull() && m_store->folder(m_folderID).has_value();
}

QString FolderPanel::folderIDText() const
{
    return !m_folderID.isNull() ? m_folderID.toString(QUuid::WithoutBraces).toUpper() : QString();
}

bool FolderPanel::isReadOnly() const
{
    return m_shown.readOnly;
}

QString FolderPanel::folderName() const
{
    return m_shown.name;
}

QStringList FolderPanel::appKeys() const
{
    QStringList keys;
    for (const LaunchItem& item : m_shown.items)
        keys.append(item.key());
    return keys;
}

QVariantList FolderPanel::apps() const
{
    QVariantList apps;
    for (const LaunchItem& item : m_shown.items)
        apps.append(EntryListModel::appMap(item));
    return apps;
}

void FolderPanel::setName(const QString& name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged();
}

// Compares with the name in the store, not the snapshot, so repeated calls do nothing once the two
// agree.
void FolderPanel::commitName()
{
    if (!m_store || !isOpen() || isMostUsed())
        return;
    const auto folder = m_store->folder(m_folderID);
    if (!folder || m_name == folder->folder.name)
        return;
    m_store->renameFolder(m_folderID, m_name);
}

void FolderPanel::close()
{
    commitName();
    if (m_model)
        m_model->setOpenFolder(std::nullopt);
}

void FolderPanel::reportFrame(const QRectF& frame)
{
    if (m_model)
        m_model->setFolderPanelFrame(frame);
}

// The panel shows the model's open folder; whenever that changes the title
// typed for the folder before is saved and the new folder's name loaded.
void FolderPanel::follow()
{
    const QUuid next = m_model && m_model->openFolder() ? *m_model->openFolder() : QUuid();
    if (next == m_folderID)
        return;
    // Must come before load(), which replaces m_folderID; the old title would otherwise be saved
    // to the new folder.
    commitName();
    load(next);
}

void FolderPanel::load(const QUuid& id)
{
    // Set first, because takeShownContents(), isOpen() and isMostUsed() all read it.
    m_folderID = id;
    takeShownContents();
    emit folderChanged();
    // A closing panel keeps its title as typed.
    if (isOpen())
        setName(folderName());
}

// An open panel shows its folder as the store has it now; a closed one keeps
// what it showed.
void FolderPanel::followStore()
{
    if (m_folderID.isNull())
        return;
    // m_name is left alone, so a change in the store doesn't overwrite a title being typed.
    takeShownContents();
    emit folderChanged();
}

void FolderPanel::takeShownContents()
{
    const auto folder = m_store && !m_folderID.isNull() ? m_store->folder(m_folderID) : std::nullopt;
    // Without a folder the snapshot stays untouched, including its read-only flag.
    if (folder)
        m_shown = {folder->folder.name, folder->items, isMostUsed()};
}
