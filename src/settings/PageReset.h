#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

// How long the launcher must have been hidden before it opens again on its
// first page. The raw value is that time in seconds; never keeps the page.
enum class PageReset { never, immediately, oneMinute, fiveMinutes, fifteenMinutes };

namespace PageResets {

qint64 seconds(PageReset reset);
// Only one of the five raw values names a case.
std::optional<PageReset> fromSeconds(qint64 seconds);
QString title(PageReset reset);
QList<PageReset> allCases();

} // namespace PageResets
