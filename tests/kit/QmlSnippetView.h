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

    // The item of that name in the visual tree under the root.
    QQuickItem* item(const char* objectName) const { return find(rootObject(), QLatin1String(objectName)); }

    static QQuickItem* find(QQuickItem* under, QLatin1String objectName)
    {
        if (!under)
            return nullptr;
        if (under->objectName() == objectName)
            return under;
        const QList<QQuickItem*> children = under->childItems();
        for (QQuickItem* child : children) {
            if (QQuickItem* found = find(child, objectName))
                return found;
        }
        return nullptr;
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
