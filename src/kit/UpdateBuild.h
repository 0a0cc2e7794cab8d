#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

// Whether this run is a release build, which checks for updates, or a
// development build, which never does.
class UpdateBuild {
public:
    struct Inputs {
        QProcessEnvironment environment;
        std::optional<QString> feedAddress; // absent when the build has none
        std::optional<QString> publicKey;
        QString bundlePath;                 // the app bundle, or the executable's folder outside one
    };

    // Any of these in the environment, even empty, makes a development build.
    static QStringList developmentVariables();
    static bool isRelease(const Inputs& inputs);
    // This process: its environment, the feed settings it was built with and
    // the folder of its executable.
    static Inputs current();
};
