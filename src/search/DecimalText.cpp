#include "DecimalText.h"

#include <QLocale>

std::optional<double> DecimalText::read(QStringView text)
{
    QStringView digits = text;
    if (digits.startsWith(u'-'))
        digits = digits.sliced(1);
    int points = 0;
    int digitCount = 0;
    for (QChar c : digits) {
        if (c == u'.')
            ++points;
        else if (c >= u'0' && c <= u'9')
            ++digitCount;
        else
            return std::nullopt;
    }
    if (points > 1 || digitCount == 0)
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}
