/*
 * Checks that a settings store backed by one property list file keeps its values, converts them on
 * typed reads and copes with a file it can't use. Where persistence matters, a test writes through
 * one UserDefaults, lets it go or waits for its writes, and then reads the same path through a
 * second instance. The tests of conversions and registered defaults stay within a single instance.
 * The path comes from a TempHome local to the test, while PropertyList and FileContents prepare or
 * inspect files directly, outside the store.
 */
#include "FileContents.h"
#include "PropertyList.h"
#include "SpecialFileFixture.h"
#include "TempHome.h"
#include "UnreadableFile.h"
#include "UserDefaults.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

class TestUserDefaults : public QObject {
    Q_OBJECT

private slots:
    void valuesKeepTheirTypesAcrossInstances()
    {
        TempHome home;
        const QString file = home.paths().userDefaultsFile();
        const QVariantMap history{{QStringLiteral("/Applications/Notes.app"), QVariantList{1.5, 2.25}}};
        // The time is in UTC and has no milliseconds, so the comparison after the reload depends
        // neither on the local time zone nor on fractions of a second.
        const QDateTime date = QDateTime(QDate(2026, 3, 1), QTime(12, 30, 15), Qt::UTC);
        {
            // The scope destroys the writer before the reader opens the same path. No
            // waitForWrites call stands in between, so the test relies on the writes being done
            // once the instance is gone.
            UserDefaults defaults(file);
            defaults.set(QStringLiteral("bool"), true);
            defaults.set(QStringLiteral("int"), 42);
            defaults.set(QStringLiteral("negative"), -7);
            // A real without a fraction: had it been stored as an integer, the value would still
            // compare equal to 3.0, so the type is checked as well after the reload.
            defaults.set(QStringLiteral("double"), 3.0);
            defaults.set(QStringLiteral("text"), QStringLiteral("héllo"));
            // The explicit length of 4 is needed because the data starts with a zero byte. Built
            // from the literal alone, the array would end there and be empty.
            defaults.set(QStringLiteral("data"), QByteArray("\x00\x01{}", 4));
            defaults.set(QStringLiteral("date"), date);
            defaults.set(QStringLiteral("history"), history);
        }
        const UserDefaults fresh(file);
        QCOMPARE(fresh.object(QStringLiteral("bool")).typeId(), QMetaType::Bool);
        QCOMPARE(fresh.boolValue(QStringLiteral("bool")), true);
        QCOMPARE(fresh.integerValue(QStringLiteral("int")), 42);
        QCOMPARE(fresh.integerValue(QStringLiteral("negative")), -7);
        QCOMPARE(fresh.object(QStringLiteral("double")).typeId(), QMetaType::Double);
        QCOMPARE(fresh.doubleValue(QStringLiteral("double")), 3.0);
        QCOMPARE(fresh.stringValue(QStringLiteral("text")), QStringLiteral("héllo"));
        QCOMPARE(fresh.dataValue(QStringLiteral("data")), QByteArray("\x00\x01{}", 4));
        QCOMPARE(fresh.object(QStringLiteral("date")).toDateTime(), date);
        const QVariantMap readHistory = fresh.dictionaryValue(QStringLiteral("history"));
        const QVariantList times = readHistory.value(QStringLiteral("/Applications/Notes.app")).toList();
        QCOMPARE(times.size(), 2);
        // Numbers inside nested containers must keep their type too, not just values at the top
        // level.
        QCOMPARE(times[0].typeId(), QMetaType::Double);
        QCOMPARE(times[1].toDouble(), 2.25);
    }

    void registeredDefaultsAnswerOnlyForMissingKeys()
    {
        TempHome home;
        UserDefaults defaults(home.paths().userDefaultsFile());
        defaults.registerDefaults({{QStringLiteral("iconSize"), 96.0}, {QStringLiteral("style"), QStringLiteral("full")}});
        defaults.set(QStringLiteral("style"), QStringLiteral("window"));
        QCOMPARE(defaults.doubleValue(QStringLiteral("iconSize")), 96.0);
        QCOMPARE(defaults.stringValue(QStringLiteral("style")), QStringLiteral("window"));
        // A registered default answers reads but is not a stored value, so contains stays false
        // although doubleValue has just returned 96.
        QVERIFY(!defaults.contains(QStringLiteral("iconSize")));
        // Removing the stored "window" uncovers the registered "full" again; registering was not
        // undone by the set.
        defaults.remove(QStringLiteral("style"));
        QCOMPARE(defaults.stringValue(QStringLiteral("style")), QStringLiteral("full"));
    }

