/*
 * Holds the launcher's state in one place and tells listeners when it changes, so C++ code and QML
 * meet here instead of calling each other. Where a value can be absent, C++ reads a std::optional
 * while QML reads a plain twin of it, with -1 or an empty string for nothing. LaunchScreen writes
 * page geometry, selection and edit mode here, then reacts to the signals that come back. The cell
 * frames, the folder panel's frame and the end of the last drag are plain storage without signals,
 * so code that needs them has to ask at the right moment.
 */
#pragma once

#include "DragCoordinator.h"
#include "LaunchDialog.h"
#include "LaunchSettingsTab.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <optional>

class Scheduler;

// The launcher's shared UI state: shown or not, search text, page, keyboard
// selection, multi-selection, open folder, dialog, toast, backdrop, running
// apps, settings tab and edit mode. A write of an equal value notifies
// nobody. Its only behaviour is the toast's timer and isSearching.
class LaunchModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The launcher's state is made by its window controller.")
    Q_PROPERTY(bool isPresented READ isPresented WRITE setPresented NOTIFY isPresentedChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY queryChanged)
    // -1 when no entry is selected with the keys.
    Q_PROPERTY(int keyboardIndex READ keyboardIndexOrNone WRITE setKeyboardIndexOrNone NOTIFY keyboardIndexChanged)
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(double swipeOffset READ swipeOffset WRITE setSwipeOffset NOTIFY swipeOffsetChanged)
    // The open folder's id as entries name it; empty when none is open.
    Q_PROPERTY(QString openFolder READ openFolderText WRITE setOpenFolderText NOTIFY openFolderChanged)
    Q_PROPERTY(QStringList selectedKeys READ selectedKeyList NOTIFY selectedKeysChanged)
    // The drag in progress, as the dragged stack draws it.
    Q_PROPERTY(bool isDragging READ isDragging NOTIFY dragChanged)
    Q_PROPERTY(QString dragKey READ dragKey NOTIFY dragChanged)
    Q_PROPERTY(QPointF dragLocation READ dragLocation NOTIFY dragChanged)
    Q_PROPERTY(QStringList dragPassengers READ dragPassengerKeys NOTIFY dragChanged)
    // Empty when nothing is marked.
    Q_PROPERTY(QString mergeTarget READ mergeTargetText NOTIFY mergeTargetChanged)
    Q_PROPERTY(DialogKind dialogKind READ dialogKind NOTIFY dialogChanged)
    // Empty when no toast shows.
    Q_PROPERTY(QString toast READ toastText NOTIFY toastChanged)
    Q_PROPERTY(QImage wallpaper READ wallpaper WRITE setWallpaper NOTIFY wallpaperChanged)
    Q_PROPERTY(bool hasWallpaper READ hasWallpaper NOTIFY wallpaperChanged)
    Q_PROPERTY(int pageCount READ pageCount WRITE setPageCount NOTIFY pageCountChanged)
    Q_PROPERTY(int perPage READ perPage WRITE setPerPage NOTIFY perPageChanged)
    Q_PROPERTY(double pageWidth READ pageWidth WRITE setPageWidth NOTIFY pageWidthChanged)
    Q_PROPERTY(QStringList running READ runningList NOTIFY runningChanged)
    // The raw name of the settings panel's tab; empty when no panel shows.
    Q_PROPERTY(QString settingsTab READ settingsTabText WRITE setSettingsTabText NOTIFY settingsTabChanged)
    Q_PROPERTY(bool isEditing READ isEditing WRITE setEditing NOTIFY isEditingChanged)
    Q_PROPERTY(bool optionHeld READ optionHeld WRITE setOptionHeld NOTIFY optionHeldChanged)

