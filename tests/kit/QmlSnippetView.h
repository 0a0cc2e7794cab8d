#pragma once

#include <QFile>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QtTest>

// A QQuickView showing a QML text written to a temporary file, for tests of
// the kit's items and views.
class QmlSnippetView : public QQuickView {
public:
    explicit QmlSnippetView(const QByteArray& qml, const QVariantMap& initialProperties = {})
    {
        QFile file(m_folder.filePath(QStringLiteral("Snippet.qml")));
        if (file.open(QIODevice::WriteOnly))
            file.write(qml);
        file.close();
        setColor(Qt::black);
        setResizeMode(QQuickView::SizeViewToRootObject);
        if (!initialProperties.isEmpty())
            setInitialProperties(initialProperties);
        setSource(QUrl::fromLocalFile(file.fileName()));
    }

    QQuickItem* item(const char* objectName) const
    {
        return rootObject() ? rootObject()->findChild<QQuickItem*>(QLatin1String(objectName)) : nullptr;
    }

    // Shows the view and waits until a frame is on screen.
    bool showAndWait()
    {
        show();
        return QTest::qWaitForWindowExposed(this);
    }

private:
    QTemporaryDir m_folder;
};
