#include "GradientPreset.h"
#include "ShownScreen.h"

#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>

Q_IMPORT_QML_PLUGIN(Zelo_LauncherPlugin)
Q_IMPORT_QML_PLUGIN(Zelo_KitPlugin)

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// The launcher's layers as they are drawn, driven by real mouse and key
// events on the window: the cards over the grid, the panels and their blur,
// the folder panel leaving, the backdrop and the dragged images.
class TestLaunchLayers : public QObject {
    Q_OBJECT

private slots:
    void cardsHideWhatLiesBehind_data();
    void cardsHideWhatLiesBehind();
    void panelsOpenOverABlurredGrid_data();
    void panelsOpenOverABlurredGrid();
    void folderPanelLeavesWithItsTitleAndApps();
    void gradientBackdropForEveryPreset_data();
    void gradientBackdropForEveryPreset();
    void dragImagesFollowThePointer();
};

namespace {

QImage filled(QColor colour)
{
    QImage image(64, 36, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The window's image at its next frame.
QImage nextFrame(QQuickView& view)
{
    QSignalSpy swapped(&view, &QQuickWindow::frameSwapped);
    view.update();
    swapped.wait(2000);
    return view.grabWindow();
}

// Whether the frame shows the icons of list entries first to last: they come
// in from the pool some frames after the grid.
bool showsIcons(const QImage& frame, const ShownScreen& shown, int first, int last)
{
    for (int i = first; i <= last; ++i) {
        if (frame.pixelColor(shown.cellCentre(i)).hsvSaturation() <= 120)
            return false;
    }
    return true;
}

// Keeps the image in the folder ZELO_TEST_IMAGES names, when it is set.
void keep(const QImage& image, const QString& name)
{
    if (qEnvironmentVariableIsSet("ZELO_TEST_IMAGES"))
        image.save(qEnvironmentVariable("ZELO_TEST_IMAGES") + u'/' + name + u".png"_s);
}

QRect sceneRect(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect();
}

// Whether the image is flat around the point: no text, border or control there.
bool isFlatAround(const QImage& image, QPoint point)
{
    int low = 255;
    int high = 0;
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            const int gray = qGray(image.pixel(point + QPoint(dx, dy)));
            low = std::min(low, gray);
            high = std::max(high, gray);
        }
    }
    return high - low <= 4;
}

// The steepest step between neighbouring pixels in the rectangle: high where
// edges are crisp, low once they are blurred.
int sharpness(const QImage& image, const QRect& area)
{
    int steepest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x < area.right(); ++x)
            steepest = std::max(steepest, std::abs(qGray(image.pixel(x + 1, y)) - qGray(image.pixel(x, y))));
    }
    return steepest;
}

// Whether the graphical effects module, with the shader compiler it links,
// has been loaded into this process.
bool effectsModuleLoaded()
{
    QFile maps(u"/proc/self/maps"_s);
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("graphicaleffects");
}

bool isNear(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

QColor dimmed(QColor colour, double dim)
{
    return QColor::fromRgbF(float(colour.redF() * (1 - dim)), float(colour.greenF() * (1 - dim)),
                            float(colour.blueF() * (1 - dim)));
}

// Presses at from and moves the pointer to to in steps, button still down.
void dragTo(QQuickView& view, QPoint from, QPoint to)
{
    QTest::mousePress(&view, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(&view, from + (to - from) * step / 10);
        QTest::qWait(10);
    }
}

} // namespace

void TestLaunchLayers::cardsHideWhatLiesBehind_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("card");
    QTest::addColumn<BackgroundStyle>("background");

    // Glass draws no picture: the window below shows through the backdrop.
    QTest::newRow("rename card over a white wallpaper") << u"rename"_s << u"renameCard"_s << BackgroundStyle::wallpaper;
    QTest::newRow("rename card on glass") << u"rename"_s << u"renameCard"_s << BackgroundStyle::glass;
    QTest::newRow("uninstall sheet over a white wallpaper")
        << u"moveToTrash"_s << u"uninstallPanel"_s << BackgroundStyle::wallpaper;
    QTest::newRow("uninstall sheet on glass") << u"moveToTrash"_s << u"uninstallPanel"_s << BackgroundStyle::glass;
}

