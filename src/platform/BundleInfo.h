#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

// The information property list of an app bundle (Contents/Info.plist).
class BundleInfo {
public:
    // A bundle without a readable list reads as one with no keys.
    static BundleInfo read(const QString& bundlePath);

    const QString& bundlePath() const { return m_bundlePath; }
    // The key's value when it is non-empty text.
    std::optional<QString> text(const QString& key) const;
    // The path of a file named in the list, inside Contents/<folder>; empty
    // when the name would lead out of that folder.
    QString contentsFile(const QString& folder, const QString& name) const;

private:
    QString m_bundlePath;
    QVariantMap m_values;
};
