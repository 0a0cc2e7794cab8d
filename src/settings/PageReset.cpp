/*
 * Keeps each reset choice with its seconds and title in one table that every function here reads,
 * so a new case needs a single new row.
 */
#include "PageReset.h"

#include <QCoreApplication>

#include <array>

namespace {

struct PageResetCase {
    PageReset value;
    qint64 seconds;
    const char* title;
};

constexpr std::array<PageResetCase, 5> cases{{
    {PageReset::never, -1, QT_TRANSLATE_NOOP("PageReset", "Never")},
    {PageReset::immediately, 0, QT_TRANSLATE_NOOP("PageReset", "Immediately")},
    {PageReset::oneMinute, 60, QT_TRANSLATE_NOOP("PageReset", "After 1 minute")},
    {PageReset::fiveMinutes, 300, QT_TRANSLATE_NOOP("PageReset", "After 5 minutes")},
    {PageReset::fifteenMinutes, 900, QT_TRANSLATE_NOOP("PageReset", "After 15 minutes")},
}};

// A value without a row falls back to the first one, never, so the reference is valid for any
// input.
const PageResetCase& find(PageReset reset)
{
    for (const auto& c : cases) {
        if (c.value == reset)
            return c;
    }
    return cases.front();
}

} // namespace

namespace PageResets {

qint64 seconds(PageReset reset)
{
    return find(reset).seconds;
}

// Matches exactly, without rounding: 60 gives oneMinute, 61 gives nothing.
std::optional<PageReset> fromSeconds(qint64 seconds)
{
    for (const auto& c : cases) {
        if (c.seconds == seconds)
            return c.value;
    }
    return std::nullopt;
}

QString title(PageReset reset)
{
    return QCoreApplication::translate("PageReset", find(reset).title);
}

QList<PageReset> allCases()
{
    QList<PageReset> values;
    for (const auto& c : cases)
        values.append(c.value);
    return values;
}

} // namespace PageResets
