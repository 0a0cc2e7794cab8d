/*
 * Turns the search's entries, the settings and the model's state into a paged grid, and turns
 * keys, clicks and drags into changes of that state. New entries, a new page and new metrics all
 * lead to updatePages, which first writes the geometry into the model and then cuts the pages.
 * Effects often return by signal: handleKey moves just the keyboard index, and followSelection
 * then turns the page. A click goes through tap, then press, and after a short delay activate. The
 * controller with its model, the settings, the search and the scheduler must exist before
 * construction, since the constructor already uses them.
 */
#include "LaunchScreen.h"

#include "AppIconProvider.h"
#include "Color.h"
#include "EntryListModel.h"
#include "GradientPreset.h"
#include "LaunchActions.h"
#include "LaunchSearch.h"
#include "LaunchSettings.h"
#include "LaunchStore.h"
#include "LaunchWindowController.h"
#include "LinkOpener.h"
#include "PageListModel.h"
#include "PageTrack.h"
#include "Spring.h"
#include "WallpaperImageProvider.h"

#include <QGuiApplication>
#include <QPointer>
#include <QStyleHints>

namespace {

// The spring of a page dot's click and of the keyboard selection's page.
const Spring selectionPageSpring = Spring::interpolating(190, 26);
// The longest the pages beside the current one wait for a frame.
constexpr std::chrono::milliseconds deferredPagesWait(200);

// The desktop's caret blink: on and off.
std::chrono::milliseconds caretFlashTime()
{
    // The cast gives null when there is no application or one without a GUI; there are no style
    // hints to ask then, so a fixed time is used.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return std::chrono::milliseconds(gui->styleHints()->cursorFlashTime());
    return std::chrono::milliseconds(1000);
}

} // namespace

