#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The settings-panel kit's decisions with numbers, for the QML views to call
// and tests to check: tab width on the card, the stepper's text and arrows.
class PanelRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal tabButtonHeight READ tabButtonHeight CONSTANT)

public:
    static constexpr qreal tabHeight = 50;
    static constexpr qreal widestTab = 76;

    using QObject::QObject;

    qreal tabButtonHeight() const { return tabHeight; }

    // Every tab button has the same width: (card − 40) / tabs − 4, at most 76,
    // never below 0 on a narrow card. Fewer than two tabs divide by one.
    static qreal tabWidth(qreal cardWidth, int tabCount);
    // "Auto" for 0, else the value itself.
    static QString stepperText(qint64 value);
    // An arrow is offered only for a step that does not leave the range; a
    // value already outside is shown as it is, with only the arrow back.
    static bool canStepUp(qint64 value, qint64 /*lower*/, qint64 upper) { return value < upper; }
    static bool canStepDown(qint64 value, qint64 lower, qint64 /*upper*/) { return value > lower; }

    Q_INVOKABLE qreal tabWidthFor(qreal cardWidth, int tabCount) const { return tabWidth(cardWidth, tabCount); }
    Q_INVOKABLE QString textOfStepper(double value) const { return stepperText(qint64(value)); }
    Q_INVOKABLE bool upEnabled(double value, double lower, double upper) const
    {
        return canStepUp(qint64(value), qint64(lower), qint64(upper));
    }
    Q_INVOKABLE bool downEnabled(double value, double lower, double upper) const
    {
        return canStepDown(qint64(value), qint64(lower), qint64(upper));
    }
};
