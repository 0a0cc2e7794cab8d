/*
 * Renders the mark in its palettes and variants and compares single pixels with colours worked out
 * separately from the gradients and opacities. Helpers turn a clock angle and a radius into a
 * pixel, and a position along a list of stops into a colour; comparisons allow a small tolerance
 * per channel for rounding and smoothing. Further tests cover the palette names, the app icon with
 * its margin and shadow, and the QML item, whose window picture is held against the directly
 * rendered image.
 */
#include "ZeloAppIcon.h"
#include "ZeloMark.h"
#include "QmlSnippetView.h"

#include <QtMath>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

// Makes the static kit plugin known to the QML engine; the item test imports Zelo.Kit.
Q_IMPORT_QML_PLUGIN(Zelo_KitPlugin)

namespace {

using Palette = ZeloMark::Palette;
using Variant = ZeloMark::Variant;

// The pixel at a clockwise angle from 12 o'clock and a radius, both on the
// 824-point canvas, of a mark rendered side pixels wide.
QColor pixelAt(const QImage& image, qreal degrees, qreal radius)
{
    // Canvas units to pixels: 1 for an image of 824.
    const qreal scale = image.width() / ZeloMark::body;
    const qreal radians = qDegreesToRadians(degrees);
    const qreal x = (ZeloMark::body / 2 + radius * std::sin(radians)) * scale;
    // Image rows grow downwards, so the cosine is subtracted to put 0 degrees at the top. On an
    // 824 image, 90 degrees at radius 220 gives 632, 412.
    const qreal y = (ZeloMark::body / 2 - radius * std::cos(radians)) * scale;
    return image.pixelColor(int(x), int(y));
}

QColor srgb(qreal r, qreal g, qreal b) { return QColor::fromRgbF(float(r), float(g), float(b)); }
QColor grey(qreal w) { return srgb(w, w, w); }

// Colour along a gradient of evenly spaced stops at position t.
QColor between(const QList<QColor>& stops, qreal t)
{
    // Needs at least two stops. With seven, t = 0.25 gives 1.5: stop 1 plus half of the way to
    // stop 2.
    const qreal scaled = t * (stops.size() - 1);
    // Without the limit, t = 1 would read one past the last stop; with it, seven stops give lower
    // 5 and f = 1, which is the last colour.
    const int lower = qMin(int(scaled), int(stops.size()) - 2);
    const qreal f = scaled - lower;
    const QColor a = stops[lower];
    const QColor b = stops[lower + 1];
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * f),
                            float(a.greenF() + (b.greenF() - a.greenF()) * f),
                            float(a.blueF() + (b.blueF() - a.blueF()) * f));
}

bool near(const QColor& actual, const QColor& expected, int tolerance)
{
    // Alpha is left out, so a transparent pixel can pass on its colour alone; tests that care
    // about alpha read it themselves.
    return qAbs(actual.red() - expected.red()) <= tolerance && qAbs(actual.green() - expected.green()) <= tolerance
           && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

QByteArray describe(const QColor& color)
{
    // Returned as bytes so that messages can be joined with + and handed to QVERIFY2.
    return QStringLiteral("(%1, %2, %3, a %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha())
        .toUtf8();
}

} // namespace

class TestZeloMark : public QObject {
    Q_OBJECT

private slots:
    void paletteRawValues_data();
    void paletteRawValues();
    void palettesInOrder();
    void spectrumClosesTheRing();
    void ringColoursRunClockwiseFromTwelve_data();
    void ringColoursRunClockwiseFromTwelve();
    void highlightLightensTheUpperLeftOfTheRing();
    void glowSpreadsBeyondTheRing();
    void centreShowsTheGlyphOrTheBackground_data();
    void centreShowsTheGlyphOrTheBackground();
    void cornersAreCutRound();
    void appIconKeepsATransparentMargin();
    void itemTakesItsSizeAndPaints();
};

void TestZeloMark::paletteRawValues_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("palette");
    QTest::newRow("spectrum") << "spectrum" << true << int(Palette::Spectrum);
    QTest::newRow("mono") << "mono" << true << int(Palette::Mono);
    QTest::newRow("light") << "light" << true << int(Palette::Light);
    QTest::newRow("graphite") << "graphite" << true << int(Palette::Graphite);
    // Names must match exactly: neither case nor surrounding blanks are forgiven. The 0 in these
    // rows is a filler that is not compared.
    QTest::newRow("capital initial") << "Graphite" << false << 0;
    QTest::newRow("leading blank") << " mono" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
}

