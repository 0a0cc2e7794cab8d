/*
 * Checks which links LinkOpener passes on to the desktop. A recorder is registered with
 * QDesktopServices as the handler for several schemes, so links end up in its list instead of
 * starting a program. Each row then compares both the returned value and the recorded links.
 */
#include "LinkOpener.h"

#include <QDesktopServices>
#include <QTest>

// Stands in for the desktop: records every link it is handed.
class LinkRecorder : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    // Called by name through Qt's meta-object system, so it has to stay a slot that takes one
    // QUrl.
    void open(const QUrl& url) { opened.append(url); }
};

class TestLinkOpener : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Schemes that must be refused are registered too; a link let through by mistake is then
        // recorded and fails the test.
        for (const char* scheme : {"https", "http", "file", "x-apple.systempreferences", "javascript", "smb"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_desktop, "open");
    }

    void handsOnlyWebPagesAndFilesToTheDesktop_data()
    {
        QTest::addColumn<QUrl>("link");
        QTest::addColumn<bool>("opened");
        QTest::newRow("web page") << QUrl(QStringLiteral("https://example.org/search?q=a%2Bb")) << true;
        QTest::newRow("plain web page") << QUrl(QStringLiteral("http://example.org/")) << true;
        QTest::newRow("file") << QUrl::fromLocalFile(QStringLiteral("/tmp/notes.txt")) << true;
        QTest::newRow("settings pane") << QUrl(QStringLiteral(
                                              "x-apple.systempreferences:com.apple.wifi-settings-extension"))
                                       << false;
        QTest::newRow("script") << QUrl(QStringLiteral("javascript:alert(1)")) << false;
        QTest::newRow("network share") << QUrl(QStringLiteral("smb://server/share")) << false;
        QTest::newRow("invalid") << QUrl() << false;
    }
    void handsOnlyWebPagesAndFilesToTheDesktop()
    {
        QFETCH(QUrl, link);
        QFETCH(bool, opened);
        // The recorder is shared by the rows, so links from the row before have to go first.
        m_desktop.opened.clear();
        QCOMPARE(LinkOpener::open(link), opened);
        // The link must arrive unchanged: the %2B in the first row may not become a plus sign.
        QCOMPARE(m_desktop.opened, opened ? QList<QUrl>{link} : QList<QUrl>{});
    }

    void cleanupTestCase()
    {
        // The handlers apply to the whole process and point to m_desktop, so the same list of
        // schemes is taken out again.
        for (const char* scheme : {"https", "http", "file", "x-apple.systempreferences", "javascript", "smb"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

private:
    LinkRecorder m_desktop;
};

QTEST_GUILESS_MAIN(TestLinkOpener)
#include "tst_LinkOpener.moc"
