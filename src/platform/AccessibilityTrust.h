#pragma once

// Whether the process may watch and swallow the keys of the whole session.
// Key grabs need no such permission here, so the system one is always
// trusted; tests supply their own.
class AccessibilityTrust {
public:
    virtual ~AccessibilityTrust() = default;

    virtual bool isTrusted() const = 0;
    // Shows the system's permission prompt when untrusted; returns the trust.
    virtual bool requestTrust() = 0;

    static AccessibilityTrust& system();
};
