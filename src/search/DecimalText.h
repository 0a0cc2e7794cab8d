#pragma once

#include <QStringView>
#include <optional>

// Reads a plain decimal number as typed in a query: an optional leading "-",
// ASCII digits and at most one ".", with at least one digit ("1.", ".5" and
// "-40" read; "5-3", "1.2.3", "." and other scripts' digits do not). Digits
// beyond the double's range read as infinity when too large, zero when too small.
namespace DecimalText {

std::optional<double> read(QStringView text);

} // namespace DecimalText
