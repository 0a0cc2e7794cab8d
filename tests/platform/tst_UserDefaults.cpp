#include "PropertyList.h"
#include "TempHome.h"
#include "UserDefaults.h"

#include <QDateTime>
#include <QFile>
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
        const QDateTime date = QDateTime(QDate(2026, 3, 1), QTime(12, 30, 15), Qt::UTC);
        {
            UserDefaults defaults(file);
            defaults.set(QStringLiteral("bool"), true);
            defaults.set(QStringLiteral("int"), 42);
            defaults.set(QStringLiteral("negative"), -7);
            defaults.set(QStringLiteral("double"), 3.0);
            defaults.set(QStringLiteral("text"), QStringLiteral("héllo"));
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
        QVERIFY(!defaults.contains(QStringLiteral("iconSize")));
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
        const QVariant none;
        QTest::newRow("YES") << QVariant(u"YES"_s) << true << qint64(0) << 0.0 << QVariant(u"YES"_s);
        QTest::newRow("true in lower case") << QVariant(u"true"_s) << true << qint64(0) << 0.0 << QVariant(u"true"_s);
        QTest::newRow("NO") << QVariant(u"NO"_s) << false << qint64(0) << 0.0 << QVariant(u"NO"_s);
        QTest::newRow("text 1") << QVariant(u"1"_s) << true << qint64(1) << 1.0 << QVariant(u"1"_s);
        QTest::newRow("text 7") << QVariant(u" 7"_s) << true << qint64(7) << 7.0 << QVariant(u" 7"_s);
        QTest::newRow("text real") << QVariant(u"-2.75px"_s) << true << qint64(-2) << -2.75 << QVariant(u"-2.75px"_s);
        QTest::newRow("text zero") << QVariant(u"0"_s) << false << qint64(0) << 0.0 << QVariant(u"0"_s);
        QTest::newRow("text word") << QVariant(u"maybe"_s) << false << qint64(0) << 0.0 << QVariant(u"maybe"_s);
        QTest::newRow("text past the integers") << QVariant(u"99999999999999999999"_s) << true
                                                << std::numeric_limits<qint64>::max() << 1e20
                                                << QVariant(u"99999999999999999999"_s);
        QTest::newRow("text infinite") << QVariant(u"1e999"_s) << true << qint64(1) << 0.0 << QVariant(u"1e999"_s);
        QTest::newRow("integer") << QVariant(qint64(5)) << true << qint64(5) << 5.0 << QVariant(u"5"_s);
        QTest::newRow("real") << QVariant(0.18) << true << qint64(0) << 0.18 << QVariant(u"0.18"_s);
        QTest::newRow("Boolean") << QVariant(true) << true << qint64(1) << 1.0 << QVariant(u"1"_s);
        QTest::newRow("array") << QVariant(QVariantList{1}) << false << qint64(0) << 0.0 << none;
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
        QVERIFY(defaults.arrayValue(QStringLiteral("number")).isEmpty());
        QVERIFY(defaults.dictionaryValue(QStringLiteral("number")).isEmpty());
    }

    // Qt's own conversion rounds and wraps; an integer read cuts toward zero.
    void realNumbersReadAsIntegersAreCutTowardZero()
    {
        TempHome home;
        UserDefaults defaults(home.paths().userDefaultsFile());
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

    void unreadableFilesStartEmpty()
    {
        TempHome home;
        const QString file = home.paths().userDefaultsFile();
        QFile broken(file);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a plist at all");
        broken.close();
        const UserDefaults defaults(file);
        QVERIFY(!defaults.object(QStringLiteral("anything")).isValid());
        QString error;
        QVERIFY(!PropertyList::readFile(home.root() + QStringLiteral("/missing.plist"), &error));
        QVERIFY(!error.isEmpty());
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
        const QVariantMap map = PropertyList::fromData(xml).value().toMap();
        QCOMPARE(map.value(QStringLiteral("LSBackgroundOnly")).typeId(), QMetaType::Bool);
        QCOMPARE(map.value(QStringLiteral("n")).toLongLong(), 3);
        QCOMPARE(map.value(QStringLiteral("list")).toList().size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestUserDefaults)
#include "tst_UserDefaults.moc"
