/*
 * Holds the launcher's UI state and signals its changes. Nearly all setters end in assign, which
 * stays silent when the value is the same, so a listener may write a value back without starting a
 * loop. Some setters first bring their input into range or drop it. The open folder and the
 * settings tab can also be read and set as text, through the same setters. A toast clears itself
 * later by way of the scheduler.
 */
#include "LaunchModel.h"

#include "Scheduler.h"
#include "UuidText.h"

#include <algorithm>
#include <chrono>
#include <cmath>

LaunchModel::LaunchModel(QObject* parent)
    : LaunchModel(Scheduler::system(), parent)
{
}

// The scheduler given here decides when a toast's clearing runs; the other constructor supplies
// the system one.
LaunchModel::LaunchModel(Scheduler& scheduler, QObject* parent)
    : QObject(parent)
    , m_scheduler(scheduler)
{
}

// The field is written before the signal goes out, so slots that read the model already see the
// new value.
template <typename T>
void LaunchModel::assign(T& field, const T& value, void (LaunchModel::*changed)())
{
    if (field == value)
        return;
    field = value;
    emit(this->*changed)();
}

void LaunchModel::setPresented(bool presented)
{
    assign(m_isPresented, presented, &LaunchModel::isPresentedChanged);
}

void LaunchModel::setQuery(const QString& query)
{
    assign(m_query, query, &LaunchModel::queryChanged);
}

bool LaunchModel::isSearching() const
{
    return isSearchText(m_query);
}

bool LaunchModel::isSearchText(const QString& query)
{
    // Space separators and tabs are trimmed; line breaks stay text.
    const auto isTrimmed = [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; };
    // Empty text counts as blank too, since all_of holds for an empty range: "" and a tab mean no
    // search, while a line break alone does.
    return !std::all_of(query.cbegin(), query.cend(), isTrimmed);
}

void LaunchModel::setKeyboardIndex(std::optional<int> index)
{
    assign(m_keyboardIndex, index, &LaunchModel::keyboardIndexChanged);
}

void LaunchModel::setKeyboardIndexOrNone(int index)
{
    // Any negative index means no highlight: -1 becomes nullopt, 0 is the first place.
    setKeyboardIndex(index < 0 ? std::nullopt : std::optional<int>(index));
}

void LaunchModel::setPage(int page)
{
    assign(m_page, page, &LaunchModel::pageChanged);
}

void LaunchModel::setSwipeOffset(double offset)
{
    // A NaN never equals itself, so assign would signal on every call. Such values and infinities
    // are dropped, and the last offset stays.
    if (!std::isfinite(offset))
        return;
    assign(m_swipeOffset, offset, &LaunchModel::swipeOffsetChanged);
}

void LaunchModel::setDrag(const std::optional<DragCoordinator::Session>& session)
{
    assign(m_drag, session, &LaunchModel::dragChanged);
}

QStringList LaunchModel::dragPassengerKeys() const
{
    QStringList keys;
    if (m_drag) {
        for (const LaunchItem& item : m_drag->passengers)
            keys.append(item.key());
    }
    return keys;
}

void LaunchModel::setOpenFolder(std::optional<QUuid> id)
{
    assign(m_openFolder, id, &LaunchModel::openFolderChanged);
}

QString LaunchModel::openFolderText() const
{
    return m_openFolder ? UuidText::format(*m_openFolder) : QString();
}

void LaunchModel::setOpenFolderText(const QString& id)
{
    // Text that is no UUID, the empty string included, closes the open folder.
    setOpenFolder(UuidText::parse(id));
}

void LaunchModel::setSelectedKeys(const QSet<QString>& keys)
{
    assign(m_selectedKeys, keys, &LaunchModel::selectedKeysChanged);
}

QStringList LaunchModel::selectedKeyList() const
{
    QStringList keys(m_selectedKeys.cbegin(), m_selectedKeys.cend());
    // A QSet has no fixed order; sorting gives the same list for the same selection.
    keys.sort();
    return keys;
}

