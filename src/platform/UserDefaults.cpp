/*
 * Keeps settings in memory, loaded once from a property list, and queues a full snapshot for
 * saving after a change. Reads look at stored values first and registered defaults second, then
 * convert to the type asked for, giving zero or empty when the value does not fit. One
 * single-threaded pool, shared by the instances, does the saving, so waiting for it covers the
 * pending writes of them all. A file that could not be read stays in place until the first change.
 */
#include "UserDefaults.h"

#include "Paths.h"
#include "PropertyList.h"
#include "UnreadableFile.h"

#include <QFileInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QThreadPool>

#include <charconv>

#include <cmath>
#include <limits>

Q_LOGGING_CATEGORY(lcDefaults, "com.zelo.launch.settings")

namespace {

// Booleans count as numbers, so a stored true reads as 1 under an integer or a double.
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
    // 2^63 is exact as a double while 2^63 - 1 is not, hence the comparison with >= below. Casting
    // a value outside the range would be undefined.
    constexpr double limit = 9223372036854775808.0;  // 2^63
    if (std::isnan(value))
        return 0;
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value <= -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);
}

// The leading integer of a text, as the host reads a text under an integer:
// spaces, a sign and digits; the rest is ignored, no digits read as 0.
qint64 leadingInteger(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return 0;
    const QByteArray digits = match.captured(1).toLatin1();
    qint64 value = 0;
    // from_chars() takes a minus sign but no plus, so "+42" is parsed from the 4.
    const char* start = digits.constData() + (digits.startsWith('+') ? 1 : 0);
    const auto [end, error] = std::from_chars(start, digits.constData() + digits.size(), value);
    // The value is left unchanged on overflow, so the sign picks the end of the range: a text of
    // twenty nines gives the largest qint64.
    if (error == std::errc::result_out_of_range)
        return digits.startsWith('-') ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return value;
}

// The leading decimal number of a text; non-finite numbers read as 0.
double leadingDouble(const QString& text)
{
    // Examples: "3.5kg" reads as 3.5, ".5" as 0.5, and "1e" as 1, because an exponent needs digits
    // to count.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([+-]?(?:\\d+(?:\\.\\d*)?|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return 0.0;
    const QByteArray number = match.captured(1).toLatin1();
    double value = 0.0;
    const char* start = number.constData() + (number.startsWith('+') ? 1 : 0);
    const auto [end, error] = std::from_chars(start, number.constData() + number.size(), value);
    // A number too large for a double, such as "1e999", gives 0 and not infinity.
    return error == std::errc() && std::isfinite(value) ? value : 0.0;
}

// Beyond the two words, the leading integer decides: "2 items" is true, while "no" and "0.5" are
// false.
bool textAsBool(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0
        || trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    return leadingInteger(text) != 0;
}

QString numberAsText(const QVariant& value)
{
    // The shortest digits that read back as the same double: 0.1 becomes "0.1", without a tail of
    // rounding digits.
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return QString::number(value.toLongLong());
}

// The file's dictionary; nullopt, with the reason, for anything else.
std::optional<QVariantMap> readDomain(const QString& path, QString* error = nullptr)
{
    const auto stored = PropertyList::readFile(path, error, PropertyList::Origin::ownFile);
    if (!stored)
        return std::nullopt;
    // A well-formed list with another root, such as an array, is treated like a damaged file.
    if (stored->typeId() != QMetaType::QVariantMap) {
        if (error)
            *error = QStringLiteral("it holds no dictionary");
        return std::nullopt;
    }
    return stored->toMap();
}

QThreadPool& writerPool()
{
    // The pool is not deleted, so an instance destroyed during static destruction can still wait
    // on it.
    static QThreadPool* pool = [] {
        auto* serial = new QThreadPool;
        // With a second thread, an older snapshot could finish after a newer one and overwrite it.
        serial->setMaxThreadCount(1);
        return serial;
    }();
    return *pool;
}

} // namespace

