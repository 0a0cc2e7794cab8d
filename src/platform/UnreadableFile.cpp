/*
 * Moves a file out of the way under a timestamped name in the same folder, then trims the
 * collection of such copies. The timestamp has a fixed width, so sorting by name also sorts by
 * age, and removal can start at the front of the list. When the rename fails, the older copies are
 * left alone too.
 */
#include "UnreadableFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <cstdio>

Q_LOGGING_CATEGORY(lcUnreadable, "com.zelo.launch.files")

namespace {

QString prefixOf(const QString& fileName)
{
    return fileName + QStringLiteral(".unreadable-");
}

// A name not taken yet: a later millisecond when two are kept within one,
// so the names still sort in the order they were kept.
QString freeName(const QString& path)
{
    QDateTime when = QDateTime::currentDateTimeUtc();
    while (true) {
        const QString candidate = prefixOf(path) + when.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
        // exists() follows links and is false for a dangling one, which a rename onto that name
        // would replace.
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink())
            return candidate;
        when = when.addMSecs(1);
    }
}

void dropOldest(const QString& path)
{
    const QStringList kept = UnreadableFile::keptAside(path);
    // With 5 generations and 7 copies, indexes 0 and 1 are removed; with 5 or fewer the loop does
    // not run.
    for (qsizetype index = 0; index + UnreadableFile::generations < kept.size(); ++index) {
        if (!QFile::remove(kept.at(index)))
            qCWarning(lcUnreadable) << "Could not remove the old copy" << kept.at(index);
    }
}

} // namespace

QString UnreadableFile::keepAside(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return {};
    // A link to a folder goes on to the rename, which moves the link and not the folder.
    if (info.isDir() && !info.isSymLink()) {
        qCWarning(lcUnreadable) << path << "is a folder, not a file; it is left as it is, and changes are not saved";
        return {};
    }
    const QString aside = freeName(path);
    // Renamed in place, never copied: whatever is there is not opened.
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) != 0) {
        qCWarning(lcUnreadable) << "Could not keep the unreadable file" << path << "aside as" << aside;
        return {};
    }
    qCWarning(lcUnreadable) << "The unreadable file" << path << "is kept as" << aside;
    dropOldest(path);
    return aside;
}

QStringList UnreadableFile::keptAside(const QString& path)
{
    const QFileInfo info(path);
    const QString prefix = prefixOf(info.fileName());
    QStringList kept;
    const QStringList names = info.dir().entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        // Compared as plain text; a name filter would take characters such as * or [ in the file's
        // name as wildcards.
        if (name.startsWith(prefix))
            kept.append(info.dir().filePath(name));
    }
    return kept;
}
