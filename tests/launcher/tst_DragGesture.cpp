/*
 * Drives a launcher drag with real X pointer events and checks what the layout and the clicked
 * cell make of them. For each test, init builds a DragBench and a frameless view whose scene
 * forwards DragGestureArea's signals to the bench's coordinator. The tests then move the pointer
 * with xdotool, spin the event loop so the view can receive the events, and read the outcome from
 * the bench and from the scene's click counter. The scene points into the bench, so the view has
 * to go first.
 */
#include "DragBench.h"
#include "QmlLoadGuard.h"

#include <QProcess>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QStandardPaths>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zelo_LauncherPlugin)

using namespace LayoutText;
using namespace std::chrono_literals;

namespace {

// A launcher-sized scene: the drag gesture area holding everything, with
// one clickable cell over slot 0, reporting to the coordinator.
const QByteArray scene = R"QML(
import QtQuick
import Zelo.Launcher

DragGestureArea {
    id: root
    required property QtObject coordinator
    required property rect firstCell
    property int clicks: 0
    width: 1440
    height: 900
    onDragChanged: (start, location) => coordinator.gestureChanged(start, location, Qt.size(width, height))
    onDragEnded: coordinator.end()

    Rectangle {
        anchors.fill: parent
        color: "#202020"
    }
    MouseArea {
        x: root.firstCell.x
        y: root.firstCell.y
        width: root.firstCell.width
        height: root.firstCell.height
        onClicked: root.clicks++
    }
}
)QML";

// Real pointer input on the X display the test runs on.
void xdotool(const QStringList& arguments)
{
    // execute blocks until xdotool exits, which keeps successive pointer events in order. A tool
    // that cannot start or that crashes gives a negative code and fails the comparison too.
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), arguments), 0);
}

void pointerTo(QPointF point)
{
    xdotool({QStringLiteral("mousemove"), QString::number(qRound(point.x())), QString::number(qRound(point.y()))});
}

} // namespace

class TestDragGesture : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed");
        const QString apps = QStringLiteral("A B C D E F");
        // The system scheduler runs on real time, so the tests below wait in real milliseconds.
        m_bench = std::make_unique<DragBench>(apps, state(apps), &Scheduler::system());
        m_view = std::make_unique<QQuickView>();
        m_view->setFlags(Qt::FramelessWindowHint);
        failOnQmlLoadWarnings(*m_view->engine());
        QQmlComponent component(m_view->engine());
        component.setData(scene, QUrl(QStringLiteral("qrc:/DragGestureTest.qml")));
        if (!component.isReady())
            QFAIL(qPrintable(component.errorString()));
        // Both properties are declared required in the scene, so they must be given at creation;
        // setting them afterwards would be too late and creation would fail.
        QObject* root = component.createWithInitialProperties(
            {{QStringLiteral("coordinator"), QVariant::fromValue<QObject*>(&m_bench->coordinator)},
             {QStringLiteral("firstCell"), DragGeometry(m_bench->metrics).cellBox(0)}});
        if (!root)
            QFAIL(qPrintable(component.errorString()));
        m_root = qobject_cast<QQuickItem*>(root);
        // The view takes over the root item and deletes it with itself, which is why m_root is a
        // plain pointer.
        m_view->setContent(QUrl(), nullptr, root);
        m_view->setPosition(0, 0);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    }
    void cleanup()
    {
        // The scene holds a pointer to the bench's coordinator, so the view is destroyed before
        // the bench.
        m_view.reset();
        m_bench.reset();
    }

    // Press, move past the threshold, rest over another app past 0.24 s and
    // release: the two make a folder.
    void dropOnAnAppMakesAFolder()
    {
        const QPointF from = m_view->mapToGlobal(m_bench->iconPoint(0));
        const QPointF onto = m_view->mapToGlobal(m_bench->iconPoint(2));
        pointerTo(from);
        xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
        QTest::qWait(50);
        // Ten steps of a tenth each, 20 ms apart, make a gradual drag of about 200 ms; the last
        // step lands exactly on C.
        for (int step = 1; step <= 10; ++step) {
            pointerTo(from + (onto - from) * step / 10.0);
            QTest::qWait(20);
        }
        QVERIFY(m_bench->dragging());
        QTest::qWait(450);
        QCOMPARE(m_bench->model.mergeTargetText(), appKey(QStringLiteral("C")));
        xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
        // The release arrives through the X server and the event loop, so the end of the drag is
        // polled for.
        QTRY_VERIFY(!m_bench->dragging());
        // A leaves slot 0 and B moves up; the folder stands where C was, with the target C ahead
        // of the dropped A.
        QCOMPARE(m_bench->shown(), QStringLiteral("B new(C,A) D E F"));
        QCOMPARE(m_root->property("clicks").toInt(), 0);
    }

    // A click, and a wobble under the threshold, reach the cell and drag nothing.
    void clickStillReachesTheCell()
    {
        const QPointF on = m_view->mapToGlobal(m_bench->iconPoint(0));
        pointerTo(on);
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        pointerTo(on);
        xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
        // A move of (5, 3) is about 5.8 pixels long. The release after it must count as the second
        // click.
        pointerTo(on + QPointF(5, 3));
        xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
        QTRY_COMPARE(m_root->property("clicks").toInt(), 2);
        QVERIFY(!m_bench->dragging());
        QCOMPARE(m_bench->shown(), QStringLiteral("A B C D E F"));
    }

private:
    std::unique_ptr<DragBench> m_bench;
    std::unique_ptr<QQuickView> m_view;
    QQuickItem* m_root = nullptr;
};

QTEST_MAIN(TestDragGesture)
#include "tst_DragGesture.moc"
