/*
 * Connects the launcher's menu to the model, the settings and the store.
 * LauncherMenuModel::items() reads the current state afresh on each call and hands it to
 * LauncherMenuItems. The command and argument of the chosen row come back through perform(), which
 * changes the state directly or calls one of the service callbacks. Nothing is cached between the
 * two, so a change shows once the items are asked for again.
 */
#include "LauncherMenuModel.h"

#include "LaunchModel.h"
#include "LaunchSettings.h"
#include "LaunchStore.h"
#include "LauncherMenuItems.h"

#include <QCoreApplication>

// The model, store and settings pointers are used without a null test, so they must be set and
// outlive this object. The callbacks may be left empty.
LauncherMenuModel::LauncherMenuModel(Services services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
{
}

QList<MenuItem> LauncherMenuModel::items() const
{
    const LaunchModel& model = *m_services.model;
    const LaunchSettings& settings = *m_services.settings;
    // Input is filled by position, so this order must follow its fields. Swapping two of the bools
    // would still compile.
    return LauncherMenuItems::build({model.isEditing(), !model.selectedKeys().isEmpty(), settings.sortMode(),
                                     settings.sortAscending(), settings.style(), settings.scroll()});
}

// An unknown command matches no branch and does nothing. Sort, style and scroll arguments are
// parsed first, and one that does not parse leaves the settings as they were.
void LauncherMenuModel::perform(const QString& command, const QString& argument)
{
    LaunchModel& model = *m_services.model;
    LaunchSettings& settings = *m_services.settings;
    if (command == QLatin1String("settings")) {
        if (m_services.openSettings)
            m_services.openSettings();
    } else if (command == QLatin1String("toggleEditing")) {
        model.setEditing(!model.isEditing());
    } else if (command == QLatin1String("sort")) {
        // Only the mode is set here; the stored direction stays.
        if (const auto mode = sortModes.fromString(argument))
            settings.setSortMode(*mode);
    } else if (command == QLatin1String("sortAscending") || command == QLatin1String("sortDescending")) {
        sort(argument, command == QLatin1String("sortAscending"));
    } else if (command == QLatin1String("style")) {
        // The style's callback drops the launcher window, whose menu is
        // still delivering this choice: change it once the menu is done.
        if (const auto style = presentationStyles.fromString(argument)) {
            // The queued call runs after this function has returned, so it captures a guarded
            // pointer and a copy of the parsed style instead of the local reference.
            QPointer<LaunchSettings> target(&settings);
            QMetaObject::invokeMethod(
                &settings, [target, style] { if (target) target->setStyle(*style); }, Qt::QueuedConnection);
        }
    } else if (command == QLatin1String("scroll")) {
        if (const auto scroll = scrollStyles.fromString(argument))
            settings.setScroll(*scroll);
    } else if (command == QLatin1String("arrange")) {
        arrange(argument);
    } else if (command == QLatin1String("deselectAll")) {
        model.setSelectedKeys({});
    } else if (command == QLatin1String("checkForUpdates")) {
        if (m_services.hideLauncher)
            m_services.hideLauncher();
        if (m_services.checkForUpdates)
            m_services.checkForUpdates();
    } else if (command == QLatin1String("restart")) {
        restart();
    } else if (command == QLatin1String("quit")) {
        quit();
    }
}

void LauncherMenuModel::sort(const QString& mode, bool ascending)
{
    // Both checks come before the first setter, so a rejected mode changes neither setting. Custom
    // is turned away because it has no direction.
    const auto sortMode = sortModes.fromString(mode);
    if (!sortMode || *sortMode == SortMode::custom)
        return;
    m_services.settings->setSortMode(*sortMode);
    m_services.settings->setSortAscending(ascending);
}

void LauncherMenuModel::arrange(const QString& how)
{
    // "name" maps to resetLayout(), while "default" has its own arrangeByDefault(). Any other text
    // does nothing.
    LaunchStore& store = *m_services.store;
    if (how == QLatin1String("default"))
        store.arrangeByDefault();
    else if (how == QLatin1String("name"))
        store.resetLayout();
    else if (how == QLatin1String("category"))
        store.arrangeByCategory();
}

// The layout waiting in its save delay is written before the new copy can
// read it; when no new copy starts this one stays.
void LauncherMenuModel::restart()
{
    m_services.store->flushPendingSave();
    // An empty callback counts as a failed start and shows the toast as well.
    if (!m_services.restart || !m_services.restart())
        m_services.model->showToast(tr("Zelo Launch could not be restarted."));
}

void LauncherMenuModel::quit()
{
    // Written first on both ways out, since a save still waiting for its delay might not run once
    // the app is ending.
    m_services.store->flushPendingSave();
    if (m_services.quit)
        m_services.quit();
    else
        QCoreApplication::quit();
}