public:
    // The dialog itself is a C++ optional, so QML gets this kind in its place; Q_ENUM lets
    // bindings compare it by name.
    enum class DialogKind { none, renameApp, renameFolder, uninstall };
    Q_ENUM(DialogKind)

    static constexpr int initialPerPage = 35;
    // Holds until the screen has an area: LaunchScreen reports no geometry while its width is 0,
    // so earlier readers see this width and 35 entries a page.
    static constexpr double initialPageWidth = 1000;
    static constexpr int toastMilliseconds = 2400;

    explicit LaunchModel(QObject* parent = nullptr);
    explicit LaunchModel(Scheduler& scheduler, QObject* parent = nullptr);

    bool isPresented() const { return m_isPresented; }
    void setPresented(bool presented);

    const QString& query() const { return m_query; }
    void setQuery(const QString& query);
    // The query without spaces and tabs at its ends is not empty; line
    // breaks count as text.
    bool isSearching() const;
    // Static, so a text can be tested before it becomes the query. By the rule above, two spaces
    // give false, " a " gives true and a lone line break gives true.
    static bool isSearchText(const QString& query);

    std::optional<int> keyboardIndex() const { return m_keyboardIndex; }
    // A value that is present need not be a valid index: on an empty list LaunchScreen's Right key
    // passes min(0, -1) = -1. Readers must check the range against the list as well.
    void setKeyboardIndex(std::optional<int> index);
    int keyboardIndexOrNone() const { return m_keyboardIndex.value_or(-1); }
    void setKeyboardIndexOrNone(int index);

    int page() const { return m_page; }
    // Counted from 0. LaunchScreen rebuilds its pages on each change, and writes the last
    // remaining page here when the list shrinks below the current one.
    void setPage(int page);

    double swipeOffset() const { return m_swipeOffset; }
    void setSwipeOffset(double offset);

    std::optional<QUuid> openFolder() const { return m_openFolder; }
    // Presence alone decides that a folder panel is open: LaunchScreen derives its panel flag and
    // key layer from it without looking the id up.
    void setOpenFolder(std::optional<QUuid> id);
    QString openFolderText() const;
    void setOpenFolderText(const QString& id);

    // A reference to the live set, not a snapshot. Copy it before a loop that toggles or replaces
    // the selection.
    const QSet<QString>& selectedKeys() const { return m_selectedKeys; }
    void setSelectedKeys(const QSet<QString>& keys);
    QStringList selectedKeyList() const;
    // A QML binding that calls this does not depend on the selection through the call; it must
    // also read selectedKeys to be evaluated again when that changes.
    Q_INVOKABLE bool isSelected(const QString& key) const { return m_selectedKeys.contains(key); }
    Q_INVOKABLE void toggleSelected(const QString& key);

    // One signal covers the whole session, so each new location also makes QML read the key and
    // the passengers again.
    const std::optional<DragCoordinator::Session>& drag() const { return m_drag; }
    void setDrag(const std::optional<DragCoordinator::Session>& session);
    bool isDragging() const { return m_drag.has_value(); }
    // Empty, the origin and no keys while no drag is in progress.
    QString dragKey() const { return m_drag ? m_drag->key : QString(); }
    QPointF dragLocation() const { return m_drag ? m_drag->location : QPointF(); }
    QStringList dragPassengerKeys() const;

    std::optional<QString> mergeTarget() const { return m_mergeTarget; }
    // Has a signal of its own, apart from dragChanged, so the marked target's bindings need not
    // run at each step of the drag.
    void setMergeTarget(const std::optional<QString>& id);
    QString mergeTargetText() const { return m_mergeTarget.value_or(QString()); }

    // Not observed: bookkeeping of the folder panel and the drag.
    QHash<QString, QRectF>& cellFrames() { return m_cellFrames; }
    QRectF folderPanelFrame() const { return m_folderPanelFrame; }
    void setFolderPanelFrame(const QRectF& frame) { m_folderPanelFrame = frame; }
    QDateTime lastDragEnd() const { return m_lastDragEnd; }
    // LaunchScreen::tap compares this with the scheduler's now(), so the time should come from
    // that same clock.
    void setLastDragEnd(const QDateTime& when) { m_lastDragEnd = when; }

    const std::optional<LaunchDialog>& dialog() const { return m_dialog; }
    void setDialog(const std::optional<LaunchDialog>& dialog);
    DialogKind dialogKind() const;

    std::optional<QString> toast() const { return m_toast; }
    QString toastText() const { return m_toast.value_or(QString()); }
    // Shows the text and clears it 2.4 s later, unless another text has
    // replaced it by then.
    Q_INVOKABLE void showToast(const QString& text);

    const QImage& wallpaper() const { return m_wallpaper; }
    void setWallpaper(const QImage& image);
    // A null image is how the absence of a wallpaper is stored; there is no separate flag to keep
    // in step.
    bool hasWallpaper() const { return !m_wallpaper.isNull(); }

    // Differs from LaunchScreen::pageCount for an empty list: that one gives 0, while this stays
    // at 1.
    int pageCount() const { return m_pageCount; }
    // Never below 1.
    void setPageCount(int count);
    int perPage() const { return m_perPage; }
    // Never below 1.
    void setPerPage(int count);
    double pageWidth() const { return m_pageWidth; }
    void setPageWidth(double width);

    const QSet<QString>& running() const { return m_running; }
    void setRunning(const QSet<QString>& running);
    QStringList runningList() const;
    // Matched by bundle path or bundle id.
    Q_INVOKABLE bool isRunning(const QString& key, const QString& bundleID = {}) const;

    std::optional<LaunchSettingsTab> settingsTab() const { return m_settingsTab; }
    // While a tab is set, LaunchScreen stops taking drags, and the settings panel gets the keys
    // unless a dialog is open too.
    void setSettingsTab(std::optional<LaunchSettingsTab> tab);
    QString settingsTabText() const;
    void setSettingsTabText(const QString& tab);

    bool isEditing() const { return m_isEditing; }
    void setEditing(bool editing);
    // While this is true, LaunchScreen::tap ignores clicks on cells.
    bool optionHeld() const { return m_optionHeld; }
    void setOptionHeld(bool held);

    // For C++ only: it has a change signal but no property, so QML cannot bind to it.
    std::optional<QDateTime> lastHidden() const { return m_lastHidden; }
    void setLastHidden(const std::optional<QDateTime>& when);

