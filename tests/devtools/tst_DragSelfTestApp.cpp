/*
 * Runs the drag self-test in the built app, as a separate process with a home of its own. The
 * bundles and defaults must be in place before the start. The verdicts are read from standard
 * output once the process has ended, and the files it left are checked last.
 */
#include "AppBundleFixture.h"
#include "DragSelfTestLabels.h"
#include "LaunchAppProcess.h"
#include "UserDefaults.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>

class TestDragSelfTestApp : public QObject {
    Q_OBJECT

private slots:
    // The app started with the test variable over a home of twelve apps
    // prints every verdict PASS and quits, writing no layout file and giving
    // the sort settings back.
    void appRunsTheSelfTestAndQuits()
    {
        const QString program = LaunchAppProcess::program();
        // Checked first, so a program that was not built fails with its path.
        QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program));

        LaunchAppProcess app;
        const TempHome& home = app.home();
        const QString applications = TempHome::makeFolder(home.paths().userApplications());
        for (const char* name : {"Atlas", "Books", "Chess", "Dict", "Echo", "Fonts", "Globe", "Home", "Ink", "Jot",
                                 "Keys", "Lens"}) {
            AppBundleFixture(QString::fromLatin1(name), QStringLiteral("com.example.") + QString::fromLatin1(name).toLower())
                .createIn(applications);
        }
        app.setDefaults({{QStringLiteral("sortMode"), QStringLiteral("dateAdded")},
                         {QStringLiteral("sortAscending"), true}});

        app.start({{QStringLiteral("ZELO_LAUNCH_DRAGTEST"), QString()}});
        QVERIFY(app.process().waitForStarted());
        // Real time here, unlike the manual clock of the in-process test.
        QVERIFY2(app.process().waitForFinished(90000), "the self-test did not quit");
        const QStringList lines = QString::fromUtf8(app.process().readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

        // value(0) gives an empty string when nothing was printed, so the check fails with a
        // message instead of reading past the list.
        QVERIFY2(lines.value(0).startsWith(QLatin1String("grid ")), qPrintable(lines.join(QLatin1Char('\n'))));
        for (const QString& label : dragSelfTestLabels) {
            // Looked up by label, so other output in between does no harm; the order of the
            // verdicts is not checked here.
            const auto line = std::find_if(lines.cbegin(), lines.cend(), [&](const QString& l) { return l.startsWith(label); });
            QVERIFY2(line != lines.cend(), qPrintable(QStringLiteral("missing: ") + label));
            QVERIFY2(line->startsWith(label + QStringLiteral(" PASS")), qPrintable(*line));
        }
        // Also catches a failing verdict whose label is not in the list.
        QVERIFY(!lines.join(QLatin1Char('\n')).contains(QLatin1String("FAIL")));

        QVERIFY(!QFileInfo::exists(home.paths().applicationSupport + QStringLiteral("/Zelo Launch/state.json")));
        // Opened only after the app has quit, so it reads what was left on disk.
        UserDefaults after(home.paths().userDefaultsFile());
        QCOMPARE(after.stringValue(QStringLiteral("sortMode")), QStringLiteral("dateAdded"));
        QCOMPARE(after.boolValue(QStringLiteral("sortAscending")), true);
    }
};

QTEST_MAIN(TestDragSelfTestApp)
#include "tst_DragSelfTestApp.moc"
