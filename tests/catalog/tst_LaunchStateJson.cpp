/*
 * Pins the JSON form of the saved layout: what LaunchState writes, what it reads back, and which
 * documents it refuses as a whole, with an error text and no partial state. The tables glue
 * documents from json() pieces and raw uuid bytes, and withOrder() frames references in an
 * otherwise valid document. The last test fixes the ids and the equality that LaunchEntry gives to
 * apps, folders and shortcuts.
 */
#include "LaunchEntry.h"
#include "LaunchState.h"
#include "LaunchStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

// JSON written with single quotes, to keep the tables readable.
QByteArray json(const char* text)
{
    // Replaces every single quote, so no text passed here may hold an apostrophe.
    return QByteArray(text).replace('\'', '"');
}

// folderA has digits only and reads the same in either case; folderB has letters and is the one
// that shows how upper and lower case are treated.
const QString folderA = QStringLiteral("11111111-2222-3333-4444-555555555555");
const QString folderB = QStringLiteral("AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE");

LaunchState twoFolderLayout()
{
    LaunchState state;
    const QUuid a = QUuid::fromString(folderA);
    const QUuid b = QUuid::fromString(folderB);
    state.order = {LaunchState::Ref::app(QStringLiteral("/Applications/Mail.app")), LaunchState::Ref::folder(a),
                   LaunchState::Ref::folder(b)};
    // Each folder is filed under its own id; the reader refuses a document where the two differ.
    state.folders.insert(a, LaunchFolder{a, QStringLiteral("Work"), {QStringLiteral("/Applications/X.app")}});
    state.folders.insert(b, LaunchFolder{b, QStringLiteral("Play"), {}});
    state.renames.insert(QStringLiteral("/Applications/Mail.app"), QStringLiteral("Post"));
    state.hidden = {QStringLiteral("/Applications/Chess.app"), QStringLiteral("/Applications/Tips.app")};
    state.sources = {QStringLiteral("/opt/apps"), QStringLiteral("/srv/apps")};
    return state;
}

QByteArray withOrder(const QByteArray& refs)
{
    // All else is valid and empty, so a refusal can only come from refs.
    return json("{'order':[") + refs + json("],'folders':[],'renames':{},'hidden':[],'sources':[]}");
}

} // namespace

class TestLaunchStateJson : public QObject {
    Q_OBJECT

private slots:
    void emptyLayoutEncodesCompactly()
    {
        const QJsonObject json = QJsonDocument::fromJson(LaunchState().toJsonBytes()).object();
        QCOMPARE(json, (QJsonObject{{"order", QJsonArray()}, {"folders", QJsonArray()}, {"renames", QJsonObject()},
                                    {"hidden", QJsonArray()}, {"sources", QJsonArray()}}));
        // Line breaks inside JSON strings are escaped, so a raw one could only come from indented
        // output.
        QVERIFY(!LaunchState().toJsonBytes().contains('\n'));
    }

    void foldersAlternateAndRoundTrip()
    {
        const LaunchState state = twoFolderLayout();
        const QJsonObject json = state.toJson();
        const QJsonArray folders = json.value("folders").toArray();
        // Keys and folders take turns in one array: id, folder, id, folder, so two folders make 4
        // elements.
        QCOMPARE(folders.size(), 4);
        QVERIFY(folders[0].isString() && folders[1].isObject() && folders[2].isString() && folders[3].isObject());
        QCOMPARE(json.value("order").toArray().at(0).toObject(),
                 (QJsonObject{{"app", QJsonObject{{"_0", "/Applications/Mail.app"}}}}));
        QCOMPARE(json.value("order").toArray().at(1).toObject(), (QJsonObject{{"folder", QJsonObject{{"_0", folderA}}}}));
        QCOMPARE(LaunchState::fromJsonBytes(state.toJsonBytes()), state);
    }

