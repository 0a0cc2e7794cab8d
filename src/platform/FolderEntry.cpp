/*
 * Reads a folder with readdir and takes the kind of an entry from d_type where the file system
 * fills it in. A link costs one fstatat for its target, and an entry of unknown kind one or two.
 */
#include "FolderEntry.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

bool isFolderAt(int folder, const char* name)
{
    struct stat status {};
    // Flags of 0 make fstatat follow links; a dangling link fails here and counts as no folder.
    return ::fstatat(folder, name, &status, 0) == 0 && S_ISDIR(status.st_mode);
}

// For a file system that leaves the kind out of its listing: one look at the
// entry itself, and one more at what a link leads to.
void lookAt(int folder, const char* name, FolderEntry& entry)
{
    struct stat status {};
    // An entry that vanished after it was listed keeps both flags false and still appears in the
    // result.
    if (::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    entry.isLink = S_ISLNK(status.st_mode);
    entry.isFolder = entry.isLink ? isFolderAt(folder, name) : S_ISDIR(status.st_mode);
}

} // namespace

QList<FolderEntry> FolderEntry::list(const QString& folder)
{
    QList<FolderEntry> entries;
    DIR* listing = ::opendir(QFile::encodeName(folder).constData());
    if (!listing)
        return entries;
    // Lets fstatat take bare names relative to the open folder. The descriptor belongs to the
    // listing and is closed with it.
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
            entry.isFolder = isFolderAt(descriptor, name);
            break;
        case DT_UNKNOWN:
            lookAt(descriptor, name, entry);
            break;
        default:
            break;
        }
        entries.append(std::move(entry));
    }
    ::closedir(listing);
    return entries;
}
