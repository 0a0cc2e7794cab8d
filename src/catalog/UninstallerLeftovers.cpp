/*
 * Finds what an app left in the user's and the system's Library folders, without changing anything
 * on disk. The bundle ID and bundle name are checked first. A search then gathers candidates
 * category by category, either by naming an entry outright or by listing a folder and matching its
 * entries, and keeps those that exist. An app without a bundle ID is searched for by bundle name
 * alone, which leaves application support, caches and logs.
 */
#include "Uninstaller.h"

#include "Paths.h"
#include "Workspace.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// A name from a bundle that can stand for one entry of a folder.
bool isSafeName(const QString& name)
{
    // A slash or a dot name would lead away from the folder being searched: ".." under
    // "Library/Caches" is the Library folder itself.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0))
        && name != QLatin1String(".") && name != QLatin1String("..");
}

// Builds one category's candidates; each lies directly in its folder.
class Candidates {
public:
    void add(const QString& folder, const QString& entry)
    {
        const QString base = QDir::cleanPath(folder);
        const QString path = QDir::cleanPath(base + QLatin1Char('/') + entry);
        const QFileInfo info(path);
        // Checked on the cleaned path, as joining can move it: "/L/Caches" with "../Logs" becomes
        // "/L/Logs", whose parent is not "/L/Caches", so it is dropped.
        if (info.path() == base && isSafeName(info.fileName()))
            m_paths.append(path);
    }

    // Adds the folder's entries (hidden ones included) that match.
    void addListed(const QString& folder, const std::function<bool(const QString&)>& matches)
    {
        const QStringList entries =
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
        for (const QString& entry : entries) {
            if (matches(entry))
                add(folder, entry);
        }
    }

    // Those that exist, once each, in ascending order.
    QStringList existing() const
    {
        QStringList result;
        for (const QString& path : m_paths) {
            // The same path can come up twice, for example when the bundle name equals the ID.
            // exists() follows links, so a link whose target is gone is left out.
            if (!result.contains(path) && QFileInfo::exists(path))
                result.append(path);
        }
        std::sort(result.begin(), result.end());
        return result;
    }

private:
    QStringList m_paths;
};

// Refers to the caller's locations, so it must not outlive them. The methods below return
// candidates only; run() is where the disk decides which of them count.
class LeftoverSearch {
public:
    LeftoverSearch(const std::optional<QString>& id, const QString& bundleName, const Uninstaller::Locations& locations)
        : m_id(id)
        , m_bundleName(bundleName)
        , m_locations(locations)
    {
        // With the ID "org.example.notes" and the bundle "Notes.app", both "org.example.notes" and
        // "Notes" are tried as entry names.
        if (m_id)
            m_names.append(*m_id);
        m_names.append(m_bundleName);
    }

    QList<Uninstaller::Leftover> run() const
    {
        QList<Uninstaller::Leftover> found;
        auto keep = [&found](const char* title, const char* symbol, const Candidates& candidates) {
            const QStringList paths = candidates.existing();
            if (!paths.isEmpty())
                found.append({QString::fromLatin1(title), QString::fromLatin1(symbol), paths});
        };
        // These calls follow categoryOrder from its second title on, so the result needs no
        // sorting. The titles must match that list exactly, or the plan files them after the known
        // ones.
        keep("Application Support", "folder.fill", inBothLibraries(QStringLiteral("Application Support")));
        keep("Caches", "internaldrive.fill", caches());
        keep("Preferences", "gearshape.fill", preferences());
        keep("Containers", "shippingbox.fill", containers());
        keep("Saved State", "clock.arrow.circlepath", savedState());
        keep("Logs", "doc.text.fill", logs());
        keep("Web Data", "globe", webData());
        keep("Launch Agents and Helpers", "gearshape.2.fill", launchAgents());
        keep("Scripts", "applescript.fill", scripts());
        return found;
    }

private:
    QStringList libraries() const { return {m_locations.userLibrary, m_locations.systemLibrary}; }
    QString user(const QString& folder) const { return m_locations.userLibrary + QLatin1Char('/') + folder; }
    // Reads m_id without a check, so each method that uses it must first make sure there is an ID.
    QString id() const { return *m_id; }

    Candidates inBothLibraries(const QString& folder) const
    {
        // Up to four candidates: two libraries, each with the ID and the bundle name.
        Candidates candidates;
        for (const QString& library : libraries()) {
            for (const QString& name : m_names)
                candidates.add(library + QLatin1Char('/') + folder, name);
        }
        return candidates;
    }

    Candidates caches() const
    {
        Candidates candidates = inBothLibraries(QStringLiteral("Caches"));
        if (m_id) {
            // The user cache directory is optional and is searched by ID only, in addition to the
            // Caches folders of both libraries.
            if (m_locations.userCacheDirectory)
                candidates.add(*m_locations.userCacheDirectory, id());
            candidates.add(user(QStringLiteral("Caches/com.plausiblelabs.crashreporter.data")), id());
        }
        return candidates;
    }

