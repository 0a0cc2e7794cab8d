/*
 * Writes pictures through IconDiskCache into a temporary folder, then changes the icon file, the
 * key or the stored bytes and checks what a read still gives. init() gives each data row a fresh
 * folder and icon file, so no row sees what another left. A test takes a key with keyFor(), writes
 * under it and reads with the same or a changed key. The names of stored files are not assumed:
 * keptFile() and writeNew() find them by listing the folder.
 */
#include "IconDiskCache.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <functional>

namespace {

const QString app = QStringLiteral("/Applications/Editor.app");

// A picture whose every pixel tells where it is, so a read of the wrong
// bytes cannot pass for it.
QImage picture(int side, qreal ratio)
{
    // Alpha is 255 throughout, so the premultiplied values equal the plain ones and compare
    // exactly. At side 128, pixel (100, 60) holds red 100, green 60, blue 160.
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, qRgba(x % 256, y % 256, (x + y) % 256, 255));
    image.setDevicePixelRatio(ratio);
    return image;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void setModified(const QString& path, const QDateTime& time)
{
    // setFileTime() needs an open file. ReadWrite keeps the content, where WriteOnly alone would
    // empty it.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

} // namespace

class TestIconDiskCache : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_root;
    QString m_folder;
    QString m_icon;

    // The one picture file the cache holds.
    QString keptFile() const
    {
        const QStringList files = QDir(m_folder).entryList(QDir::Files);
        return files.size() == 1 ? m_folder + u'/' + files.first() : QString();
    }

private slots:
    void init()
    {
        // Runs before each test and each data row; replacing the pointer deletes the previous
        // row's folder with all that is in it.
        m_root = std::make_unique<QTemporaryDir>();
        m_folder = m_root->path() + QStringLiteral("/cache/icons");
        m_icon = m_root->path() + QStringLiteral("/AppIcon.icns");
        // 300 bytes, three days old: the rows below change the length, the time or the path
        // against this. The age keeps a rewrite's time apart from this one even where file times
        // are coarse.
        writeFile(m_icon, QByteArray(300, 'a'));
        setModified(m_icon, QDateTime::currentDateTimeUtc().addDays(-3));
    }

    // What a later start finds: the same picture while nothing that drew it
    // changed, none once the icon file or the rendering did.
    void aPictureIsFoundOnlyWhileItsKeyHolds_data()
    {
        QTest::addColumn<std::function<void(QString&, int&, qreal&)>>("change");
        QTest::addColumn<bool>("found");

        using Change = std::function<void(QString&, int&, qreal&)>;
        // The Change(...) wrap matters: QTest checks a value's type against its column's, and a
        // bare lambda has a type of its own.
        QTest::newRow("nothing changed") << Change([](QString&, int&, qreal&) {}) << true;
        QTest::newRow("icon file rewritten, longer") << Change([](QString& icon, int&, qreal&) {
            writeFile(icon, QByteArray(301, 'a'));
            setModified(icon, QDateTime::currentDateTimeUtc().addDays(-3));
        }) << false;
        QTest::newRow("icon file rewritten, same length") << Change([](QString& icon, int&, qreal&) {
            writeFile(icon, QByteArray(300, 'b'));
        }) << false;
        QTest::newRow("another icon file") << Change([](QString& icon, int&, qreal&) {
            const QString other = QFileInfo(icon).absolutePath() + QStringLiteral("/Other.icns");
            QFile::copy(icon, other);
            icon = other;
        }) << false;
        QTest::newRow("icon file gone") << Change([](QString& icon, int&, qreal&) { QFile::remove(icon); }) << false;
        // 256 pixels at ratio 2 cover the same 128 points as 128 pixels at ratio 1, yet are
        // another picture.
        QTest::newRow("another pixel ratio") << Change([](QString&, int& side, qreal& ratio) {
            side = 256;
            ratio = 2;
        }) << false;
        QTest::newRow("same side, another ratio") << Change([](QString&, int&, qreal& ratio) { ratio = 1.25; })
                                                  << false;
    }