    void malformedDocumentsFailWhole_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QString>("message");
        // An empty message means that any error text will do. QTest turns the plain literal into
        // the column's QString.
        QTest::newRow("empty object") << QByteArray("{}") << "";
        QTest::newRow("no sources") << QByteArray(json("{'order':[],'folders':[],'renames':{},'hidden':[]}")) << "";
        QTest::newRow("order not array") << QByteArray(json("{'order':{},'folders':[],'renames':{},'hidden':[],'sources':[]}")) << "";
        QTest::newRow("hidden holds a number") << QByteArray(json("{'order':[],'folders':[],'renames':{},'hidden':[1],'sources':[]}")) << "";
        QTest::newRow("rename not text") << QByteArray(json("{'order':[],'folders':[],'renames':{'a':2},'hidden':[],'sources':[]}")) << "";
        QTest::newRow("both cases") << withOrder(json("{'app':{'_0':'/A.app'},'folder':{'_0':'") + folderA.toLatin1() + json("'}}"))
                                    << "Invalid number of keys found, expected one.";
        // Only known members count: this reference has none and the row above two, while 'app'
        // beside 'note' in a later test has one and reads.
        QTest::newRow("neither case") << withOrder(json("{'other':{'_0':'/A.app'}}")) << "Invalid number of keys found, expected one.";
        QTest::newRow("no _0") << withOrder(json("{'app':{}}")) << "";
        QTest::newRow("bad folder uuid") << withOrder(json("{'folder':{'_0':'not-a-uuid'}}")) << "";
        // QUuid::fromString() takes braces too, so the reader has to refuse this form itself.
        QTest::newRow("braced uuid") << withOrder(json("{'folder':{'_0':'{") + folderA.toLatin1() + json("}'}}")) << "";
        // An odd number of elements leaves the last key without a folder.
        QTest::newRow("three folder elements")
            << QByteArray(json("{'order':[],'folders':['") + folderA.toLatin1() + json("',{'id':'") + folderA.toLatin1()
                          + json("','name':'x','apps':[]},'x'],'renames':{},'hidden':[],'sources':[]}"))
            << "";
        QTest::newRow("folder key not uuid")
            << QByteArray(json("{'order':[],'folders':['nope',{'id':'") + folderA.toLatin1()
                          + json("','name':'x','apps':[]}],'renames':{},'hidden':[],'sources':[]}"))
            << "";
        QTest::newRow("folder filed under another id")
            << QByteArray(json("{'order':[],'folders':['") + folderB.toLatin1() + json("',{'id':'") + folderA.toLatin1()
                          + json("','name':'x','apps':[]}],'renames':{},'hidden':[],'sources':[]}"))
            << "";
        // Inserting both would let 'y' silently replace 'x' under the same id.
        QTest::newRow("folder filed twice")
            << QByteArray(json("{'order':[],'folders':['") + folderA.toLatin1() + json("',{'id':'") + folderA.toLatin1()
                          + json("','name':'x','apps':[]},'") + folderA.toLatin1() + json("',{'id':'") + folderA.toLatin1()
                          + json("','name':'y','apps':[]}],'renames':{},'hidden':[],'sources':[]}"))
            << "";
        QTest::newRow("folder without name")
            << QByteArray(json("{'order':[],'folders':['") + folderA.toLatin1() + json("',{'id':'") + folderA.toLatin1()
                          + json("','apps':[]}],'renames':{},'hidden':[],'sources':[]}"))
            << "";
        QTest::newRow("not json") << QByteArray("{\"order\":") << "";
    }

    void malformedDocumentsFailWhole()
    {
        QFETCH(QByteArray, document);
        QFETCH(QString, message);
        QString error;
        QVERIFY(!LaunchState::fromJsonBytes(document, &error));
        QVERIFY(!error.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(error, message);
    }

    void extraMembersAndLowerCaseUuidsRead()
    {
        // Lower case is accepted on reading, but ids and written text come out in upper case, so
        // one folder keeps one spelling.
        const QByteArray lower = folderB.toLower().toLatin1();
        const QByteArray document = json("{'order':[{'app':{'_0':'/A.app'},'note':1},{'folder':{'_0':'") + lower
                                    + json("'}}],'folders':['") + lower + json("',{'id':'") + lower
                                    + json("','name':'F','apps':['/B.app']}],'renames':{},'hidden':[],'sources':[],'extra':true}");
        const auto state = LaunchState::fromJsonBytes(document);
        QVERIFY(state);
        QCOMPARE(state->order.first(), LaunchState::Ref::app(QStringLiteral("/A.app")));
        const LaunchFolder folder = state->folders.value(QUuid::fromString(folderB));
        QCOMPARE(LaunchEntry::folder(folder, {}).id(), folderB);
        QVERIFY(state->toJsonBytes().contains(folderB.toLatin1()));
    }

    // A source from a backup or a synced file may name its folder in any form.
    void sourcesReadInTheirCleanForm()
    {
        // Three '..' climb from Apps past a and Users to the root, leaving /System/Applications.
        // The trailing slash goes, '/Users/a/./Tools' then equals the second source and is dropped
        // as a duplicate, and the relative and empty ones go too: five entries become two, in
        // their first order.
        const QByteArray document = json("{'order':[],'folders':[],'renames':{},'hidden':[],'sources':"
                                         "['/Users/a/Apps/../../../System/Applications','/Users/a/Tools/','relative/Apps',"
                                         "'/Users/a/./Tools','']}");
        const auto state = LaunchState::fromJsonBytes(document);
        QVERIFY(state);
        QCOMPARE(state->sources, (QStringList{"/System/Applications", "/Users/a/Tools"}));
    }

    void entryIds()
    {
        LaunchItem item;
        item.url = QUrl::fromLocalFile(QStringLiteral("/Applications/My App.app"));
        const LaunchEntry app = LaunchEntry::app(item);
        const LaunchEntry file = LaunchEntry::shortcut({SearchShortcut::Kind::file, QStringLiteral("My App"), item.url});
        // One bundle gives two ids: an app's is its plain path, a shortcut's the encoded URL
        // behind a prefix, with %20 for the space. The two can so stand side by side without
        // clashing.
        QCOMPARE(app.id(), QStringLiteral("/Applications/My App.app"));
        QCOMPARE(file.id(), QStringLiteral("shortcut:file:///Applications/My%20App.app"));
        QCOMPARE(LaunchEntry::folder(LaunchFolder{LaunchStore::mostUsedID, {}, {}}, {}).id(),
                 QStringLiteral("4D4F5354-5553-4544-0000-000000000001"));

        // The url, and with it the id, stays the same; equality and hash must still see the
        // changed name, or a rename would pass for no change.
        LaunchItem renamed = item;
        renamed.name = QStringLiteral("Other");
        QVERIFY(LaunchEntry::app(renamed) != app);
        QVERIFY(qHash(LaunchEntry::app(renamed)) != qHash(app));
    }
};

QTEST_GUILESS_MAIN(TestLaunchStateJson)
#include "tst_LaunchStateJson.moc"