// Members are initialised in the order of their declaration, so m_services is filled before the
// caret takes the scheduler from it.
LaunchScreen::LaunchScreen(Services services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_pages(new PageListModel(this))
    , m_caret(new CaretBlink(*m_services.scheduler, caretFlashTime(), this))
{
    if (!m_services.openURL)
        m_services.openURL = [](const QUrl& url) { LinkOpener::open(url); };
    LaunchModel& state = model();
    LaunchSettings& settings = *m_services.settings;

    // A new list is the one case that fills the current page first and leaves its neighbours for
    // later; page turns and new metrics fill everything at once.
    connect(m_services.search, &LaunchSearch::entriesChanged, this, [this] {
        updatePages(PageListModel::Fill::currentFirst);
        emit entriesChanged();
    });
    // Wrapped in a lambda because updatePages takes an argument that the signal does not carry,
    // and a direct connection ignores default arguments.
    connect(&state, &LaunchModel::pageChanged, this, [this] { updatePages(); });
    connect(&state, &LaunchModel::keyboardIndexChanged, this, &LaunchScreen::followSelection);
    connect(&state, &LaunchModel::isPresentedChanged, this, [this] {
        // The signal comes for hiding too, when the focus and the caret are to be left alone.
        if (!model().isPresented())
            return;
        emit searchFocusRequested();
        m_caret->restart();
    });
    connect(&state, &LaunchModel::wallpaperChanged, this, [this] {
        ++m_wallpaperRevision;
        emit wallpaperSourceChanged();
    });
    // Both the panel flags and the key layer derive from these three values. hasPanelChanged may
    // fire without a change, as when a dialog opens over a folder; updateKeyLayer compares first.
    for (const auto changed : {&LaunchModel::openFolderChanged, &LaunchModel::dialogChanged,
                               &LaunchModel::settingsTabChanged}) {
        connect(&state, changed, this, &LaunchScreen::hasPanelChanged);
        connect(&state, changed, this, &LaunchScreen::updateKeyLayer);
    }

    for (const auto changed : {&LaunchSettings::gridChanged, &LaunchSettings::columnsChanged,
                               &LaunchSettings::rowsChanged, &LaunchSettings::iconSizeChanged,
                               &LaunchSettings::displayGridsChanged, &LaunchSettings::activeDisplayChanged,
                               &LaunchSettings::showNamesChanged})
        connect(&settings, changed, this, &LaunchScreen::updateMetrics);
    // These change how the screen is drawn but not how many entries fit, so the pages stay as they
    // are.
    for (const auto changed : {&LaunchSettings::styleChanged, &LaunchSettings::scrollChanged,
                               &LaunchSettings::backgroundChanged, &LaunchSettings::backgroundColorChanged,
                               &LaunchSettings::gradientChanged, &LaunchSettings::backgroundDimChanged,
                               &LaunchSettings::iconStyleChanged, &LaunchSettings::iconTintChanged})
        connect(&settings, changed, this, &LaunchScreen::lookChanged);

    if (DragCoordinator* drag = m_services.controller->drag())
        connect(drag, &DragCoordinator::cellFramesNeeded, this, &LaunchScreen::cellFramesNeeded);
    // Set directly, without a signal, as nothing can be connected to this object yet. It must come
    // before updatePages, which cuts the list by the metrics' perPage.
    m_metrics = GridMetrics(m_areaSize, settings);
    updatePages();
    updateKeyLayer();
}

LaunchScreen::~LaunchScreen()
{
    // Drops a click still waiting out its press. A ticket of 0 means that nothing is scheduled.
    if (m_pressTicket)
        m_services.scheduler->cancel(m_pressTicket);
}

LaunchModel& LaunchScreen::model() const
{
    return *m_services.controller->model();
}

void LaunchScreen::setAreaSize(QSizeF size)
{
    if (size == m_areaSize)
        return;
    m_areaSize = size;
    updateMetrics();
}

void LaunchScreen::updateMetrics()
{
    const GridMetrics metrics(m_areaSize, *m_services.settings);
    // A setting that leaves the grid as it was (the display chosen at each
    // show) leaves the pages as they are, their neighbours still waiting for
    // the frame that shows the current one.
    if (metrics == m_metrics)
        return;
    // Stored before the signal, so that listeners reading the metrics get the new ones.
    m_metrics = metrics;
    emit metricsChanged();
    updatePages();
}

EntryListModel* LaunchScreen::entries() const
{
    return m_services.search->results();
}

const QList<LaunchEntry>& LaunchScreen::entryList() const
{
    return m_services.search->entries();
}

int LaunchScreen::entryCount() const
{
    return int(entryList().size());
}

int LaunchScreen::pageCount() const
{
    return PageListModel::pageCount(entryList().size(), m_metrics.perPage());
}

void LaunchScreen::updatePages(PageListModel::Fill fill)
{
    // While the search is changing its query, a page change can arrive in the middle of it; the
    // pages, the model's geometry and the announced count are then left untouched.
    if (m_services.search->isChangingQuery())
        return;
    // Has to come first, since it may lower the page that the next line reads. That write emits
    // pageChanged and enters this function again; the inner call finds the page in range and ends,
    // and the outer one goes on with the same values.
    reportGeometry();
    m_pages->update(entryList(), m_metrics.perPage(), model().page(), fill);
    // A ticket already waiting serves this list too, so repeated updates do not push the fill
    // further away.
    if (m_pages->hasDeferred() && !m_deferredPagesTicket) {
        // Without a frame (a hidden window), the pages fill a moment later.
        m_deferredPagesTicket = m_services.scheduler->schedule(deferredPagesWait, this, [this] {
            // Cleared first, so that fillDeferredPages does not cancel the ticket that is just
            // running.
            m_deferredPagesTicket = 0;
            fillDeferredPages();
        });
    }
    if (const int pages = pageCount(); pages != m_announcedPageCount) {
        // Stored before the signal, so an update caused by a listener does not announce the same
        // count again.
        m_announcedPageCount = pages;
        emit pageCountChanged();
    }
}

void LaunchScreen::fillDeferredPages()
{
    // The frame came before the timer, which has nothing left to do.
    if (m_deferredPagesTicket) {
        m_services.scheduler->cancel(m_deferredPagesTicket);
        m_deferredPagesTicket = 0;
    }
    m_pages->fillDeferred();
}

void LaunchScreen::reportGeometry()
{
    // Before the first layout the area is unknown; the model keeps its defaults.
    if (m_areaSize.width() <= 0)
        return;
    report(pageCount(), m_areaSize.width(), m_metrics.perPage());
}

void LaunchScreen::report(int pages, double width, int perPage)
{
    LaunchModel& state = model();
    // An empty list has 0 pages, but the model is given at least 1. Count, width and capacity are
    // written before the page, so that whoever hears pageChanged finds them current.
    state.setPageCount(std::max(pages, 1));
    state.setPageWidth(width);
    state.setPerPage(perPage);
    // On page 2 with 2 pages left, 2 >= 2 moves to page 1. With 0 pages the result is page 0, and
    // writing 0 over 0 notifies nobody, which ends the recursion through updatePages.
    if (state.page() >= pages)
        state.setPage(std::max(pages - 1, 0));
}

bool LaunchScreen::hasPanel() const
{
    const LaunchModel& state = model();
    return state.openFolder() || state.dialog() || state.settingsTab();
}

bool LaunchScreen::takesDrags() const
{
    const LaunchModel& state = model();
    // Unlike hasPanel, this leaves out the open folder, whose cells can be dragged.
    return !state.dialog() && !state.settingsTab();
}

void LaunchScreen::updateKeyLayer()
{
    const LaunchModel& state = model();
    // The order of the tests is the order of the layers. A dialog opened over a folder takes the
    // keys, and when it closes the same tests give them back to the folder.
    const KeyLayer layer = state.dialog()    ? KeyLayer::Dialog
                         : state.settingsTab() ? KeyLayer::Settings
                         : state.openFolder()  ? KeyLayer::Folder
                                               : KeyLayer::Search;
    if (layer == m_keyLayer)
        return;
    m_keyLayer = layer;
    emit keyLayerChanged();
}

bool LaunchScreen::scrolls() const
{
    return m_services.settings->scroll() == ScrollStyle::vertical;
}

bool LaunchScreen::isFullScreen() const
{
    return m_services.settings->style() == PresentationStyle::fullScreen;
}

QString LaunchScreen::backdropStyle() const
{
    return backgroundStyles.toString(m_services.settings->background());
}

QColor LaunchScreen::backdropColor() const
{
    return Color::fromHex(m_services.settings->backgroundColor());
}

QList<QColor> LaunchScreen::gradientColors() const
{
    // The leading colons pick the free function; without them the name would mean this method,
    // which takes no argument.
    return ::gradientColors(m_services.settings->gradient());
}

double LaunchScreen::dim() const
{
    return m_services.settings->backgroundDim();
}

QString LaunchScreen::iconLook() const
{
    return AppIconProvider::lookQuery(m_services.settings->iconStyle(),
                                      Color::fromHex(m_services.settings->iconTint()));
}

QUrl LaunchScreen::wallpaperSource() const
{
    if (!model().hasWallpaper())
        return {};
    // QML caches pictures by URL, so the revision in the path is what makes it ask for a new
    // wallpaper instead of showing the old one.
    return QUrl(QStringLiteral("image://%1/%2").arg(WallpaperImageProvider::name).arg(m_wallpaperRevision));
}

bool LaunchScreen::handleKey(int key)
{
    if (m_keyLayer != KeyLayer::Search)
        return false;
    LaunchModel& state = model();
    const QList<LaunchEntry>& list = entryList();
    const int count = int(list.size());
    const int columns = m_metrics.columns();
    // Empty when nothing is selected. Each arrow below then starts from a value of its own, chosen
    // so that the first press lands on entry 0.
    const std::optional<int> k = state.keyboardIndex();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // The answer wins just while no entry is selected; once an arrow has picked one, Return
        // opens that entry.
        if (!k && state.isSearching() && m_services.search->answer()) {
            copyAnswer();
            return true;
        }
        // Without a selection, Return opens the first entry.
        const int index = k.value_or(0);
        if (!k && count == 0)
            return true;
        // The index can be -1 or past the end, after an arrow on an empty list or when the list
        // has shrunk since.
        if (index >= 0 && index < count)
            activate(list[index]);
        // Counts as handled even when nothing opened, so Return goes no further.
        return true;
    }
    case Qt::Key_Left:
        // With no selection, 1 - 1 = 0.
        state.setKeyboardIndex(std::max(k.value_or(1) - 1, 0));
        return true;
    case Qt::Key_Right:
        // With no selection, -1 + 1 = 0. On the last of 33 entries, min(33, 32) stays at 32.
        state.setKeyboardIndex(std::min(k.value_or(-1) + 1, count - 1));
        return true;
    case Qt::Key_Up:
        // With 7 columns, entry 9 goes to 2, while entry 3 gives -4 and so goes to entry 0, not to
        // the top of its own column.
        state.setKeyboardIndex(std::max(k.value_or(0) - columns, 0));
        return true;
    case Qt::Key_Down:
        // With 7 columns and no selection, -7 + 7 = 0. From entry 30 of 33, min(37, 32) goes to
        // the last entry, although no cell lies straight below.
        state.setKeyboardIndex(std::min(k.value_or(-columns) + columns, count - 1));
        return true;
    default:
        return false;
    }
}

