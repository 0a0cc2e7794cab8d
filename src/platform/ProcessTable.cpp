#include "ProcessTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <unistd.h>

namespace {

// The kernel marks the link of an executable removed since it started.
const QString deletedMark = QStringLiteral(" (deleted)");
// An interpreter gets the script as its first or, after one option from the
// script's first line, its second argument.
constexpr int scriptArgumentSlots = 2;

QString withoutDeletedMark(QString path)
{
    if (path.endsWith(deletedMark))
        path.chop(deletedMark.size());
    return path;
}

// The program and the arguments a script may sit in; the rest of a long
// command line is not read.
QStringList leadingArgumentsOf(const QString& processFolder)
{
    QFile file(processFolder + QStringLiteral("/cmdline"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList arguments;
    for (const QByteArray& argument : file.read((scriptArgumentSlots + 1) * PATH_MAX).split('\0'))
        arguments.append(QFile::decodeName(argument));
    return arguments;
}

bool isBundleScript(const QString& path)
{
    if (!QDir::isAbsolutePath(path))
        return false;
    const QString clean = QDir::cleanPath(path);
    const QString bundle = ProcessTable::bundleOf(clean);
    return !bundle.isEmpty() && QFileInfo(clean).absolutePath() == bundle + QStringLiteral("/Contents/MacOS");
}

// The target of a process's "exe" link, as the kernel gives it; empty when
// it cannot be read (another user's process, one that ended).
QByteArray exeLinkOf(const QByteArray& processFolder)
{
    char target[PATH_MAX];
    const ssize_t length = ::readlink((processFolder + "/exe").constData(), target, sizeof target);
    return length > 0 ? QByteArray(target, length) : QByteArray();
}

QString executableOf(const QByteArray& exeLink)
{
    return withoutDeletedMark(QFile::decodeName(exeLink));
}

} // namespace

ProcessTable::ProcessTable(QString root)
    : m_root(std::move(root))
{
}

QList<ProcessTable::Program> ProcessTable::programs() const
{
    QList<Program> result;
    const QMutexLocker lock(&m_memory->mutex);
    const quint64 read = ++m_memory->reads;
    const QByteArray root = QFile::encodeName(m_root);
    DIR* entries = ::opendir(root.constData());
    if (!entries)
        return result;
    // Each entry names a process and gives the identity of its folder: one
    // link read per process, relative to the open table, is all a read costs
    // for those seen before.
    const int table = ::dirfd(entries);
    char exePath[NAME_MAX + sizeof "/exe"];
    char link[PATH_MAX];
    while (const dirent* entry = ::readdir(entries)) {
        char* end = nullptr;
        const qint64 processID = std::strtoll(entry->d_name, &end, 10);
        if (processID <= 0 || *end != '\0')
            continue;
        std::snprintf(exePath, sizeof exePath, "%s/exe", entry->d_name);
        const ssize_t length = ::readlinkat(table, exePath, link, sizeof link);
        if (length <= 0)
            continue;
        const QByteArrayView exeLink(link, length);
        Seen& seen = m_memory->seen[processID];
        if (seen.read == 0 || seen.folder != entry->d_ino || seen.exeLink != exeLink) {
            seen.folder = entry->d_ino;
            seen.exeLink = exeLink.toByteArray();
            const QString folder = QFile::decodeName(root + '/' + entry->d_name);
            seen.program = program(processID, folder, executableOf(seen.exeLink));
        }
        seen.read = read;
        if (seen.program)
            result.append(*seen.program);
    }
    ::closedir(entries);
    m_memory->seen.removeIf([read](const auto& item) { return item.value().read != read; });
    std::sort(result.begin(), result.end(),
              [](const Program& a, const Program& b) { return a.processID < b.processID; });
    return result;
}

std::optional<ProcessTable::Program> ProcessTable::program(qint64 processID) const
{
    const QString folder = m_root + QLatin1Char('/') + QString::number(processID);
    // Unreadable for processes of other users: those are never ours to show or quit.
    const QString executable = executableOf(exeLinkOf(QFile::encodeName(folder)));
    if (executable.isEmpty())
        return std::nullopt;
    return program(processID, folder, executable);
}

std::optional<ProcessTable::Program> ProcessTable::program(qint64 processID, const QString& folder,
                                                           const QString& executable) const
{
    QString path = executable;
    QString bundle = bundleOf(executable);
    if (bundle.isEmpty()) {
        const QStringList arguments = leadingArgumentsOf(folder);
        for (int slot = 1; slot <= scriptArgumentSlots && slot < arguments.size(); ++slot) {
            if (isBundleScript(arguments[slot])) {
                path = QDir::cleanPath(arguments[slot]);
                bundle = bundleOf(path);
                break;
            }
        }
    }
    if (bundle.isEmpty())
        return std::nullopt;
    return Program{processID, path, bundle};
}

QString ProcessTable::bundleOf(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    if (clean.contains(QStringLiteral("/../")) || clean.startsWith(QStringLiteral("../")))
        return {};
    // Searching back from the end finds the innermost bundle: a helper app
    // inside another app is a program of its own.
    qsizetype end = clean.size();
    while (end > 0) {
        const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'), end - 1);
        const QString name = clean.mid(slash + 1, end - slash - 1);
        if (name.size() > 4 && name.endsWith(QStringLiteral(".app"), Qt::CaseInsensitive) && end != clean.size())
            return clean.left(end);
        if (slash < 0)
            break;
        end = slash;
    }
    return {};
}
