#pragma once

#include <QImage>
#include <QSet>
#include <QString>

#include <optional>

// Rendered app icons kept on disk between runs, one file per app in a folder
// of the user's cache, so that a start finds the icons it drew last time
// instead of decoding and shadowing every one again. A file is used only
// while its key still holds: the same icon file (path, size and time of last
// change) rendered at the same size and pixel ratio by the same renderer. A
// file that is damaged, cut short or made for another key reads as none.
// Stateless apart from its folder: any thread, several at once.
class IconDiskCache {
public:
    struct Key {
        QString app;         // the bundle's path
        QString source;      // the icon file the picture was drawn from
        qint64 sourceSize = 0;
        qint64 sourceModified = 0;  // milliseconds since 1970
        int side = 0;        // pixels of the rendered square
        qreal pixelRatio = 0;

        bool operator==(const Key&) const = default;
    };

    // Room the folder may take: past it, the files written longest ago go.
    static constexpr qint64 defaultLimitBytes = 96 * 1024 * 1024;

    explicit IconDiskCache(QString folder, qint64 limitBytes = defaultLimitBytes);

    const QString& folder() const { return m_folder; }

    // The key of the app's icon drawn from that file now; none when the file
    // cannot be read (nothing is kept then).
    static std::optional<Key> keyFor(const QString& app, const QString& sourceFile, int side, qreal pixelRatio);

    // The picture stored under the key, or none.
    std::optional<QImage> read(const Key& key) const;
    // Stores the picture under the key, replacing the app's older one. A
    // failure only means the icon is drawn again next time.
    void write(const Key& key, const QImage& image) const;
    // Removes the pictures of apps not among these, and then the oldest
    // pictures while the folder holds more than its limit.
    void keepOnly(const QSet<QString>& apps) const;

private:
    QString fileOf(const QString& app) const;

    QString m_folder;
    qint64 m_limitBytes;
};
