/*
 * Words the gap between two moments by trying units from years down to minutes and taking the
 * first that fits at least once. The sign of the gap picks the past or future phrase.
 */
#include "RelativeDateText.h"

namespace {

struct Unit {
    qint64 seconds;
    const char* one;      // "1 hour ago"; for days and longer the named form, "yesterday"
    const char* many;     // "%1 hours ago"
    const char* nextOne;
    const char* nextMany;
};

} // namespace

QString RelativeDateText::describe(const QDateTime& date, const QDateTime& now)
{
    // Largest first, since the first fit wins. Lengths are fixed, not by calendar: 45 days is 45 /
    // 30 = 1, "last month", and 364 days is "12 months ago".
    static const Unit units[] = {
        {365 * 86400, QT_TR_NOOP("last year"), QT_TR_NOOP("%1 years ago"), QT_TR_NOOP("next year"),
         QT_TR_NOOP("in %1 years")},
        {30 * 86400, QT_TR_NOOP("last month"), QT_TR_NOOP("%1 months ago"), QT_TR_NOOP("next month"),
         QT_TR_NOOP("in %1 months")},
        {7 * 86400, QT_TR_NOOP("last week"), QT_TR_NOOP("%1 weeks ago"), QT_TR_NOOP("next week"),
         QT_TR_NOOP("in %1 weeks")},
        {86400, QT_TR_NOOP("yesterday"), QT_TR_NOOP("%1 days ago"), QT_TR_NOOP("tomorrow"), QT_TR_NOOP("in %1 days")},
        {3600, QT_TR_NOOP("1 hour ago"), QT_TR_NOOP("%1 hours ago"), QT_TR_NOOP("in 1 hour"),
         QT_TR_NOOP("in %1 hours")},
        {60, QT_TR_NOOP("1 minute ago"), QT_TR_NOOP("%1 minutes ago"), QT_TR_NOOP("in 1 minute"),
         QT_TR_NOOP("in %1 minutes")},
    };
    const qint64 seconds = date.secsTo(now);
    const bool past = seconds > 0;
    const qint64 distance = qAbs(seconds);
    for (const Unit& unit : units) {
        // The remainder is dropped, so 7199 s is still "1 hour ago" and 25 hours is "yesterday".
        const qint64 count = distance / unit.seconds;
        if (count == 1)
            return tr(past ? unit.one : unit.nextOne);
        if (count > 1)
            return tr(past ? unit.many : unit.nextMany).arg(count);
    }
    // Reached below 60 s in either direction, and for an invalid date, where secsTo gives 0.
    return tr("now");
}
