#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <atomic>
#include <memory>
#include <optional>

// The app's own settings domain: a typed property-list file plus an in-memory
// registration domain whose values answer for keys the file lacks. Reads come
// from memory; every change is written atomically in the background, one
// write at a time for the whole process, and a new instance first waits for
// the writes still queued so it reads what the others last set. A file that
// cannot be read is kept aside (UnreadableFile) before the first write.
class UserDefaults {
public:
    explicit UserDefaults(QString filePath);
    // Waits for the queued writes, so nothing set is lost at exit.
    ~UserDefaults();

    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // The app's own domain, shared by everything in the process: two
    // instances on one file would overwrite each other's keys.
    static UserDefaults& standard();

    const QString& filePath() const { return m_filePath; }

    // The stored value, else the registered one, else an invalid QVariant.
    QVariant object(const QString& key) const;
    bool contains(const QString& key) const { return m_values.contains(key); }

    // Typed reads convert as the host's do: a text under a Boolean reads true
    // for "YES", "true" or a leading non-zero integer, under a number its
    // leading number (a non-finite one reads 0); a number under a text reads as
    // its text. Anything else reads as the type's zero.
    bool boolValue(const QString& key) const;
    qint64 integerValue(const QString& key) const;
    double doubleValue(const QString& key) const;
    QString stringValue(const QString& key) const;
    // The text, a number as its text, or nullopt for a value of another kind.
    std::optional<QString> optionalString(const QString& key) const;
    QByteArray dataValue(const QString& key) const;
    QVariantList arrayValue(const QString& key) const;
    QVariantMap dictionaryValue(const QString& key) const;

    void set(const QString& key, const QVariant& value);
    void remove(const QString& key);
    void registerDefaults(const QVariantMap& defaults);

    // Blocks until every queued write of the process has landed.
    static void waitForWrites();

private:
    void write();

    QString m_filePath;
    std::shared_ptr<std::atomic<quint64>> m_latestWrite = std::make_shared<std::atomic<quint64>>(0);
    QVariantMap m_values;
    QVariantMap m_registered;
    // The file there could not be read: the first write keeps it aside.
    bool m_keepAsideFirst = false;
};