bool LaunchScreen::handleShortcut(int key, int modifiers)
{
    // The mask drops flags such as the keypad's, which would spoil the exact comparison below.
    // Command with Shift is still refused. Qt reports the Command key as ControlModifier on macOS.
    const auto pressed = Qt::KeyboardModifiers(modifiers) & (Qt::ControlModifier | Qt::AltModifier
                                                              | Qt::ShiftModifier | Qt::MetaModifier);
    if (key != Qt::Key_Comma || pressed != Qt::ControlModifier)
        return false;
    m_services.controller->openSettings(LaunchSettingsTab::general);
    return true;
}

void LaunchScreen::backgroundTapped()
{
    LaunchModel& state = model();
    // Each click undoes one thing: first edit mode, then the selection, and just when neither is
    // left does it hide the launcher, in the full-screen style alone.
    if (state.isEditing()) {
        state.setEditing(false);
        return;
    }
    if (!state.selectedKeys().isEmpty()) {
        state.setSelectedKeys({});
        return;
    }
    if (isFullScreen())
        m_services.controller->hide(true);
}

void LaunchScreen::activate(const LaunchEntry& entry)
{
    if (const LaunchItem* app = entry.asApp()) {
        m_services.actions->open({app->key()});
        m_services.actions->recordLaunch(app->key());
        m_services.controller->hide(false);
    } else if (const LaunchEntry::Folder* folder = entry.asFolder()) {
        // The launcher stays up here, unlike in the other two cases, because the folder opens
        // inside it.
        model().setOpenFolder(folder->folder.id);
    } else if (const SearchShortcut* shortcut = entry.asShortcut()) {
        m_services.openURL(shortcut->url);
        m_services.controller->hide(false);
    }
}