void TestZeloMark::paletteRawValues()
{
    QFETCH(QString, raw);
    QFETCH(bool, valid);
    QFETCH(int, palette);
    const std::optional<Palette> parsed = ZeloMark::paletteFromString(raw);
    QCOMPARE(parsed.has_value(), valid);
    if (valid) {
        QCOMPARE(int(*parsed), palette);
        // Both directions are checked, so a name cannot change in one of them alone.
        QCOMPARE(ZeloMark::toString(*parsed), raw);
    } else {
        // An unknown name falls back to Spectrum instead of leaving the caller without a palette.
        QCOMPARE(ZeloMark::paletteOrSpectrum(raw), Palette::Spectrum);
    }
}

void TestZeloMark::palettesInOrder()
{
    const QList<Palette> expected = {Palette::Spectrum, Palette::Mono, Palette::Light, Palette::Graphite};
    // Compares order as well as content, so a palette added or moved fails here until the list is
    // updated.
    QCOMPARE(ZeloMark::allPalettes(), expected);
}

void TestZeloMark::spectrumClosesTheRing()
{
    const QList<QColor>& spectrum = ZeloMark::spectrum();
    QCOMPARE(spectrum.size(), 7);
    // Seven stops span six steps of 60 degrees, and an equal first and last stop keep a seam from
    // showing at 12 o'clock.
    QCOMPARE(spectrum.first(), spectrum.last());
    QCOMPARE(spectrum[4], srgb(1.0, 0.22, 0.37));
}

void TestZeloMark::ringColoursRunClockwiseFromTwelve_data()
{
    QTest::addColumn<int>("palette");
    QTest::addColumn<qreal>("degrees");
    QTest::addColumn<QColor>("expected");
    const QList<QColor>& spectrum = ZeloMark::spectrum();
    // Angles off the highlight, which covers 306 to 11 degrees from 12 o'clock.
    for (const int index : {1, 2, 3, 4}) {
        // A multiple of 60 degrees falls right on a stop, so index 2 expects the plain stop colour
        // at 120 degrees without any mixing.
        QTest::addRow("spectrum %d", index * 60) << int(Palette::Spectrum) << qreal(index * 60) << spectrum[index];
        // The light palette changes the card but shares the ring colours with the spectrum.
        QTest::addRow("light %d", index * 60) << int(Palette::Light) << qreal(index * 60) << spectrum[index];
    }
    // 90 / 360 = 0.25 lies midway between stops 1 and 2, which checks the blending as well as the
    // stops.
    QTest::newRow("spectrum 3 o'clock") << int(Palette::Spectrum) << qreal(90) << between(spectrum, 0.25);
    // Three stops put the middle colour at 180 degrees and mirror the sides: mono at 60 degrees is
    // a third of the way from 1 to 0.8, about 0.93.
    const QList<QColor> mono = {grey(1), grey(0.8), grey(1)};
    const QList<QColor> graphite = {grey(0.75), grey(0.45), grey(0.75)};
    for (const int degrees : {60, 120, 180, 240}) {
        QTest::addRow("mono %d", degrees) << int(Palette::Mono) << qreal(degrees) << between(mono, degrees / 360.0);
        QTest::addRow("graphite %d", degrees) << int(Palette::Graphite) << qreal(degrees)
                                              << between(graphite, degrees / 360.0);
    }
}

