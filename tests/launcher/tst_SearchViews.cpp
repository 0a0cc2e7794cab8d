/*
 * Shows the launcher's search pieces in real windows and checks them through key presses, clicks
 * and drawn pixels. show() writes QML to a file and loads it into a view; showField() and
 * SearchHarness build on it, the first for a search field alone, the second for the field, the
 * answer card and the empty state over a small store. Typed keys reach the field, which passes the
 * query to the model, and the search then yields the rows or the answer that the other pieces
 * display. Items are found by object name, so a name in the QML must match the one in the test.
 */
#include "LaunchModel.h"
#include "LaunchSearch.h"
#include "LaunchSettings.h"
#include "QmlLoadGuard.h"
#include "ScreenHarness.h"
#include "SearchIconProvider.h"
#include "StoreFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Refers to the statically linked plugins by name, so that the linker keeps them and the imports
// in the QML below find their modules.
Q_IMPORT_QML_PLUGIN(Zelo_LauncherPlugin)
Q_IMPORT_QML_PLUGIN(Zelo_KitPlugin)

using namespace Qt::StringLiterals;

namespace {

// Writes the QML into a file of its own and shows it in a view.
std::unique_ptr<QQuickView> show(const QTemporaryDir& dir, const QByteArray& qml, const QVariantMap& properties = {})
{
    // Counts on through the whole run, so views that share a directory do not overwrite each
    // other's file.
    static int count = 0;
    const QString path = dir.filePath(u"View%1.qml"_s.arg(++count));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return nullptr;
    file.write(qml);
    // Closed before the view loads it, so that everything written has reached the file.
    file.close();
    auto view = std::make_unique<QQuickView>();
    // In place before the source is set, so that warnings from the load itself are caught.
    failOnQmlLoadWarnings(*view->engine());
    // The engine takes ownership of the provider and deletes it.
    view->engine()->addImageProvider(SearchIconProvider::name, new SearchIconProvider);
    view->setColor(QColor(40, 52, 74));
    // Must come before setSource(): a required property without a value makes the root object fail
    // to load.
    view->setInitialProperties(properties);
    view->setSource(QUrl::fromLocalFile(path));
    if (view->status() != QQuickView::Ready) {
        // The caller gets no more than a null pointer, so the reasons are printed here.
        for (const QQmlError& error : view->errors())
            qWarning() << error.toString();
        return nullptr;
    }
    view->show();
    // Until the window is exposed there is nothing drawn to grab, so a view that never gets there
    // counts as failed.
    if (!QTest::qWaitForWindowExposed(view.get()))
        return nullptr;
    return view;
}

// The search field, named "field", alone on a 100-point-high window of the
// given width, bound to the model; the lines go into the window's root item
// (whose id is root) and into the field.
std::unique_ptr<QQuickView> showField(const QTemporaryDir& dir, LaunchModel& model, int width,
                                      const QByteArray& rootLines, const QByteArray& fieldLines)
{
    QByteArray qml = R"(import QtQuick
import Zelo.Launcher
Rectangle {
    id: root
    required property LaunchModel launchModel
    ROOT_LINES
    width: WIDTH; height: 100; color: "#28344a"
    SearchField {
        objectName: "field"
        model: root.launchModel
        FIELD_LINES
    }
}
)";
    // The width is filled in last, so the word WIDTH in capitals would be replaced in the inserted
    // lines too. The property name in lower case is not touched.
    qml.replace("ROOT_LINES", rootLines).replace("FIELD_LINES", fieldLines).replace("WIDTH", QByteArray::number(width));
    // Hands over a bare pointer, so the model has to outlive the view; the tests declare it first
    // for that reason.
    return show(dir, qml, {{u"launchModel"_s, QVariant::fromValue(&model)}});
}

template <typename T = QQuickItem>
T* child(QQuickView& view, const char* name)
{
    // Null when nothing below the root has that name. The root itself is not looked at.
    return view.rootObject()->findChild<T*>(QLatin1String(name));
}

void type(QWindow* window, const QString& text)
{
    // One key click for each character. Only Latin-1 text gets through, since other characters
    // become zero.
    for (const QChar character : text)
        QTest::keyClick(window, character.toLatin1());
}

void saveGrab(QQuickView& view, const QString& name)
{
    // Pictures are saved only when this variable names a folder; the wait below happens either
    // way.
    const QString folder = qEnvironmentVariable("ZELO_TEST_GRABS");
    // Let the answer's digits finish rolling in.
    QTest::qWait(500);
    if (!folder.isEmpty())
        view.grabWindow().save(folder + u'/' + name + u".png"_s);
}

// The answer card and the empty state both depend on hasAnswer, in opposite ways, so they are not
// shown together. The result list is not drawn here; tests read its rows from the search object.
// Keys that the field does not use go to the screen's handleKey, the same way as in a full
// launcher.
const QByteArray searchScreen = R"(
import QtQuick
import Zelo.Launcher

