#pragma once

#include "AppIconProvider.h"
#include "AppIconSource.h"
#include "FileIconImageProvider.h"
#include "IconCache.h"
#include "LaunchContext.h"
#include "LayoutSync.h"
#include "MenuRows.h"
#include "QmlLoadGuard.h"
#include "ScreenHarness.h"
#include "SearchIconProvider.h"
#include "WallpaperImageProvider.h"

#include <QPainter>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

// Every app's icon a tile of a colour of its own, told by its name.
class ColourIcons final : public AppIconSource {
public:
    QImage icon(const QString& bundlePath) const override
    {
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour(bundlePath));
        painter.drawRoundedRect(QRectF(6, 6, 52, 52), 12, 12);
        return image;
    }

    static QColor colour(const QString& bundlePath)
    {
        int hue = 0;
        for (const QChar c : bundlePath.section(u'/', -1))
            hue = (hue * 31 + c.unicode()) % 360;
        return QColor::fromHsv(hue, 220, 235);
    }
};

// The launcher screen drawn in a window of 1440 x 900 over 40 apps (or as
// many as asked) and a folder of two (entry 0), on the harness's manual clock.
struct ShownScreen {
    Screen s;
    IconCache icons{std::make_shared<ColourIcons>(), nullptr};
    LayoutSync sync{s.layout.store(), [] { return false; }, s.home.paths(), s.defaults, s.layout.scheduler()};
    LaunchContext context{s.controller, s.actions, s.settings, s.screen.get(), &sync};
    QQuickView view;

    explicit ShownScreen(int apps = 40)
        : s(apps, QStringLiteral("f1"), QStringLiteral("f1=Chess,Tips"))
    {
        failOnQmlLoadWarnings(*view.engine());
        view.engine()->addImageProvider(AppIconProvider::name, new AppIconProvider(icons));
        view.engine()->addImageProvider(WallpaperImageProvider::name, new WallpaperImageProvider(s.model()));
        view.engine()->addImageProvider(SearchIconProvider::name, new SearchIconProvider);
        view.engine()->addImageProvider(FileIconImageProvider::providerID, new FileIconImageProvider);
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.setColor(Qt::black);
        view.setInitialProperties({{QStringLiteral("context"), QVariant::fromValue(&context)}});
        view.resize(1440, 900);
        view.setSource(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Zelo/Launcher/LaunchView.qml")));
        view.show();
        s.advance(std::chrono::seconds(1));
    }

    bool ready() { return view.status() == QQuickView::Ready && QTest::qWaitForWindowExposed(&view); }

    // The centre of list entry i on page 0, in the window.
    QPoint cellCentre(int i) const { return ScreenHarness::cellCentre(s.screen->metrics(), i); }

    QObject* menu(const QString& name) const { return view.rootObject()->findChild<QObject*>(name); }

    // The script engine frees every object it owns that nothing refers to.
    void collectGarbage()
    {
        view.engine()->collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Clicks the row of an open menu that carries the title. A menu is open
    // as soon as asked, but its rows take their places in its first frame.
    QQuickItem* clickRow(QObject* menu, const QString& title)
    {
        nextFrameDrawn(view);
        QQuickItem* found = menuRow(menu, title);
        if (found)
            QTest::mouseClick(&view, Qt::LeftButton, {},
                              found->mapToScene(QPointF(found->width() / 2, found->height() / 2)).toPoint());
        return found;
    }

    // The visible item of that name, searched through the whole item tree.
    QQuickItem* item(const QString& name) const { return find(view.rootObject(), name); }

    static QQuickItem* find(QQuickItem* under, const QString& name)
    {
        for (QQuickItem* child : under->childItems()) {
            if (child->objectName() == name && child->isVisible())
                return child;
            if (QQuickItem* found = find(child, name))
                return found;
        }
        return nullptr;
    }
};
