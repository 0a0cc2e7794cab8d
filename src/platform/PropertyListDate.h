#pragma once

#include <QDateTime>

// A date of a property list, which counts seconds from 2001-01-01 00:00:00
// UTC as a double, as a QDateTime in UTC, exact to the millisecond both
// ways and over any year: the library's own accessors cut the seconds to 32
// bits (1933 to 2069) and lose the sign of a fraction before 2001. Nodes are
// the library's plist_t.
class PropertyListDate {
public:
    // An invalid QDateTime for a date no QDateTime can hold (not a number,
    // or hundreds of thousands of years away).
    static QDateTime fromNode(const void* node);
    // A new node; an invalid QDateTime is written as the reference date.
    static void* toNode(const QDateTime& date);

    // Seconds from the reference date, and back.
    static double secondsOf(const QDateTime& date);
    static QDateTime dateOf(double seconds);
};
