/*
 * Tests which picture file is taken as the desktop's: an override from the environment comes
 * first, then the desktop's own setting if it is a local file URI. The choice is tested as a
 * table, then the environment variable itself.
 */
#include "DesktopPicture.h"

#include <QTest>

using OptionalText = std::optional<QString>;
// Lets Qt Test carry optional strings in its data columns.
Q_DECLARE_METATYPE(OptionalText)

class DesktopPictureTest : public QObject {
    Q_OBJECT

private slots:
    void chooses_data();
    void chooses();
    void environmentComesFirst();
};

void DesktopPictureTest::chooses_data()
{
    QTest::addColumn<OptionalText>("overridePath");
    QTest::addColumn<OptionalText>("desktopUri");
    QTest::addColumn<OptionalText>("chosen");

    const OptionalText none;
    QTest::newRow("override wins") << OptionalText("/pics/a.png") << OptionalText("file:///usr/b.jpg")
                                   << OptionalText("/pics/a.png");
    // Set but empty differs from unset: it still blocks the desktop's picture.
    QTest::newRow("empty override names no file") << OptionalText("") << OptionalText("file:///usr/b.jpg")
                                                  << OptionalText("");
    // The scheme is removed and %20 decoded, giving a path that can be opened.
    QTest::newRow("desktop file URI") << none << OptionalText("file:///usr/share/back%20grounds/b.jpg")
                                      << OptionalText("/usr/share/back grounds/b.jpg");
    QTest::newRow("remote URI is no picture") << none << OptionalText("https://example.com/b.jpg") << none;
    QTest::newRow("plain text is no picture") << none << OptionalText("b.jpg") << none;
    QTest::newRow("nothing") << none << none << none;
}

void DesktopPictureTest::chooses()
{
    QFETCH(OptionalText, overridePath);
    QFETCH(OptionalText, desktopUri);
    QFETCH(OptionalText, chosen);

    QCOMPARE(DesktopPicture::choose(overridePath, desktopUri), chosen);
}

void DesktopPictureTest::environmentComesFirst()
{
    // The variable holds for the whole process, so it is removed again before the desktop's answer
    // is checked.
    qputenv(DesktopPicture::environmentVariable, "/tmp/wall.png");
    QCOMPARE(DesktopPicture::path(nullptr), OptionalText("/tmp/wall.png"));
    qunsetenv(DesktopPicture::environmentVariable);
    // Whatever the desktop offers here, it is a local path or nothing.
    const auto desktop = DesktopPicture::path(nullptr);
    QVERIFY(!desktop || desktop->startsWith(u'/'));
}

QTEST_GUILESS_MAIN(DesktopPictureTest)
#include "tst_DesktopPicture.moc"