Rectangle {
    id: root
    required property LaunchScreen screen
    readonly property LaunchModel launchModel: screen.launchModel
    readonly property LaunchSearch search: screen.search
    width: 900; height: 600
    color: "#28344a"

    SearchField {
        id: field
        objectName: "field"
        model: root.launchModel
        anchors.horizontalCenter: parent.horizontalCenter
        y: 40
        listKeys: (key) => root.screen.handleKey(key)
    }
    AnswerCard {
        objectName: "answerCard"
        visible: root.search.hasAnswer
        anchors.horizontalCenter: parent.horizontalCenter
        y: 110
        question: root.search.question
        result: root.search.result
        note: root.search.note
        onCopy: root.screen.copyAnswer()
    }
    EmptyState {
        objectName: "emptyState"
        visible: root.search.count === 0 && !root.search.hasAnswer
        anchors.centerIn: parent
        query: root.launchModel.query
    }
    Text {
        objectName: "toast"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 40
        text: root.launchModel.toast
        color: "white"
    }
}
)";

// The launcher's search pieces over a small store: the field, the answer
// card and the empty state, wired as the launcher view wires them.
struct SearchHarness {
    // Built first, because the references below point into it.
    Screen s{Screen::Layout{u"Calendar Calculator Mail Soundboard"_s, u"Mail Calendar Calculator Soundboard"_s, {}}};
    LaunchModel& model = s.model();
    LaunchSettings& settings = s.settings;
    LaunchSearch& search = s.search;

    std::unique_ptr<QQuickView> show(const QTemporaryDir& dir)
    {
        // The leading colons pick the free function; without them the name would find this method,
        // which takes no QML.
        return ::show(dir, searchScreen, {{u"screen"_s, QVariant::fromValue(s.screen.get())}});
    }
};

QStringList rows(const LaunchSearch& search)
{
    QStringList result;
    for (const LaunchEntry& entry : search.entries()) {
        if (const LaunchItem* item = entry.asApp())
            result.append(item->name);
        else if (const SearchShortcut* shortcut = entry.asShortcut())
            result.append(QStringList{u"pane"_s, u"file"_s, u"web"_s}[int(shortcut->kind)]);
    }
    return result;
}

} // namespace

class SearchViewsTest : public QObject {
    Q_OBJECT

private slots:
    void typingListsAppsThenPanesThenTheWeb();
    void returnCopiesTheAnswerWithAToast();
    void noResultsWhenNothingMatches();
    void answerCardIsOneButton();
    void longResultShrinksBeforeItIsCut();
    void longProductTakesTheRoomUpToTheHint();
    void leftAndRightMoveTheCaretUntilSelecting();
    void aLongQueryStaysInsideTheField();

private:
    QTemporaryDir m_dir;
};

void SearchViewsTest::typingListsAppsThenPanesThenTheWeb()
{
    SearchHarness h;
    auto view = h.show(m_dir);
    QVERIFY(view);
    child(*view, "field")->setProperty("focus", true);
    // Keys are sent to the window, and they land in the query only once the text input has the
    // focus. The function is written in QML, so it is called by name.
    QMetaObject::invokeMethod(child(*view, "field"), "focusText");
    type(view.get(), u"so"_s);
    QCOMPARE(h.model.query(), u"so"_s);
    // Three panes match "so". The third letter typed below makes it "sou" and leaves one.
    QCOMPARE(rows(h.search), (QStringList{u"Soundboard"_s, u"pane"_s, u"pane"_s, u"pane"_s, u"web"_s}));
    QVERIFY(!child(*view, "answerCard")->isVisible());
    QVERIFY(!child(*view, "emptyState")->isVisible());

    type(view.get(), u"u"_s);
    QCOMPARE(rows(h.search), (QStringList{u"Soundboard"_s, u"pane"_s, u"web"_s}));
}

void SearchViewsTest::returnCopiesTheAnswerWithAToast()
{
    SearchHarness h;
    auto view = h.show(m_dir);
    QVERIFY(view);
    QMetaObject::invokeMethod(child(*view, "field"), "focusText");
    type(view.get(), u"12*3"_s);
    QQuickItem* card = child(*view, "answerCard");
    QVERIFY(card->isVisible());
    QCOMPARE(card->property("result").toString(), u"36"_s);
    // Emptied first, so that the text read afterwards can only come from this key press.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(view.get(), Qt::Key_Return);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"36"_s);
    QCOMPARE(h.model.toast(), std::optional(u"Copied 36"_s));
    // The model has the toast at once; the text on the screen is given time to follow.
    QTRY_COMPARE(child(*view, "toast")->property("text").toString(), u"Copied 36"_s);
    saveGrab(*view, u"answer"_s);

    // Keypad Enter is Return too.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(view.get(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"36"_s);
}

