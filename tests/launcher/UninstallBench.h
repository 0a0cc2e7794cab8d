/*
 * Sets up two apps on disk in a temporary home, one the user's and one the system's, with files
 * for both in the Library. Tests build a sheet from services(), start a removal and call
 * finishRemoval() to see it through. The log shows when the sheet asked to hide the launcher.
 */
#pragma once

#include "AppBundleFixture.h"
#include "AppRecordFixture.h"
#include "FakeWorkspace.h"
#include "FileTreeFixture.h"
#include "LauncherFixture.h"
#include "UninstallSheet.h"
#include "Uninstaller.h"

#include <QTest>
#include <QThreadPool>

// An app with leftovers in the user's Library, uninstalled through the sheet
// over the real uninstaller, a workspace that records what it is asked and
// the launcher's model and store.
class UninstallBench {
public:
    // Declared first so that it is destroyed last: the pool waits for its running work when it
    // goes, and the folders are still there.
    TempHome home;
    FakeWorkspace workspace;
    QThreadPool pool;
    LauncherFixture launcher{QStringLiteral("Mail"), QStringLiteral("Mail")};
    Uninstaller uninstaller{home.paths(), workspace, launcher.scheduler(), &pool};
    QStringList log;
    LaunchItem editor;
    LaunchItem clock;

    UninstallBench()
    {
        editor = appRecord(AppBundleFixture(QStringLiteral("Editor"), QStringLiteral("com.example.editor"))
                               .createIn(home.paths().userApplications()),
                           QStringLiteral("com.example.editor"));
        clock = appRecord(AppBundleFixture(QStringLiteral("Clock"), QStringLiteral("com.example.clock"))
                              .createIn(home.paths().systemRoot + QStringLiteral("/System/Applications")),
                          QStringLiteral("com.example.clock"));
        // The editor's leftovers go by its name and by its identifier, and carry 2500 + 400 + 100
        // + 0 = 3000 in all. The clock's 7 belongs to another app and stays out of that sum.
        FileTreeFixture(home.paths().userLibrary)
            .file(QStringLiteral("Application Support/Editor/data"), 2500)
            .file(QStringLiteral("Caches/com.example.editor/a"), 400)
            .file(QStringLiteral("Caches/Editor/b"), 100)
            .file(QStringLiteral("Preferences/com.example.editor.plist"), 0)
            .file(QStringLiteral("Application Support/Clock/c"), 7);
        // Only the editor is entered as running.
        workspace.running = {{QStringLiteral("com.example.editor"), {42}}};
    }

    // The pointers lead to members of the bench, so it has to outlive any sheet made from them.
    UninstallSheet::Services services()
    {
        return {&launcher.model, &launcher.store(), &uninstaller, &workspace, home.paths().home,
                [this] { log.append(QStringLiteral("hide")); }};
    }

    QString library(const QString& relative) const { return home.paths().userLibrary + QLatin1Char('/') + relative; }

    // Waits for the removal's 0.6 s grace and the Trash.
    void finishRemoval()
    {
        // The grace runs on the manual clock, but the pool works in real time, so the dialog's end
        // is waited for with retries.
        launcher.scheduler().advance(std::chrono::milliseconds(600));
        QTRY_VERIFY(!launcher.model.dialog());
    }
};

