/*
 * Holds a symbol's name, colour and weight and leaves the drawing to GlyphSet; a setter ignores an
 * equal value and otherwise repaints and notifies.
 */
#include "Glyph.h"

#include "GlyphSet.h"

Glyph::Glyph(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setImplicitSize(16, 16);
}

void Glyph::setName(const QString& name)
{
    if (m_name == name)
        return;
    m_name = name;
    update();
    emit nameChanged();
}

void Glyph::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
    emit colorChanged();
}

void Glyph::setWeight(int weight)
{
    if (m_weight == weight)
        return;
    m_weight = weight;
    update();
    emit weightChanged();
}

bool Glyph::known() const
{
    return GlyphSet::contains(m_name);
}

void Glyph::paint(QPainter* painter)
{
    // Passes the whole item as the box; GlyphSet fits the symbol into its largest centred square.
    GlyphSet::paint(*painter, m_name, QRectF(0, 0, width(), height()), m_color, m_weight);
}