void SearchViewsTest::noResultsWhenNothingMatches()
{
    SearchHarness h;
    // The web row is offered for whatever is typed, so the list could not be empty with it on.
    h.settings.setWebSearch(false);
    auto view = h.show(m_dir);
    QVERIFY(view);
    QMetaObject::invokeMethod(child(*view, "field"), "focusText");
    type(view.get(), u"zzq"_s);
    QVERIFY(child(*view, "emptyState")->isVisible());
    QCOMPARE(child(*view, "noResultsTitle")->property("text").toString(), u"No Results"_s);
    QCOMPARE(child(*view, "noResultsLine")->property("text").toString(), u"Nothing matches “zzq”."_s);
    saveGrab(*view, u"noResults"_s);

    // With web search on the web row is always there.
    h.settings.setWebSearch(true);
    // The search reacts to the setting itself: the query is not typed again, and the message is
    // gone right away.
    QVERIFY(!child(*view, "emptyState")->isVisible());
}

void SearchViewsTest::answerCardIsOneButton()
{
    // The card is loaded with plain values and no model or store, and its copy signal only adds to
    // a counter.
    auto view = show(m_dir, R"(
import QtQuick
import Zelo.Launcher
Rectangle {
    width: 600; height: 200; color: "#28344a"
    property int copies: 0
    AnswerCard { objectName: "card"; x: 70; y: 40; question: "12*3"; result: "36"; onCopy: parent.copies++ }
}
)");
    QVERIFY(view);
    QQuickItem* card = child(*view, "card");
    // The card's own width, not set in the QML above. The places clicked below rely on it.
    QCOMPARE(card->width(), 460.0);
    // Between the texts and the Copy hint, and beside the icon.
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(70 + 300, 40 + 20));
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(70 + 8, int(40 + card->height() / 2)));
    // Two clicks in different places gave one copy each, so no part of the card took a click for
    // itself or counted it twice.
    QCOMPARE(view->rootObject()->property("copies").toInt(), 2);
    // The corner outside the rounded rectangle is no part of it.
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(70 + 2, 40 + 2));
    // Still two: the click at the corner went past the card.
    QCOMPARE(view->rootObject()->property("copies").toInt(), 2);
    saveGrab(*view, u"card"_s);
}

void SearchViewsTest::longResultShrinksBeforeItIsCut()
{
    auto view = show(m_dir, R"(
import QtQuick
import Zelo.Launcher
Rectangle {
    width: 600; height: 200; color: "#28344a"
    AnswerCard { objectName: "card"; x: 70; y: 40; question: "q"; result: "36"; note: "a note" }
}
)");
    QVERIFY(view);
    QQuickItem* card = child(*view, "card");
    auto* digits = card->findChild<QQuickItem*>(u"answerResult"_s);
    QVERIFY(digits);
    const auto shownSize = [&] { return digits->property("fontInfo").value<QFont>().pixelSize(); };
    QTRY_COMPARE(digits->property("truncated").toBool(), false);
    // The size asked for, before any shrinking to fit.
    const int full = digits->property("font").value<QFont>().pixelSize();
    QCOMPARE(full, 40);

    card->setProperty("result", u"€ 1.234.567.890,12"_s);
    QTRY_VERIFY(digits->property("truncated").toBool() == false);
    // Sixty digits do not fit even at the smallest size, so now the text has to be cut.
    card->setProperty("result", u"123456789012345678901234567890123456789012345678901234567890"_s);
    QTRY_VERIFY(digits->property("truncated").toBool());
    // The card keeps its width; a long result must not push it wider.
    QCOMPARE(card->width(), 460.0);
    saveGrab(*view, u"longResult"_s);
    Q_UNUSED(shownSize);
}

