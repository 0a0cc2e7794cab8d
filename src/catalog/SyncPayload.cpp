/*
 * Turns a payload into JSON bytes and back, using the same three keys both ways. Reading checks
 * every field before it builds a payload, so a caller gets a whole one or none.
 */
#include "SyncPayload.h"

#include "JsonRead.h"

#include <QJsonDocument>
#include <QRegularExpression>

namespace {

const QString deviceKey = QStringLiteral("device");
const QString modifiedKey = QStringLiteral("modified");
const QString stateKey = QStringLiteral("state");

} // namespace

QByteArray SyncPayload::toJsonBytes() const
{
    // QJsonObject keeps its keys sorted, so every level comes out in key order.
    const QJsonObject payload{
        {deviceKey, device},
        {modifiedKey, dateText(modified)},
        {stateKey, state.toJson()},
    };
    return QJsonDocument(payload).toJson(QJsonDocument::Indented);
}

std::optional<SyncPayload> SyncPayload::fromJsonBytes(const QByteArray& bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject payload = document.object();
    const auto device = JsonRead::string(payload, deviceKey);
    const auto modifiedText = JsonRead::string(payload, modifiedKey);
    const auto modified = modifiedText ? parseDate(*modifiedText) : std::nullopt;
    auto state = LaunchState::fromJson(payload.value(stateKey));
    if (!device || !modified || !state)
        return std::nullopt;
    return SyncPayload{*modified, *device, *std::move(state)};
}

QString SyncPayload::dateText(const QDateTime& date)
{
    // Converted first because the Z is literal text: 14:00 at +02:00 is written as 12:00:00Z.
    // Milliseconds are cut off, so a date read back can be up to a second earlier than the one
    // written.
    return date.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

std::optional<QDateTime> SyncPayload::parseDate(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z$"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    QDateTime date = QDateTime::fromString(text, Qt::ISODate);
    // The pattern checks the shape alone: "2026-02-30T12:00:00Z" matches it but names no real day,
    // and is turned down here.
    if (!date.isValid())
        return std::nullopt;
    return date.toUTC();
}
