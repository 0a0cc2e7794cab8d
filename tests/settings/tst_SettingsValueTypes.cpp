/*
 * Checks the small value types that settings are stored as: enumerations with raw values and
 * titles, page resets in seconds, shortcuts, display grids, colours and gradients. The common
 * pattern is a round trip, in which a value is encoded, decoded and compared, next to inputs that
 * must be refused. Enumerations, shortcuts and grids refuse bad input by returning an empty
 * optional, while colour parsing falls back to black. The tests share no state, so they can run in
 * any order.
 */
#include "BackgroundStyle.h"
#include "Color.h"
#include "DisplayGrid.h"
#include "DisplayTarget.h"
#include "GradientPreset.h"
#include "HotCorner.h"
#include "IconStyle.h"
#include "KeyNames.h"
#include "PageReset.h"
#include "PresentationStyle.h"
#include "ScrollStyle.h"
#include "SortMode.h"
#include "Shortcut.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>
#include <limits>

// Lets data columns hold these optionals, so that an empty one can stand for input that must be
// refused.
Q_DECLARE_METATYPE(std::optional<Shortcut>)
Q_DECLARE_METATYPE(std::optional<DisplayGrid>)

namespace {

// Walks the cases in their declared order, so comparing the result checks the order as well as the
// texts. The number of cases is deduced from the argument.
template <typename E, std::size_t N>
QStringList rawValues(const EnumCases<E, N>& cases)
{
    QStringList raws;
    for (const E value : cases.allCases())
        raws.append(cases.toString(value));
    return raws;
}

template <typename E, std::size_t N>
QStringList titles(const EnumCases<E, N>& cases)
{
    QStringList texts;
    for (const E value : cases.allCases())
        texts.append(cases.title(value));
    return texts;
}

// JSON written with single quotes, which keeps the fixtures readable.
QByteArray json(const char* text)
{
    // Every single quote is replaced, so a fixture passed through here cannot contain an
    // apostrophe in its text. The array owns a copy, so the literal is not touched.
    return QByteArray(text).replace('\'', '"');
}

} // namespace

class TestSettingsValueTypes : public QObject {
    Q_OBJECT

private slots:
    // The raw values are what the user defaults hold; the titles are what
    // pickers and menus show, in this order.
    void enumerationsListTheirCasesInOrder()
    {
        // The parentheses around the list are needed: the commas inside the braces would otherwise
        // split it into several macro arguments.
        QCOMPARE(rawValues(hotCorners), (QStringList{"none", "topLeft", "topRight", "bottomLeft", "bottomRight"}));
        QCOMPARE(titles(hotCorners), (QStringList{"Off", "Top Left", "Top Right", "Bottom Left", "Bottom Right"}));
        QCOMPARE(rawValues(presentationStyles), (QStringList{"fullScreen", "window"}));
        QCOMPARE(titles(presentationStyles), (QStringList{"Full Screen", "Window"}));
        QCOMPARE(rawValues(scrollStyles), (QStringList{"pages", "vertical"}));
        QCOMPARE(titles(scrollStyles), (QStringList{"By Page", "Scrolling"}));
        QCOMPARE(rawValues(backgroundStyles), (QStringList{"wallpaper", "glass", "color", "gradient"}));
        QCOMPARE(titles(backgroundStyles), (QStringList{"Wallpaper", "Glass", "Color", "Gradient"}));
        QCOMPARE(rawValues(sortModes), (QStringList{"custom", "name", "dateAdded", "lastOpened"}));
        QCOMPARE(titles(sortModes), (QStringList{"Custom", "Name", "Date Added", "Last Opened"}));
        QCOMPARE(rawValues(displayTargets), (QStringList{"main", "pointer"}));
        QCOMPARE(titles(displayTargets), (QStringList{"Main Display", "Display with Pointer"}));
        QCOMPARE(rawValues(iconStyles), (QStringList{"standard", "dark", "tinted"}));
        QCOMPARE(titles(iconStyles), (QStringList{"Default", "Dark", "Tinted"}));
        QCOMPARE(rawValues(gradientPresets), (QStringList{"zelo", "aurora", "sunset", "ocean", "forest", "graphite"}));
        QCOMPARE(titles(gradientPresets), (QStringList{"Zelo", "Aurora", "Sunset", "Ocean", "Forest", "Graphite"}));

        QCOMPARE(hotCorners.fromString(u"bottomRight"), HotCorner::bottomRight);
        // Matching is exact. Another letter case, a trailing space and an empty text all name no
        // case.
        for (const char* text : {"TopLeft", "topleft", "topLeft ", ""})
            QVERIFY2(!hotCorners.fromString(QString::fromLatin1(text)), text);
        // Window is the title shown to the user; the raw value is window, and titles are not
        // accepted in its place.
        QVERIFY(!presentationStyles.fromString(u"Window"));
    }

