#include "ProcessTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

QStringList argumentsOf(const QString& processFolder)
{
    QFile file(processFolder + QStringLiteral("/cmdline"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList arguments;
    for (const QByteArray& argument : file.read(64 * 1024).split('\0'))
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

} // namespace

ProcessTable::ProcessTable(QString root)
    : m_root(std::move(root))
{
}

QList<ProcessTable::Program> ProcessTable::programs() const
{
    QList<Program> result;
    const QStringList entries = QDir(m_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isNumber = false;
        const qint64 processID = entry.toLongLong(&isNumber);
        if (!isNumber || processID <= 0)
            continue;
        if (const auto found = program(processID))
            result.append(*found);
    }
    return result;
}

std::optional<ProcessTable::Program> ProcessTable::program(qint64 processID) const
{
    const QString folder = m_root + QLatin1Char('/') + QString::number(processID);
    // Unreadable for processes of other users: those are never ours to show or quit.
    const QString executable = withoutDeletedMark(QFile::symLinkTarget(folder + QStringLiteral("/exe")));
    if (executable.isEmpty())
        return std::nullopt;
    QString path = executable;
    QString bundle = bundleOf(executable);
    if (bundle.isEmpty()) {
        const QStringList arguments = argumentsOf(folder);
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
