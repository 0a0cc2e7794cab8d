/*
 * Checks the edits that turn one list of rows into another: removals, moves and insertions. The
 * tests replay the edits on a plain list with applied() and compare the result with the wanted
 * list, so a wrong index or a wrong order of edits shows up as a different list. One test also
 * counts the edits to hold them to the fewest possible, one checks the budget beyond which no
 * edits are given, and one runs many random pairs.
 */
#include "RowEdits.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The edits done to a plain list; a row removed although the new list has
// it shows as a mark at the end.
QStringList applied(QStringList list, const QList<RowEdits::Edit>& edits, const QStringList& after)
{
    // The edits are done one after another, so each index refers to the list as the edits before
    // it have left it.
    for (const RowEdits::Edit& edit : edits) {
        switch (edit.kind) {
        case RowEdits::Edit::Kind::remove:
            // The mark goes to the end, behind the rows being removed, so their indexes stay
            // right. It then makes the final comparison fail.
            for (int row = edit.first; row <= edit.last; ++row) {
                if (after.contains(list[row]))
                    list.append(u"removed "_s + list[row]);
            }
            // Ranges include their last row, hence the one added: rows 2 to 4 are three rows.
            list.remove(edit.first, edit.last - edit.first + 1);
            break;
        case RowEdits::Edit::Kind::move:
            list.move(edit.first, edit.to);
            break;
        case RowEdits::Edit::Kind::insert:
            // An inserted row is looked up in the new list by the index it goes to, so insertions
            // must use final positions, from low to high.
            for (int row = edit.first; row <= edit.last; ++row)
                list.insert(row, after[row]);
            break;
        }
    }
    return list;
}

QStringList ids(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QString::number(i));
    return list;
}

} // namespace

class TestRowEdits : public QObject {
    Q_OBJECT

private slots:
    void editsAreTheFewestThatKeepTheOrder_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("moved");
        QTest::addColumn<int>("inserted");
        QTest::newRow("same") << u"A B C"_s << u"A B C"_s << 0 << 0 << 0;
        QTest::newRow("filtered") << u"A B C D E F"_s << u"B C F"_s << 3 << 0 << 0;
        QTest::newRow("widened") << u"B C F"_s << u"A B C D E F"_s << 0 << 0 << 3;
        // Moving E alone is enough, since B, C and D keep their order among themselves.
        QTest::newRow("one moved back") << u"A B C D E"_s << u"A E B C D"_s << 0 << 1 << 0;
        // In a reversed list no two rows keep their order, so one row stays and the other three
        // move.
        QTest::newRow("reversed") << u"A B C D"_s << u"D C B A"_s << 0 << 3 << 0;
        // A, E and F go, X and Y come in, and of the remaining B, C, D one move gives C, B, D.
        QTest::newRow("all three") << u"A B C D E F"_s << u"X C B D Y"_s << 3 << 1 << 2;
    }

    void editsAreTheFewestThatKeepTheOrder()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        const QStringList from = before.split(u' ');
        const QStringList to = after.split(u' ');
        const auto edits = RowEdits::between(from, to, 100);
        QVERIFY(edits);
        QCOMPARE(applied(from, *edits, to), to);
        int counts[3] = {0, 0, 0};
        for (const RowEdits::Edit& edit : *edits)
            counts[int(edit.kind)] += edit.last - edit.first + 1;
        QTEST(counts[int(RowEdits::Edit::Kind::remove)], "removed");
        QTEST(counts[int(RowEdits::Edit::Kind::move)], "moved");
        QTEST(counts[int(RowEdits::Edit::Kind::insert)], "inserted");
    }

    void moreEditsThanTheBudgetGiveNone()
    {
        // A stays, three rows are removed and three inserted, which makes six. A budget of exactly
        // six is still enough; five is not.
        QVERIFY(RowEdits::between(u"A B C D"_s.split(u' '), u"A X Y Z"_s.split(u' '), 6));
        QVERIFY(!RowEdits::between(u"A B C D"_s.split(u' '), u"A X Y Z"_s.split(u' '), 5));
        // Each move looks rows up along the list: a list turned around is rewritten instead.
        QStringList reversed = ids(1000);
        std::reverse(reversed.begin(), reversed.end());
        // 999 moves would do, far below the budget, so the budget has to cover the cost of the
        // lookups as well.
        QVERIFY(!RowEdits::between(ids(1000), reversed, 100000));
    }

    // Lists cut, shuffled in places and grown at random: the edits always
    // turn one into the other and never touch a row twice over.
    void randomListsTurnIntoEachOther()
    {
        // A fixed seed gives the same lists on every run, so a failure can be repeated.
        QRandomGenerator random(32);
        for (int trial = 0; trial < 500; ++trial) {
            const QStringList pool = ids(40);
            QStringList before;
            QStringList after;
            for (const QString& id : pool) {
                // Drawn separately for the two lists, so an id can be in both, in one or in
                // neither; each list keeps about two thirds of the pool.
                if (random.bounded(3) != 0)
                    before.append(id);
                if (random.bounded(3) != 0)
                    after.append(id);
            }
            // Up to three swaps. A list of fewer than two rows has nothing to swap and is left
            // alone.
            for (int swaps = random.bounded(4); swaps > 0 && after.size() > 1; --swaps)
                after.swapItemsAt(random.bounded(int(after.size())), random.bounded(int(after.size())));
            const auto edits = RowEdits::between(before, after, 1000);
            QVERIFY(edits);
            QCOMPARE(applied(before, *edits, after), after);
        }
    }
};

QTEST_GUILESS_MAIN(TestRowEdits)
#include "tst_RowEdits.moc"