QPointF LaunchScreen::folderAnchor(const QString& folderID) const
{
    const QPointF centre(0.5, 0.5);
    const LaunchModel& state = model();
    const double width = m_areaSize.width();
    const double height = m_areaSize.height();
    const int index = m_services.search->results()->indexOf(folderID);
    // The slot arithmetic below holds for the paged, unfiltered grid. In a scrolling or searched
    // list, for an unknown folder, or before the first layout, the centre is returned; the size
    // check also prevents a division by 0.
    if (scrolls() || state.isSearching() || index < 0 || width <= 0 || height <= 0)
        return centre;
    const int perPage = std::max(m_metrics.perPage(), 1);
    const int page = index / perPage;
    const QPointF slot = m_metrics.slotCenter(index % perPage);
    // With 35 per page, entry 40 is slot 5 of page 1. At a width of 1000 and a slot centre of 800,
    // this gives 0.8 while page 1 shows and 1.8, right of the area, while page 0 does.
    const double x = (slot.x() + (page - state.page()) * width) / width;
    // Moves from the slot's centre to the icon's: down by the top band, up by half the label. For
    // a slot at 200, a band of 80, a label of 20 and names shown, a height of 800 gives 276 / 800
    // = 0.345.
    const double y = (slot.y() + m_metrics.topBand() - m_metrics.labelHeight() / 2 + (m_metrics.showNames() ? 6 : 0))
                     / height;
    return {x, y};
}

void LaunchScreen::showPage(int page)
{
    m_services.track->turnTo(page, selectionPageSpring);
}