signals:
    void isPresentedChanged();
    // Also announces isSearching, and so can fire while that stays the same, as when "a" becomes
    // "ab".
    void queryChanged();
    void keyboardIndexChanged();
    void pageChanged();
    void swipeOffsetChanged();
    void openFolderChanged();
    void selectedKeysChanged();
    void dragChanged();
    void mergeTargetChanged();
    void dialogChanged();
    void toastChanged();
    void wallpaperChanged();
    void pageCountChanged();
    void perPageChanged();
    void pageWidthChanged();
    void runningChanged();
    void settingsTabChanged();
    void isEditingChanged();
    void optionHeldChanged();
    void lastHiddenChanged();

private:
    // The signal is passed as a member pointer, so one function can serve fields of different
    // types. T is deduced from both field and value, so they must have exactly the same type: an
    // int passed for a double field does not compile.
    template <typename T>
    void assign(T& field, const T& value, void (LaunchModel::*changed)());

    // Borrowed, not owned: the scheduler must outlive the model.
    Scheduler& m_scheduler;

    bool m_isPresented = false;
    QString m_query;
    std::optional<int> m_keyboardIndex;
    int m_page = 0;
    double m_swipeOffset = 0;
    std::optional<QUuid> m_openFolder;
    QSet<QString> m_selectedKeys;
    std::optional<DragCoordinator::Session> m_drag;
    std::optional<QString> m_mergeTarget;
    // Keyed by entry id. LaunchScreen::reportCellFrame inserts into it, and a second report for
    // the same id replaces the first.
    QHash<QString, QRectF> m_cellFrames;
    QRectF m_folderPanelFrame;
    // A valid time about two thousand years before 1970, so the first click counts as long after
    // any drag. With an invalid QDateTime, msecsTo would return 0, within the 300 ms that
    // LaunchScreen::tap ignores, and clicks would be dropped until a drag had ended.
    QDateTime m_lastDragEnd = QDateTime::fromSecsSinceEpoch(0, Qt::UTC).addYears(-2000);
    std::optional<LaunchDialog> m_dialog;
    std::optional<QString> m_toast;
    QImage m_wallpaper;
    // Starts at the setter's lower limit, so readers find at least one page before the first
    // report.
    int m_pageCount = 1;
    int m_perPage = initialPerPage;
    QSet<QString> m_running;
    double m_pageWidth = initialPageWidth;
    std::optional<LaunchSettingsTab> m_settingsTab;
    bool m_isEditing = false;
    bool m_optionHeld = false;
    std::optional<QDateTime> m_lastHidden;
};
