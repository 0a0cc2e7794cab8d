/*
 * Chooses icon paths in two passes over the installed apps: first by the fixed list of names, then
 * by filling the places left in the order given. Both passes add through one lambda, which holds
 * the limit and refuses a path already picked.
 */
#include "SampleIcons.h"

#include <QFileInfo>
#include <QSet>

namespace SampleIcons {

const QStringList& sampleApps()
{
    static const QStringList names{
        QStringLiteral("Safari"),   QStringLiteral("Mail"),      QStringLiteral("Messages"),
        QStringLiteral("Maps"),     QStringLiteral("Photos"),    QStringLiteral("FaceTime"),
        QStringLiteral("Calendar"), QStringLiteral("Notes"),     QStringLiteral("Reminders"),
        QStringLiteral("Music"),    QStringLiteral("App Store"), QStringLiteral("System Settings"),
        QStringLiteral("Calculator"), QStringLiteral("Weather"), QStringLiteral("Podcasts"),
        QStringLiteral("TV"),
    };
    return names;
}

QStringList pick(const QList<LaunchItem>& apps)
{
    QStringList picked;
    QSet<QString> taken;
    const auto take = [&picked, &taken](const LaunchItem& app) {
        if (picked.size() >= maximumCount || taken.contains(app.key()))
            return;
        picked.append(app.key());
        taken.insert(app.key());
    };
    for (const QString& name : sampleApps()) {
        const QString bundle = name + QStringLiteral(".app");
        for (const LaunchItem& app : apps) {
            if (QFileInfo(app.key()).fileName() == bundle) {
                take(app);
                // The first match in the store's order stands for the name; later copies are
                // passed over.
                break;
            }
        }
    }
    // A second copy of a picked app has another path, so the lambda would let it in; comparing
    // file names keeps it out.
    QSet<QString> namesTaken;
    for (const QString& path : std::as_const(picked))
        namesTaken.insert(QFileInfo(path).fileName());
    for (const LaunchItem& app : apps) {
        if (!namesTaken.contains(QFileInfo(app.key()).fileName()))
            take(app);
    }
    return picked;
}

} // namespace SampleIcons
