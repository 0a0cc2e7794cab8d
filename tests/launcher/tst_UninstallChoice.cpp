/*
 * Exercises the ticks that decide which files of an uninstall plan are to be moved. A plan holds
 * categories of files with sizes; the choice takes one through setPlan() and derives category
 * ticks, the overall tick, the byte count and the URL list from the ticks of single files. The
 * tests use literal paths and sizes, so nothing is read from disk.
 */
#include "UninstallChoice.h"

#include <QTest>

namespace {

QUrl file(const char* path)
{
    return QUrl::fromLocalFile(QString::fromLatin1(path));
}

// The sizes add up to 5000 + 300 + 0 + 20 = 5320 bytes. The empty file changes no sum, so it shows
// up just in the ticks and the URL list.
Uninstaller::Plan plan()
{
    Uninstaller::Plan plan;
    plan.categories = {
        {QStringLiteral("App"), QStringLiteral("app.fill"), {{file("/A/Editor.app"), 5000}}},
        {QStringLiteral("Caches"), QStringLiteral("archivebox"),
         {{file("/L/Caches/Editor"), 300}, {file("/L/Caches/com.example.editor"), 0}}},
        {QStringLiteral("Logs"), QStringLiteral("doc.text"), {{file("/L/Logs/Editor"), 20}}},
    };
    return plan;
}

} // namespace

class TestUninstallChoice : public QObject {
    Q_OBJECT

private slots:
    void withoutAPlanNothingIsChosen()
    {
        UninstallChoice choice;
        QCOMPARE(choice.selectedBytes(), 0);
        QVERIFY(!choice.isAllChosen());
        QVERIFY(choice.chosenURLs().isEmpty());
        // Choosing everything with no plan set has no files to act on and must leave the selection
        // empty.
        choice.setAllChosen(true);
        QVERIFY(!choice.hasSelection());
    }

    void everyFileIsChosenWhenThePlanArrives()
    {
        UninstallChoice choice;
        // A tick set before the plan must not survive it: this URL belongs to no category, so it
        // may not appear in the list below.
        choice.setFileChosen(file("/elsewhere"), true);
        choice.setPlan(plan());
        QCOMPARE(choice.selectedBytes(), 5320);
        QVERIFY(choice.isAllChosen());
        // The URLs come in plan order, category by category, with the zero-byte file included.
        QCOMPARE(choice.chosenURLs(), QList<QUrl>({file("/A/Editor.app"), file("/L/Caches/Editor"),
                                                   file("/L/Caches/com.example.editor"), file("/L/Logs/Editor")}));
    }

    void ticksOfFilesCategoriesAndAll()
    {
        UninstallChoice choice;
        choice.setPlan(plan());

        choice.setFileChosen(file("/L/Caches/Editor"), false);
        // One unticked file is enough to untick its category and the overall box, even though the
        // other cache file is still chosen.
        QVERIFY(!choice.isCategoryChosen(QStringLiteral("Caches")));
        QVERIFY(!choice.isAllChosen());
        QVERIFY(choice.isCategoryChosen(QStringLiteral("Logs")));
        // 5320 - 300 = 5020.
        QCOMPARE(choice.selectedBytes(), 5020);
        choice.setFileChosen(file("/L/Caches/Editor"), true);
        QVERIFY(choice.isCategoryChosen(QStringLiteral("Caches")));
        QVERIFY(choice.isAllChosen());

        choice.setCategoryChosen(QStringLiteral("App"), false);
        QVERIFY(!choice.isFileChosen(file("/A/Editor.app")));
        QCOMPARE(choice.chosenURLs().first(), file("/L/Caches/Editor"));
        // Without the app's 5000 bytes, 300 + 0 + 20 are left.
        QCOMPARE(choice.selectedBytes(), 320);

        choice.setAllChosen(false);
        QVERIFY(!choice.hasSelection());
        QCOMPARE(choice.selectedBytes(), 0);
        QVERIFY(!choice.isCategoryChosen(QStringLiteral("Logs")));
        choice.setCategoryChosen(QStringLiteral("Logs"), true);
        QCOMPARE(choice.chosenURLs(), QList<QUrl>{file("/L/Logs/Editor")});
        choice.setAllChosen(true);
        QCOMPARE(choice.selectedBytes(), 5320);
    }

    void collapsingKeepsTheTicks()
    {
        UninstallChoice choice;
        choice.setPlan(plan());
        choice.setFileChosen(file("/L/Logs/Editor"), false);
        choice.toggleCollapsed(QStringLiteral("Caches"));
        QVERIFY(choice.isCollapsed(QStringLiteral("Caches")));
        // Collapsing changes what is shown, not what is chosen. The file unticked earlier accounts
        // for 5320 - 20 = 5300 bytes at the end.
        QVERIFY(choice.isCategoryChosen(QStringLiteral("Caches")));
        choice.toggleCollapsed(QStringLiteral("Caches"));
        QVERIFY(!choice.isCollapsed(QStringLiteral("Caches")));
        QCOMPARE(choice.selectedBytes(), 5300);
    }

    void aPlanWithoutFilesHasNothingToMove()
    {
        UninstallChoice choice;
        choice.setPlan({});
        // With no files, "all chosen" would be true by plain logic; it has to be false so that an
        // empty plan does not look ready to move.
        QVERIFY(!choice.isAllChosen());
        QVERIFY(!choice.hasSelection());
    }
};

QTEST_GUILESS_MAIN(TestUninstallChoice)
#include "tst_UninstallChoice.moc"
