#pragma once

#include "LaunchItem.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

class UserDefaults;

// The launcher's own history of app launches, kept in the user default
// "launchHistory", and the usage score that ranks the Most Used folder.
class UsageTracker {
public:
    static constexpr double minimumGap = 300;        // seconds between two recorded launches of one app
    static constexpr qsizetype keptPerApp = 40;
    static constexpr double halfLife = 864000;       // ten days, in seconds
    static constexpr double launchWeight = 0.6;      // a launch here, against a use date from the index
    static constexpr double useCountWeight = 0.25;   // times log10(use count + 1)

    static inline const QString defaultsKey = QStringLiteral("launchHistory");

    // Launch times per app key, in seconds since 1970, in the order recorded.
    using History = QHash<QString, QList<double>>;

    explicit UsageTracker(UserDefaults& defaults);

    const History& history() const { return m_history; }

    // Records a launch unless the app's last one was less than 300 s before.
    // A launch earlier than the last one (the clock went back) is recorded.
    void record(const QString& key, const QDateTime& date);

    // 0 or more; times in the future weigh as now.
    double score(const LaunchItem& item, const QDateTime& now) const;
    // The same for a caller that holds the item's key already.
    double score(const QString& key, const LaunchItem& item, const QDateTime& now) const;

    // The stored history; an app whose entry is not a list of numbers is
    // left out, the others are kept.
    static History historyFrom(const QVariant& stored);

private:
    void write();

    UserDefaults& m_defaults;
    History m_history;
};
