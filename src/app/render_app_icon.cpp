// Writes the application icon, in the default palette, as PNG files for the
// desktop's icon theme: render_app_icon <folder> writes <folder>/<side>.png.
#include "AppIconImage.h"

#include <QDir>
#include <QGuiApplication>

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    const QImage icon = AppIconImage::render(QStringLiteral("spectrum"));
    for (int side : {48, 128, 256, 512}) {
        const QImage scaled = icon.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!scaled.save(folder + QStringLiteral("/%1.png").arg(side)))
            return 1;
    }
    return 0;
}
