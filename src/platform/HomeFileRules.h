#pragma once

#include <QString>

// Which files of the home folder the file search offers: no hidden entries,
// and nothing inside build output, package or cache folders, except in
// iCloud Drive, where everything is offered. Paths are relative to the home
// folder and start with "/".
class HomeFileRules {
public:
    static bool isOffered(const QString& relativePath);
    // Whether the walk enters the folder: only where it could find a file to offer.
    static bool entersFolder(const QString& relativeFolder);
};