    void aPictureIsFoundOnlyWhileItsKeyHolds()
    {
        QFETCH(std::function<void(QString&, int&, qreal&)>, change);
        QFETCH(bool, found);

        const IconDiskCache cache(m_folder);
        const std::optional<IconDiskCache::Key> written = IconDiskCache::keyFor(app, m_icon, 128, 1);
        QVERIFY(written);
        cache.write(*written, picture(128, 1));

        QString icon = m_icon;
        int side = 128;
        qreal ratio = 1;
        change(icon, side, ratio);
        const std::optional<IconDiskCache::Key> now = IconDiskCache::keyFor(app, icon, side, ratio);
        // No key and no stored picture count alike as not found; a removed icon file may end
        // either way.
        const std::optional<QImage> read = now ? cache.read(*now) : std::nullopt;
        QCOMPARE(read.has_value(), found);
        if (found) {
            QCOMPARE(*read, picture(128, 1));
            // QImage's == compares size, format and pixels but not the ratio, so that needs its
            // own check.
            QCOMPARE(read->devicePixelRatio(), 1.0);
        }
    }

    // Another app's picture is never handed out, even from its file's place.
    void aPictureBelongsToItsApp()
    {
        const IconDiskCache cache(m_folder);
        const auto key = IconDiskCache::keyFor(app, m_icon, 128, 1);
        IconDiskCache::Key other = *key;
        other.app = QStringLiteral("/Applications/Viewer.app");
        const QString appFile = writeNew(cache, *key);
        QVERIFY(!cache.read(other));
        // writeNew() finds a file only when a new name appears, so this also needs the two keys to
        // use different files.
        const QString otherFile = writeNew(cache, other);
        QVERIFY(cache.read(other));

        // QFile::copy() does not overwrite, so the place is cleared first. After it, Viewer's file
        // name holds Editor's picture, which a lookup by name alone would hand out.
        QVERIFY(QFile::remove(otherFile));
        QVERIFY(QFile::copy(appFile, otherFile));
        QVERIFY(!cache.read(other));
        QVERIFY(cache.read(*key));
    }

    // A file cut short, overwritten or damaged on disk reads as none, and
    // the next write replaces it.
    void aDamagedFileReadsAsNone_data()
    {
        QTest::addColumn<std::function<QByteArray(QByteArray)>>("damage");

        using Damage = std::function<QByteArray(QByteArray)>;
        QTest::newRow("empty") << Damage([](QByteArray) { return QByteArray(); });
        QTest::newRow("magic only") << Damage([](QByteArray bytes) { return bytes.left(4); });
        QTest::newRow("cut in the key") << Damage([](QByteArray bytes) { return bytes.left(30); });
        QTest::newRow("cut in the pixels") << Damage([](QByteArray bytes) { return bytes.left(bytes.size() / 2); });
        QTest::newRow("last byte missing") << Damage([](QByteArray bytes) { return bytes.chopped(1); });
        // The xor flips four bits of the byte 40 from the end, so it always changes while the
        // length stays right; no length check can notice it.
        QTest::newRow("a byte of the pixels changed") << Damage([](QByteArray bytes) {
            bytes[bytes.size() - 40] = char(bytes[bytes.size() - 40] ^ 0x5a);
            return bytes;
        });
        QTest::newRow("zeros") << Damage([](QByteArray bytes) { return QByteArray(bytes.size(), '\0'); });
        QTest::newRow("all ones") << Damage([](QByteArray bytes) { return QByteArray(bytes.size(), '\xff'); });
        QTest::newRow("noise") << Damage([](QByteArray bytes) {
            for (qsizetype index = 0; index < bytes.size(); ++index)
                bytes[index] = char((index * 7919) >> 3);
            return bytes;
        });
        // The packed pixels begin with their unpacked length: one that
        // claims far more must not be trusted.
        QTest::newRow("pixels claim 2 GB") << Damage([](QByteArray bytes) {
            // The packed bytes are the file's last field, after their own length.
            for (qsizetype at = 0; at + 8 <= bytes.size(); ++at) {
                // Looks for the length field as the first big-endian number that equals the count
                // of bytes after it. In a file of 1000 bytes ending in 600 packed ones, at = 396
                // fits: 1000 - 396 - 4 = 600. The four bytes at 400, the claimed unpacked length,
                // then become 0x7fffffff, or 2147483647.
                if (qFromBigEndian<quint32>(bytes.constData() + at) == quint32(bytes.size() - at - 4)) {
                    bytes.replace(at + 4, 4, QByteArray::fromHex("7fffffff"));
                    break;
                }
            }
            return bytes;
        });
    }

