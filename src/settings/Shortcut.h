#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QtGlobal>
#include <optional>

// The global keyboard shortcut that toggles the launcher: a virtual key code
// and the hot-key modifier masks, both passed unchanged to the registration.
struct Shortcut {
    static constexpr quint32 command = 0x100;
    static constexpr quint32 shift = 0x200;
    static constexpr quint32 option = 0x800;
    static constexpr quint32 control = 0x1000;

    quint32 keyCode = 0;
    quint32 modifiers = 0;

    bool operator==(const Shortcut&) const = default;

    // The modifier glyphs in the order ⌃⌥⇧⌘, then the key's name, with no
    // separator; other modifier bits are ignored.
    QString display() const;

    QJsonObject toJson() const;
    QByteArray toJsonBytes() const;  // compact
    // Fails when a key is missing or a value is not a whole number in range.
    static std::optional<Shortcut> fromJson(const QJsonValue& json);
    static std::optional<Shortcut> fromJsonBytes(const QByteArray& bytes);
};