// Wherever the card's own fill shows, it reads the same, dark grey over an
// icon and over the bare backdrop alike: nothing behind shows through and
// white text on it stays legible.
void TestLaunchLayers::cardsHideWhatLiesBehind()
{
    QFETCH(QString, command);
    QFETCH(QString, card);
    QFETCH(BackgroundStyle, background);

    ShownScreen shown;
    shown.s.settings.setBackground(background);
    shown.s.model().setWallpaper(filled(Qt::white));
    QVERIFY(shown.ready());
    // Behind the card, icons as well as bare backdrop, once they have come in.
    QImage before;
    QTRY_VERIFY_WITH_TIMEOUT(showsIcons(before = nextFrame(shown.view), shown, 1, 20), 4000);

    QTest::mouseClick(&shown.view, Qt::RightButton, {}, shown.cellCentre(3));
    QObject* menu = shown.view.rootObject()->findChild<QObject*>(u"entryMenu"_s);
    QTRY_VERIFY(menu->property("opened").toBool());
    menu->setProperty("visible", false);
    shown.s.overlays->entryMenu()->performOn(shown.s.key(2), command);
    QQuickItem* item = nullptr;
    QTRY_VERIFY((item = shown.item(card)));
    QTest::qWait(500);
    const QImage after = nextFrame(shown.view);

    // The card's padding, where only its fill shows: a band inside its
    // border, along its straight edges.
    const QRect outer = sceneRect(item);
    const QRect border = outer.adjusted(6, 6, -6, -6);
    const QRect content = outer.adjusted(17, 17, -17, -17);
    QList<int> overIcons;
    QList<int> overBackdrop;
    const QRect besideCorners = outer.adjusted(24, 24, -24, -24);
    for (int y = border.top(); y <= border.bottom(); y += 2) {
        for (int x = border.left(); x <= border.right(); x += 2) {
            const QPoint point(x, y);
            const bool inCorner = (x < besideCorners.left() || x > besideCorners.right())
                                  && (y < besideCorners.top() || y > besideCorners.bottom());
            if (content.contains(point) || inCorner)
                continue;
            if (!isFlatAround(after, point) || !isFlatAround(before, point))
                continue;
            const QColor behind = before.pixelColor(point);
            (behind.hsvSaturation() > 120 ? overIcons : overBackdrop).append(qGray(after.pixel(point)));
        }
    }
    keep(after, QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(!overIcons.isEmpty());
    QVERIFY(!overBackdrop.isEmpty());
    const QList<int> all = overIcons + overBackdrop;
    const auto [darkest, lightest] = std::minmax_element(all.cbegin(), all.cend());
    QVERIFY2(*lightest - *darkest <= 6, qPrintable(u"fill from %1 to %2"_s.arg(*darkest).arg(*lightest)));
    QVERIFY2(*lightest < 70, qPrintable(u"fill as light as %1"_s.arg(*lightest)));
}

void TestLaunchLayers::panelsOpenOverABlurredGrid_data()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("folder panel") << true;
    QTest::newRow("settings panel") << false;
}

// From the first frame after the click or the key, the grid far from the
// panel is blurred and dimmed: the panel grows over it, never beneath crisp
// icons. The blur is the app's own: a folder's first opening loads no
// effects module.
void TestLaunchLayers::panelsOpenOverABlurredGrid()
{
    QFETCH(bool, folder);

    ShownScreen shown;
    QVERIFY(shown.ready());
    const bool effectsLoadedBefore = effectsModuleLoaded();
    // The icon of the page's last cell, bottom right, far from either panel,
    // once it has come in.
    const int icon = int(shown.s.screen->metrics().icon());
    const QPoint corner = shown.cellCentre(34);
    const QRect far(corner.x() - icon / 2, corner.y() - icon, icon, icon);
    int crisp = 0;
    QTRY_VERIFY2_WITH_TIMEOUT((crisp = sharpness(nextFrame(shown.view), far)) > 100, qPrintable(QString::number(crisp)),
                              4000);

    QSignalSpy swapped(&shown.view, &QQuickWindow::frameSwapped);
    if (folder) {
        QTest::mouseClick(&shown.view, Qt::LeftButton, {}, shown.cellCentre(0));
        shown.s.advance(LaunchScreen::pressDuration);
    } else {
        shown.view.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&shown.view));
        QTest::keyClick(&shown.view, Qt::Key_Comma, Qt::ControlModifier);
    }
    QVERIFY(shown.s.screen->hasPanel());
    QTRY_VERIFY(!swapped.isEmpty());
    for (int frame = 0; frame < 3; ++frame) {
        if (frame > 0 && !swapped.wait(300))
            break;
        const QImage image = shown.view.grabWindow();
        keep(image, QString::fromLatin1(QTest::currentDataTag()) + u" frame "_s + QString::number(frame));
        const int blurred = sharpness(image, far);
        QVERIFY2(blurred < crisp / 3, qPrintable(u"frame %1: steepest step %2 of %3"_s.arg(frame).arg(blurred).arg(crisp)));
    }
    if (folder && !effectsLoadedBefore)
        QVERIFY(!effectsModuleLoaded());
}