    void hotCornerCodesAsItsRawValue()
    {
        for (HotCorner corner : hotCorners.allCases()) {
            const QJsonValue json = hotCornerToJson(corner);
            QCOMPARE(json, QJsonValue(hotCorners.toString(corner)));
            QCOMPARE(hotCornerFromJson(json), corner);
        }
        // Decoding must refuse a wrong spelling and also the wrong JSON types: a number, null and
        // an object.
        for (const QJsonValue& other : {QJsonValue(QStringLiteral("TopLeft")), QJsonValue(1), QJsonValue(), QJsonValue(QJsonObject())})
            QVERIFY(!hotCornerFromJson(other));
    }

    void pageResetsCountSeconds()
    {
        QList<qint64> seconds;
        QStringList texts;
        for (const PageReset reset : PageResets::allCases()) {
            seconds.append(PageResets::seconds(reset));
            texts.append(PageResets::title(reset));
        }
        // Never is stored as -1, which keeps it apart from 0, which means at once.
        QCOMPARE(seconds, (QList<qint64>{-1, 0, 60, 300, 900}));
        QCOMPARE(texts, (QStringList{"Never", "Immediately", "After 1 minute", "After 5 minutes", "After 15 minutes"}));
        QCOMPARE(PageResets::fromSeconds(300), PageReset::fiveMinutes);
        QCOMPARE(PageResets::fromSeconds(-1), PageReset::never);
        // Numbers are matched exactly: 301 does not fall back to 300, and -2 is not taken as never
        // just because it is negative.
        QVERIFY(!PageResets::fromSeconds(301));
        QVERIFY(!PageResets::fromSeconds(-2));
    }

    // The modifiers are single bits: 0x100 command, 0x200 shift, 0x800 option and 0x1000 control.
    // So 0x300 is shift with command, and the sum of all four is 0x1B00. The symbols come in the
    // fixed order control, option, shift, command, and bits outside these four must not change the
    // text.
    void shortcutDisplay_data()
    {
        QTest::addColumn<quint32>("keyCode");
        QTest::addColumn<quint32>("modifiers");
        QTest::addColumn<QString>("display");
        QTest::newRow("factory") << 49u << 0x300u << QStringLiteral("⇧⌘Space");
        QTest::newRow("all four, fixed order") << 0u << 0x1B00u << QStringLiteral("⌃⌥⇧⌘A");
        QTest::newRow("other bits ignored") << 0u << 0xFFFFFFFFu << QStringLiteral("⌃⌥⇧⌘A");
        QTest::newRow("no modifiers") << 36u << 0u << QStringLiteral("↩");
        QTest::newRow("control command escape") << 53u << 0x1100u << QStringLiteral("⌃⌘⎋");
        QTest::newRow("option F1") << 122u << 0x800u << QStringLiteral("⌥F1");
        QTest::newRow("shift tab") << 48u << 0x200u << QStringLiteral("⇧⇥");
        QTest::newRow("delete") << 51u << 0x100u << QStringLiteral("⌘⌫");
    }

    void shortcutDisplay()
    {
        QFETCH(quint32, keyCode);
        QFETCH(quint32, modifiers);
        QFETCH(QString, display);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((Shortcut{keyCode, modifiers}.display()), display);
    }

    void everyKeyCodeHasAName()
    {
        QStringList names;
        // Codes without a known key must still give some text, so that a shortcut can always be
        // shown. The largest 32-bit value is tried after the loop to cover codes far outside this
        // range.
        for (quint32 code = 0; code < 256; ++code) {
            const QString name = KeyNames::name(code);
            QVERIFY2(!name.isEmpty(), qPrintable(QString::number(code)));
            names.append(name);
        }
        QVERIFY(!KeyNames::name(std::numeric_limits<quint32>::max()).isEmpty());
        // The letters, digits and keypad keys of the US layout each have a name of their own.
        const QStringList typing = names.mid(0, 54) + names.mid(82, 8);
        QCOMPARE(QSet<QString>(typing.cbegin(), typing.cend()).size(), typing.size());
        QCOMPARE(KeyNames::name(0), QStringLiteral("A"));
        QCOMPARE(KeyNames::name(12), QStringLiteral("Q"));
        QCOMPARE(KeyNames::name(29), QStringLiteral("0"));
    }

