#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A System Settings pane that search offers as a row, opened by its deep link.
struct SettingsPane {
    QString identifier;
    QString title; // translated when the table is built
    QStringList keywords; // lower-case, English and Portuguese, never translated

    // Every pane in the order the results list them; built once, on first use.
    static const QList<SettingsPane>& all();

    bool operator==(const SettingsPane&) const = default;
};
