#pragma once

#include "LaunchedProcesses.h"
#include "RunningApplicationReader.h"
#include "Workspace.h"

// The workspace of a freedesktop session. Apps start from their bundle's
// executable; the running apps are the processes whose program lies in a
// bundle (the process table) and those this launcher started; the Trash is
// the freedesktop Trash. There is no Dock and no per-user cache folder of
// the host kind.
class SystemWorkspace final : public Workspace {
public:
    void openApplication(const QString& bundlePath) override;
    void revealInFileManager(const QStringList& paths) override;
    QList<RunningApplication> runningApplications() const override;
    QList<qint64> runningProcesses(const QString& bundlePath, const std::optional<QString>& bundleID) const override;
    void requestQuit(qint64 processID) override;
    QStringList recycle(const QStringList& paths) override;
    void restartDock() override;
    std::optional<QString> userCacheDirectory() const override;

private:
    mutable LaunchedProcesses m_launched;
    mutable RunningApplicationReader m_reader;
};
