#include "UserDefaults.h"

#include "Paths.h"
#include "PropertyList.h"

#include <QThreadPool>

#include <cmath>
#include <limits>

namespace {

bool isNumber(const QVariant& value)
{
    const int type = value.typeId();
    return type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::Double
        || type == QMetaType::Bool;
}

// A real number read as an integer is cut toward zero, saturating at the
// ends of the range, as the host's integer read does; not a number reads as 0.
qint64 truncated(double value)
{
    constexpr double limit = 9223372036854775808.0;  // 2^63
    if (std::isnan(value))
        return 0;
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value <= -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);
}

QThreadPool& writerPool()
{
    static QThreadPool* pool = [] {
        auto* serial = new QThreadPool;
        serial->setMaxThreadCount(1);
        return serial;
    }();
    return *pool;
}

} // namespace

UserDefaults::UserDefaults(QString filePath)
    : m_filePath(std::move(filePath))
{
    waitForWrites();
    if (const auto stored = PropertyList::readFile(m_filePath); stored && stored->typeId() == QMetaType::QVariantMap)
        m_values = stored->toMap();
}

UserDefaults& UserDefaults::standard()
{
    static UserDefaults defaults(Paths::standard().userDefaultsFile());
    return defaults;
}

UserDefaults::~UserDefaults()
{
    waitForWrites();
}

QVariant UserDefaults::object(const QString& key) const
{
    if (const auto it = m_values.constFind(key); it != m_values.cend())
        return *it;
    return m_registered.value(key);
}

bool UserDefaults::boolValue(const QString& key) const
{
    const QVariant value = object(key);
    return isNumber(value) && value.toDouble() != 0;
}

qint64 UserDefaults::integerValue(const QString& key) const
{
    const QVariant value = object(key);
    if (value.typeId() == QMetaType::Double)
        return truncated(value.toDouble());
    return isNumber(value) ? value.toLongLong() : 0;
}

double UserDefaults::doubleValue(const QString& key) const
{
    const QVariant value = object(key);
    return isNumber(value) ? value.toDouble() : 0.0;
}

QString UserDefaults::stringValue(const QString& key) const
{
    const QVariant value = object(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

QByteArray UserDefaults::dataValue(const QString& key) const
{
    const QVariant value = object(key);
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
}

QVariantList UserDefaults::arrayValue(const QString& key) const
{
    const QVariant value = object(key);
    return value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList();
}

QVariantMap UserDefaults::dictionaryValue(const QString& key) const
{
    const QVariant value = object(key);
    return value.typeId() == QMetaType::QVariantMap ? value.toMap() : QVariantMap();
}

void UserDefaults::set(const QString& key, const QVariant& value)
{
    // Keep in memory exactly what a fresh instance would read back from disk.
    const auto stored = PropertyList::fromData(PropertyList::toData(value, PropertyList::Format::binary));
    m_values.insert(key, stored.value_or(QVariant()));
    write();
}

void UserDefaults::remove(const QString& key)
{
    if (m_values.remove(key) > 0)
        write();
}

void UserDefaults::registerDefaults(const QVariantMap& defaults)
{
    m_registered.insert(defaults);
}

void UserDefaults::waitForWrites()
{
    writerPool().waitForDone();
}

void UserDefaults::write()
{
    // Only the newest snapshot is worth writing; older ones still queued are skipped.
    const quint64 generation = ++*m_latestWrite;
    writerPool().start([path = m_filePath, values = m_values, latest = m_latestWrite, generation] {
        if (latest->load() == generation)
            PropertyList::writeFile(path, values, PropertyList::Format::binary);
    });
}