void LaunchModel::toggleSelected(const QString& key)
{
    // Works on a copy because assign compares with the old set; changing the member in place would
    // leave nothing to differ and no signal. remove tells whether the key was there, so a second
    // toggle takes it out again.
    QSet<QString> keys = m_selectedKeys;
    if (!keys.remove(key))
        keys.insert(key);
    setSelectedKeys(keys);
}

void LaunchModel::setMergeTarget(const std::optional<QString>& id)
{
    assign(m_mergeTarget, id, &LaunchModel::mergeTargetChanged);
}

void LaunchModel::setDialog(const std::optional<LaunchDialog>& dialog)
{
    assign(m_dialog, dialog, &LaunchModel::dialogChanged);
}

LaunchModel::DialogKind LaunchModel::dialogKind() const
{
    if (!m_dialog)
        return DialogKind::none;
    if (m_dialog->asRenameApp())
        return DialogKind::renameApp;
    if (m_dialog->asRenameFolder())
        return DialogKind::renameFolder;
    // What is left of the variant's three cases. A case added to LaunchDialog needs its own test
    // above, or it would be reported as an uninstall.
    return DialogKind::uninstall;
}

void LaunchModel::showToast(const QString& text)
{
    assign(m_toast, std::optional<QString>(text), &LaunchModel::toastChanged);
    // Earlier timers aren't cancelled; each clears only the text it was started for. If "A" is
    // followed by "B", the timer of "A" finds "B" and leaves it standing.
    m_scheduler.schedule(std::chrono::milliseconds(toastMilliseconds), this, [this, text] {
        if (m_toast == text)
            assign(m_toast, std::optional<QString>(), &LaunchModel::toastChanged);
    });
}

void LaunchModel::setWallpaper(const QImage& image)
{
    // Compares the images' cache keys, not their pixels, which stays cheap for large pictures. An
    // equal picture loaded separately therefore counts as new, while a shared copy doesn't.
    if (image.cacheKey() == m_wallpaper.cacheKey())
        return;
    m_wallpaper = image;
    emit wallpaperChanged();
}

void LaunchModel::setPageCount(int count)
{
    // Clamped before the comparison, so a count of 0 is held as 1 and setting it again is silent.
    assign(m_pageCount, std::max(count, 1), &LaunchModel::pageCountChanged);
}

void LaunchModel::setPerPage(int count)
{
    // Never below 1, because LaunchInputMonitor multiplies a page by this number to find its first
    // index; 0 would send every page to index 0.
    assign(m_perPage, std::max(count, 1), &LaunchModel::perPageChanged);
}

void LaunchModel::setPageWidth(double width)
{
    if (!std::isfinite(width))
        return;
    assign(m_pageWidth, width, &LaunchModel::pageWidthChanged);
}

void LaunchModel::setRunning(const QSet<QString>& running)
{
    assign(m_running, running, &LaunchModel::runningChanged);
}

QStringList LaunchModel::runningList() const
{
    QStringList list(m_running.cbegin(), m_running.cend());
    list.sort();
    return list;
}

bool LaunchModel::isRunning(const QString& key, const QString& bundleID) const
{
    // An app counts as running by its key or its bundle id. The empty test keeps an app without a
    // bundle id from matching an empty entry in the set.
    return m_running.contains(key) || (!bundleID.isEmpty() && m_running.contains(bundleID));
}

void LaunchModel::setSettingsTab(std::optional<LaunchSettingsTab> tab)
{
    assign(m_settingsTab, tab, &LaunchModel::settingsTabChanged);
}

QString LaunchModel::settingsTabText() const
{
    // Empty text stands for closed settings.
    return m_settingsTab ? launchSettingsTabs.toString(*m_settingsTab) : QString();
}

void LaunchModel::setSettingsTabText(const QString& tab)
{
    setSettingsTab(launchSettingsTabs.fromString(tab));
}

void LaunchModel::setEditing(bool editing)
{
    assign(m_isEditing, editing, &LaunchModel::isEditingChanged);
}

void LaunchModel::setOptionHeld(bool held)
{
    assign(m_optionHeld, held, &LaunchModel::optionHeldChanged);
}

void LaunchModel::setLastHidden(const std::optional<QDateTime>& when)
{
    assign(m_lastHidden, when, &LaunchModel::lastHiddenChanged);
}
