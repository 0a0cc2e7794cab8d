#pragma once

#include "SmartSearch.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

// The unit answer: "5 km to mi", "100 fahrenheit in celsius", "3,5 kg = lb",
// "2 xícaras em ml".
class UnitConversion {
public:
    enum class Dimension { length, mass, temperature, volume, speed, informationStorage, duration, area };

    // A unit converts to its dimension's base unit as value × factor + offset
    // (the offset is for temperatures only).
    struct Unit {
        Dimension dimension;
        double factor;
        double offset;
        QString symbol;

        bool operator==(const Unit&) const = default;
    };

    static std::optional<SmartSearch::Answer> answer(const QString& query);

private:
    static const QSet<QString>& connectors();
    static const QHash<QString, Unit>& table();
    static std::optional<Unit> unit(QString text);
    static std::optional<double> convert(double amount, const Unit& from, const Unit& to);
};
