#pragma once

#include "SmartSearch.h"

#include <QString>
#include <optional>

// The arithmetic answer: "12*3", "(1+2)^2/3", "200*10%", "√16" and the like.
class Calculator {
public:
    // Expressions longer than this, or nested deeper, get no answer.
    static constexpr int maximumLength = 1000;
    static constexpr int maximumDepth = 100;

    static std::optional<SmartSearch::Answer> answer(const QString& query);

    // The value in the current locale: no trailing zeros, group separators
    // only from 10,000, and at most two fraction digits from one million.
    static QString format(double value, int maximumFractionDigits);

private:
    class Parser;

    static bool looksLikeArithmetic(const QString& text);
    static QString pretty(const QString& text);
    // Digits before the decimal mark of a formatted number.
    static int integerDigitCount(const QString& text);
};
