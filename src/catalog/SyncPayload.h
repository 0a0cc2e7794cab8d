#pragma once

#include "LaunchState.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

// The content of the synced layout file: a layout, the device that wrote it
// and when. Dates are ISO 8601 in UTC with whole seconds ("2026-01-01T12:00:00Z").
struct SyncPayload {
    QDateTime modified;
    QString device;
    LaunchState state;

    // Pretty printed, keys sorted at every level.
    QByteArray toJsonBytes() const;
    // None unless "device", "modified" and "state" are all there and valid;
    // other keys are ignored.
    static std::optional<SyncPayload> fromJsonBytes(const QByteArray& bytes);

    static QString dateText(const QDateTime& date);
    // Only the form dateText() writes: no fractions, no offsets.
    static std::optional<QDateTime> parseDate(const QString& text);
};