    // 4294967295 is the largest 32-bit value and must be accepted; one more must be refused and
    // not wrap round to 0. A fraction is refused instead of being cut to 49, and a number given as
    // text is not converted. Unknown extra keys are ignored.
    void shortcutJson_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<std::optional<Shortcut>>("shortcut");
        const std::optional<Shortcut> none;
        QTest::newRow("factory") << json("{'keyCode':49,'modifiers':768}") << std::optional(Shortcut{49, 0x300});
        QTest::newRow("largest") << json("{'keyCode':4294967295,'modifiers':0}")
                                 << std::optional(Shortcut{0xFFFFFFFF, 0});
        QTest::newRow("extra key") << json("{'keyCode':0,'modifiers':256,'x':1}") << std::optional(Shortcut{0, 256});
        QTest::newRow("no modifiers") << json("{'keyCode':49}") << none;
        QTest::newRow("negative") << json("{'keyCode':-1,'modifiers':768}") << none;
        QTest::newRow("too large") << json("{'keyCode':4294967296,'modifiers':768}") << none;
        QTest::newRow("fraction") << json("{'keyCode':49.5,'modifiers':768}") << none;
        QTest::newRow("text") << json("{'keyCode':'49','modifiers':768}") << none;
        QTest::newRow("array") << json("[49,768]") << none;
        QTest::newRow("not json") << json("keyCode=49") << none;
    }

    void shortcutJson()
    {
        // QFETCH finds a column by the variable's name, so the two must match. In this slot the
        // variable hides the helper function json.
        QFETCH(QByteArray, json);
        QFETCH(std::optional<Shortcut>, shortcut);
        const auto decoded = Shortcut::fromJsonBytes(json);
        // Presence is compared first, so that below the decoded value is read only when there is
        // one.
        QCOMPARE(decoded.has_value(), shortcut.has_value());
        if (shortcut) {
            QCOMPARE(*decoded, *shortcut);
            QCOMPARE(Shortcut::fromJsonBytes(decoded->toJsonBytes()), decoded);
        }
    }

    // Counts of zero and below are kept as they are. The icon size may have a fraction, the counts
    // may not: 88.5 passes as a size, but 7.5 columns is refused. A size that is missing, text or
    // null makes the whole grid invalid.
    void displayGridJson_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<std::optional<DisplayGrid>>("grid");
        const std::optional<DisplayGrid> none;
        QTest::newRow("integral icon size") << json("{'columns':7,'rows':5,'iconSize':96}")
                                            << std::optional(DisplayGrid{7, 5, 96});
        QTest::newRow("automatic counts") << json("{'columns':0,'rows':-1,'iconSize':88.5}")
                                          << std::optional(DisplayGrid{0, -1, 88.5});
        QTest::newRow("no icon size") << json("{'columns':7,'rows':5}") << none;
        QTest::newRow("fraction of a column") << json("{'columns':7.5,'rows':5,'iconSize':96}") << none;
        QTest::newRow("text icon size") << json("{'columns':7,'rows':5,'iconSize':'96'}") << none;
        QTest::newRow("null icon size") << json("{'columns':7,'rows':5,'iconSize':null}") << none;
    }

    void displayGridJson()
    {
        QFETCH(QByteArray, json);
        QFETCH(std::optional<DisplayGrid>, grid);
        QCOMPARE(DisplayGrid::fromJson(QJsonDocument::fromJson(json).object()), grid);
    }

    void displayGridMapsDecodeWhole()
    {
        const DisplayGridMap grids{{QStringLiteral("DEL|U2720Q|7X1"), DisplayGrid{7, 5, 96}},
                                   {QStringLiteral("HDMI-1"), DisplayGrid{0, 0, 128}}};
        // One of the display names contains bars, so the round trip also shows that such names
        // survive as keys.
        QCOMPARE(DisplayGrids::fromJsonBytes(DisplayGrids::toJsonBytes(grids)), grids);
        // An empty object is a valid map with no grids, which is different from the empty optional
        // returned for bad input.
        QCOMPARE(DisplayGrids::fromJsonBytes("{}"), DisplayGridMap());
        // Entry a is complete, but b lacks its rows and icon size. The whole map is refused;
        // keeping a alone would silently lose a display.
        QVERIFY(!DisplayGrids::fromJsonBytes(json("{'a':{'columns':7,'rows':5,'iconSize':96},'b':{'columns':7}}")));
        QVERIFY(!DisplayGrids::fromJsonBytes("[]"));
        QVERIFY(!DisplayGrids::fromJsonBytes(""));
    }

    // Hashes are dropped at both ends, and the rest is read as one hexadecimal number whose lowest
    // 24 bits make the colour. ABC is therefore 0x000ABC, that is red 0, green 10 and blue 188,
    // and not a doubled shorthand. Longer texts lose their upper digits, up to 16 digits; a
    // 17-digit number no longer fits in 64 bits and gives black. So does any text that is not a
    // number as a whole.
    void colorFromHex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color");
        const QColor tint(159, 180, 255);
        const QColor black(0, 0, 0);
        QTest::newRow("hash") << QStringLiteral("#9FB4FF") << tint;
        QTest::newRow("lower case") << QStringLiteral("9fb4ff") << tint;
        QTest::newRow("hashes at both ends") << QStringLiteral("##9FB4FF##") << tint;
        QTest::newRow("three digits are no shorthand") << QStringLiteral("ABC") << QColor(0, 10, 188);
        QTest::newRow("eight digits keep the last six") << QStringLiteral("FF9FB4FF") << tint;
        QTest::newRow("sixteen digits") << QStringLiteral("FFFFFFFFFF9FB4FF") << tint;
        QTest::newRow("plus sign") << QStringLiteral("+9FB4FF") << tint;
        QTest::newRow("minus sign") << QStringLiteral("-9FB4FF") << black;
        QTest::newRow("beyond 64 bits") << QStringLiteral("1FFFFFFFFFF9FB4FF") << black;
        QTest::newRow("hash inside") << QStringLiteral("#9F#B4FF") << black;
        QTest::newRow("not a digit") << QStringLiteral("#9FB4FG") << black;
        QTest::newRow("0x prefix") << QStringLiteral("0x9FB4FF") << black;
        QTest::newRow("surrounding space") << QStringLiteral(" #9FB4FF") << black;
        QTest::newRow("sign alone") << QStringLiteral("#+") << black;
        QTest::newRow("empty") << QString() << black;
        QTest::newRow("hashes only") << QStringLiteral("##") << black;
    }

    void colorFromHex()
    {
        QFETCH(QString, text);
        QFETCH(QColor, color);
        const QColor made = Color::fromHex(text);
        QCOMPARE(made, color);
        // Extra leading digits must not be taken as transparency, so the colour is opaque in every
        // row, including the black fallback.
        QCOMPARE(made.alpha(), 255);
    }

    void hexStringReturnsTheText()
    {
        for (const char* text : {"#9FB4FF", "#1C1C24", "#000000", "#FFFFFF", "#0A0B0C"}) {
            const QString hex = QString::fromLatin1(text);
            QCOMPARE(Color::hexString(Color::fromHex(hex)), hex);
        }
        // The output has one fixed form, with a hash and upper-case digits, whatever form was
        // read.
        QCOMPARE(Color::hexString(Color::fromHex(QStringLiteral("9fb4ff"))), QStringLiteral("#9FB4FF"));
        // Colours made in other ways must be converted first. Half intensity is 127.5 of 255 and
        // rounds up to 128, which is 80 in hexadecimal. An invalid colour is written as black.
        QCOMPARE(Color::hexString(QColor::fromHsv(0, 255, 255)), QStringLiteral("#FF0000"));
        QCOMPARE(Color::hexString(QColor::fromRgbF(0.5f, 0.5f, 0.5f)), QStringLiteral("#808080"));
        QCOMPARE(Color::hexString(QColor()), QStringLiteral("#000000"));
    }

    void gradientPresetsHaveThreeStops()
    {
        QCOMPARE(gradientColors(GradientPreset::zelo),
                 (QList<QColor>{QColor(0x2B, 0x2F, 0x77), QColor(0x7B, 0x3F, 0xC4), QColor(0xE0, 0x56, 0x7F)}));
        // Collects the last stop of every preset. Six different entries mean that no two presets
        // end in the same colour.
        QSet<QString> seen;
        for (const GradientPreset preset : gradientPresets.allCases()) {
            const QList<QColor> colors = gradientColors(preset);
            QCOMPARE(colors.size(), 3);
            seen.insert(Color::hexString(colors.last()));
        }
        QCOMPARE(seen.size(), 6);
    }
};

// QColor is a plain value, so these tests need no GUI application.
QTEST_GUILESS_MAIN(TestSettingsValueTypes)
#include "tst_SettingsValueTypes.moc"
