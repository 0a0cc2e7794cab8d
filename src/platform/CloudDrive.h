#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Files in the user's iCloud Drive folder (Paths::iCloudDrive()). The host
// moves them between machines; here the folder is an ordinary one, whole-file
// reads and atomic writes stand in for the host's file coordination, and
// nothing is ever still to be downloaded.
namespace CloudDrive {

// The whole file, or none when it cannot be read or is larger than limit bytes.
std::optional<QByteArray> read(const QString& path, qint64 limit);

// Makes the missing folders, then replaces the file in one step; false when
// the bytes did not land.
bool write(const QString& path, const QByteArray& bytes);

// Asks the host to fetch a file that is not local yet and returns at once.
void startDownloading(const QString& path);

} // namespace CloudDrive
