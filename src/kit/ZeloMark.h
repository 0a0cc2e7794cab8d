#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QPainter;

// The brand mark: a ring of colour on a rounded square, with an optional glyph
// inside. Drawn on a design canvas of 824 points and scaled to any side, so one
// drawing serves as a QML item, an image and the window icon.
class ZeloMark : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Variant variant READ variant WRITE setVariant NOTIFY variantChanged)
    Q_PROPERTY(Palette palette READ palette WRITE setPalette NOTIFY paletteChanged)
    // The stored raw value of a palette; a text that names none draws spectrum.
    Q_PROPERTY(QString paletteName READ paletteName WRITE setPaletteName NOTIFY paletteChanged)
    Q_PROPERTY(qreal size READ side WRITE setSide NOTIFY sizeChanged)

public:
    enum class Variant { Brand, Launch };
    Q_ENUM(Variant)
    enum class Palette { Spectrum, Mono, Light, Graphite };
    Q_ENUM(Palette)

    static constexpr qreal body = 824;

    explicit ZeloMark(QQuickItem* parent = nullptr);

    static QList<Palette> allPalettes();
    static QString toString(Palette palette);
    // Exactly the four raw values, case-sensitive and untrimmed.
    static std::optional<Palette> paletteFromString(const QString& rawValue);
    static Palette paletteOrSpectrum(const QString& rawValue);
    // Seven colours; the first and last are equal so a ring closes without a seam.
    static const QList<QColor>& spectrum();

    // Paints the mark filling a square of side points at the painter's origin.
    static void paint(QPainter& painter, Variant variant, Palette palette, qreal side);
    // The mark on a transparent square of side × side pixels.
    static QImage image(Variant variant, Palette palette, int side);
    // The mark at the usual icon sizes, for windows and the tray.
    static QIcon icon(Variant variant, Palette palette);

    Variant variant() const { return m_variant; }
    void setVariant(Variant variant);
    Palette palette() const { return m_palette; }
    void setPalette(Palette palette);
    QString paletteName() const { return toString(m_palette); }
    void setPaletteName(const QString& rawValue) { setPalette(paletteOrSpectrum(rawValue)); }
    qreal side() const { return m_side; }
    void setSide(qreal side);

    void paint(QPainter* painter) override;

signals:
    void variantChanged();
    void paletteChanged();
    void sizeChanged();

private:
    Variant m_variant = Variant::Launch;
    Palette m_palette = Palette::Spectrum;
    qreal m_side = 96;
};