void TestZeloMark::ringColoursRunClockwiseFromTwelve()
{
    QFETCH(int, palette);
    QFETCH(qreal, degrees);
    QFETCH(QColor, expected);
    const QImage mark = ZeloMark::image(Variant::Brand, Palette(palette), 824);
    // Radius 220 lies on the coloured ring.
    const QColor actual = pixelAt(mark, degrees, 220);
    QVERIFY2(near(actual, expected, 6), describe(actual) + " expected " + describe(expected));
}

// The graphite ring is the same on both sides of 12 o'clock; only the
// highlight tells the left of the top from its right.
void TestZeloMark::highlightLightensTheUpperLeftOfTheRing()
{
    const QImage mark = ZeloMark::image(Variant::Brand, Palette::Graphite, 824);
    // -22 degrees is 338 and lies in the highlight, while 22 is outside it; the gradient alone
    // would give both the same grey.
    const QColor highlighted = pixelAt(mark, -22, 220);
    const QColor plain = pixelAt(mark, 22, 220);
    QVERIFY2(highlighted.lightness() > plain.lightness() + 25, describe(highlighted) + " vs " + describe(plain));
    // -60 degrees is 300, just outside the highlight, so here the two sides must match again. This
    // rules out a lopsided gradient as the cause of the difference above.
    QVERIFY(near(pixelAt(mark, -60, 220), pixelAt(mark, 60, 220), 3));
}

void TestZeloMark::glowSpreadsBeyondTheRing()
{
    const QImage mark = ZeloMark::image(Variant::Brand, Palette::Spectrum, 824);
    // Below the ring, where the ring is purple, the glow tints the dark card.
    const QColor glow = pixelAt(mark, 180, 285);
    const QColor farther = pixelAt(mark, 180, 385);
    QVERIFY2(glow.blue() > farther.blue() + 40 && glow.red() > farther.red() + 25,
             describe(glow) + " vs " + describe(farther));
    // Tells a purple tint from a card that merely gets lighter.
    QVERIFY(glow.blue() > glow.green());
}

void TestZeloMark::centreShowsTheGlyphOrTheBackground_data()
{
    QTest::addColumn<int>("palette");
    QTest::addColumn<int>("variant");
    QTest::addColumn<QColor>("expected");
    // The dark card's colour at its centre, which the Brand variant leaves uncovered; Launch puts
    // the grid over it.
    const QColor darkMiddle = srgb(0.065, 0.07, 0.09);
    QTest::newRow("spectrum brand: dark card") << int(Palette::Spectrum) << int(Variant::Brand) << darkMiddle;
    QTest::newRow("mono brand: dark card") << int(Palette::Mono) << int(Variant::Brand) << darkMiddle;
    QTest::newRow("light brand: light grey card") << int(Palette::Light) << int(Variant::Brand) << grey(0.92);
    QTest::newRow("graphite brand") << int(Palette::Graphite) << int(Variant::Brand) << grey(0.22);
    // The middle square of the grid at 0.92 over the card.
    QTest::newRow("light launch: dark grey grid") << int(Palette::Light) << int(Variant::Launch)
                                                  << grey(0.12 * 0.92 + 0.92 * 0.08);
    // White at 0.92 over the dark middle: red is 0.92 + 0.065 × 0.08 = 0.9252, about 236 of 255.
    QTest::newRow("spectrum launch: white grid") << int(Palette::Spectrum) << int(Variant::Launch)
                                                 << srgb(0.92 + 0.065 * 0.08, 0.92 + 0.07 * 0.08, 0.92 + 0.09 * 0.08);
}

