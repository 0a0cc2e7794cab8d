#include "LaunchModel.h"
#include "QmlLoadGuard.h"
#include "WallpaperImageProvider.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zelo_LauncherPlugin)
Q_IMPORT_QML_PLUGIN(Zelo_KitPlugin)

using namespace Qt::StringLiterals;

class BackdropTest : public QObject {
    Q_OBJECT

private slots:
    void wallpaperShowsOnlyFullScreenUnderTheDim_data();
    void wallpaperShowsOnlyFullScreenUnderTheDim();
};

void BackdropTest::wallpaperShowsOnlyFullScreenUnderTheDim_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<QColor>("expected");

    // Red wallpaper, blue window colour, green plain colour; half dimmed.
    QTest::newRow("wallpaper, full screen") << u"wallpaper"_s << true << QColor(100, 0, 0);
    QTest::newRow("wallpaper in a window: none") << u"wallpaper"_s << false << QColor(0, 0, 100);
    QTest::newRow("glass: none") << u"glass"_s << true << QColor(0, 0, 100);
    QTest::newRow("plain colour") << u"color"_s << true << QColor(0, 100, 0);
}

void BackdropTest::wallpaperShowsOnlyFullScreenUnderTheDim()
{
    QFETCH(QString, style);
    QFETCH(bool, fullScreen);
    QFETCH(QColor, expected);

    LaunchModel model;
    QImage red(64, 36, QImage::Format_RGB32);
    red.fill(QColor(200, 0, 0));

    QTemporaryDir dir;
    QFile file(dir.filePath(u"View.qml"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"(
import QtQuick
import Zelo.Launcher
Backdrop {
    required property LaunchModel launchModel
    property int generation: 0
    width: 320; height: 200
    plainColor: Qt.rgba(0, 200 / 255, 0, 1)
    dim: 0.5
    wallpaperSource: launchModel.hasWallpaper ? "image://wallpaper/" + generation : ""
    Connections {
        target: launchModel
        function onWallpaperChanged() { generation++ }
    }
}
)");
    file.close();
    QQuickView view;
    failOnQmlLoadWarnings(*view.engine());
    view.engine()->addImageProvider(WallpaperImageProvider::name, new WallpaperImageProvider(model));
    view.setColor(QColor(0, 0, 200));
    view.setInitialProperties({{u"launchModel"_s, QVariant::fromValue(&model)}});
    view.setSource(QUrl::fromLocalFile(file.fileName()));
    QCOMPARE(view.status(), QQuickView::Ready);
    view.rootObject()->setProperty("style", style);
    view.rootObject()->setProperty("fullScreen", fullScreen);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // The wallpaper arrives after the show and fades in.
    model.setWallpaper(red);
    QTest::qWait(600);
    const QColor shown = view.grabWindow().pixelColor(160, 100);
    QVERIFY2(qAbs(shown.red() - expected.red()) <= 2 && qAbs(shown.green() - expected.green()) <= 2
                 && qAbs(shown.blue() - expected.blue()) <= 2,
             qPrintable(shown.name()));
}

QTEST_MAIN(BackdropTest)
#include "tst_Backdrop.moc"
