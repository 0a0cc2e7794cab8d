/*
 * Checks how an icon request text is split into an app path and a look, and what a look does to
 * the pixels. An id carries the path without its leading slash, optionally followed by a query
 * with the style and tint. AppIconProvider reads the two parts separately, and IconLook turns a
 * look into a query and back, so both directions have to agree. The pixel test then applies looks
 * to a tiny image.
 */
#include "AppIconProvider.h"
#include "IconLook.h"

#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(IconStyle)

class TestIconLook : public QObject {
    Q_OBJECT

private slots:
    void requestCarriesTheLook_data();
    void requestCarriesTheLook();
    void looksChangeColoursAndKeepAlpha();
};

void TestIconLook::requestCarriesTheLook_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("path");
    QTest::addColumn<IconStyle>("style");
    QTest::addColumn<QString>("tint");
    // With no query the look is standard and the tint white, and the missing leading slash is put
    // back.
    QTest::newRow("plain") << u"Applications/Mail.app"_s << u"/Applications/Mail.app"_s << IconStyle::standard
                           << u"#FFFFFF"_s;
    QTest::newRow("dark") << u"Applications/Mail.app?look=dark"_s << u"/Applications/Mail.app"_s << IconStyle::dark
                          << u"#FFFFFF"_s;
    // The tint travels without its # sign, and the space in the path is taken literally.
    QTest::newRow("tinted") << u"Apps/A b.app?look=tinted&tint=9FB4FF"_s << u"/Apps/A b.app"_s << IconStyle::tinted
                            << u"#9FB4FF"_s;
    // The question mark starts a query only when a look follows it; here it stays part of the file
    // name.
    QTest::newRow("a question mark in a name is no look") << u"Apps/Why?.app"_s << u"/Apps/Why?.app"_s
                                                           << IconStyle::standard << u"#FFFFFF"_s;
    // Percent codes are decoded once, %25 to %, while a bare # is kept and does not cut the path
    // short.
    QTest::newRow("a text joined in QML: its percent sign encoded")
        << u"Apps/A#1 100%25.app"_s << u"/Apps/A#1 100%.app"_s << IconStyle::standard << u"#FFFFFF"_s;
    // Decoding already yields the leading slash here, so a second one must not be added.
    QTest::newRow("a key encoded whole in QML") << u"%2FApps%2FB b.app"_s << u"/Apps/B b.app"_s
                                                << IconStyle::standard << u"#FFFFFF"_s;
    QTest::newRow("unknown look is standard") << u"Apps/A.app?look=neon"_s << u"/Apps/A.app"_s << IconStyle::standard
                                              << u"#FFFFFF"_s;
}

void TestIconLook::requestCarriesTheLook()
{
    QFETCH(QString, id);
    QFETCH(IconStyle, style);
    QFETCH(QString, tint);
    // QTEST compares with the path column of the current row, which is why that column is not
    // fetched.
    QTEST(AppIconProvider::appPath(id), "path");
    const IconLook::Look look = AppIconProvider::look(id);
    QCOMPARE(look.style, style);
    QCOMPARE(look.tint, QColor(tint));
    // What the screen asks for reads back as the same look.
    QCOMPARE(IconLook::fromQuery(IconLook::query(look)), look);
}

void TestIconLook::looksChangeColoursAndKeepAlpha()
{
    // ARGB32 stores colours not multiplied by alpha, so the half transparent white pixel keeps 255
    // in each channel and its alpha can be checked separately.
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(200, 120, 40, 255));
    image.setPixel(1, 0, qRgba(255, 255, 255, 128));

    // A default look must leave the image as it is.
    QCOMPARE(IconLook::apply(image, {}), image);

    const QImage dark = IconLook::apply(image, {IconStyle::dark, Qt::white});
    QVERIFY(qRed(dark.pixel(0, 0)) < 200);
    QCOMPARE(qAlpha(dark.pixel(1, 0)), 128);

    // Grey times the tint: a pure red tint leaves no green or blue.
    const QImage tinted = IconLook::apply(image, {IconStyle::tinted, QColor(255, 0, 0)});
    QVERIFY(qRed(tinted.pixel(0, 0)) > 0);
    QCOMPARE(qGreen(tinted.pixel(0, 0)), 0);
    QCOMPARE(qBlue(tinted.pixel(0, 0)), 0);
    // White has a grey of 255, and times a red of 255 it stays 255; the alpha of 128 must not
    // darken it.
    QCOMPARE(qRed(tinted.pixel(1, 0)), 255);
    QCOMPARE(qAlpha(tinted.pixel(1, 0)), 128);
}

QTEST_GUILESS_MAIN(TestIconLook)
#include "tst_IconLook.moc"
