#include "AppIconProvider.h"
#include "AppIconSource.h"
#include "IconCache.h"
#include "LayoutText.h"
#include "QmlLoadGuard.h"
#include "ReadyIconProvider.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zelo_LauncherPlugin)
Q_IMPORT_QML_PLUGIN(Zelo_KitPlugin)

using namespace Qt::StringLiterals;

namespace {

// Every app's icon is one flat colour, told by its name.
class FlatIcons final : public AppIconSource {
public:
    QImage icon(const QString& path) const override
    {
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        image.fill(colourOf(path));
        return image;
    }
    static QColor colourOf(const QString& path)
    {
        if (path.contains(u"Red"_s))
            return QColor(220, 40, 40);
        if (path.contains(u"Green"_s))
            return QColor(40, 200, 60);
        return QColor(200, 120, 40);
    }
};

double luminance(double r, double g, double b)
{
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

// The looks by their numbers: dark is brightness -0.18, contrast 1.08,
// saturation 0.85; tinted is grey, contrast 1.15, brightness +0.05, times the tint.
QColor dark(const QColor& c)
{
    auto step = [](double v) { return std::clamp((std::clamp(v - 0.18, 0.0, 1.0) - 0.5) * 1.08 + 0.5, 0.0, 1.0); };
    const double r = step(c.redF()), g = step(c.greenF()), b = step(c.blueF());
    const double grey = luminance(r, g, b);
    auto saturate = [grey](double v) { return std::clamp(grey + (v - grey) * 0.85, 0.0, 1.0); };
    return QColor::fromRgbF(float(saturate(r)), float(saturate(g)), float(saturate(b)));
}

QColor tinted(const QColor& c, const QColor& tint)
{
    const double grey = luminance(c.redF(), c.greenF(), c.blueF());
    const double lifted = std::clamp(std::clamp((grey - 0.5) * 1.15 + 0.5, 0.0, 1.0) + 0.05, 0.0, 1.0);
    return QColor::fromRgbF(float(lifted * tint.redF()), float(lifted * tint.greenF()), float(lifted * tint.blueF()));
}

bool near(QRgb pixel, const QColor& expected, int tolerance = 4)
{
    return std::abs(qRed(pixel) - expected.red()) <= tolerance && std::abs(qGreen(pixel) - expected.green()) <= tolerance
           && std::abs(qBlue(pixel) - expected.blue()) <= tolerance;
}

struct IconView {
    QThreadPool pool;
    IconCache icons{std::make_shared<FlatIcons>(), &pool};
    QTemporaryDir dir;
    QQuickView view;

    explicit IconView(const QByteArray& body)
    {
        icons.load(LayoutText::apps(u"Orange Red Green"_s));
        QTRY_COMPARE(icons.images().size(), 3);
        failOnQmlLoadWarnings(*view.engine());
        view.engine()->addImageProvider(AppIconProvider::name, new AppIconProvider(icons));
        view.engine()->addImageProvider(ReadyIconProvider::name, new ReadyIconProvider(icons));
        view.setColor(Qt::black);
        const QString file = dir.filePath(u"View.qml"_s);
        QFile qml(file);
        qml.open(QIODevice::WriteOnly);
        qml.write("import QtQuick\nimport Zelo.Launcher\nItem {\n width: 600; height: 200\n" + body + "\n}\n");
        qml.close();
        view.setSource(QUrl::fromLocalFile(file));
        view.show();
    }
    bool ready() { return view.status() == QQuickView::Ready && QTest::qWaitForWindowExposed(&view); }
    QRgb pixel(int x, int y) { return view.grabWindow().pixel(x, y); }
};

} // namespace

class TestEntryIconViews : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void looksChangeTheIconsAsTheirNumbersSay();
    void folderIconShowsItsAppsInTheGrid();
    void anIconHeldAlreadyReplacesOneFromThePool();
    void offscreenGlassIsAFlatFill();
    void controlGlassIsACapsuleUnderAGradientBorder();
};

void TestEntryIconViews::initTestCase()
{
    // The glass reads this once, at its first use in this process.
    qputenv("ZELO_LAUNCH_SNAPSHOT", "");
}

void TestEntryIconViews::looksChangeTheIconsAsTheirNumbersSay()
{
    IconView shown(R"(
        Row {
            EntryIcon { size: 128; iconSource: "image://appicon/Applications/Orange.app" }
            EntryIcon { size: 128; iconSource: "image://appicon/Applications/Orange.app"; look: "look=dark" }
            EntryIcon { size: 128; iconSource: "image://appicon/Applications/Orange.app"; look: "look=tinted&tint=4080FF" }
        })");
    QVERIFY(shown.ready());
    const QColor orange = FlatIcons::colourOf(u"Orange"_s);
    QTRY_VERIFY(near(shown.pixel(64, 64), orange));
    QTRY_VERIFY(near(shown.pixel(192, 64), dark(orange)));
    QTRY_VERIFY(near(shown.pixel(320, 64), tinted(orange, QColor(0x40, 0x80, 0xFF))));
}

