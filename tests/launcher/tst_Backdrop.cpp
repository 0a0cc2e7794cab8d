/*
 * Renders a Backdrop in a real window and checks which layer shows and what kind of texture the
 * wallpaper gets. BackdropView writes a small QML file, loads it and ties it to a LaunchModel.
 * Setting a wallpaper on the model changes the image URL, which makes the QML side fetch the
 * picture through WallpaperImageProvider. The tests then read either a pixel of the grabbed window
 * or the texture itself during rendering.
 */
#include "LaunchModel.h"
#include "QmlLoadGuard.h"
#include "WallpaperImageProvider.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSGTexture>
#include <QSGTextureProvider>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <atomic>

Q_IMPORT_QML_PLUGIN(Zelo_LauncherPlugin)
Q_IMPORT_QML_PLUGIN(Zelo_KitPlugin)

using namespace Qt::StringLiterals;

class BackdropTest : public QObject {
    Q_OBJECT

private slots:
    void wallpaperShowsOnlyFullScreenUnderTheDim_data();
    void wallpaperShowsOnlyFullScreenUnderTheDim();
    void wallpaperHasATextureOfItsOwn();
};

namespace {

// A backdrop over the model's wallpaper in a window whose own colour is blue.
struct BackdropView {
    BackdropView()
    {
        QFile file(dir.filePath(u"View.qml"_s));
        // On failure the view is left without a source, so its status is not Ready and the check
        // at the start of each test fails.
        if (!file.open(QIODevice::WriteOnly))
            return;
        // The number in the URL grows with each wallpaper change. With an unchanged URL the image
        // would have no reason to load again.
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
        // Closing flushes the buffered text; the engine reads the file from disk and could
        // otherwise find it empty.
        file.close();
        failOnQmlLoadWarnings(*view.engine());
        view.engine()->addImageProvider(WallpaperImageProvider::name, new WallpaperImageProvider(model));
        view.setColor(QColor(0, 0, 200));
        // launchModel is a required property, so it needs its value before setSource() creates the
        // root object.
        view.setInitialProperties({{u"launchModel"_s, QVariant::fromValue(&model)}});
        view.setSource(QUrl::fromLocalFile(file.fileName()));
    }

    // Declared before the view and so destroyed after it: the QML scene holds a pointer to this
    // model.
    LaunchModel model;
    QTemporaryDir dir;
    QQuickView view;
};

} // namespace

void BackdropTest::wallpaperShowsOnlyFullScreenUnderTheDim_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("fullScreen");
    // Each layer has a single channel at 200, and a dim of 0.5 leaves 200 * 0.5 = 100, so the
    // channel that is lit tells which layer is showing.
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

    BackdropView backdrop;
    QQuickView& view = backdrop.view;
    QCOMPARE(view.status(), QQuickView::Ready);
    view.rootObject()->setProperty("style", style);
    view.rootObject()->setProperty("fullScreen", fullScreen);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QImage red(64, 36, QImage::Format_RGB32);
    red.fill(QColor(200, 0, 0));
    // The wallpaper arrives after the show and fades in.
    backdrop.model.setWallpaper(red);
    // A pixel grabbed in the middle of the fade would mix two colours. The wait is a fixed time
    // because in the rows without wallpaper there is no change to wait for.
    QTest::qWait(600);
    const QColor shown = view.grabWindow().pixelColor(160, 100);
    QVERIFY2(qAbs(shown.red() - expected.red()) <= 2 && qAbs(shown.green() - expected.green()) <= 2
                 && qAbs(shown.blue() - expected.blue()) <= 2,
             qPrintable(shown.name()));
}

// A picture small enough for the scene graph's shared atlas would open one
// as large as the screen for itself.
void BackdropTest::wallpaperHasATextureOfItsOwn()
{
    BackdropView backdrop;
    QCOMPARE(backdrop.view.status(), QQuickView::Ready);
    backdrop.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&backdrop.view));
    QImage picture(64, 36, QImage::Format_RGB32);
    picture.fill(QColor(200, 0, 0));
    backdrop.model.setWallpaper(picture);

    auto* wallpaper = backdrop.view.rootObject()->findChild<QQuickItem*>(u"wallpaperLayer"_s);
    QVERIFY(wallpaper);
    QTRY_COMPARE(wallpaper->property("status").toInt(), 1 /* Image.Ready */);
    // The texture is read where it lives, on the render thread.
    std::atomic<int> inAtlas = -1;
    // The direct connection runs the lambda on the thread that emits afterRendering; a queued one
    // would move it to the GUI thread. The result crosses back through the atomic: -1 for not read
    // yet, 0 for a texture of its own, 1 for the atlas.
    QObject::connect(
        &backdrop.view, &QQuickWindow::afterRendering, wallpaper,
        [&] {
            if (QSGTexture* texture = wallpaper->textureProvider()->texture())
                inAtlas = texture->isAtlasTexture() ? 1 : 0;
        },
        Qt::DirectConnection);
    // Asks for another frame, since a scene at rest may not render again and the lambda would not
    // run.
    wallpaper->update();
    QTRY_VERIFY(inAtlas != -1);
    QCOMPARE(inAtlas.load(), 0);
}

QTEST_MAIN(BackdropTest)
#include "tst_Backdrop.moc"
