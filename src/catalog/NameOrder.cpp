#include "NameOrder.h"

#include <QLocale>

QCollator NameOrder::collator()
{
    // The C locale collates by code point and ignores numeric mode, so a
    // machine without a configured language gets English rules.
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    return collator;
}
