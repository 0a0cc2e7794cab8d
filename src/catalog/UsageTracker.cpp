/*
 * Scores how much an app is used from times that lose weight as they age. The constructor reads
 * the stored history once; after that m_history is the working copy, which record() extends and
 * write() saves whole under one key. score() adds the item's own use dates to the launches
 * recorded here and never changes the history.
 */
#include "UsageTracker.h"

#include "PropertyList.h"
#include "UserDefaults.h"

#include <QVariantList>
#include <QVariantMap>
#include <cmath>

namespace {

double secondsSince1970(const QDateTime& date)
{
    return double(date.toMSecsSinceEpoch()) / 1000.0;
}

double weight(double time, double now)
{
    const double age = std::max(0.0, now - time);
    // A time halfLife seconds old counts 0.5, one twice as old 0.25. The clamp above keeps a
    // future time at 1.
    return std::exp2(-age / UsageTracker::halfLife);
}

std::optional<double> timeFrom(const QVariant& value)
{
    const auto time = PropertyList::number(value);
    // Infinity would pass as a number and weigh 1 for good, so it is refused like text.
    return time && std::isfinite(*time) ? time : std::nullopt;
}

std::optional<QList<double>> timesFrom(const QVariant& value)
{
    if (value.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QList<double> times;
    for (const QVariant& element : value.toList()) {
        const auto time = timeFrom(element);
        if (!time)
            return std::nullopt;
        times.append(*time);
    }
    return times;
}

} // namespace

UsageTracker::UsageTracker(UserDefaults& defaults)
    : m_defaults(defaults)
    , m_history(historyFrom(defaults.object(defaultsKey)))
{
}

void UsageTracker::record(const QString& key, const QDateTime& date)
{
    const double time = secondsSince1970(date);
    QList<double> times = m_history.value(key);
    if (!times.isEmpty()) {
        // The gap runs from the last recorded launch, not the last attempt: launches at 0, 200 and
        // 400 s leave 0 and 400.
        const double sinceLast = time - times.last();
        if (sinceLast >= 0 && sinceLast < minimumGap)
            return;
    }
    times.append(time);
    // Drops from the front, where the earliest recorded times stand.
    if (times.size() > keptPerApp)
        times = times.mid(times.size() - keptPerApp);
    m_history.insert(key, times);
    write();
}

double UsageTracker::score(const LaunchItem& item, const QDateTime& now) const
{
    return score(item.key(), item, now);
}

double UsageTracker::score(const QString& key, const LaunchItem& item, const QDateTime& now) const
{
    const double nowSeconds = secondsSince1970(now);
    double total = 0;
    for (const QDateTime& used : item.usedDates)
        total += weight(secondsSince1970(used), nowSeconds);
    if (const auto launches = m_history.constFind(key); launches != m_history.cend()) {
        for (double launched : *launches)
            total += launchWeight * weight(launched, nowSeconds);
    }
    // A use count alone earns nothing; it only raises an item that has dates or launches. A count
    // of 99 adds 0.25 * 2 = 0.5.
    if (total <= 0)
        return total;
    const double useCount = double(std::max<qint64>(0, item.useCount));
    return total + useCountWeight * std::log10(useCount + 1);
}

UsageTracker::History UsageTracker::historyFrom(const QVariant& stored)
{
    History history;
    if (stored.typeId() != QMetaType::QVariantMap)
        return history;
    const QVariantMap map = stored.toMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (const auto times = timesFrom(it.value()))
            history.insert(it.key(), *times);
    }
    return history;
}

void UsageTracker::write()
{
    QVariantMap stored;
    for (auto it = m_history.cbegin(); it != m_history.cend(); ++it) {
        QVariantList times;
        for (double time : *it)
            times.append(time);
        stored.insert(it.key(), times);
    }
    m_defaults.set(defaultsKey, stored);
}
