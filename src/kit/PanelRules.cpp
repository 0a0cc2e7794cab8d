/*
 * Works out the shared tab width and the stepper's label; a card of 400 with 4 tabs gives 360 / 4
 * - 4 = 86, cut to 76.
 */
#include "PanelRules.h"

#include <algorithm>

qreal PanelRules::tabWidth(qreal cardWidth, int tabCount)
{
    const int divisor = tabCount >= 2 ? tabCount : 1;
    const qreal width = (cardWidth - 40) / divisor - 4;
    return std::clamp(width, qreal(0), widestTab);
}

QString PanelRules::stepperText(qint64 value)
{
    return value == 0 ? tr("Auto") : QString::number(value);
}
