#pragma once

#include "LaunchEntry.h"
#include "LaunchItem.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

// The virtual folder of the best-scored apps that leads the first page. It is
// only ever displayed: never stored, saved or synced.
class MostUsedFolder {
public:
    static constexpr double threshold = 0.05;  // only apps scoring more take part
    static constexpr qsizetype largest = 12;
    static constexpr qsizetype smallest = 4;

    // "4D4F5354-5553-4544-0000-000000000001"
    static constexpr QUuid id{0x4D4F5354, 0x5553, 0x4544, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01};

    // An app that may take part, with its key, which the caller holds
    // already (the item's key() decodes its URL on every call).
    struct Candidate {
        QString key;
        const LaunchItem* item;
    };
    using Score = std::function<double(const Candidate&)>;

    // The folder of the best candidates, highest score first, under their
    // custom names; none when fewer than four score above the threshold.
    static std::optional<LaunchEntry> make(const QList<Candidate>& candidates, const Score& score,
                                           const QHash<QString, QString>& renames);

    static QString title();
};