// Dragging one of a folder's two apps out of its panel dissolves the folder
// and closes the panel: as it fades it keeps its title and apps, no empty
// "Folder Name" card, and it is gone soon after.
void TestLaunchLayers::folderPanelLeavesWithItsTitleAndApps()
{
    ShownScreen shown;
    QVERIFY(shown.ready());
    QTest::mouseClick(&shown.view, Qt::LeftButton, {}, shown.cellCentre(0));
    shown.s.advance(LaunchScreen::pressDuration);
    QQuickItem* panel = nullptr;
    QTRY_VERIFY((panel = shown.item(u"folderPanel"_s)));
    QTest::qWait(800);
    auto* title = ShownScreen::find(panel, u"folderTitleField"_s);
    auto* grid = ShownScreen::find(panel, u"folderGrid"_s);
    QVERIFY(title && grid);
    const QString name = title->property("text").toString();
    QVERIFY(!name.isEmpty());

    const QRect card = sceneRect(panel);
    QQuickItem* chess = ShownScreen::find(panel, u"title"_s);
    QVERIFY(chess);
    QCOMPARE(chess->property("text").toString(), u"Chess"_s);
    const QPoint from = sceneRect(chess).center() - QPoint(0, int(shown.s.screen->metrics().icon() / 2));
    // Inside the panel first, then out of it in one move: it closes at once.
    dragTo(shown.view, from, QPoint(card.right() - 20, card.center().y()));
    QVERIFY(shown.s.model().isDragging());
    QVERIFY(shown.s.model().openFolder());
    QTest::mouseMove(&shown.view, QPoint(card.right() + 200, card.bottom() + 150));
    QVERIFY(!shown.s.model().openFolder());

    QElapsedTimer clock;
    clock.start();
    for (int frame = 0; shown.item(u"folderPanel"_s) && clock.elapsed() < 2000; ++frame) {
        keep(nextFrame(shown.view), u"folder leaving frame "_s + QString::number(frame));
        QCOMPARE(title->property("text").toString(), name);
        QVERIFY2(grid->property("contentHeight").toDouble() > 8, "an empty panel");
    }
    QVERIFY2(!shown.item(u"folderPanel"_s), "the closed panel lingers");
    QTest::mouseRelease(&shown.view, Qt::LeftButton);
}

void TestLaunchLayers::gradientBackdropForEveryPreset_data()
{
    QTest::addColumn<GradientPreset>("preset");
    for (GradientPreset preset : gradientPresets.allCases())
        QTest::newRow(qPrintable(gradientPresets.toString(preset))) << preset;
}

// The gradient runs from its first colour at the top-left corner to its last
// at the bottom-right, under the backdrop's dim.
void TestLaunchLayers::gradientBackdropForEveryPreset()
{
    QFETCH(GradientPreset, preset);

    ShownScreen shown;
    shown.s.settings.setGradient(preset);
    shown.s.settings.setBackground(BackgroundStyle::gradient);
    QVERIFY(shown.ready());
    const QList<QColor> colours = gradientColors(preset);
    const double dim = shown.s.settings.backgroundDim();
    QImage image;
    QColor topLeft;
    QColor bottomRight;
    // A busy machine may still be fading the first frames in.
    const auto cornersMatch = [&] {
        image = nextFrame(shown.view);
        topLeft = image.pixelColor(1, 1);
        bottomRight = image.pixelColor(image.width() - 2, image.height() - 2);
        return isNear(topLeft, dimmed(colours.first(), dim), 6) && isNear(bottomRight, dimmed(colours.last(), dim), 6);
    };
    QTRY_VERIFY2_WITH_TIMEOUT(cornersMatch(), qPrintable(topLeft.name() + u" to "_s + bottomRight.name()), 4000);
    keep(image, u"gradient "_s + QString::fromLatin1(QTest::currentDataTag()));
}

