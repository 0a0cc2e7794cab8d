#include "FolderEntry.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

bool isFolderAt(int folder, const char* name, int flags)
{
    struct stat status {};
    return ::fstatat(folder, name, &status, flags) == 0 && S_ISDIR(status.st_mode);
}

bool isLinkAt(int folder, const char* name)
{
    struct stat status {};
    return ::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode);
}

} // namespace

QList<FolderEntry> FolderEntry::list(const QString& folder)
{
    QList<FolderEntry> entries;
    DIR* listing = ::opendir(QFile::encodeName(folder).constData());
    if (!listing)
        return entries;
    const int descriptor = ::dirfd(listing);
    while (const dirent* found = ::readdir(listing)) {
        const char* name = found->d_name;
        if (qstrcmp(name, ".") == 0 || qstrcmp(name, "..") == 0)
            continue;
        FolderEntry entry;
        entry.name = QFile::decodeName(name);
        switch (found->d_type) {
        case DT_DIR:
            entry.isFolder = true;
            break;
        case DT_LNK:
            entry.isLink = true;
            entry.isFolder = isFolderAt(descriptor, name, 0);
            break;
        case DT_UNKNOWN:
            // Some file systems leave the kind out of the listing.
            entry.isLink = isLinkAt(descriptor, name);
            entry.isFolder = isFolderAt(descriptor, name, 0);
            break;
        default:
            break;
        }
        entries.append(std::move(entry));
    }
    ::closedir(listing);
    return entries;
}
