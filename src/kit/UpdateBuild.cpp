/*
 * Decides from the environment, the compiled-in feed settings and the executable's folder whether
 * this run counts as a release; current() gathers the inputs and isRelease() judges them, so the
 * rule itself depends only on what is passed in.
 */
#include "UpdateBuild.h"

#include "BuildInfo.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

std::optional<QString> configured(const char* value)
{
    const QString text = QString::fromUtf8(value);
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

QString pathExtension(QString path)
{
    // QFileInfo finds no suffix after a trailing slash, so "X.app/" is cut to "X.app" and gives
    // "app". A lone "/" stays.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return QFileInfo(path).suffix();
}

} // namespace

QStringList UpdateBuild::developmentVariables()
{
    return {QStringLiteral("ZELO_SNAPSHOT"), QStringLiteral("ZELO_LAUNCH_SNAPSHOT"),
            QStringLiteral("ZELO_LAUNCH_DRAGTEST"), QStringLiteral("ZELO_LAUNCH_ONBOARDING_SNAPSHOT")};
}

bool UpdateBuild::isRelease(const Inputs& inputs)
{
    for (const QString& name : developmentVariables()) {
        if (inputs.environment.contains(name))
            return false;
    }
    if (!inputs.feedAddress || !inputs.publicKey)
        return false;
    return pathExtension(inputs.bundlePath) == QLatin1String("app");
}

UpdateBuild::Inputs UpdateBuild::current()
{
    return {QProcessEnvironment::systemEnvironment(), configured(ZELO_UPDATE_FEED_URL_TEXT),
            configured(ZELO_UPDATE_PUBLIC_KEY_TEXT), QCoreApplication::applicationDirPath()};
}