    void aDamagedFileReadsAsNone()
    {
        QFETCH(std::function<QByteArray(QByteArray)>, damage);

        const IconDiskCache cache(m_folder);
        const auto key = IconDiskCache::keyFor(app, m_icon, 128, 1);
        cache.write(*key, picture(128, 1));
        QVERIFY(cache.read(*key));
        const QString file = keptFile();
        const QByteArray damaged = damage(contents(file));
        // Catches a damage that did nothing, such as the length search above finding no match.
        QVERIFY(damaged != contents(file));
        writeFile(file, damaged);

        QVERIFY(!cache.read(*key));
        cache.write(*key, picture(128, 1));
        QCOMPARE(cache.read(*key).value_or(QImage()), picture(128, 1));
    }

    // At the scan's end: the pictures of apps gone go, then the oldest ones
    // while the folder is over its limit; files not of the cache stay.
    void keepOnlyDropsGoneAppsThenTheOldest()
    {
        // The size is measured in another folder, m_root itself, so that the measured file does
        // not count against the limit below.
        const qint64 oneFile = QFileInfo(writeNew(IconDiskCache(m_root->path()),
                                                  *IconDiskCache::keyFor(app, m_icon, 128, 1)))
                                   .size();
        // Room for two and a half files. At 1000 bytes each the limit is 2500: the three pictures
        // left without Gone take 3000, so one must go, and 2000 fit.
        const IconDiskCache cache(m_folder, 2 * oneFile + oneFile / 2);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QHash<QString, QString> files;
        // Written 30, 20, 10 and 60 minutes ago.
        for (const auto& [name, minutes] : {std::pair{"/A.app", 30}, {"/B.app", 20}, {"/C.app", 10}, {"/Gone.app", 60}}) {
            const QString bundle = QString::fromLatin1(name);
            files[bundle] = writeNew(cache, *IconDiskCache::keyFor(bundle, m_icon, 128, 1));
            setModified(files[bundle], now.addSecs(-60 * minutes));
        }
        writeFile(m_folder + QStringLiteral("/notes.txt"), "mine");

        cache.keepOnly({QStringLiteral("/A.app"), QStringLiteral("/B.app"), QStringLiteral("/C.app")});
        QVERIFY(!QFile::exists(files["/Gone.app"]));
        QVERIFY(!QFile::exists(files["/A.app"]));
        QVERIFY(QFile::exists(files["/B.app"]));
        QVERIFY(QFile::exists(files["/C.app"]));
        QVERIFY(QFile::exists(m_folder + QStringLiteral("/notes.txt")));
    }

private:
    // Writes the key's picture and gives the file that appeared for it.
    QString writeNew(const IconDiskCache& cache, const IconDiskCache::Key& key)
    {
        // The file is the one name in the second listing that the first lacks. A write that fails
        // or replaces an existing file adds no name and gives an empty string.
        const QDir folder(cache.folder());
        const QStringList before = folder.entryList(QDir::Files);
        cache.write(key, picture(key.side, key.pixelRatio));
        for (const QString& name : folder.entryList(QDir::Files)) {
            if (!before.contains(name))
                return folder.absoluteFilePath(name);
        }
        return {};
    }
};

QTEST_GUILESS_MAIN(TestIconDiskCache)
#include "tst_IconDiskCache.moc"