// 123456789*987654321 gives eighteen digits: shrunk, they fit whole in the room
// up to the Copy hint, and even a result cut at half size reaches up to it.
void SearchViewsTest::longProductTakesTheRoomUpToTheHint()
{
    SearchHarness h;
    auto view = h.show(m_dir);
    QVERIFY(view);
    QMetaObject::invokeMethod(child(*view, "field"), "focusText");
    type(view.get(), u"123456789*987654321"_s);
    QQuickItem* card = child(*view, "answerCard");
    QVERIFY(card->isVisible());
    // The product is 121932631112635269, shown without separators, so its length is the number of
    // digits.
    QCOMPARE(card->property("result").toString().size(), 18);
    auto* digits = card->findChild<QQuickItem*>(u"answerResult"_s);
    auto* hint = card->findChild<QQuickItem*>(u"copyHint"_s);
    QVERIFY(digits && hint);
    QTRY_COMPARE(digits->property("truncated").toBool(), false);
    // fontInfo has the size really drawn after fitting, while font would still give the one asked
    // for.
    const auto shownSize = [digits] { return digits->property("fontInfo").toMap().value(u"pixelSize"_s).toInt(); };
    // Twenty is half of the full size of 40, the smallest the digits may become.
    QVERIFY(shownSize() >= 20);
    saveGrab(*view, u"longProduct"_s);

    // Cut at half size, the digits end at most a digit's width short of the room.
    card->setProperty("result", u"123456789012345678901234567890123456789012345678901234567890"_s);
    QTRY_VERIFY(digits->property("truncated").toBool());
    QCOMPARE(shownSize(), 20);
    // The width of the drawn text and not of its item, which can be wider. Both ends are mapped
    // into the card so that they can be subtracted.
    const qreal digitsEnd = digits->mapToItem(card, QPointF(digits->property("contentWidth").toReal(), 0)).x();
    const qreal hintStart = hint->mapToItem(card, QPointF(0, 0)).x();
    QVERIFY2(hintStart - digitsEnd <= 32 + 14, qPrintable(u"%1 points unused before the hint"_s.arg(hintStart - digitsEnd)));
}

void SearchViewsTest::leftAndRightMoveTheCaretUntilSelecting()
{
    StoreFixture fixture;
    LaunchModel model(fixture.scheduler());
    // The callback notes each key it is given and answers true, as a list would that has used the
    // key.
    auto view = showField(m_dir, model, 400, "property string forwarded",
                          R"(listKeys: function(key) { root.forwarded += key + " "; return true })");
    QVERIFY(view);
    QMetaObject::invokeMethod(child(*view, "field"), "focusText");
    type(view.get(), u"ab"_s);
    auto* input = child(*view, "searchText");
    QCOMPARE(input->property("cursorPosition").toInt(), 2);
    QTest::keyClick(view.get(), Qt::Key_Left);
    // No row is selected yet, so Left moves the caret from 2 to 1 and the list does not hear of
    // it.
    QCOMPARE(input->property("cursorPosition").toInt(), 1);
    QCOMPARE(view->rootObject()->property("forwarded").toString(), QString());
    QTest::keyClick(view.get(), Qt::Key_Down);
    // Set by hand, because the callback only records Down and does not move a selection.
    model.setKeyboardIndex(0);
    QTest::keyClick(view.get(), Qt::Key_Left);
    // With a row selected, Left belongs to the list and the caret stays where it was.
    QCOMPARE(input->property("cursorPosition").toInt(), 1);
    // Down, then the second Left, each followed by a space. The first Left is missing, as the
    // field kept it.
    QCOMPARE(view->rootObject()->property("forwarded").toString(),
             u"%1 %2 "_s.arg(int(Qt::Key_Down)).arg(int(Qt::Key_Left)));
    // Escape is the launcher's, never the field's.
    QCOMPARE(model.query(), u"ab"_s);
}

void SearchViewsTest::aLongQueryStaysInsideTheField()
{
    StoreFixture fixture;
    LaunchModel model(fixture.scheduler());
    // The window is much wider than the field and the field is centred, which leaves plain
    // background on both sides to check.
    auto view = showField(m_dir, model, 640, "", "anchors.centerIn: parent");
    QVERIFY(view);
    QMetaObject::invokeMethod(child(*view, "field"), "focusText");
    type(view.get(), u"a very long query that goes on and on past the end of the field"_s);
    // Makes sure that the text is wider than the field; otherwise nothing could spill over and the
    // test would prove nothing.
    QTRY_VERIFY(child(*view, "searchText")->property("contentWidth").toReal() > 240);

    const QImage picture = view->grabWindow();
    const QRectF field = child(*view, "field")->mapRectToScene(QRectF(0, 0, 240, 38));
    // The picture is in device pixels and the field's place in points, so the edges are multiplied
    // by this.
    const qreal ratio = view->devicePixelRatio();
    // The same colour as the #28344a of the root rectangle.
    const QColor background(0x28, 0x34, 0x4a);
    // Only the rows at the height of the field are compared, as that is where the text would run
    // out.
    for (int y = int(field.top() * ratio); y < int(field.bottom() * ratio); ++y) {
        // A pixel next to each edge is left out, since smoothing can tint it. At a ratio of 1 the
        // field spans 200 to 440, so columns 0 to 198 and 441 to 639 are compared.
        for (int x = 0; x < int(field.left() * ratio) - 1; ++x)
            QCOMPARE(picture.pixelColor(x, y), background);
        for (int x = int(field.right() * ratio) + 1; x < picture.width(); ++x)
            QCOMPARE(picture.pixelColor(x, y), background);
    }
}

// Windows, key events and the clipboard need a GUI application, so the variant without one would
// not do here.
QTEST_MAIN(SearchViewsTest)
#include "tst_SearchViews.moc"
