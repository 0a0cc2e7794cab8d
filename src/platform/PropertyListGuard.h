#pragma once

#include <QByteArray>
#include <optional>

// Screens the bytes of a property list before they reach the
// property-list library, whose binary parser recurses once per nesting level
// and which aborts the process on a dictionary key holding a NUL.
class PropertyListGuard {
public:
    static constexpr qsizetype maxSize = 32 * 1024 * 1024;
    // Far deeper than any real list, shallow enough for a worker thread's stack.
    static constexpr int maxDepth = 256;
    // Values (keys included) the library would build from a list from
    // outside. A binary list can share one object among many references and
    // so describe far more than its size, and the library's binary writer
    // takes time that grows with the square of the values written: a million
    // take minutes, this many well under a second. Real lists hold a few
    // thousand.
    static constexpr quint64 maxNodes = 100'000;

    // A list from outside (another app's, an imported file) is held to
    // maxNodes. A file the app wrote itself holds as many values as the app
    // put in, its launch history growing with every app launched, so there
    // the bound grows with the file: maxNodes plus one value a byte. That is
    // more than any list spells out, and keeps what sharing can make of a
    // file in proportion to its size.
    enum class Origin { outside, ownFile };
    // The most values the list in these bytes may hold.
    static quint64 maxNodesOf(const QByteArray& data, Origin origin);

    // The bytes to hand to the library, or nullopt when the list is refused:
    // larger than maxSize, nested deeper than maxDepth, holding or (binary)
    // expanding to more values than its origin allows, or a binary list whose
    // tables point outside the file or that refers to itself. A dictionary
    // entry of a binary list whose key holds a NUL is left out.
    static std::optional<QByteArray> screen(const QByteArray& data, Origin origin = Origin::outside);
};
