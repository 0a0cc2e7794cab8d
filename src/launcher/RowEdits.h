#pragma once

#include <QList>
#include <QStringList>
#include <optional>

// The row edits that turn one list of unique ids into another, for a list
// model that wants its views to keep the rows that stay: rows removed
// (highest first), then rows moved, then rows inserted (lowest first), each
// counted in the list as it stands at that step.
namespace RowEdits {

struct Edit {
    enum class Kind { remove, move, insert };
    Kind kind = Kind::remove;
    // remove: rows first ... last go; insert: the new rows land at first ... last;
    // move: the row at first goes so that it ends at row `to`.
    int first = 0;
    int last = 0;
    int to = 0;

    bool operator==(const Edit&) const = default;
};

// None when more than `budget` rows would be removed, moved or inserted, or
// more than a few hundred moved (most rows change: rewriting the rows in
// place costs views less).
std::optional<QList<Edit>> between(const QStringList& before, const QStringList& after, qsizetype budget);

} // namespace RowEdits
