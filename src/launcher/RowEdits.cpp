#include "RowEdits.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace RowEdits {

namespace {

// Each move looks its rows up along the list: past this many, rewriting
// the rows in place is the cheaper change.
constexpr qsizetype maximumMoves = 256;

// Ranges of consecutive rows whose ids the other list lacks, highest first.
QList<Edit> removals(const QStringList& before, const QHash<QString, int>& afterRows)
{
    QList<Edit> edits;
    for (int row = int(before.size()) - 1; row >= 0;) {
        if (afterRows.contains(before[row])) {
            --row;
            continue;
        }
        const int last = row;
        while (row >= 0 && !afterRows.contains(before[row]))
            --row;
        edits.append({Edit::Kind::remove, row + 1, last, 0});
    }
    return edits;
}

// Which of the ranks stay put: a longest increasing run of them (patience
// sorting); every other one has to move.
std::vector<bool> staying(const std::vector<int>& ranks)
{
    std::vector<int> tails;  // index into ranks of the smallest tail of each run length
    std::vector<int> previous(ranks.size(), -1);
    for (int i = 0; i < int(ranks.size()); ++i) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), ranks[i],
                                         [&ranks](int index, int rank) { return ranks[size_t(index)] < rank; });
        if (at != tails.begin())
            previous[size_t(i)] = *(at - 1);
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> stays(ranks.size(), false);
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = previous[size_t(i)])
        stays[size_t(i)] = true;
    return stays;
}

// Moves each kept id that is out of order to just after the one before it in
// the new order, lowest first; `kept` ends in the new order.
QList<Edit> moves(QStringList& kept, const QHash<QString, int>& afterRows, qsizetype budget, bool* withinBudget)
{
    std::vector<int> ranks;
    ranks.reserve(size_t(kept.size()));
    for (const QString& id : std::as_const(kept))
        ranks.push_back(afterRows.value(id));
    const std::vector<bool> stays = staying(ranks);
    QStringList moving;
    for (qsizetype i = 0; i < kept.size(); ++i) {
        if (!stays[size_t(i)])
            moving.append(kept[i]);
    }
    *withinBudget = moving.size() <= std::min(budget, maximumMoves);
    if (!*withinBudget)
        return {};
    std::sort(moving.begin(), moving.end(),
              [&afterRows](const QString& a, const QString& b) { return afterRows.value(a) < afterRows.value(b); });

    QStringList order = kept;
    std::sort(order.begin(), order.end(),
              [&afterRows](const QString& a, const QString& b) { return afterRows.value(a) < afterRows.value(b); });
    QList<Edit> edits;
    for (const QString& id : std::as_const(moving)) {
        const int from = int(kept.indexOf(id));
        const int rank = int(order.indexOf(id));
        int to = 0;
        if (rank > 0) {
            const int predecessor = int(kept.indexOf(order[rank - 1]));
            to = predecessor < from ? predecessor + 1 : predecessor;
        }
        if (to == from)
            continue;
        kept.move(from, to);
        edits.append({Edit::Kind::move, from, from, to});
    }
    return edits;
}

// Runs of ids new to the list, lowest first.
QList<Edit> insertions(const QStringList& after, const QHash<QString, int>& beforeRows)
{
    QList<Edit> edits;
    for (int row = 0; row < after.size();) {
        if (beforeRows.contains(after[row])) {
            ++row;
            continue;
        }
        const int first = row;
        while (row < after.size() && !beforeRows.contains(after[row]))
            ++row;
        edits.append({Edit::Kind::insert, first, row - 1, 0});
    }
    return edits;
}

QHash<QString, int> rowsOf(const QStringList& ids)
{
    QHash<QString, int> rows;
    rows.reserve(ids.size());
    for (int row = 0; row < ids.size(); ++row)
        rows.insert(ids[row], row);
    return rows;
}

qsizetype rowsEdited(const QList<Edit>& edits)
{
    qsizetype count = 0;
    for (const Edit& edit : edits)
        count += edit.last - edit.first + 1;
    return count;
}

} // namespace

std::optional<QList<Edit>> between(const QStringList& before, const QStringList& after, qsizetype budget)
{
    const QHash<QString, int> beforeRows = rowsOf(before);
    const QHash<QString, int> afterRows = rowsOf(after);
    QList<Edit> edits = removals(before, afterRows);
    const QList<Edit> added = insertions(after, beforeRows);
    qsizetype left = budget - rowsEdited(edits) - rowsEdited(added);
    if (left < 0)
        return std::nullopt;

    QStringList kept;
    for (const QString& id : before) {
        if (afterRows.contains(id))
            kept.append(id);
    }
    bool withinBudget = true;
    edits += moves(kept, afterRows, left, &withinBudget);
    if (!withinBudget)
        return std::nullopt;
    edits += added;
    return edits;
}

} // namespace RowEdits
