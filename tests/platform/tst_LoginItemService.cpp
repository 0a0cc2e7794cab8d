/*
 * Checks that starting at login is switched on and off through a desktop entry in the autostart
 * folder. The tests register and unregister the app in a temporary home, then look at the file's
 * bytes and at what isEnabled() makes of them. The quoting of the program path is checked
 * separately through execLine(), which needs no file.
 */
#include "FileContents.h"
#include "LoginItemService.h"
#include "TempHome.h"

#include <QFile>
#include <QTest>

namespace {

} // namespace

class TestLoginItemService : public QObject {
    Q_OBJECT

private slots:
    void registeringWritesAnAutostartEntry()
    {
        TempHome home;
        const LoginItemService service(home.paths(), QStringLiteral("/opt/Zelo Launch/bin/zelo-launch"));
        QCOMPARE(service.entryFile(), home.paths().configFolder + QStringLiteral("/autostart/com.zelo.launch.desktop"));
        QVERIFY(!service.isEnabled());
        QVERIFY(service.registerApp());
        QVERIFY(service.isEnabled());
        // Compared byte for byte. The path contains a space, so without the quotes the Exec line
        // would name a program called /opt/Zelo.
        QCOMPARE(FileContents::read(service.entryFile()), QByteArray("[Desktop Entry]\nType=Application\nName=Zelo Launch\n"
                                                           "Exec=\"/opt/Zelo Launch/bin/zelo-launch\" --login-item\n"));
        QVERIFY(service.unregisterApp());
        QVERIFY(!service.isEnabled());
        // Unregistering once more succeeds although the entry is already gone.
        QVERIFY(service.unregisterApp());
    }

    // Quoting escapes ", `, $ and \ with a backslash and doubles %; the value's
    // own escaping then doubles every backslash.
    void execLineQuotesThePath_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << QStringLiteral("/usr/bin/zelo-launch") << QStringLiteral("\"/usr/bin/zelo-launch\" --login-item");
        // The quote first becomes \" and then, with its backslash doubled, \\" in the file.
        QTest::newRow("quote") << QStringLiteral("/a\"b") << QStringLiteral("\"/a\\\\\"b\" --login-item");
        QTest::newRow("dollar and backtick") << QStringLiteral("/$x`y`") << QStringLiteral("\"/\\\\$x\\\\`y\\\\`\" --login-item");
        // One backslash ends up as four: quoting makes it two, and the value's escaping doubles
        // both.
        QTest::newRow("backslash") << QStringLiteral("/a\\b") << QStringLiteral("\"/a\\\\\\\\b\" --login-item");
        QTest::newRow("percent") << QStringLiteral("/100%/app") << QStringLiteral("\"/100%%/app\" --login-item");
        // A line break would end the Exec line early, so it is written as a backslash and an n.
        // That backslash is not doubled, or it would read back as a backslash and a letter.
        QTest::newRow("newline") << QStringLiteral("/a\nb") << QStringLiteral("\"/a\\nb\" --login-item");
        // Within the quotes these characters stand for themselves and are left as they are.
        QTest::newRow("shell words") << QStringLiteral("/a;rm -rf ~ &") << QStringLiteral("\"/a;rm -rf ~ &\" --login-item");
    }

    void execLineQuotesThePath()
    {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        QCOMPARE(LoginItemService::execLine(program), exec);
    }

    void hiddenEntryIsNotEnabled_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("hidden") << QByteArray("[Desktop Entry]\nExec=x\nHidden=true\n") << false;
        // Spaces around the equals sign belong to neither the key nor the value.
        QTest::newRow("hidden with spaces") << QByteArray("[Desktop Entry]\nHidden = true\n") << false;
        QTest::newRow("not hidden") << QByteArray("[Desktop Entry]\nHidden=false\n") << true;
        // Hidden counts only in the group [Desktop Entry]; in an action's group it leaves the
        // entry enabled.
        QTest::newRow("hidden in another group") << QByteArray("[Desktop Entry]\nExec=x\n[Desktop Action a]\nHidden=true\n") << true;
    }

    void hiddenEntryIsNotEnabled()
    {
        QFETCH(QByteArray, entry);
        QFETCH(bool, enabled);
        TempHome home;
        const LoginItemService service(home.paths(), QStringLiteral("/usr/bin/zelo-launch"));
        // The service exists before the file does, so isEnabled() has to read the disk when it is
        // called.
        FileContents::write(service.entryFile(), entry);
        QCOMPARE(service.isEnabled(), enabled);
    }

    void unwritableFolderFailsToRegister()
    {
        TempHome home;
        // A plain file where the autostart folder belongs keeps the entry from being created.
        // Unlike removed write permission, this also holds when the tests run as root.
        FileContents::write(home.paths().autostartFolder(), "in the way");
        const LoginItemService service(home.paths(), QStringLiteral("/usr/bin/zelo-launch"));
        QVERIFY(!service.registerApp());
        QVERIFY(!service.isEnabled());
    }
};

QTEST_GUILESS_MAIN(TestLoginItemService)
#include "tst_LoginItemService.moc"
