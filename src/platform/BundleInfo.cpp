/*
 * Loads a bundle's property list into a map once, then answers lookups from memory.
 */
#include "BundleInfo.h"

#include "PropertyList.h"

#include <QDir>

BundleInfo BundleInfo::read(const QString& bundlePath)
{
    BundleInfo info;
    info.m_bundlePath = bundlePath;
    info.m_values = PropertyList::readFile(bundlePath + QStringLiteral("/Contents/Info.plist"))
                        .value_or(QVariant())
                        .toMap();
    return info;
}

std::optional<QString> BundleInfo::text(const QString& key) const
{
    const QVariant value = m_values.value(key);
    // A number or a list under the key counts as absent and is not converted to text.
    if (value.typeId() != QMetaType::QString || value.toString().isEmpty())
        return std::nullopt;
    return value.toString();
}

QString BundleInfo::contentsFile(const QString& folder, const QString& name) const
{
    const QString base = QDir::cleanPath(m_bundlePath + QStringLiteral("/Contents/") + folder);
    const QString path = QDir::cleanPath(base + QLatin1Char('/') + name);
    // Compared after cleaning: "../x.icns" in Resources becomes Contents/x.icns and is refused.
    // The slash after base also keeps out a sibling such as Resources2.
    if (name.isEmpty() || name.contains(QChar(0)) || !path.startsWith(base + QLatin1Char('/')))
        return {};
    return path;
}
