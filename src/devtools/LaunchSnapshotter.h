#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <chrono>
#include <functional>
#include <optional>

class IconCache;
class LaunchSettings;
class LaunchStore;
class LaunchWindowController;
class Scheduler;
class UserDefaults;

// Shows the real launcher, drives it through a fixed series of scenes and
// writes a PNG of the full-screen launcher window for each into a folder:
// the launcher, each settings tab, four search answers, the Most Used
// folder, two themes, edit mode and the uninstall sheet. Every setting it
// changes is given back as it was stored, then the launcher hides.
class LaunchSnapshotter : public QObject {
    Q_OBJECT

public:
    struct Subjects {
        LaunchStore& store;
        IconCache& icons;
        LaunchSettings& settings;
        UserDefaults& defaults;  // where the settings are stored
        LaunchWindowController& controller;
        Scheduler& scheduler;
    };

    static inline const QString variable = QStringLiteral("ZELO_LAUNCH_SNAPSHOT");

    // The folder a value of the variable names, made when missing, as an
    // absolute path; none with a message when it names no usable folder.
    static std::optional<QString> outputFolder(const QString& value, QString* error);

    // Runs the scenes with real waits between them, then calls finished.
    // With the window style there is no full-screen launcher to capture:
    // nothing is written and the launcher stays shown.
    static void render(const Subjects& subjects, const QString& folder, std::function<void()> finished);

    // The file names a full run writes, in order; the Most Used and
    // uninstall images only when there is a folder and an app to show.
    static QStringList fileNames(bool withMostUsed, bool withUninstall);

private:
    using Duration = std::chrono::milliseconds;
    struct Step {
        std::function<void()> action;
        Duration wait;
    };

    LaunchSnapshotter(const Subjects& subjects, QString folder, std::function<void()> finished);

    void buildSteps();
    void addScenes();
    void runNext();
    void finish();
    void capture(const QString& name);
    void rememberStoredThemes();
    void restoreStoredThemes();

    Subjects m_subjects;
    QString m_folder;
    std::function<void()> m_finished;
    QList<Step> m_steps;
    qsizetype m_next = 0;
    // The stored values of the theme settings; none where a key was unset.
    QList<std::pair<QString, std::optional<QVariant>>> m_storedThemes;
};
