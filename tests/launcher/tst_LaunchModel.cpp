/*
 * Checks the launcher's state object by itself, through its setters, getters and change signals.
 * Every test starts from a fresh model, so none depends on another's leftovers. Tests about time
 * hand the model a ManualScheduler and advance it by hand, which makes the toast's 2400 ms exact
 * and costs no real waiting.
 */
#include "LaunchModel.h"
#include "ManualScheduler.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The name is the last part of the path, extension included: /Applications/A.app gives A.app.
LaunchItem app(const QString& path)
{
    LaunchItem item;
    item.url = QUrl::fromLocalFile(path);
    item.name = path.section(u'/', -1);
    return item;
}

} // namespace

class TestLaunchModel : public QObject {
    Q_OBJECT

private slots:
    void initialValues();
    void isSearching_data();
    void isSearching();
    void equalWritesNotifyNobody();
    void countsNeverBelowOne();
    void toastClearsAfterItsTime();
    void sameToastTwice();
    void laterToastReplacesEarlier();
    void dialogEquality();
    void runningMatchesPathOrBundleID();
};

void TestLaunchModel::initialValues()
{
    LaunchModel model;
    QCOMPARE(model.isPresented(), false);
    QCOMPARE(model.query(), QString());
    QCOMPARE(model.keyboardIndex(), std::nullopt);
    // The same empty selection as a plain number, with -1 for none.
    QCOMPARE(model.keyboardIndexOrNone(), -1);
    QCOMPARE(model.page(), 0);
    QCOMPARE(model.pageCount(), 1);
    QCOMPARE(model.perPage(), 35);
    QCOMPARE(model.pageWidth(), 1000.0);
    QCOMPARE(model.dialogKind(), LaunchModel::DialogKind::none);
    QCOMPARE(model.settingsTab(), std::nullopt);
    // A fresh model has a drag end before 1970 rather than an empty value, so it reads as long
    // past; lastHidden below is an optional and starts empty.
    QVERIFY(model.lastDragEnd() < QDateTime::fromSecsSinceEpoch(0));
    QCOMPARE(model.lastHidden(), std::nullopt);
}

void TestLaunchModel::isSearching_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("searching");

    QTest::newRow("empty") << QString() << false;
    QTest::newRow("spaces and tabs") << u"  \t "_s << false;
    // Blank means more than ASCII here: these two Unicode spaces do not start a search either.
    QTest::newRow("no-break and ideographic spaces") << u"\u00A0\u3000"_s << false;
    // A line break does count as text, so QString::trimmed(), which strips it, would not pass this
    // row.
    QTest::newRow("a line break") << u"\n"_s << true;
    QTest::newRow("text with spaces") << u"  sa "_s << true;
}

void TestLaunchModel::isSearching()
{
    QFETCH(QString, query);
    QFETCH(bool, searching);

    LaunchModel model;
    model.setQuery(query);
    QCOMPARE(model.isSearching(), searching);
}

// First writes each property's initial value, which must be silent, then writes new values twice,
// where only the first write of each pair may signal.
void TestLaunchModel::equalWritesNotifyNobody()
{
    LaunchModel model;
    QSignalSpy page(&model, &LaunchModel::pageChanged);
    QSignalSpy query(&model, &LaunchModel::queryChanged);
    QSignalSpy selection(&model, &LaunchModel::selectedKeysChanged);
    QSignalSpy dialog(&model, &LaunchModel::dialogChanged);
    QSignalSpy folder(&model, &LaunchModel::openFolderChanged);

    model.setPage(0);
    model.setQuery(QString());
    model.setSelectedKeys({});
    model.setDialog(std::nullopt);
    // Text that is no UUID means no open folder, which is already the state, so this is an equal
    // write too.
    model.setOpenFolderText(u"not a uuid"_s);
    // Counts cannot be negative, so a sum of 0 proves that each spy stayed silent.
    QCOMPARE(page.count() + query.count() + selection.count() + dialog.count() + folder.count(), 0);

    model.setPage(2);
    model.setPage(2);
    model.setSelectedKeys({u"/Applications/A.app"_s});
    model.setSelectedKeys({u"/Applications/A.app"_s});
    model.setDialog(LaunchDialog::renameApp(u"/Applications/A.app"_s, u"A"_s));
    // A separately built dialog with the same contents counts as equal: the comparison is by
    // value.
    model.setDialog(LaunchDialog::renameApp(u"/Applications/A.app"_s, u"A"_s));
    QCOMPARE(page.count(), 1);
    QCOMPARE(selection.count(), 1);
    QCOMPARE(dialog.count(), 1);
}

