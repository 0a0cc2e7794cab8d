/*
 * Pairs each program of the process table with facts from its bundle's Info.plist. The facts are
 * cached by bundle path and reused while the file's modification time stays the same; the mutex
 * guards that cache.
 */
#include "RunningApplicationReader.h"

#include "PropertyList.h"

#include <QFileInfo>

namespace {

bool isSet(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Numbers and text are compared as text, so the integer 1 and the string "yes" both count as
    // set. A missing key gives empty text and is not set.
    const QString text = value.toString().trimmed();
    return text.compare(QStringLiteral("YES"), Qt::CaseInsensitive) == 0
        || text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || text == QStringLiteral("1");
}

} // namespace

RunningApplicationReader::RunningApplicationReader(ProcessTable table)
    : m_table(std::move(table))
{
}

QList<RunningApplication> RunningApplicationReader::read()
{
    QList<RunningApplication> applications;
    for (const ProcessTable::Program& program : m_table.programs())
        applications.append(describe(program.processID, program.bundlePath));
    return applications;
}

RunningApplication RunningApplicationReader::describe(qint64 processID, const QString& bundlePath)
{
    const Bundle info = bundle(bundlePath);
    return {processID, bundlePath, info.bundleID, info.isRegular};
}

RunningApplicationReader::Bundle RunningApplicationReader::bundle(const QString& path)
{
    const QString listPath = path + QStringLiteral("/Contents/Info.plist");
    // Taken before the file is read: if the list changes in between, the cached time is the older
    // one and the next call reads again.
    const QDateTime modified = QFileInfo(listPath).lastModified();
    {
        // Released before the file is read, so a slow disk does not hold up other threads. Two
        // threads may then read the same list, and the later insert stands.
        const QMutexLocker lock(&m_mutex);
        const auto known = m_bundles.constFind(path);
        if (known != m_bundles.cend() && known->modified == modified)
            return *known;
    }
    // An unreadable list gives an empty map, hence a regular app without an id.
    const QVariantMap values = PropertyList::readFile(listPath).value_or(QVariant()).toMap();
    Bundle info;
    info.modified = modified;
    const QVariant id = values.value(QStringLiteral("CFBundleIdentifier"));
    if (id.typeId() == QMetaType::QString && !id.toString().isEmpty())
        info.bundleID = id.toString();
    info.isRegular = !isSet(values.value(QStringLiteral("LSUIElement")))
        && !isSet(values.value(QStringLiteral("LSBackgroundOnly")));
    const QMutexLocker lock(&m_mutex);
    m_bundles.insert(path, info);
    return info;
}
