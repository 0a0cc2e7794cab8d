#pragma once

#include <QStringView>

// The warnings by which QML says a view did not load as written: a module or
// type missing, a property that cannot be assigned, a component that could not
// be made. Such a view may still show, only wrongly (a settings tab left
// blank), so the runs that judge views by their pictures watch for them.
class QmlLoadWarnings {
public:
    static bool matches(QStringView message);

    // From now on, remembers whether a matching warning was logged, passing
    // every message on to the handler installed before.
    static void watch();
    static bool seen();
};
