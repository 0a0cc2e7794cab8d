/*
 * Checks how a display's key is put together: manufacturer, model and serial number joined by
 * bars, with the name used only when those three are empty. One test feeds compose() made-up
 * parts; the other asks of() about the real screens of the running platform.
 */
#include "DisplayKey.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

class TestDisplayKey : public QObject {
    Q_OBJECT

private slots:
    void composesWhatTheDisplayReports_data()
    {
        QTest::addColumn<QStringList>("parts");  // manufacturer, model, serial number, name
        QTest::addColumn<QString>("key");
        QTest::newRow("all") << QStringList{"DEL", "U2720Q", "7X1", "DP-1"} << QStringLiteral("DEL|U2720Q|7X1");
        // The last bar stays although the serial number is empty, so this key differs from one
        // made of two parts alone.
        QTest::newRow("no serial") << QStringList{"DEL", "U2720Q", "", "DP-1"} << QStringLiteral("DEL|U2720Q|");
        QTest::newRow("nothing reported") << QStringList{"", "", "", "HDMI-1"} << QStringLiteral("HDMI-1");
        QTest::newRow("nothing at all") << QStringList{"", "", "", ""} << QString();
    }

    void composesWhatTheDisplayReports()
    {
        QFETCH(QStringList, parts);
        QFETCH(QString, key);
        QCOMPARE(DisplayKey::compose(parts[0], parts[1], parts[2], parts[3]), key);
    }

    void everyScreenHasAStableKey()
    {
        const QList<QScreen*> screens = QGuiApplication::screens();
        QVERIFY(!screens.isEmpty());
        for (const QScreen* screen : screens) {
            QVERIFY(!DisplayKey::of(*screen).isEmpty());
            QCOMPARE(DisplayKey::of(*screen), DisplayKey::of(*screen));
        }
    }
};

QTEST_MAIN(TestDisplayKey)
#include "tst_DisplayKey.moc"
