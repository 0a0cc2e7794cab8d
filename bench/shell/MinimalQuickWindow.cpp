#include <QGuiApplication>
#include <QQmlApplicationEngine>

// The floor of any Qt Quick app, for the whole-app benchmarks: one full-screen
// window holding one rectangle, made by the same Qt as the launcher.
int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick
        import QtQuick.Window
        Window {
            x: 0
            y: 0
            width: Screen.width
            height: Screen.height
            flags: Qt.FramelessWindowHint
            visible: true
            color: "black"
            Rectangle { anchors.fill: parent; color: "#203040" }
        }
    )");
    if (engine.rootObjects().isEmpty())
        return 1;
    return application.exec();
}
