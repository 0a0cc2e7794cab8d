/*
 * Pins down how an order of apps and folders is rearranged: moving one value, placing a new folder
 * or several refs at an anchor, dissolving a folder, filling in what is missing, and turning a
 * sorted view back into an order. Inputs are short texts parsed by order(), keys() and state(),
 * and describe() writes results back, so a table row reads as before and after. The shared rule is
 * that what moves is taken out first, and positions count in what remains.
 */
#include "LayoutEditing.h"
#include "LayoutText.h"

#include <QTest>

using namespace LayoutText;

// The order computations alone, on plain lists; the store's edits over them
// are in tst_LaunchStoreEditing.
class TestLayoutEditing : public QObject {
    Q_OBJECT

private slots:
    void movedClampsTheIndex_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("result");
        QTest::newRow("forward") << "A" << 2 << "B C A D";
        QTest::newRow("backward") << "D" << 1 << "A D B C";
        QTest::newRow("negative is the front") << "C" << -5 << "C A B D";
        QTest::newRow("past the end is the end") << "A" << 99 << "B C D A";
        // Without B the list is A C D, so index 3 is its end. An index counted in the full list
        // would mean the place before D.
        QTest::newRow("the end counts without the moved one") << "B" << 3 << "A C D B";
        QTest::newRow("absent") << "X" << 0 << "";
    }
    void movedClampsTheIndex()
    {
        QFETCH(QString, value);
        QFETCH(int, index);
        QFETCH(QString, result);
        const auto moved = LayoutEditing::moved(words("A B C D"), value, index);
        // A value that isn't in the list gives no result rather than an unchanged list; the table
        // writes that as an empty text.
        QCOMPARE(moved ? moved->join(QLatin1Char(' ')) : QString(), result);
    }

    // The new folder stands where its anchor stood once the members left.
    void newFolderTakesItsAnchorsPlace_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("members");
        QTest::addColumn<QString>("anchor");
        QTest::addColumn<QString>("result");
        // C stands at index 2 with one other member, A, before it. 2 - 1 = 1, so the folder goes
        // to index 1 of the remaining B D.
        QTest::newRow("member before the anchor") << "A B C D" << "A B C D" << "C A" << "C" << "B new D";
        QTest::newRow("anchor first") << "C B A" << "C B A" << "C A" << "C" << "new B";
        QTest::newRow("anchor last") << "A B C" << "A B C" << "C A" << "C" << "B new";
        QTest::newRow("members apart, anchor between") << "A B C D E" << "A B C D E" << "A C E" << "C" << "B new D";
        // C has no place in the order before, only at the end of the order after. With B and C
        // taken out, the folder lands behind f1.
        QTest::newRow("anchor came out of a folder") << "f1 B" << "f1 B C" << "B C" << "C" << "f1 new";
        QTest::newRow("no anchor") << "A B C" << "A B C" << "A B" << "" << "C new";
    }
    void newFolderTakesItsAnchorsPlace()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, members);
        QFETCH(QString, anchor);
        QFETCH(QString, result);
        // A random id has no short name in these texts, so describe() writes the folder as "new".
        const QUuid made = QUuid::createUuid();
        const auto anchorRef = anchor.isEmpty() ? std::nullopt : std::optional(LaunchState::Ref::app(appKey(anchor)));
        QCOMPARE(describe(LayoutEditing::withNewFolder(order(before), order(after), keys(members), anchorRef, made)),
                 result);
    }

    void placedAfterTheAnchor_data()
    {
        QTest::addColumn<QString>("anchor");
        QTest::addColumn<QString>("placed");
        QTest::addColumn<QString>("result");
        // E and A are taken out first, leaving B f1 C D, and then go in behind B as E A, not in
        // the order they had.
        QTest::newRow("right after, in the given order") << "B" << "E A" << "B E A f1 C D";
        QTest::newRow("anchor is a folder") << "f1" << "A" << "B f1 A C D E";
        QTest::newRow("no such anchor: the end") << "X" << "A C" << "B f1 D E A C";
        // The anchor is taken out along with the placed refs, so nothing is left to stand behind
        // and they go to the end.
        QTest::newRow("anchor among the placed: the end") << "A" << "A C" << "B f1 D E A C";
    }
    void placedAfterTheAnchor()
    {
        QFETCH(QString, anchor);
        QFETCH(QString, placed);
        QFETCH(QString, result);
        const LaunchState::Ref anchorRef = order(anchor).first();
        QCOMPARE(describe(LayoutEditing::placedAfter(order("A B f1 C D E"), anchorRef, order(placed))), result);
    }

    void ungroupedAppsTakeTheFoldersPlace()
    {
        // f1 is listed twice on purpose: the apps take the place of the first and the second just
        // goes. When the folder isn't in the order, as in the next check, the apps are appended.
        const QUuid f1 = folderID("f1");
        QCOMPARE(describe(LayoutEditing::ungrouped(order("A B f1 C f1"), f1, keys("X Y Z"))), "A B X Y Z C");
        QCOMPARE(describe(LayoutEditing::ungrouped(order("A B"), f1, keys("X Y"))), "A B X Y");
    }

    void completedAppendsWhatIsMissing()
    {
        // C A keeps its own order, A is not added twice, and H, B and f1 follow in the order of
        // the second list.
        QCOMPARE(describe(LayoutEditing::completed(order("C A"), order("A H B C f1"))), "C A H B f1");
    }

    // A sorted view B, X, A, Y with X and Y in folder f1: the folder takes
    // the slot of its first member.
    void adoptedOrderGroupsFolderMembers()
    {
        const LaunchState layout = state("f1 f2 B A C", "f1=X,Y; f2=Z,W");
        const QStringList installed = keys("A B C X Y Z W");
        const auto isInstalled = [&installed](const QString& key) { return installed.contains(key); };
        // B stays, X becomes f1, A stays, Gone is dropped as not installed, and Y adds nothing
        // because f1 is already placed. A folder in the view is given by its id as text, here f2.
        // C is missing from the view and is appended from the previous order.
        const LayoutEditing::Order adopted = LayoutEditing::adopted(
            keys("B X A Gone Y") << folderID("f2").toString(QUuid::WithoutBraces), LayoutEditing::folderOwners(layout),
            isInstalled, order("f1 f2 B A C"));
        QCOMPARE(describe(adopted), "B f1 A f2 C");
    }

    void firstFolderHoldingAKeyIsTheSameEveryTime()
    {
        // A is in both folders. Both lookups must settle on a, although the text names b first,
        // and a key in no folder gives no result.
        const LaunchState layout = state("", "b=A,B; a=A,C");
        QCOMPARE(LayoutEditing::folderHolding(layout, appKey("A")), folderID("a"));
        QCOMPARE(LayoutEditing::folderOwners(layout).value(appKey("A")), folderID("a"));
        QCOMPARE(LayoutEditing::folderHolding(layout, appKey("Z")), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestLayoutEditing)
#include "tst_LayoutEditing.moc"
