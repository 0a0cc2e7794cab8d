#pragma once

#include "LaunchState.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The folder rules every edit of the layout passes through: no empty folder,
// a folder of one app gives way to that app in its place, no slot twice.
class LayoutCommit {
public:
    // Whether an app counts as there: installed, or kept for another device.
    using IsPresent = std::function<bool(const QString& key)>;

    // The layout with the proposed order stored under the rules. App refs are
    // not checked against the installed apps here: a later commit of a
    // reconciled order leaves the missing ones out.
    static LaunchState apply(LaunchState state, QList<LaunchState::Ref> proposed, const IsPresent& isPresent);

private:
    // The folder's apps that are present, in its order, up to enough of them.
    static QStringList presentApps(const LaunchFolder& folder, const IsPresent& isPresent, qsizetype enough);
    // Puts the app where the folder's first ref stands, or at the end.
    static void dissolve(QList<LaunchState::Ref>& order, const QUuid& folder, const QString& app);
    // Drops refs to folders that are gone and every repeat of a ref.
    static QList<LaunchState::Ref> cleaned(const QList<LaunchState::Ref>& order, const LaunchState& state);
};