// A dragged folder shows its rounded glass tile over the backdrop under it;
// an app dragged after it shows its icon; a selection's dragged app lies on
// top of its passengers with the count beside it.
void TestLaunchLayers::dragImagesFollowThePointer()
{
    ShownScreen shown;
    // Red on the left, blue on the right: a picture of the whole wallpaper
    // inside the tile would show blue on the left.
    QImage halves(64, 36, QImage::Format_RGB32);
    halves.fill(QColor(200, 40, 40));
    for (int y = 0; y < 36; ++y) {
        for (int x = 32; x < 64; ++x)
            halves.setPixelColor(x, y, QColor(40, 40, 200));
    }
    shown.s.model().setWallpaper(halves);
    QVERIFY(shown.ready());
    QTest::qWait(600);
    const double size = shown.s.screen->metrics().icon() * 1.08;

    // The folder, held over the left half.
    const QPoint folderAt(300, 560);
    dragTo(shown.view, shown.cellCentre(0), folderAt);
    QVERIFY(shown.s.model().isDragging());
    QTest::qWait(400);
    QImage image = nextFrame(shown.view);
    keep(image, u"dragged folder"_s);
    const QColor backdrop = dimmed(halves.pixelColor(0, 0), shown.s.settings.backgroundDim());
    // The tile's square corner lies outside its rounded one: the backdrop shows there.
    const int half = int(0.4 * size) - 2;
    const QColor corner = image.pixelColor(folderAt - QPoint(half, half));
    QVERIFY2(isNear(corner, backdrop, 40), qPrintable(corner.name() + u" beside "_s + backdrop.name()));
    // Its two apps fill the top row; below them the glass shows the red under it.
    for (int dy = int(0.1 * size); dy <= int(0.3 * size); dy += 4) {
        for (int dx = -half + 8; dx <= half - 8; dx += 4) {
            const QColor tile = image.pixelColor(folderAt + QPoint(dx, dy));
            QVERIFY2(tile.red() > tile.blue() + 60, qPrintable(u"not the backdrop under the tile: "_s + tile.name()));
        }
    }
    QTest::mouseRelease(&shown.view, Qt::LeftButton, {}, folderAt);
    shown.s.advance(1s);
    QTest::qWait(300);

    // Then an app.
    const int appEntry = 10;
    const QString app = shown.s.screen->entryList().at(appEntry).id();
    const QPoint appAt(500, 600);
    dragTo(shown.view, shown.cellCentre(appEntry), appAt);
    QCOMPARE(shown.s.model().dragKey(), app);
    QTest::qWait(400);
    image = nextFrame(shown.view);
    keep(image, u"dragged app after the folder"_s);
    QVERIFY2(isNear(image.pixelColor(appAt), ColourIcons::colour(app), 30), qPrintable(image.pixelColor(appAt).name()));
    QTest::mouseRelease(&shown.view, Qt::LeftButton, {}, appAt);
    shown.s.advance(1s);
    QTest::qWait(300);

    // Then a selection of two, the first one dragged.
    const QString first = shown.s.screen->entryList().at(12).id();
    const QString second = shown.s.screen->entryList().at(13).id();
    QTest::mouseClick(&shown.view, Qt::LeftButton, Qt::ControlModifier, shown.cellCentre(12));
    QTest::mouseClick(&shown.view, Qt::LeftButton, Qt::ControlModifier, shown.cellCentre(13));
    QCOMPARE(shown.s.model().selectedKeys().size(), 2);
    const QPoint pairAt(700, 650);
    dragTo(shown.view, shown.cellCentre(12), pairAt);
    QCOMPARE(shown.s.model().dragKey(), first);
    QTest::qWait(400);
    image = nextFrame(shown.view);
    keep(image, u"dragged selection"_s);
    QVERIFY2(isNear(image.pixelColor(pairAt), ColourIcons::colour(first), 30), qPrintable(image.pixelColor(pairAt).name()));
    QQuickItem* badge = shown.item(u"countText"_s);
    QVERIFY(badge);
    QCOMPARE(badge->property("text").toString(), u"2"_s);
    QVERIFY(ColourIcons::colour(second) != ColourIcons::colour(first));
    QTest::mouseRelease(&shown.view, Qt::LeftButton, {}, pairAt);
}

QTEST_MAIN(TestLaunchLayers)
#include "tst_LaunchLayers.moc"