void TestZeloMark::centreShowsTheGlyphOrTheBackground()
{
    QFETCH(int, palette);
    QFETCH(int, variant);
    QFETCH(QColor, expected);
    const QImage mark = ZeloMark::image(Variant(variant), Palette(palette), 824);
    // The middle of an 824 image.
    const QColor actual = mark.pixelColor(412, 412);
    QVERIFY2(near(actual, expected, 6), describe(actual) + " expected " + describe(expected));
    // Between two squares of the grid the card shows through.
    if (Variant(variant) == Variant::Launch)
        QVERIFY(!near(mark.pixelColor(412, 412 - 22 - 15), expected, 40));
}

void TestZeloMark::cornersAreCutRound()
{
    const QImage mark = ZeloMark::image(Variant::Launch, Palette::Spectrum, 824);
    // Two pixels in from a corner is clear, but two pixels in from the middle of an edge is
    // opaque: the card reaches the image border and only its corners are taken off.
    QCOMPARE(mark.pixelColor(2, 2).alpha(), 0);
    QCOMPARE(mark.pixelColor(821, 821).alpha(), 0);
    QCOMPARE(mark.pixelColor(412, 2).alpha(), 255);
    QCOMPARE(mark.pixelColor(2, 412).alpha(), 255);
}

void TestZeloMark::appIconKeepsATransparentMargin()
{
    const QImage icon = ZeloAppIcon(Variant::Launch).image();
    // A mark of 824 centred on 1024 leaves (1024 − 824) / 2 = 100 on each side.
    QCOMPARE(icon.size(), QSize(1024, 1024));
    // The mark fills 100 to 924; the shadow falls below it, not above.
    for (const QPoint point : {QPoint(10, 10), QPoint(512, 30), QPoint(30, 512), QPoint(994, 512)})
        QVERIFY2(icon.pixelColor(point).alpha() <= 1, describe(icon.pixelColor(point)));
    // Ten pixels inside the mark's top edge, where it must already be solid.
    QCOMPARE(icon.pixelColor(512, 110).alpha(), 255);
    QCOMPARE(icon.pixelColor(512, 512).alpha(), 255);
    // 21 pixels below the mark's lower edge at 924. The bounds ask for a shadow that is visible
    // yet clearly see-through, and the last check for one that fades towards the icon's border.
    const QColor shadow = icon.pixelColor(512, 945);
    QVERIFY2(shadow.alpha() > 10 && shadow.alpha() < 115, describe(shadow));
    QVERIFY(icon.pixelColor(512, 1010).alpha() < shadow.alpha());
}

void TestZeloMark::itemTakesItsSizeAndPaints()
{
    QmlSnippetView view("import Zelo.Kit\nZeloMark { size: 96; palette: ZeloMark.Light }\n");
    QQuickItem* mark = view.rootObject();
    QVERIFY2(mark, qPrintable(view.errors().value(0).toString()));
    // Read before the window is shown, so the size comes from the size property and not from a
    // resize by the view.
    QCOMPARE(mark->implicitWidth(), 96.0);
    QCOMPARE(mark->implicitHeight(), 96.0);
    QVERIFY(view.showAndWait());
    // The window may take its final size late; grabbing earlier could give a picture with other
    // dimensions.
    QTRY_COMPARE(view.width(), 96);
    const QImage grabbed = view.grabWindow();
    // The snippet sets no variant, so this also checks that the item draws Launch by default.
    const QImage direct = ZeloMark::image(Variant::Launch, Palette::Light, 96);
    // The centre, the card near the top edge and a point on the ring: 18 right and 18 down is a
    // radius of about 25.5, or 218 on the 824 canvas. The corners are avoided because the window's
    // background shows through there.
    for (const QPoint point : {QPoint(48, 48), QPoint(48, 6), QPoint(48 + 18, 48 + 18)})
        QVERIFY2(near(grabbed.pixelColor(point), direct.pixelColor(point), 8),
                 describe(grabbed.pixelColor(point)) + " vs " + describe(direct.pixelColor(point)));
}

QTEST_MAIN(TestZeloMark)
#include "tst_ZeloMark.moc"