    // Stored values of another kind convert as the host's typed reads convert them.
    void typedReadsConvertOtherKinds_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("asBool");
        QTest::addColumn<qint64>("asInteger");
        QTest::addColumn<double>("asDouble");
        QTest::addColumn<QVariant>("asText");
        // An invalid QVariant in the text column means that the stored value has no text form at
        // all, which differs from an empty text.
        const QVariant none;
        // Words count for the Boolean read only: YES is true, yet both number reads give 0.
        QTest::newRow("YES") << QVariant(u"YES"_s) << true << qint64(0) << 0.0 << QVariant(u"YES"_s);
        QTest::newRow("true in lower case") << QVariant(u"true"_s) << true << qint64(0) << 0.0 << QVariant(u"true"_s);
        QTest::newRow("NO") << QVariant(u"NO"_s) << false << qint64(0) << 0.0 << QVariant(u"NO"_s);
        QTest::newRow("text 1") << QVariant(u"1"_s) << true << qint64(1) << 1.0 << QVariant(u"1"_s);
        // Leading space is skipped and the number after it counts.
        QTest::newRow("text 7") << QVariant(u" 7"_s) << true << qint64(7) << 7.0 << QVariant(u" 7"_s);
        // A number at the start is enough and the trailing letters are ignored. The real read
        // gives -2.75 and the integer read -2, so the fraction is dropped rather than rounded to
        // -3.
        QTest::newRow("text real") << QVariant(u"-2.75px"_s) << true << qint64(-2) << -2.75 << QVariant(u"-2.75px"_s);
        QTest::newRow("text zero") << QVariant(u"0"_s) << false << qint64(0) << 0.0 << QVariant(u"0"_s);
        QTest::newRow("text word") << QVariant(u"maybe"_s) << false << qint64(0) << 0.0 << QVariant(u"maybe"_s);
        // Twenty digits exceed the largest 64-bit integer, so the integer read stops at that
        // limit, while the real read still gives 1e20.
        QTest::newRow("text past the integers") << QVariant(u"99999999999999999999"_s) << true
                                                << std::numeric_limits<qint64>::max() << 1e20
                                                << QVariant(u"99999999999999999999"_s);
        // The reads part ways here: the integer is the 1 before the letter e, while the real, too
        // large for a double, reads as 0 and not as infinity.
        QTest::newRow("text infinite") << QVariant(u"1e999"_s) << true << qint64(1) << 0.0 << QVariant(u"1e999"_s);
        QTest::newRow("integer") << QVariant(qint64(5)) << true << qint64(5) << 5.0 << QVariant(u"5"_s);
        // The Boolean read looks at the real itself. Had it gone through the integer, 0.18 would
        // have become 0 and read as false.
        QTest::newRow("real") << QVariant(0.18) << true << qint64(0) << 0.18 << QVariant(u"0.18"_s);
        // The text form of true is "1", not "true".
        QTest::newRow("Boolean") << QVariant(true) << true << qint64(1) << 1.0 << QVariant(u"1"_s);
        QTest::newRow("array") << QVariant(QVariantList{1}) << false << qint64(0) << 0.0 << none;
        // The bytes spell a digit but are not decoded as text, so data reads like an array: false,
        // zero and no text.
        QTest::newRow("data") << QVariant(QByteArray("1")) << false << qint64(0) << 0.0 << none;
    }

    void typedReadsConvertOtherKinds()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, asBool);
        QFETCH(qint64, asInteger);
        QFETCH(double, asDouble);
        QFETCH(QVariant, asText);
        TempHome home;
        UserDefaults defaults(home.paths().userDefaultsFile());
        defaults.set(QStringLiteral("key"), stored);
        QCOMPARE(defaults.boolValue(QStringLiteral("key")), asBool);
        QCOMPARE(defaults.integerValue(QStringLiteral("key")), asInteger);
        QCOMPARE(defaults.doubleValue(QStringLiteral("key")), asDouble);
        const std::optional<QString> text = defaults.optionalString(QStringLiteral("key"));
        // optionalString tells a value without a text form from one with it. stringValue below
        // can't: it gives an empty string for the former, as toString does on the invalid
        // QVariant.
        QCOMPARE(text.has_value(), asText.isValid());
        if (text)
            QCOMPARE(*text, asText.toString());
        QCOMPARE(defaults.stringValue(QStringLiteral("key")), asText.toString());
    }

    void wrongTypesReadAsTheTypedZero()
    {
        TempHome home;
        UserDefaults defaults(home.paths().userDefaultsFile());
        defaults.set(QStringLiteral("number"), 5);
        QCOMPARE(defaults.doubleValue(QStringLiteral("missing")), 0.0);
        // Containers are not converted from scalars: the stored 5 does not become a list of one
        // element, but an empty list.
        QVERIFY(defaults.arrayValue(QStringLiteral("number")).isEmpty());
        QVERIFY(defaults.dictionaryValue(QStringLiteral("number")).isEmpty());
    }

    // Qt's own conversion rounds and wraps; an integer read cuts toward zero.
    void realNumbersReadAsIntegersAreCutTowardZero()
    {
        TempHome home;
        UserDefaults defaults(home.paths().userDefaultsFile());
        // Rounding would turn 59.6 into 60 and -6.9 into -7; the reads must give 59 and -6. Reals
        // beyond 64 bits stop at the nearer limit and NaN gives 0. These need handling of their
        // own, because a plain C++ cast from such a double is undefined.
        const QList<std::pair<double, qint64>> cases{
            {59.6, 59},
            {-0.7, 0},
            {-6.9, -6},
            {1e30, std::numeric_limits<qint64>::max()},
            {-1e30, std::numeric_limits<qint64>::min()},
            {std::numeric_limits<double>::quiet_NaN(), 0},
        };
        for (const auto& [stored, reading] : cases) {
            defaults.set(QStringLiteral("real"), stored);
            QCOMPARE(defaults.integerValue(QStringLiteral("real")), reading);
        }
    }

    // A damaged settings file is never written over: settings start from
    // their defaults, and the file is kept aside as it was at the first
    // change, so what it held can still be recovered.
    void unreadableFileIsKeptAsideBeforeTheFirstWrite_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray whole = PropertyList::toData(
            QVariantMap{{u"iconSize"_s, 72.0}, {u"hotCorner"_s, 2}, {u"onboarded"_s, true}}, PropertyList::Format::binary);
        // A binary property list ends in a trailer that says where its objects are. The first half
        // keeps the opening bytes but has lost that trailer.
        QTest::newRow("truncated") << whole.left(whole.size() / 2);
        QTest::newRow("not a property list") << QByteArray("not a plist at all");
        // A file of zero bytes counts as unreadable as well and is kept aside like the others.
        QTest::newRow("empty") << QByteArray();
        // This one parses, but its root is a list. Settings need a dictionary at the root, so it
        // is treated as unreadable too.
        QTest::newRow("no dictionary") << PropertyList::toData(QVariantList{1, 2}, PropertyList::Format::binary);
    }

    void unreadableFileIsKeptAsideBeforeTheFirstWrite()
    {
        QFETCH(QByteArray, bytes);
        TempHome home;
        const QString file = home.paths().userDefaultsFile();
        FileContents::write(file, bytes);
        // ignoreMessage also demands the message: the test fails if either warning does not
        // appear. Both must therefore be announced before the code that logs them runs.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"settings file .* could not be read"_s));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"unreadable file .* is kept as .*unreadable-"_s));
        {
            UserDefaults defaults(file);
            QVERIFY(!defaults.object(u"iconSize"_s).isValid());
            // Opening and reading leave the bytes in place; the file moves aside only once
            // something is set.
            QCOMPARE(FileContents::read(file), bytes);
            // Two changes on purpose. The first puts the old file aside, and the second must not
            // do so again with the file just written, hence the single kept file below.
            defaults.set(u"searchShortcut"_s, u"F5"_s);
            defaults.set(u"iconSize"_s, 64.0);
        }
        const QStringList kept = UnreadableFile::keptAside(file);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(FileContents::read(kept.first()), bytes);
        const UserDefaults fresh(file);
        QCOMPARE(fresh.stringValue(u"searchShortcut"_s), u"F5"_s);
        QCOMPARE(fresh.doubleValue(u"iconSize"_s), 64.0);
        // Opening the rewritten file finds it readable, so no further copy appears.
        QCOMPARE(UnreadableFile::keptAside(file), kept);
        QString error;
        // A missing file is a failure for readFile, which has to explain it through the error
        // argument.
        QVERIFY(!PropertyList::readFile(home.root() + u"/missing.plist"_s, &error));
        QVERIFY(!error.isEmpty());
    }

    // Nothing in the file's place is opened. A folder stays where it is and
    // settings last until quit; anything else is kept aside like a damaged file.
    void specialFileInPlaceOfTheSettingsIsNotOpened_data()
    {
        SpecialFileFixture::addRows({SpecialFileFixture::Kind::fifo, SpecialFileFixture::Kind::zeroDevice,
                                     SpecialFileFixture::Kind::folder});
    }

    void specialFileInPlaceOfTheSettingsIsNotOpened()
    {
        QFETCH(SpecialFileFixture::Kind, kind);
        TempHome home;
        const QString file = home.paths().userDefaultsFile();
        SpecialFileFixture::make(kind, file);
        const bool folder = kind == SpecialFileFixture::Kind::folder;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(folder ? u"settings file .* is a folder"_s
                                                                      : u"settings file .* could not be read"_s));
        // The lambda copies the shared pointer and the path, so both stay valid should the work
        // still be running when a failed QVERIFY leaves the test.
        auto defaults = std::make_shared<std::unique_ptr<UserDefaults>>();
        // Opening a fifo can block until a writer comes, and a zero device never runs out of
        // bytes. The time limit turns such a hang into a failed test.
        QVERIFY(SpecialFileFixture::finishesWithin([defaults, file] { *defaults = std::make_unique<UserDefaults>(file); }));
        UserDefaults& settings = **defaults;
        settings.set(u"iconSize"_s, 64.0);
        // The instance is still alive, so its end can't be relied on to finish the writes. Without
        // this wait the checks of the file could come too early.
        UserDefaults::waitForWrites();
        QCOMPARE(settings.doubleValue(u"iconSize"_s), 64.0);

        QCOMPARE(QFileInfo(file).isDir(), folder);
        // A fifo or device makes way for a real file and is kept aside once. A folder is not
        // moved, so nothing is kept and there is no file for a second instance to read.
        QCOMPARE(UnreadableFile::keptAside(file).size(), folder ? 0 : 1);
        if (!folder)
            QCOMPARE(UserDefaults(file).doubleValue(u"iconSize"_s), 64.0);
    }

    // More values than a list from outside may hold: thousands of apps'
    // launch times. The app's own file reads whole in either format, and a
    // change, even to the large value itself, writes it back whole.
    void largeValuesSurviveAChangeAndARestart_data()
    {
        QTest::addColumn<PropertyList::Format>("format");
        QTest::newRow("binary") << PropertyList::Format::binary;
        QTest::newRow("xml") << PropertyList::Format::xml;
    }

    void largeValuesSurviveAChangeAndARestart()
    {
        QFETCH(PropertyList::Format, format);
        TempHome home;
        const QString file = home.paths().userDefaultsFile();
        QVariantMap history;
        for (int app = 0; app < 3000; ++app) {
            QVariantList times;
            // This makes 3000 lists of 40 numbers, 120,000 in all. App 2 at launch 3 gives
            // 1700000000 + 2 + 901.5 = 1700000903.5. Steps of one half are exact in a double, so
            // the maps can be compared for equality after the round trip.
            for (int launch = 0; launch < 40; ++launch)
                times.append(1.7e9 + app + launch * 300.5);
            history.insert(u"/Applications/App %1.app"_s.arg(app), times);
        }
        QVERIFY(PropertyList::writeFile(file, QVariantMap{{u"iconSize"_s, 72.0}, {u"history"_s, history}}, format));
        {
            UserDefaults defaults(file);
            QCOMPARE(defaults.doubleValue(u"iconSize"_s), 72.0);
            QCOMPARE(defaults.dictionaryValue(u"history"_s), history);
            history.insert(u"/Applications/One More.app"_s, QVariantList{1.8e9});
            defaults.set(u"history"_s, history);
            QCOMPARE(defaults.dictionaryValue(u"history"_s), history);
            // A later change to another key must not lose the large value, which the fresh
            // instance checks.
            defaults.set(u"hidden"_s, true);
        }
        const UserDefaults fresh(file);
        QCOMPARE(fresh.doubleValue(u"iconSize"_s), 72.0);
        QCOMPARE(fresh.dictionaryValue(u"history"_s), history);
        QVERIFY(fresh.boolValue(u"hidden"_s));
    }

    void xmlPropertyListsRead()
    {
        const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>LSBackgroundOnly</key><true/><key>n</key><integer>3</integer>
<key>list</key><array><real>1.5</real><string>x</string></array></dict></plist>)";
        // No format is passed, so fromData has to recognise XML from the bytes themselves.
        const QVariantMap map = PropertyList::fromData(xml).value().toMap();
        QCOMPARE(map.value(QStringLiteral("LSBackgroundOnly")).typeId(), QMetaType::Bool);
        QCOMPARE(map.value(QStringLiteral("n")).toLongLong(), 3);
        QCOMPARE(map.value(QStringLiteral("list")).toList().size(), 2);
    }
};

// This main creates no GUI application, so the tests run without a display.
QTEST_GUILESS_MAIN(TestUserDefaults)
#include "tst_UserDefaults.moc"
