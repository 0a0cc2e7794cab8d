#pragma once

#include "CaretBlink.h"
#include "EntryListModel.h"
#include "GridMetrics.h"
#include "LaunchEntry.h"
#include "LaunchModel.h"
#include "LaunchOverlays.h"
#include "LaunchSearch.h"
#include "PageListModel.h"
#include "PageTrack.h"
#include "Scheduler.h"

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QUrl>
#include <QList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class LaunchActions;
class LaunchSettings;
class LaunchStore;
class LaunchWindowController;

// The decisions of the launcher screen: its grid geometry for the area it
// is given, the list it shows cut into pages (and the pages built around the
// current one), its keys, clicks on the backdrop and on cells, where a
// folder's icon sits, and the page geometry it reports back into the model.
// LaunchView.qml binds to it and draws. GUI thread.
class LaunchScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The launcher screen's logic is made by the application.")
    Q_PROPERTY(GridMetrics metrics READ metrics NOTIFY metricsChanged)
    Q_PROPERTY(QSizeF areaSize READ areaSize WRITE setAreaSize NOTIFY metricsChanged)
    Q_PROPERTY(EntryListModel* entries READ entries CONSTANT)
    Q_PROPERTY(int entryCount READ entryCount NOTIFY entriesChanged)
    Q_PROPERTY(PageListModel* pages READ pages CONSTANT)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY pageCountChanged)
    Q_PROPERTY(PageTrack* track READ track CONSTANT)
    Q_PROPERTY(LaunchSearch* search READ search CONSTANT)
    // The menus and the cards over the grid; null where none were made.
    Q_PROPERTY(LaunchOverlays* overlays READ overlays CONSTANT)
    Q_PROPERTY(bool hasPanel READ hasPanel NOTIFY hasPanelChanged)
    // Drags arrange the grid unless a dialog or the settings panel is open:
    // then the pointer is theirs, their sliders' drags included.
    Q_PROPERTY(bool takesDrags READ takesDrags NOTIFY hasPanelChanged)
    // The layer that has the keys: the topmost open one of the dialog, the
    // settings panel and the folder panel, else the search field. The view
    // gives it the focus whenever it changes and whenever a menu over it
    // closes; nothing below it sees a key.
    Q_PROPERTY(KeyLayer keyLayer READ keyLayer NOTIFY keyLayerChanged)
    Q_PROPERTY(bool scrolls READ scrolls NOTIFY lookChanged)
    Q_PROPERTY(bool isFullScreen READ isFullScreen NOTIFY lookChanged)
    // "wallpaper", "glass", "color" or "gradient".
    Q_PROPERTY(QString backdropStyle READ backdropStyle NOTIFY lookChanged)
    Q_PROPERTY(QColor backdropColor READ backdropColor NOTIFY lookChanged)
    // QML takes a QList<QColor> as a list<color>; a QVariantList of colours it drops.
    Q_PROPERTY(QList<QColor> gradientColors READ gradientColors NOTIFY lookChanged)
    Q_PROPERTY(double dim READ dim NOTIFY lookChanged)
    // The blurred wallpaper as an image URL that changes with each picture;
    // empty while there is none.
    Q_PROPERTY(QUrl wallpaperSource READ wallpaperSource NOTIFY wallpaperSourceChanged)
    // What every app picture asks the icon provider for: "" for icons as
    // they are, else the look's query (see AppIconProvider).
    Q_PROPERTY(QString iconLook READ iconLook NOTIFY lookChanged)
    // The entry id of the cell in its short press before it acts; empty when none.
    Q_PROPERTY(QString pressedID READ pressedID NOTIFY pressedIDChanged)
    Q_PROPERTY(LaunchModel* launchModel READ launchModel CONSTANT)
    // The search field's caret.
    Q_PROPERTY(CaretBlink* caret READ caret CONSTANT)