UserDefaults::UserDefaults(QString filePath)
    : m_filePath(std::move(filePath))
{
    // Another instance may have queued a write to this file; reading before it lands would load
    // stale values.
    waitForWrites();
    const QFileInfo file(m_filePath);
    if (!file.exists())
        return;
    QString error;
    if (std::optional<QVariantMap> stored = readDomain(m_filePath, &error)) {
        m_values = *std::move(stored);
        return;
    }
    // Returning here leaves m_keepAsideFirst false, so no change tries to move the folder.
    if (file.isDir()) {
        qCWarning(lcDefaults) << "The settings file" << m_filePath
                              << "is a folder: settings start from their defaults, and changes last until quit";
        return;
    }
    // Whatever the damage, the user's settings may still be in there: the
    // file is kept aside, not written over.
    qCWarning(lcDefaults) << "The settings file" << m_filePath << "could not be read:" << error
                          << "- settings start from their defaults, and the file is kept aside at the first change";
    m_keepAsideFirst = true;
}

UserDefaults& UserDefaults::standard()
{
    static UserDefaults defaults(Paths::standard().userDefaultsFile());
    return defaults;
}

UserDefaults::~UserDefaults()
{
    // Without this wait the process could end with the last change still queued.
    waitForWrites();
}

QVariant UserDefaults::object(const QString& key) const
{
    // A stored value hides the registered default, and removing it brings the default back.
    if (const auto it = m_values.constFind(key); it != m_values.cend())
        return *it;
    return m_registered.value(key);
}

bool UserDefaults::boolValue(const QString& key) const
{
    const QVariant value = object(key);
    if (value.typeId() == QMetaType::QString)
        return textAsBool(value.toString());
    // The number 0.5 is true here, although the text "0.5" is false.
    return isNumber(value) && value.toDouble() != 0;
}

qint64 UserDefaults::integerValue(const QString& key) const
{
    const QVariant value = object(key);
    if (value.typeId() == QMetaType::QString)
        return leadingInteger(value.toString());
    // QVariant's own conversion would round 2.9 to 3; cutting gives 2, and -2.9 gives -2.
    if (value.typeId() == QMetaType::Double)
        return truncated(value.toDouble());
    return isNumber(value) ? value.toLongLong() : 0;
}

double UserDefaults::doubleValue(const QString& key) const
{
    const QVariant value = object(key);
    if (value.typeId() == QMetaType::QString)
        return leadingDouble(value.toString());
    return isNumber(value) ? value.toDouble() : 0.0;
}

std::optional<QString> UserDefaults::optionalString(const QString& key) const
{
    const QVariant value = object(key);
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    // Numbers are readable as text, but data, arrays and dictionaries are not and give no string.
    if (isNumber(value))
        return numberAsText(value);
    return std::nullopt;
}

QString UserDefaults::stringValue(const QString& key) const
{
    return optionalString(key).value_or(QString());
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
    const auto stored = PropertyList::fromData(PropertyList::toData(value, PropertyList::Format::binary),
                                               PropertyList::Origin::ownFile);
    // If the round trip fails, the key still gets an entry with an invalid value, which hides the
    // registered default and reads as false, 0 or empty.
    m_values.insert(key, stored.value_or(QVariant()));
    write();
}

void UserDefaults::remove(const QString& key)
{
    // Removing a key that is not stored changes nothing, so it queues no write.
    if (m_values.remove(key) > 0)
        write();
}

void UserDefaults::registerDefaults(const QVariantMap& defaults)
{
    // Kept apart from the stored values and so not written to the file. Registering a key again
    // replaces its earlier default.
    m_registered.insert(defaults);
}

void UserDefaults::waitForWrites()
{
    // Blocks until the shared pool is idle, including writes queued by other instances.
    writerPool().waitForDone();
}

void UserDefaults::write()
{
    // Only the newest snapshot is worth writing; older ones still queued are skipped.
    const quint64 generation = ++*m_latestWrite;
    // Taken and cleared together, so one task alone carries the duty to keep the damaged file.
    const bool keepAside = std::exchange(m_keepAsideFirst, false);
    // The task holds its own copies of the path and values, so later changes in memory cannot
    // alter a snapshot while it is being written.
    writerPool().start([path = m_filePath, values = m_values, latest = m_latestWrite, generation, keepAside] {
        // Still unreadable: another instance on the file may have replaced it meanwhile.
        if (keepAside && !readDomain(path))
            UnreadableFile::keepAside(path);
        // With changes 1, 2 and 3 queued before any runs, the first two see 3 as the latest and
        // skip. Keeping the file aside comes before this test, because a skipped task may be the
        // one that carries that duty.
        if (latest->load() == generation)
            PropertyList::writeFile(path, values, PropertyList::Format::binary);
    });
}
