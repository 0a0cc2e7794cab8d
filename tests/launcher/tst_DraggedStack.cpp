#include "QmlLoadGuard.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zelo_LauncherPlugin)

namespace {

// The stack over a plain scene, with flat coloured squares for icons: the
// dragged icon blue, passengers by their key's colour.
const QByteArray scene = R"QML(
import QtQuick
import Zelo.Launcher

Rectangle {
    width: 400
    height: 400
    color: "#404040"
    property alias stack: stack
    DraggedStack {
        id: stack
        location: Qt.point(200, 200)
        size: 128
        entryID: "/Applications/Mail.app"
        iconDelegate: Rectangle {
            property string entryID
            property real size
            width: size
            height: size
            radius: size * 0.22
            color: entryID === "/Applications/Mail.app" ? "#3478F6" : entryID === "/Applications/Maps.app" ? "#34C759" : "#FF9500"
        }
    }
}
)QML";

QStringList keys(int count)
{
    const QStringList all{"/Applications/Maps.app", "/Applications/Notes.app", "/Applications/Books.app",
                          "/Applications/Chess.app"};
    return all.mid(0, count);
}

// Searches the item tree, which holds what repeaters make.
QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

class TestDraggedStack : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_view.setResizeMode(QQuickView::SizeViewToRootObject);
        m_view.setColor(Qt::black);
        failOnQmlLoadWarnings(*m_view.engine());
        QQmlComponent component(m_view.engine());
        component.setData(scene, QUrl(QStringLiteral("qrc:/DraggedStackTest.qml")));
        auto* root = qobject_cast<QQuickItem*>(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        m_view.setContent(QUrl(), nullptr, root);
        m_view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_view));
        m_stack = root->property("stack").value<QQuickItem*>();
        QVERIFY(m_stack);
    }

    // One app alone: no fan, no badge; two: one passenger tilted left behind
    // it and "2"; five: two passengers and "5".
    void fanAndBadge_data()
    {
        QTest::addColumn<int>("passengers");
        QTest::addColumn<int>("fanned");
        QTest::addColumn<QString>("badge");

        QTest::newRow("one app") << 0 << 0 << "";
        QTest::newRow("two apps") << 1 << 1 << "2";
        QTest::newRow("five apps") << 4 << 2 << "5";
    }
    void fanAndBadge()
    {
        QFETCH(int, passengers);
        QFETCH(int, fanned);
        QFETCH(QString, badge);

        m_stack->setProperty("passengerKeys", keys(passengers));
        // The badge's spring and fade settle; under load that takes longer
        // than their nominal 0.7 s.
        auto* badgeItem = findItem(m_stack, QStringLiteral("countBadge"));
        QVERIFY(badgeItem);
        const qreal settledScale = badge.isEmpty() ? 0.01 : 1.0;
        QTRY_VERIFY(qAbs(badgeItem->scale() - settledScale) < 0.001
                    && badgeItem->opacity() == (badge.isEmpty() ? 0.0 : 1.0));
        QQuickItem* first = findItem(m_stack, QStringLiteral("passenger0"));
        QQuickItem* second = findItem(m_stack, QStringLiteral("passenger1"));
        QCOMPARE(first != nullptr, fanned >= 1);
        QCOMPARE(second != nullptr, fanned >= 2);
        if (first) {
            QCOMPARE(first->rotation(), -7.0);
            // Shifted from the dragged icon's place.
            const QQuickItem* dragged = findItem(m_stack, QStringLiteral("draggedIcon"));
            QCOMPARE(first->x() - dragged->x(), -0.08 * 128);
            QCOMPARE(first->y() - dragged->y(), -0.04 * 128);
            QCOMPARE(first->opacity(), 0.9);
            QCOMPARE(first->property("item").value<QObject*>()->property("entryID").toString(), keys(1).first());
        }
        if (second) {
            QCOMPARE(second->rotation(), 7.0);
            QVERIFY(second->z() < first->z());
        }
        QCOMPARE(badgeItem->isVisible(), !badge.isEmpty());
        if (!badge.isEmpty()) {
            QCOMPARE(findItem(m_stack, QStringLiteral("countText"))->property("text").toString(), badge);
            QVERIFY(badgeItem->height() >= 26 && badgeItem->width() >= 26);
        }

        const QImage image = m_view.grabWindow();
        if (!qEnvironmentVariableIsEmpty("ZELO_TEST_IMAGES"))
            image.save(qEnvironmentVariable("ZELO_TEST_IMAGES") + QStringLiteral("/dragged-stack-%1.png").arg(passengers + 1));
        // The fanned passenger shows left of the dragged icon; the badge's
        // accent blue sits on the top-right corner (the stack drawn at 1.08,
        // the badge's centre near (259, 147)).
        const QColor leftEdge = image.pixelColor(200 - 64 - 6, 200);
        QCOMPARE(leftEdge.green() > 150, fanned >= 1);
        const QColor corner = image.pixelColor(249, 147);
        QCOMPARE(corner == QColor(0x0A, 0x84, 0xFF), !badge.isEmpty());
    }

    // The stack shrinks while a merge target is marked and grows back after.
    void shrinksOverAMergeTarget()
    {
        QCOMPARE(m_stack->scale(), 1.08);
        m_stack->setProperty("merging", true);
        QTRY_COMPARE(m_stack->scale(), 0.94);
        m_stack->setProperty("merging", false);
        QTRY_COMPARE(m_stack->scale(), 1.08);
    }

private:
    QQuickView m_view;
    QQuickItem* m_stack = nullptr;
};

QTEST_MAIN(TestDraggedStack)
#include "tst_DraggedStack.moc"
