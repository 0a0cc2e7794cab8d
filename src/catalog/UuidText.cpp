#include "UuidText.h"

namespace UuidText {

QString format(const QUuid& id)
{
    // Hex digits are ASCII, so the byte form upper-cases without Unicode tables.
    return QString::fromLatin1(id.toByteArray(QUuid::WithoutBraces).toUpper());
}

std::optional<QUuid> parse(const QString& text)
{
    if (text.size() != 36)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != QLatin1Char('-') : !isxdigit(c.toLatin1()) || c.unicode() > 0x7f)
            return std::nullopt;
    }
    return QUuid::fromString(text);
}

} // namespace UuidText
