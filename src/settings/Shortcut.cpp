/*
 * Turns a shortcut into display text and to and from JSON. The byte forms wrap the object forms,
 * and writer and reader use the same two key names, so both must change together.
 */
#include "Shortcut.h"

#include "JsonRead.h"
#include "KeyNames.h"

#include <QJsonDocument>

#include <array>
#include <limits>
#include <utility>

namespace {

// The order here is the display order, as display() walks the array from the front.
constexpr std::array<std::pair<quint32, char16_t>, 4> modifierGlyphs{{
    {Shortcut::control, u'⌃'},
    {Shortcut::option, u'⌥'},
    {Shortcut::shift, u'⇧'},
    {Shortcut::command, u'⌘'},
}};

std::optional<quint32> field(const QJsonObject& object, const QString& key)
{
    // The upper limit is what lets the cast below keep the whole value.
    const auto value = JsonRead::integer(object, key, 0, std::numeric_limits<quint32>::max());
    if (!value)
        return std::nullopt;
    return static_cast<quint32>(*value);
}

} // namespace

QString Shortcut::display() const
{
    QString text;
    for (const auto& [mask, glyph] : modifierGlyphs) {
        if (modifiers & mask)
            text += QChar(glyph);
    }
    // Modifiers 0x900 hold option and command, so the text starts with ⌥⌘.
    return text + KeyNames::name(keyCode);
}

QJsonObject Shortcut::toJson() const
{
    return QJsonObject{
        {QStringLiteral("keyCode"), static_cast<qint64>(keyCode)},
        {QStringLiteral("modifiers"), static_cast<qint64>(modifiers)},
    };
}

QByteArray Shortcut::toJsonBytes() const
{
    return QJsonDocument(toJson()).toJson(QJsonDocument::Compact);
}

std::optional<Shortcut> Shortcut::fromJson(const QJsonValue& json)
{
    const QJsonObject object = json.toObject();
    const auto keyCode = field(object, QStringLiteral("keyCode"));
    const auto modifiers = field(object, QStringLiteral("modifiers"));
    if (!json.isObject() || !keyCode || !modifiers)
        return std::nullopt;
    return Shortcut{*keyCode, *modifiers};
}

std::optional<Shortcut> Shortcut::fromJsonBytes(const QByteArray& bytes)
{
    // Bytes that don't parse give an empty object, which then fails on its missing keys.
    return fromJson(QJsonDocument::fromJson(bytes).object());
}
