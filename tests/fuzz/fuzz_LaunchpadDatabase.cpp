// The system Launchpad database, and the layout tree built from it.
#include "FuzzSupport.h"
#include "LaunchpadImporter.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = FuzzSupport::scratch().filePath(QStringLiteral("launchpad.db"));
    QFile::remove(path + QStringLiteral("-wal"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    out.write(FuzzSupport::bytes(data, size));
    out.close();
    LaunchpadImporter::readDatabase(path);
    return 0;
}
