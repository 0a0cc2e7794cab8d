#pragma once

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QString>
#include <optional>

// The host's file-name query over the user's home folder. It gathers in the
// background; cancelling the returned future stops the gathering.
class FileQuery {
public:
    struct Hit {
        QString path;
        std::optional<QDateTime> lastUsed;

        bool operator==(const Hit&) const = default;
    };

    virtual ~FileQuery() = default;

    // Files and folders whose names contain the needle, ignoring case and
    // diacritics; application bundles are left to the app search.
    virtual QFuture<QList<Hit>> find(const QString& needle) const = 0;
    // The folder the query searches.
    virtual QString homeFolder() const = 0;

    static const FileQuery& system();
};
