// The layout backup the user exports and imports through the settings panel.
// The store only turns the layout into bytes and back; the caller reads and
// writes the file (LayoutBackupFile does that off the GUI thread).
#include "LaunchStore.h"


#include <QJsonDocument>

QByteArray LaunchStore::exportLayout() const
{
    // QJsonObject keeps its keys sorted, so indented output is the pretty,
    // sorted form.
    return QJsonDocument(m_state.toJson()).toJson(QJsonDocument::Indented);
}

bool LaunchStore::importLayout(const QByteArray& data, QString* error)
{
    const std::optional<LaunchState> decoded = LaunchState::fromJsonBytes(data, error);
    if (!decoded)
        return false;
    setState(*decoded);
    recomputeForeign();
    commit(decoded->order);
    // The folder watchers pick up the imported folders at the next watchFolders().
    refresh();
    return true;
}
