#pragma once

#include <QString>
#include <QUuid>
#include <optional>

// UUIDs as the layout writes them: 36 characters, upper-case hexadecimal.
// Reading accepts either case but no braces or other forms.
namespace UuidText {

QString format(const QUuid& id);
std::optional<QUuid> parse(const QString& text);

} // namespace UuidText
