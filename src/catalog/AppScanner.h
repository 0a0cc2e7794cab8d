#pragma once

#include "LaunchItem.h"

#include <QList>
#include <QString>
#include <QStringList>

class AppUsageSource;
struct Paths;

// Finds the app bundles in the application folders. Stateless and safe to
// call from any thread.
class AppScanner {
public:
    static QStringList standardRoots(const Paths& paths);

    // Standard roots first, then the extra ones in their stored order. Of
    // several copies with one bundle id, the first walked wins.
    static QList<LaunchItem> scan(const Paths& paths, const QStringList& extraRoots);
    static QList<LaunchItem> scan(const QStringList& roots, const AppUsageSource& usage);

    static std::optional<QString> categoryName(const std::optional<QString>& type);
};
