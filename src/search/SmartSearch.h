#pragma once

#include <QString>
#include <optional>

// Instant answers and the search rows that are no apps.
class SmartSearch {
public:
    // One instant answer: the query as understood, the answer, what a copy
    // puts on the clipboard, and an optional caption.
    struct Answer {
        QString question;
        QString result;
        QString copyValue;
        std::optional<QString> note;

        bool operator==(const Answer&) const = default;
    };
};