public:
    enum class KeyLayer { Search, Folder, Settings, Dialog };
    Q_ENUM(KeyLayer)

    static constexpr std::chrono::milliseconds pressDuration{90};
    // A click this soon after a drag ended is the drag's release.
    static constexpr std::chrono::milliseconds clickAfterDragDelay{300};

    struct Services {
        LaunchWindowController* controller = nullptr;
        LaunchActions* actions = nullptr;
        LaunchStore* store = nullptr;
        LaunchSettings* settings = nullptr;
        LaunchSearch* search = nullptr;
        PageTrack* track = nullptr;
        LaunchOverlays* overlays = nullptr;
        Scheduler* scheduler = nullptr;
        // An app whose path begins with it is the system's own: no delete badge.
        QString systemAppsPrefix = QStringLiteral("/System/");
        // Opens a search shortcut's link; by default the desktop's opener.
        std::function<void(const QUrl&)> openURL;
    };

    explicit LaunchScreen(Services services, QObject* parent = nullptr);
    ~LaunchScreen() override;

    const GridMetrics& metrics() const { return m_metrics; }
    QSizeF areaSize() const { return m_areaSize; }
    // The area of the screen's layout; the metrics follow it and the settings.
    void setAreaSize(QSizeF size);

    EntryListModel* entries() const;
    const QList<LaunchEntry>& entryList() const;
    int entryCount() const;
    PageListModel* pages() const { return m_pages; }
    // Pages cut from the list; 0 for an empty list.
    int pageCount() const;
    PageTrack* track() const { return m_services.track; }
    LaunchSearch* search() const { return m_services.search; }
    LaunchOverlays* overlays() const { return m_services.overlays; }

    bool hasPanel() const;
    bool takesDrags() const;
    KeyLayer keyLayer() const { return m_keyLayer; }
    bool scrolls() const;
    bool isFullScreen() const;
    QString backdropStyle() const;
    QColor backdropColor() const;
    QList<QColor> gradientColors() const;
    double dim() const;
    QString iconLook() const;
    QUrl wallpaperSource() const;
    QString pressedID() const { return m_pressedID; }
    LaunchModel* launchModel() const { return &model(); }
    CaretBlink* caret() const { return m_caret; }
    LaunchSettings* settings() const { return m_services.settings; }
    bool isSystemApp(const QString& key) const { return key.startsWith(m_services.systemAppsPrefix); }

    // The arrows and Return: keyboard selection and opening. True when the
    // key is one of those five; false while a layer over the grid has the keys.
    Q_INVOKABLE bool handleKey(int key);
    // Any key press on the screen: Command-"," opens the General settings.
    Q_INVOKABLE bool handleShortcut(int key, int modifiers);
    // A click on the backdrop.
    Q_INVOKABLE void backgroundTapped();
    // Opens an entry: an app (recorded, launcher hidden), a folder's panel or a shortcut's link.
    void activate(const LaunchEntry& entry);
    // Where a folder's icon sits, as fractions of the area's width and height.
    Q_INVOKABLE QPointF folderAnchor(const QString& folderID) const;
    // Writes the page geometry into the model.
    void report(int pages, double width, int perPage);
    // A page dot's click.
    Q_INVOKABLE void showPage(int page);
    // Copies the instant answer, as Return does without a selection.
    Q_INVOKABLE void copyAnswer();

    // The screen's drag gesture, in the "launch" space.
    Q_INVOKABLE void dragChanged(QPointF start, QPointF location);
    Q_INVOKABLE void dragEnded();

    // A cell's click; folderID is the folder panel's id for its cells.
    Q_INVOKABLE void tap(const QString& entryID, const QString& folderID, bool commandDown);
    // A cell's long press: edit mode.
    Q_INVOKABLE void longPress();
    // Where a cell of the open folder panel stands, in the "launch" space.
    Q_INVOKABLE void reportCellFrame(const QString& entryID, const QRectF& frame);
    // A delete badge: the uninstall sheet for that app.
    Q_INVOKABLE void removeTapped(const QString& appKey);
    // Fills the pages beside the current one that a new list left for after
    // the frame showing it; the window calls it once that frame is shown.
    void fillDeferredPages();

signals:
    void metricsChanged();
    void entriesChanged();
    // The entries or the grid's size changed the number of pages.
    void pageCountChanged();
    void hasPanelChanged();
    void keyLayerChanged();
    void lookChanged();
    void pressedIDChanged();
    void wallpaperSourceChanged();
    // The folder panel's cells report their frames now: a drag starts there.
    void cellFramesNeeded();
    // The search field takes the keyboard, as when the launcher shows.
    void searchFocusRequested();

private:
    void updateMetrics();
    void updatePages(PageListModel::Fill fill = PageListModel::Fill::all);
    void followSelection();
    void reportGeometry();
    void updateKeyLayer();
    std::optional<LaunchEntry> entryFor(const QString& entryID, const QString& folderID) const;
    void press(const LaunchEntry& entry);
    LaunchModel& model() const;

    Services m_services;
    QSizeF m_areaSize{0, 0};
    GridMetrics m_metrics;
    PageListModel* m_pages;
    CaretBlink* m_caret;
    QString m_pressedID;
    Scheduler::Ticket m_pressTicket = 0;
    Scheduler::Ticket m_deferredPagesTicket = 0;
    int m_wallpaperRevision = 0;
    int m_announcedPageCount = 0;
    KeyLayer m_keyLayer = KeyLayer::Search;
};