void TestEntryIconViews::folderIconShowsItsAppsInTheGrid()
{
    IconView shown(R"(
        FolderIcon {
            size: 200
            items: [{icon: "image://appicon/Applications/Red.app"}, {icon: "image://appicon/Applications/Green.app"},
                    {icon: "image://appicon/Applications/Orange.app"}, {icon: "image://appicon/Applications/Red.app"}]
        })");
    QVERIFY(shown.ready());
    // inner 160, mini 38.4, gap 11.2: slot centres at 20 + 19.2 + k * 49.6 within the 200-point square.
    const auto centre = [](int k) { return int(20 + 19.2 + k * 49.6); };
    QTRY_VERIFY(near(shown.pixel(centre(0), centre(0)), FlatIcons::colourOf(u"Red"_s)));
    QVERIFY(near(shown.pixel(centre(1), centre(0)), FlatIcons::colourOf(u"Green"_s)));
    QVERIFY(near(shown.pixel(centre(2), centre(0)), FlatIcons::colourOf(u"Orange"_s)));
    QVERIFY(near(shown.pixel(centre(0), centre(1)), FlatIcons::colourOf(u"Red"_s)));
    // Slots without an app stay empty: only the glass tile shows there.
    QVERIFY(qGray(shown.pixel(centre(1), centre(1))) < 80);
    QVERIFY(qGray(shown.pixel(centre(2), centre(2))) < 80);
}

// A cell that showed an icon from the pool, then an app whose icon the
// cache holds (a search result taking the place of another), shows it.
void TestEntryIconViews::anIconHeldAlreadyReplacesOneFromThePool()
{
    IconView shown(R"(
        EntryIcon { objectName: "icon"; size: 128; iconSource: "image://appicon/Applications/Blue.app" })");
    QVERIFY(shown.ready());
    const QColor other = FlatIcons::colourOf(u"Blue"_s);
    QTRY_VERIFY(near(shown.pixel(64, 64), other));
    auto* icon = shown.view.rootObject()->findChild<QQuickItem*>(u"icon"_s);
    icon->setProperty("iconSource", u"image://appicon/Applications/Red.app"_s);
    QTRY_VERIFY(near(shown.pixel(64, 64), FlatIcons::colourOf(u"Red"_s)));
}

void TestEntryIconViews::offscreenGlassIsAFlatFill()
{
    IconView shown(R"(Glass { x: 10; y: 10; width: 200; height: 100; radius: 20 })");
    QVERIFY(shown.ready());
    // White at 20 % over black, and a 22 % border inside the edge only.
    QTRY_VERIFY(std::abs(qGray(shown.pixel(110, 60)) - 51) <= 3);
    QVERIFY(qGray(shown.pixel(5, 60)) <= 2);
    QVERIFY(qGray(shown.pixel(10, 60)) > 51);
}

// The control glass ignores the snapshot flag: a faint fill cut to the
// capsule, under a border inside its edge that is white at 45 % along the top
// and 22 % along the bottom.
void TestEntryIconViews::controlGlassIsACapsuleUnderAGradientBorder()
{
    IconView shown(R"(ControlGlass { x: 10; y: 10; width: 240; height: 38 })");
    QVERIFY(shown.ready());
    QTRY_VERIFY(qGray(shown.pixel(130, 29)) > 15);
    const QImage image = shown.view.grabWindow();
    const int inside = qGray(image.pixel(130, 29));
    const int top = qGray(image.pixel(130, 10));
    const int bottom = qGray(image.pixel(130, 47));
    QVERIFY2(std::abs(inside - 26) <= 4, qPrintable(QString::number(inside)));
    QVERIFY2(top > inside + 60, qPrintable(QString::number(top)));
    QVERIFY2(bottom > inside + 20 && bottom < top, qPrintable(QString::number(bottom)));
    // Outside the capsule's round ends nothing is drawn.
    QCOMPARE(qGray(image.pixel(11, 11)), 0);
    QCOMPARE(qGray(image.pixel(248, 47)), 0);
    QVERIFY(qGray(image.pixel(10, 29)) > 0);
}

QTEST_MAIN(TestEntryIconViews)
#include "tst_EntryIconViews.moc"