void LaunchScreen::followSelection()
{
    const std::optional<int> index = model().keyboardIndex();
    if (!index || scrolls())
        return;
    // With 35 per page, entry 34 is on page 0 and entry 35 on page 1. The comparison below avoids
    // starting a turn to the page already shown.
    const int target = *index / std::max(m_metrics.perPage(), 1);
    if (target != model().page())
        m_services.track->turnTo(target, selectionPageSpring);
}

void LaunchScreen::copyAnswer()
{
    if (const auto& answer = m_services.search->answer())
        m_services.controller->copy(answer->copyValue);
}

void LaunchScreen::dragChanged(QPointF start, QPointF location)
{
    if (!takesDrags())
        return;
    if (DragCoordinator* drag = m_services.controller->drag())
        drag->drag(start, location, entryList(), m_metrics);
}

void LaunchScreen::dragEnded()
{
    // Not held back by takesDrags: a drag that was under way when a dialog opened must still be
    // able to end.
    if (DragCoordinator* drag = m_services.controller->drag())
        drag->end();
}

std::optional<LaunchEntry> LaunchScreen::entryFor(const QString& entryID, const QString& folderID) const
{
    // Cells of a folder are not rows of the results, so their app is looked up by key instead; the
    // folder's id matters just by being there. An app gone meanwhile gives no entry.
    if (!folderID.isEmpty()) {
        const QList<LaunchItem> apps = m_services.actions->installedApps({entryID});
        if (apps.isEmpty())
            return std::nullopt;
        return LaunchEntry::app(apps.first());
    }
    const int index = m_services.search->results()->indexOf(entryID);
    if (index < 0)
        return std::nullopt;
    // Relies on the results model and the entry list having the same order, as the index comes
    // from one and is used in the other.
    return entryList()[index];
}

void LaunchScreen::tap(const QString& entryID, const QString& folderID, bool commandDown)
{
    LaunchModel& state = model();
    // A cell in its short press has been clicked already.
    if (state.isEditing() || state.optionHeld() || state.drag() || !m_pressedID.isEmpty())
        return;
    const QDateTime now = m_services.scheduler->now();
    // A click 300 ms after the drag is still ignored and one at 301 ms counts.
    if (state.lastDragEnd().msecsTo(now) <= clickAfterDragDelay.count())
        return;
    const std::optional<LaunchEntry> entry = entryFor(entryID, folderID);
    if (!entry)
        return;
    // Folders and shortcuts cannot be selected; a Command-click on one falls through and acts like
    // a plain click.
    if (commandDown && entry->asApp()) {
        state.toggleSelected(entryID);
        return;
    }
    // With a selection, a plain click just clears it; opening the entry takes another click.
    if (!state.selectedKeys().isEmpty()) {
        state.setSelectedKeys({});
        return;
    }
    press(*entry);
}

void LaunchScreen::press(const LaunchEntry& entry)
{
    if (m_pressTicket)
        m_services.scheduler->cancel(m_pressTicket);
    m_pressedID = entry.id();
    emit pressedIDChanged();
    QPointer<LaunchScreen> self(this);
    // The entry is captured by value, since the list may be rebuilt during the press and a
    // reference into it would dangle.
    m_pressTicket = m_services.scheduler->schedule(pressDuration, this, [self, entry] {
        if (!self)
            return;
        // The press is over before the entry opens, so whatever that sets off finds no pressed
        // cell and no old ticket.
        self->m_pressTicket = 0;
        self->m_pressedID.clear();
        emit self->pressedIDChanged();
        // Hidden meanwhile: the click no longer stands.
        if (self->model().isPresented())
            self->activate(entry);
    });
}

void LaunchScreen::longPress()
{
    model().setEditing(true);
}

void LaunchScreen::reportCellFrame(const QString& entryID, const QRectF& frame)
{
    model().cellFrames().insert(entryID, frame);
}

void LaunchScreen::removeTapped(const QString& appKey)
{
    // An app that is no longer installed yields an empty list, and no sheet opens.
    const QList<LaunchItem> apps = m_services.actions->installedApps({appKey});
    if (apps.isEmpty())
        return;
    model().setDialog(LaunchDialog::uninstall(apps));
}
