/*
 * Turns the start at login on and off by writing or deleting one desktop entry, whose path is
 * fixed at construction. No state is cached: isEnabled() reads the file each time, so a change
 * made by another program counts. The program path passes through two layers, argument quoting and
 * then key file escapes, in that order because a reader undoes them in reverse.
 */
#include "LoginItemService.h"

#include "AtomicFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString entryName = QStringLiteral("com.zelo.launch.desktop");

// Inside a quoted argument these four characters take a backslash, and a
// literal percent sign is doubled, else it would read as a field code.
QString quotedArgument(const QString& argument)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        else if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    return quoted + u'"';
}

// The string escapes of a key file value, applied on top of the quoting.
QString escapedValue(const QString& value)
{
    QString escaped;
    for (const QChar c : value) {
        if (c == u'\\')
            escaped += QStringLiteral("\\\\");
        else if (c == u'\n')
            escaped += QStringLiteral("\\n");
        else if (c == u'\t')
            escaped += QStringLiteral("\\t");
        else if (c == u'\r')
            escaped += QStringLiteral("\\r");
        else
            escaped += c;
    }
    return escaped;
}

bool isHidden(const QByteArray& entry)
{
    bool inMainGroup = false;
    for (const QByteArray& rawLine : entry.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            // Other groups may hold a key of the same name, so only lines under the main header
            // count.
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // The first Hidden key decides, and the comparison is exact: "True" counts as not hidden.
        // A comment line such as "#Hidden=true" has the key "#Hidden" and does not match.
        if (inMainGroup && equals > 0 && line.left(equals).trimmed() == "Hidden")
            return line.mid(equals + 1).trimmed() == "true";
    }
    return false;
}

} // namespace

LoginItemService::LoginItemService(const Paths& paths, QString program)
    : m_entryFile(paths.autostartFolder() + u'/' + entryName)
    , m_program(std::move(program))
{
}

bool LoginItemService::isEnabled() const
{
    QFile file(m_entryFile);
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    return !isHidden(file.readAll());
}

bool LoginItemService::registerApp() const
{
    // The entry carries no Hidden key, so writing it over a hidden one enables the login item
    // again.
    const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=Zelo Launch\nExec=%1\n")
                              .arg(execLine(m_program));
    return AtomicFile::write(m_entryFile, entry.toUtf8());
}

bool LoginItemService::unregisterApp() const
{
    // An entry that is already gone counts as success, so a repeated call returns true.
    return !QFileInfo::exists(m_entryFile) || QFile::remove(m_entryFile);
}

QString LoginItemService::execLine(const QString& program)
{
    // The path /opt/a$b becomes "/opt/a\$b" by quoting and "/opt/a\\$b" in the file.
    return escapedValue(quotedArgument(program)) + u' ' + loginArgument();
}
