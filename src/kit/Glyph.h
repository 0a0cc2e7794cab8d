#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One symbol of the GlyphSet as a QML item, drawn centred and as large as
// the item allows. An unknown name draws nothing.
class Glyph : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // Line weight as a font weight: Font.Normal, Font.DemiBold, Font.Bold, ...
    Q_PROPERTY(int weight READ weight WRITE setWeight NOTIFY weightChanged)
    Q_PROPERTY(bool known READ known NOTIFY nameChanged)

public:
    explicit Glyph(QQuickItem* parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString& name);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    int weight() const { return m_weight; }
    void setWeight(int weight);
    bool known() const;

    void paint(QPainter* painter) override;

signals:
    void nameChanged();
    void colorChanged();
    void weightChanged();

private:
    QString m_name;
    QColor m_color = Qt::white;
    int m_weight = 400;
};