void TestLaunchModel::countsNeverBelowOne()
{
    LaunchModel model;
    // Values below the limit are raised to 1, not ignored: perPage starts at 35 and must end at 1.
    model.setPageCount(0);
    model.setPerPage(-3);
    QCOMPARE(model.pageCount(), 1);
    QCOMPARE(model.perPage(), 1);
}

void TestLaunchModel::toastClearsAfterItsTime()
{
    ManualScheduler clock;
    LaunchModel model(clock);
    model.showToast(u"Copied"_s);
    QCOMPARE(model.toast(), u"Copied"_s);
    // One millisecond short of the 2400 the toast stays; at exactly 2400 it is gone.
    clock.advance(2399ms);
    QCOMPARE(model.toast(), u"Copied"_s);
    clock.advance(1ms);
    QCOMPARE(model.toast(), std::nullopt);
}

void TestLaunchModel::sameToastTwice()
{
    ManualScheduler clock;
    LaunchModel model(clock);
    QSignalSpy changes(&model, &LaunchModel::toastChanged);
    model.showToast(u"Copied"_s);
    clock.advance(1000ms);
    // Showing the same text again neither signals nor extends the toast. The timers are due at
    // 2400 and 3400 ms, and the first one already clears it.
    model.showToast(u"Copied"_s);
    QCOMPARE(changes.count(), 1);
    // The first timer clears it; the second later finds it gone.
    clock.advance(1400ms);
    QCOMPARE(model.toast(), std::nullopt);
    clock.advance(1000ms);
    QCOMPARE(model.toast(), std::nullopt);
    // One change for showing and one for clearing; the second timer adds none.
    QCOMPARE(changes.count(), 2);
}

// A timer clears the toast only while its own text is showing. Second, shown at 1000 ms, outlives
// the first timer at 2400 and goes at 3400. As sameToastTwice shows, what counts is the text, not
// which call set it.
void TestLaunchModel::laterToastReplacesEarlier()
{
    ManualScheduler clock;
    LaunchModel model(clock);
    model.showToast(u"First"_s);
    clock.advance(1000ms);
    model.showToast(u"Second"_s);
    QCOMPARE(model.toast(), u"Second"_s);
    clock.advance(1400ms);  // the first timer leaves the second alone
    QCOMPARE(model.toast(), u"Second"_s);
    clock.advance(1000ms);
    QCOMPARE(model.toast(), std::nullopt);
}

void TestLaunchModel::dialogEquality()
{
    const LaunchItem a = app(u"/Applications/A.app"_s);
    const LaunchItem b = app(u"/Applications/B.app"_s);
    QCOMPARE(LaunchDialog::uninstall({a, b}), LaunchDialog::uninstall({a, b}));
    // The order of the items is part of a dialog's identity, as are their number and, below, the
    // proposed name.
    QVERIFY(LaunchDialog::uninstall({a, b}) != LaunchDialog::uninstall({b, a}));
    QVERIFY(LaunchDialog::uninstall({a}) != LaunchDialog::uninstall({a, b}));
    QVERIFY(LaunchDialog::renameApp(a.key(), u"A"_s) != LaunchDialog::renameApp(a.key(), u"B"_s));
    const QUuid id = QUuid::createUuid();
    QCOMPARE(LaunchDialog::renameFolder(id, u"X"_s), LaunchDialog::renameFolder(id, u"X"_s));
}

void TestLaunchModel::runningMatchesPathOrBundleID()
{
    LaunchModel model;
    // One set mixes paths and bundle IDs, and a match on either is enough: B.app is found by its
    // ID though its path is not listed, while C.app matches by neither.
    model.setRunning({u"/Applications/A.app"_s, u"com.example.b"_s});
    QVERIFY(model.isRunning(u"/Applications/A.app"_s));
    QVERIFY(model.isRunning(u"/Applications/B.app"_s, u"com.example.b"_s));
    QVERIFY(!model.isRunning(u"/Applications/C.app"_s, QString()));
}

// Nothing here needs a window, so a core application is enough and the tests run without a
// display.
QTEST_GUILESS_MAIN(TestLaunchModel)
#include "tst_LaunchModel.moc"
