/*
 * Runs the uninstall sheet from opening to the final toast, with UninstallBench supplying the
 * launcher model, the apps and a workspace that records requests. Each test sets an uninstall
 * dialog on the model and then builds a host, which already has a sheet for that dialog. The sheet
 * starts in the planning phase and reaches the choosing phase through the event loop, hence the
 * QTRY macros. After confirm(), a test calls finishRemoval() to complete the move, then looks at
 * the model, the host and the recorded paths.
 */
#include "UninstallBench.h"
#include "UninstallSheetHost.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A missing title becomes an empty string, so a wrong key shows up as a mismatch in the
// comparison.
QStringList titles(const QVariantList& categories)
{
    QStringList list;
    for (const QVariant& category : categories)
        list.append(category.toMap().value(QStringLiteral("title")).toString());
    return list;
}

} // namespace

class TestUninstallSheet : public QObject {
    Q_OBJECT

private slots:
    void planArrivesWithEveryItemTicked()
    {
        UninstallBench bench;
        bench.launcher.model.setDialog(LaunchDialog::uninstall({bench.editor}));
        UninstallSheetHost host(bench.services());
        UninstallSheet* sheet = host.sheet();
        QVERIFY(sheet);
        // Still planning, because no event loop has run since the sheet was made; these checks
        // must come before the first QTRY macro.
        QCOMPARE(sheet->phase(), UninstallSheet::Phase::planning);
        QCOMPARE(sheet->sizeText(), QStringLiteral("Looking for related files…"));
        QCOMPARE(sheet->title(), QStringLiteral("Editor"));
        QVERIFY(!sheet->canConfirm());

        QTRY_COMPARE(sheet->phase(), UninstallSheet::Phase::choosing);
        QCOMPARE(titles(sheet->categories()), QStringList({"App", "Application Support", "Caches", "Preferences"}));
        QVERIFY(sheet->isAllChosen());
        QVERIFY(sheet->canConfirm());
        QVERIFY(!sheet->showsSystemWarning());
        // The bundle's size is measured rather than written down; the related files of the bench
        // add 3000 bytes to it.
        const qint64 bundle = Uninstaller::size(bench.editor.url.toLocalFile());
        QCOMPARE(sheet->choice().selectedBytes(), bundle + 3000);
        // Index 3 is valid because the title check above has already returned from the test if
        // there are not exactly these four categories.
        const QVariantMap preferences = sheet->categories().at(3).toMap().value("files").toList().first().toMap();
        QCOMPARE(preferences.value("name").toString(), QStringLiteral("com.example.editor.plist"));
        QCOMPARE(preferences.value("shownPath").toString(), QStringLiteral("~/Library/Preferences/com.example.editor.plist"));
        QCOMPARE(preferences.value("sizeText").toString(), QStringLiteral("Zero KB"));

        sheet->setAllChosen(false);
        QCOMPARE(sheet->sizeText(), QStringLiteral("Zero KB"));
        QVERIFY(!sheet->canConfirm());
    }

    void untickedCategoryKeepsItsFilesAndAllMovedSaysSo()
    {
        UninstallBench bench;
        // The selection holds an app besides the one being removed, so the check for an empty
        // selection below shows that the whole of it is cleared, not just the removed app.
        bench.launcher.model.setSelectedKeys({bench.editor.key(), LayoutText::appKey("Mail")});
        bench.launcher.model.setDialog(LaunchDialog::uninstall({bench.editor}));
        UninstallSheetHost host(bench.services());
        UninstallSheet* sheet = host.sheet();
        QTRY_COMPARE(sheet->phase(), UninstallSheet::Phase::choosing);
        sheet->setCategoryChosen(QStringLiteral("Caches"), false);
        // Read before confirming, so that a higher count later on can be put down to the removal.
        const int scans = bench.launcher.fixture.scanCount();

        sheet->confirm();
        QVERIFY(sheet->isWorking());
        QCOMPARE(sheet->confirmTitle(), QStringLiteral("Moving…"));
        // The request to quit is out as soon as confirm() returns, before the removal is finished.
        QCOMPARE(bench.workspace.quitRequests, QList<qint64>{42});
        bench.finishRemoval();

        // The unticked cache folder is missing here, while the other three categories go in plan
        // order.
        QCOMPARE(bench.workspace.recycled(),
                 QStringList({bench.editor.url.toLocalFile(), bench.library("Application Support/Editor"),
                              bench.library("Preferences/com.example.editor.plist")}));
        QCOMPARE(bench.launcher.model.toastText(), QStringLiteral("Moved to the Trash"));
        QVERIFY(bench.launcher.model.selectedKeys().isEmpty());
        // The host has let go of its sheet by now, so the raw pointer taken above must not be used
        // from here on.
        QVERIFY(!host.sheet());
        // The rescan is waited for, as it need not have happened when finishRemoval() returns.
        QTRY_VERIFY(bench.launcher.fixture.scanCount() > scans);
    }

