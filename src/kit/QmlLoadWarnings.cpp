/*
 * Hooks Qt's message log and sets a flag once a message above debug and info level reads like a
 * QML load failure, passing messages on as before. watch has to run before the views load, and the
 * flag is not reset here.
 */
#include "QmlLoadWarnings.h"

#include <QRegularExpression>
#include <QtGlobal>

#include <atomic>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

QtMessageHandler previousHandler = nullptr;
// Atomic because Qt may call the handler from several threads.
std::atomic<bool> loadWarningSeen = false;

void remembering(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && QmlLoadWarnings::matches(message))
        loadWarningSeen = true;
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fputs(qPrintable(qFormatLogMessage(type, context, message) + u'\n'), stderr);
}

} // namespace

bool QmlLoadWarnings::matches(QStringView message)
{
    static const QRegularExpression pattern(
        u"is not installed|plugin \"[^\"]*\" not found|Type \\S+ unavailable|is not a type|Cannot assign|"
        "Invalid property assignment|Non-existent attached object|failed to load component|Cannot load library|"
        "Unable to assign"_s);
    return pattern.match(message).hasMatch();
}

void QmlLoadWarnings::watch()
{
    // Installing twice would return this handler as the previous one, and it would then call
    // itself without end.
    if (!previousHandler)
        previousHandler = qInstallMessageHandler(remembering);
}

bool QmlLoadWarnings::seen()
{
    return loadWarningSeen;
}