    Candidates preferences() const
    {
        Candidates candidates;
        if (!m_id)
            return candidates;
        for (const QString& library : libraries())
            candidates.add(library + QStringLiteral("/Preferences"), id() + QStringLiteral(".plist"));
        // The closing dot keeps other apps out: "org.example.note." takes
        // "org.example.note.1234.plist" but not "org.example.notes.1234.plist".
        const QString prefix = id() + QLatin1Char('.');
        candidates.addListed(user(QStringLiteral("Preferences/ByHost")),
                             [&](const QString& entry) { return entry.startsWith(prefix); });
        return candidates;
    }

    Candidates containers() const
    {
        Candidates candidates;
        if (!m_id)
            return candidates;
        candidates.add(user(QStringLiteral("Containers")), id());
        // Group folders may carry a prefix before the ID, so the match is at the end:
        // "TEAM.org.example.notes" belongs to "org.example.notes". The leading dot stops the ID
        // from matching the tail of a longer word.
        const QString suffix = QLatin1Char('.') + id();
        candidates.addListed(user(QStringLiteral("Group Containers")),
                             [&](const QString& entry) { return entry.endsWith(suffix) || entry == id(); });
        return candidates;
    }

    Candidates savedState() const
    {
        Candidates candidates;
        if (m_id)
            candidates.add(user(QStringLiteral("Saved Application State")), id() + QStringLiteral(".savedState"));
        return candidates;
    }

    Candidates logs() const
    {
        Candidates candidates = inBothLibraries(QStringLiteral("Logs"));
        // Report names continue after the app's name, so a separator is required: "Notes-2026.ips"
        // and "Notes_2026.crash" match "Notes", while "NotesPlus-2026.ips" does not.
        const QString underscore = m_bundleName + QLatin1Char('_');
        const QString dash = m_bundleName + QLatin1Char('-');
        candidates.addListed(user(QStringLiteral("Logs/DiagnosticReports")), [&](const QString& entry) {
            return entry.startsWith(underscore) || entry.startsWith(dash);
        });
        return candidates;
    }

    Candidates webData() const
    {
        Candidates candidates;
        if (!m_id)
            return candidates;
        candidates.add(user(QStringLiteral("WebKit")), id());
        candidates.add(user(QStringLiteral("HTTPStorages")), id());
        // HTTPStorages is tried twice, for an entry named by the bare ID and for a cookie file
        // named after it.
        candidates.add(user(QStringLiteral("HTTPStorages")), id() + QStringLiteral(".binarycookies"));
        candidates.add(user(QStringLiteral("Cookies")), id() + QStringLiteral(".binarycookies"));
        return candidates;
    }

    // The id itself or the id followed by a dot; a longer id that merely
    // begins with this one belongs to another app.
    Candidates launchAgents() const
    {
        Candidates candidates;
        if (!m_id)
            return candidates;
        const QString prefix = id() + QLatin1Char('.');
        const auto belongs = [&](const QString& entry) { return entry == id() || entry.startsWith(prefix); };
        // Six folders are listed, three in each library; one that does not exist lists as empty
        // and adds nothing.
        for (const char* folder : {"LaunchAgents", "LaunchDaemons", "PrivilegedHelperTools"}) {
            for (const QString& library : libraries())
                candidates.addListed(library + QLatin1Char('/') + QString::fromLatin1(folder), belongs);
        }
        return candidates;
    }

    Candidates scripts() const
    {
        Candidates candidates;
        if (m_id)
            candidates.add(user(QStringLiteral("Application Scripts")), id());
        return candidates;
    }

    std::optional<QString> m_id;
    QString m_bundleName;
    const Uninstaller::Locations& m_locations;
    QStringList m_names;
};

} // namespace

Uninstaller::Locations Uninstaller::Locations::of(const Paths& paths, const Workspace& workspace)
{
    return {paths.systemRoot + QStringLiteral("/System/"), paths.userLibrary, paths.systemLibrary(),
            workspace.userCacheDirectory()};
}

QList<Uninstaller::Leftover> Uninstaller::leftovers(const LaunchItem& app, const Locations& locations)
{
    // A blank ID is treated as none. Left empty, it would turn the prefix in launchAgents() into a
    // lone dot, which matches every hidden entry.
    std::optional<QString> id = app.bundleID;
    if (id && id->trimmed().isEmpty())
        id.reset();
    // cleanPath drops a trailing slash, which would otherwise leave an empty name. Only the last
    // suffix is removed, so "Notes 2.1.app" gives "Notes 2.1".
    const QString bundleName = QFileInfo(QDir::cleanPath(app.url.path())).completeBaseName();
    // Names from outside that could reach beyond one folder entry plan nothing.
    if ((id && !isSafeName(*id)) || !isSafeName(bundleName))
        return {};
    return LeftoverSearch(id, bundleName, locations).run();
}