    void itemsLeftInPlaceAreCounted()
    {
        UninstallBench bench;
        // Two of the ticked paths refuse to move, which gives the 2 in the toast. They must be set
        // before confirm() starts the move.
        bench.workspace.unmovable = {bench.editor.url.toLocalFile(), bench.library("Caches/Editor")};
        bench.launcher.model.setDialog(LaunchDialog::uninstall({bench.editor}));
        UninstallSheetHost host(bench.services());
        QTRY_COMPARE(host.sheet()->phase(), UninstallSheet::Phase::choosing);
        host.sheet()->confirm();
        bench.finishRemoval();
        QCOMPARE(bench.launcher.model.toastText(),
                 QStringLiteral("2 items need administrator rights and were left in place."));
    }

    void sheetCannotBeClosedWhileMoving()
    {
        UninstallBench bench;
        const QSet<QString> selection{bench.editor.key(), LayoutText::appKey("Mail")};
        bench.launcher.model.setSelectedKeys(selection);
        bench.launcher.model.setDialog(LaunchDialog::uninstall({bench.editor}));
        UninstallSheetHost host(bench.services());
        UninstallSheet* sheet = host.sheet();
        QTRY_COMPARE(sheet->phase(), UninstallSheet::Phase::choosing);
        sheet->confirm();

        // While files are moving, closing is refused by both routes, through the sheet and through
        // the model, and the host keeps the very same sheet.
        QVERIFY(!sheet->close());
        bench.launcher.model.setDialog(std::nullopt);  // as Escape in the launcher does
        QVERIFY(bench.launcher.model.dialog());
        QCOMPARE(host.sheet(), sheet);
        sheet->setFileChosen(bench.editor.url, false);
        // Ticks are frozen too: the attempt to untick the bundle has no effect once the move has
        // begun.
        QVERIFY(sheet->choice().isFileChosen(bench.editor.url));

        // A selection made meanwhile is newer than the sheet's: it stays.
        const QSet<QString> newer{LayoutText::appKey("Mail")};
        bench.launcher.model.setSelectedKeys(newer);
        bench.finishRemoval();
        // The selection is cleared after a removal if it is still the one from when the sheet
        // worked on it; here it changed in between, so it stays.
        QCOMPARE(bench.launcher.model.selectedKeys(), newer);
    }

    void closingBeforeThePlanDiscardsIt()
    {
        UninstallBench bench;
        bench.launcher.model.setDialog(LaunchDialog::uninstall({bench.editor}));
        UninstallSheetHost host(bench.services());
        // A QPointer turns null when the sheet is destroyed, which lets the test watch for that
        // without touching a dead object.
        QPointer<UninstallSheet> sheet = host.sheet();
        QVERIFY(sheet->close());
        QVERIFY(!bench.launcher.model.dialog());
        QVERIFY(!host.sheet());
        // The host drops the sheet at once, but the object may be deleted later from the event
        // loop, so this has to wait.
        QTRY_VERIFY(!sheet);
        // Lets work still running in the pool end before the bench is destroyed.
        bench.pool.waitForDone();
    }

    void systemAppsAreListedButNeverRemoved()
    {
        UninstallBench bench;
        bench.launcher.model.setDialog(LaunchDialog::uninstall({bench.clock, bench.editor, bench.clock}));
        UninstallSheetHost host(bench.services());
        UninstallSheet* sheet = host.sheet();
        // The title counts the entries of the request, the repeated one included, whereas the App
        // category below lists just the one app that can be removed.
        QCOMPARE(sheet->title(), QStringLiteral("3 Apps"));
        QTRY_COMPARE(sheet->phase(), UninstallSheet::Phase::choosing);
        QVERIFY(sheet->showsSystemWarning());
        const QVariantList apps = sheet->categories().first().toMap().value("files").toList();
        QCOMPARE(apps.size(), 1);
        QCOMPARE(apps.first().toMap().value("url").toUrl(), bench.editor.url);
    }

    void headerShowsAtMostFourIcons()
    {
        UninstallBench bench;
        QList<LaunchItem> apps;
        for (const char* name : {"A", "B", "C", "D", "E"})
            apps.append(LayoutText::app(QString::fromLatin1(name)));
        bench.launcher.model.setDialog(LaunchDialog::uninstall(apps));
        UninstallSheetHost host(bench.services());
        // The first four apps keep their order, and the title still counts all five.
        QCOMPARE(host.sheet()->iconKeys(), LayoutText::keys("A B C D"));
        QCOMPARE(host.sheet()->title(), QStringLiteral("5 Apps"));
        // Waits for the plan although nothing more is checked, so that the test does not tear down
        // the bench in the middle of planning.
        QTRY_COMPARE(host.sheet()->phase(), UninstallSheet::Phase::choosing);
    }

    void revealHidesTheLauncherFirst()
    {
        UninstallBench bench;
        bench.launcher.model.setDialog(LaunchDialog::uninstall({bench.editor}));
        UninstallSheetHost host(bench.services());
        // Revealing works while the sheet is still planning; the workspace receives one request
        // holding one path.
        host.sheet()->reveal(QUrl::fromLocalFile(bench.library("Caches/Editor")));
        QCOMPARE(bench.log, QStringList{"hide"});
        QCOMPARE(bench.workspace.revealed, QList<QStringList>{{bench.library("Caches/Editor")}});
        // As in the icon test, planning is allowed to finish before the bench goes away.
        QTRY_COMPARE(host.sheet()->phase(), UninstallSheet::Phase::choosing);
    }
};

QTEST_GUILESS_MAIN(TestUninstallSheet)
#include "tst_UninstallSheet.moc"
