/*
 * Drives the launcher as a queue of steps, each an action and a wait, and deletes itself when the
 * queue is used up. render makes the object and starts runNext, which performs one step and comes
 * back for the next when the wait is over. The first steps load icons and show the launcher; the
 * one after them looks at the window and only then appends the scenes, so the queue grows while it
 * runs. The scenes share one live model and one settings object, so they are ordered to clear or
 * replace each state before the next capture.
 */
#include "LaunchSnapshotter.h"

#include "IconCache.h"
#include "LaunchSettings.h"
#include "LaunchStore.h"
#include "LaunchWindowController.h"
#include "SceneSettle.h"
#include "Scheduler.h"
#include "UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLoggingCategory>
#include <QPointer>
#include <QQuickWindow>

Q_LOGGING_CATEGORY(lcSnapshot, "com.zelo.launch.snapshot")

using namespace std::chrono_literals;

namespace {

struct SearchScene {
    const char* name;
    const char* query;
};

const SearchScene searchScenes[] = {
    {"search-calc", "12*(3+4)"},
    {"search-units", "10 km em mi"},
    {"search-currency", "5 dólares"},
    {"search-settings", "som"},
};

struct ThemeScene {
    const char* name;
    BackgroundStyle background;
    IconStyle iconStyle;
};

const ThemeScene themeScenes[] = {
    {"theme-gradient-tinted", BackgroundStyle::gradient, IconStyle::tinted},
    {"theme-color-dark", BackgroundStyle::color, IconStyle::dark},
};

// Includes gradient, which no theme scene changes, because the step that ends the themes calls
// setGradient and so writes that key too.
const QStringList themeKeys{QStringLiteral("background"), QStringLiteral("iconStyle"), QStringLiteral("gradient")};

// The app the uninstall sheet shows: Xcode, else the first app outside the
// system's own folder.
std::optional<LaunchItem> uninstallSubject(const QList<LaunchItem>& apps)
{
    // Two passes, so the preferred name wins wherever it stands in the list; a single pass could
    // return an earlier app.
    for (const LaunchItem& app : apps) {
        if (app.name == QLatin1String("Xcode"))
            return app;
    }
    for (const LaunchItem& app : apps) {
        if (!app.url.path().startsWith(QLatin1String("/System/")))
            return app;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> LaunchSnapshotter::outputFolder(const QString& value, QString* error)
{
    // Shared way out for failures: the message is stored only when the caller passed a pointer.
    const auto refuse = [error](const QString& message) -> std::optional<QString> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    // A blank value must be caught here, since an empty path would resolve to the current
    // directory.
    if (value.trimmed().isEmpty())
        return refuse(QStringLiteral("%1 names no folder for the snapshots").arg(variable));
    // Relative values count from the current directory of the process: in /tmp, "a/../shots"
    // becomes /tmp/shots.
    const QString folder = QDir::cleanPath(QDir::current().absoluteFilePath(value));
    if (!QDir().mkpath(folder))
        return refuse(QStringLiteral("Cannot make the snapshot folder %1").arg(folder));
    // mkpath also succeeds for a folder that already exists, so whether it can be written to is a
    // separate question.
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isWritable())
        return refuse(QStringLiteral("Cannot write snapshots into %1").arg(folder));
    return folder;
}

QStringList LaunchSnapshotter::fileNames(bool withMostUsed, bool withUninstall)
{
    // Mirrors the names and order of the captures in addScenes; a scene added, renamed or moved
    // there has to change here too.
    QStringList names{QStringLiteral("launcher.png")};
    for (LaunchSettingsTab tab : launchSettingsTabs.allCases())
        names.append(QStringLiteral("launch-settings-%1.png").arg(launchSettingsTabs.toString(tab)));
    for (const SearchScene& scene : searchScenes)
        names.append(QString::fromLatin1(scene.name) + QStringLiteral(".png"));
    if (withMostUsed)
        names.append(QStringLiteral("most-used.png"));
    for (const ThemeScene& scene : themeScenes)
        names.append(QString::fromLatin1(scene.name) + QStringLiteral(".png"));
    names.append(QStringLiteral("launcher-edit.png"));
    if (withUninstall)
        names.append(QStringLiteral("uninstall.png"));
    return names;
}

void LaunchSnapshotter::render(const Subjects& subjects, const QString& folder, std::function<void()> finished)
{
    // The object owns itself until finish calls deleteLater. Subjects holds references, so the
    // objects behind them must outlive the run.
    auto* snapshotter = new LaunchSnapshotter(subjects, folder, std::move(finished));
    snapshotter->runNext();
}

LaunchSnapshotter::LaunchSnapshotter(const Subjects& subjects, QString folder, std::function<void()> finished)
    : m_subjects(subjects)
    , m_folder(std::move(folder))
    , m_finished(std::move(finished))
{
    buildSteps();
}

void LaunchSnapshotter::buildSteps()
{
    QDir().mkpath(m_folder);
    // Requests only the icons the cache does not hold yet, and does so before the launcher shows.
    m_steps.append({[this] {
                        QList<LaunchItem> missing;
                        for (const LaunchItem& app : m_subjects.store.allApps()) {
                            if (!m_subjects.icons.images().contains(app.url))
                                missing.append(app);
                        }
                        m_subjects.icons.load(missing);
                    },
                    2500ms});
    m_steps.append({[this] { m_subjects.controller.show(); }, 1500ms});
    // The window is examined only after the show step and its wait. If it is missing or plain,
    // nothing is appended, so the queue ends here and finish still runs.
    m_steps.append({[this] {
                        const LaunchWindow* window = m_subjects.controller.window();
                        if (!window || window->style() != PresentationStyle::fullScreen) {
                            qCWarning(lcSnapshot) << "The launcher is a plain window: no snapshots";
                            return;
                        }
                        addScenes();
                    },
                    0ms});
}

void LaunchSnapshotter::addScenes()
{
    // The queued steps keep this reference, so the model must remain the same object until the
    // last of them has run.
    LaunchModel& model = *m_subjects.controller.model();
    m_steps.append({[this] { capture(QStringLiteral("launcher.png")); }, 0ms});

    // A scene is usually a pair of steps: the first changes the state and carries the wait, the
    // second captures and needs none.
    for (LaunchSettingsTab tab : launchSettingsTabs.allCases()) {
        m_steps.append({[&model, tab] { model.setSettingsTab(tab); }, 600ms});
        m_steps.append({[this, tab] {
                            capture(QStringLiteral("launch-settings-%1.png").arg(launchSettingsTabs.toString(tab)));
                        },
                        0ms});
    }
    m_steps.append({[&model] { model.setSettingsTab(std::nullopt); }, 0ms});

    for (const SearchScene& scene : searchScenes) {
        // Read as UTF-8 because one query has an accented letter, which Latin-1 would turn into
        // two characters.
        m_steps.append({[&model, scene] { model.setQuery(QString::fromUtf8(scene.query)); }, 1200ms});
        m_steps.append({[this, scene] { capture(QString::fromLatin1(scene.name) + QStringLiteral(".png")); }, 0ms});
    }
    m_steps.append({[&model] { model.setQuery(QString()); }, 0ms});

    // Corresponds to withMostUsed in fileNames: without the folder neither step is queued.
    if (m_subjects.store.folder(LaunchStore::mostUsedID)) {
        m_steps.append({[&model] { model.setOpenFolder(LaunchStore::mostUsedID); }, 800ms});
        m_steps.append({[this, &model] {
                            capture(QStringLiteral("most-used.png"));
                            model.setOpenFolder(std::nullopt);
                        },
                        0ms});
    }

    // Has to come before the first theme step, which overwrites the stored keys.
    m_steps.append({[this] { rememberStoredThemes(); }, 0ms});
    LaunchSettings& settings = m_subjects.settings;
    // Read while the steps are being queued, before a theme scene has run, and captured by value
    // for the restoring step.
    const BackgroundStyle background = settings.background();
    const IconStyle iconStyle = settings.iconStyle();
    const GradientPreset gradient = settings.gradient();
    for (const ThemeScene& scene : themeScenes) {
        m_steps.append({[&settings, scene] {
                            settings.setBackground(scene.background);
                            settings.setIconStyle(scene.iconStyle);
                        },
                        800ms});
        m_steps.append({[this, scene] { capture(QString::fromLatin1(scene.name) + QStringLiteral(".png")); }, 0ms});
    }
    // The order matters: the setters bring the live settings back but write their keys as they do
    // so, hence the remembered stored forms go in last.
    m_steps.append({[this, &settings, background, iconStyle, gradient] {
                        settings.setBackground(background);
                        settings.setIconStyle(iconStyle);
                        settings.setGradient(gradient);
                        restoreStoredThemes();
                    },
                    0ms});

    m_steps.append({[&model] { model.setEditing(true); }, 600ms});
    m_steps.append({[this] { capture(QStringLiteral("launcher-edit.png")); }, 0ms});

    if (const auto app = uninstallSubject(m_subjects.store.allApps())) {
        // Leaves edit mode before the sheet opens. The app is copied into the lambda because the
        // optional ends with this block.
        m_steps.append({[&model, app = *app] {
                            model.setEditing(false);
                            // The sheet plans the removal as always; nothing is confirmed.
                            model.setDialog(LaunchDialog::uninstall({app}));
                        },
                        2500ms});
        m_steps.append({[this, &model] {
                            capture(QStringLiteral("uninstall.png"));
                            model.setDialog(std::nullopt);
                        },
                        0ms});
    }
    m_steps.append({[this] { m_subjects.controller.hide(false); }, 0ms});
}

void LaunchSnapshotter::runNext()
{
    if (m_next >= m_steps.size())
        return finish();
    // A copy, not a reference: the action may append to m_steps, which can move the list's storage
    // while the function is still running.
    const Step step = m_steps.at(m_next++);
    step.action();
    if (step.wait == 0ms) {
        // A direct call would nest one runNext inside another for a row of steps without a wait,
        // so the scheduler makes the next call.
        m_subjects.scheduler.schedule(0ms, this, [this] { runNext(); });
        return;
    }
    // The wait is the least: the scene is taken once it has settled.
    auto* window = dynamic_cast<QQuickWindow*>(m_subjects.controller.window());
    // The QPointer turns null if the snapshotter is destroyed during the wait, and the callback
    // then does nothing.
    SceneSettle::await(window, m_subjects.scheduler, SceneSettle::Waits::atLeast(step.wait),
                       [self = QPointer(this)] {
                           if (self)
                               self->runNext();
                       });
}

void LaunchSnapshotter::finish()
{
    if (m_finished)
        m_finished();
    // Deferred, because runNext, which called this method, is still on the stack.
    deleteLater();
}

void LaunchSnapshotter::capture(const QString& name)
{
    // Null when there is no window; the scene is then skipped without a message.
    auto* panel = dynamic_cast<QQuickWindow*>(m_subjects.controller.window());
    if (!panel)
        return;
    const QImage image = panel->grabWindow();
    // A failed grab or write is only logged, and the run goes on with the next step.
    if (image.isNull() || !image.save(QDir(m_folder).filePath(name), "PNG"))
        qCWarning(lcSnapshot) << "No snapshot" << name;
}

// The setters write their keys even for an unchanged value; a key the user
// never set must stay unset, and a set one keep its stored form.
void LaunchSnapshotter::rememberStoredThemes()
{
    m_storedThemes.clear();
    // Asking contains first keeps an unset key apart from a stored value; restoreStoredThemes
    // removes the key in the first case and writes the value back in the second.
    for (const QString& key : themeKeys) {
        m_storedThemes.append({key, m_subjects.defaults.contains(key)
                                        ? std::optional<QVariant>(m_subjects.defaults.object(key))
                                        : std::nullopt});
    }
}

void LaunchSnapshotter::restoreStoredThemes()
{
    for (const auto& [key, value] : std::as_const(m_storedThemes)) {
        if (value)
            m_subjects.defaults.set(key, *value);
        else
            m_subjects.defaults.remove(key);
    }
}
