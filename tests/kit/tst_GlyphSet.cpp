/*
 * Checks glyph drawing in two ways. Most tests paint a named glyph into an off-screen image and
 * count its solid pixels, then compare that count with a threshold or with another glyph's count.
 * The last one loads the QML Glyph item in a real window and looks at the colours that reach the
 * screen.
 */
#include "GlyphSet.h"
#include "QmlSnippetView.h"

#include <QPainter>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Zelo_KitPlugin)

namespace {

// Number of pixels a glyph covers when drawn white on transparent in a 48-pixel box.
int inkOf(const QString& name, int weight = 400)
{
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    GlyphSet::paint(painter, name, QRectF(0, 0, 48, 48), Qt::white, weight);
    // The painter must be finished before the image's pixels are read.
    painter.end();
    int ink = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x)
            ink += qAlpha(image.pixel(x, y)) > 128;
    }
    return ink;
}

} // namespace

class TestGlyphSet : public QObject {
    Q_OBJECT

private slots:
    void everySymbolTheViewsNameIsDrawn_data();
    void everySymbolTheViewsNameIsDrawn();
    void unknownNamesDrawNothing_data();
    void unknownNamesDrawNothing();
    void boldLinesAreHeavier();
    void filledAndOutlinedFormsDiffer();
    void itemDrawsItsGlyph();
};

void TestGlyphSet::everySymbolTheViewsNameIsDrawn_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name :
         {"chevron.up", "chevron.down", "chevron.left", "arrow.up", "arrow.down", "arrow.right", "checkmark",
          "checkmark.circle.fill", "xmark", "xmark.circle.fill", "plus", "minus.circle", "folder.fill",
          "magnifyingglass", "ellipsis.circle", "return", "square.grid.3x3", "square.grid.3x3.fill", "app",
          "app.fill", "gearshape", "slider.horizontal.2.square", "info.circle", "accessibility", "hand.pinch",
          "hand.pinch.fill", "keyboard", "power"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestGlyphSet::everySymbolTheViewsNameIsDrawn()
{
    QFETCH(QString, name);
    QVERIFY(GlyphSet::contains(name));
    // The bar is low, 40 of the 2304 pixels in the box: it catches a missing or nearly empty
    // drawing, not a wrong shape.
    QVERIFY2(inkOf(name) > 40, qPrintable(QString::number(inkOf(name))));
}

void TestGlyphSet::unknownNamesDrawNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("unknown") << QStringLiteral("star.fill");
    // Lookup is case-sensitive, so a known name in other capitals counts as unknown.
    QTest::newRow("other case") << QStringLiteral("Chevron.Up");
}

void TestGlyphSet::unknownNamesDrawNothing()
{
    QFETCH(QString, name);
    QVERIFY(!GlyphSet::contains(name));
    QCOMPARE(inkOf(name), 0);
}

void TestGlyphSet::boldLinesAreHeavier()
{
    // Bold must cover over a quarter more: if the regular stroke gave 200 pixels, the bold one
    // would need at least 251.
    QVERIFY(inkOf(QStringLiteral("chevron.up"), 700) > inkOf(QStringLiteral("chevron.up"), 400) * 5 / 4);
}

void TestGlyphSet::filledAndOutlinedFormsDiffer()
{
    QVERIFY(inkOf(QStringLiteral("app.fill")) > 2 * inkOf(QStringLiteral("app")));
    // The check mark is cut out of the filled disc.
    QVERIFY(inkOf(QStringLiteral("checkmark.circle.fill")) < inkOf(QStringLiteral("app.fill")) * 0.95);
}

void TestGlyphSet::itemDrawsItsGlyph()
{
    QmlSnippetView view("import QtQuick\nimport Zelo.Kit\n"
                        "Rectangle { width: 80; height: 40; color: \"black\"\n"
                        "  Glyph { objectName: \"known\"; x: 0; width: 40; height: 40; name: \"app.fill\"; color: \"red\" }\n"
                        "  Glyph { objectName: \"unknown\"; x: 40; width: 40; height: 40; name: \"no.such\"; color: \"red\" }\n"
                        "}\n");
    QVERIFY2(view.rootObject(), qPrintable(view.errors().value(0).toString()));
    QVERIFY(view.showAndWait());
    QVERIFY(view.item("known")->property("known").toBool());
    QVERIFY(!view.item("unknown")->property("known").toBool());
    const QImage grabbed = view.grabWindow();
    // With one image pixel per unit, 20,20 is the middle of the known glyph and 60,20 the middle
    // of the unknown one, where the black background must still show.
    QCOMPARE(grabbed.pixelColor(20, 20), QColor(Qt::red));
    QCOMPARE(grabbed.pixelColor(60, 20), QColor(Qt::black));
}

QTEST_MAIN(TestGlyphSet)
#include "tst_GlyphSet.moc"
