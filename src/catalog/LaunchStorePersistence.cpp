// Loading the layout file at start, the debounced save after each change, and
// the report of local changes to the layout sync.
#include "LaunchStore.h"

#include "LayoutFile.h"

QString LaunchStore::stateURL(const Paths& paths)
{
    return paths.applicationSupport + QStringLiteral("/Zelo Launch/state.json");
}

void LaunchStore::loadLayout(const QProcessEnvironment& environment)
{
    const bool demo = environment.contains(demoVariable);
    m_persists = !demo && !environment.contains(dragTestVariable);
    if (demo) {
        m_needsDefaultLayout = true;
        return;
    }
    const LayoutFile::Loaded loaded = LayoutFile::read(stateURL(m_paths));
    if (loaded.state) {
        m_state = *loaded.state;
        // Entries built before the load now count as outdated, which move checks.
        ++m_layoutVersion;
        return;
    }
    // A drag test run does not persist and so gets no default layout here, unlike a demo run.
    m_needsDefaultLayout = m_persists;
    if (loaded.exists)
        m_writer.keepExistingFileAside();
}

void LaunchStore::scheduleSave()
{
    // Changes that came from the sync are not reported back to it. The extra folders are cleared
    // from the copy only, so the saved state still has them.
    if (!m_applyingSynced && onLocalChange) {
        LaunchState reported = m_state;
        reported.sources.clear();
        onLocalChange(reported);
    }
    if (!m_persists)
        return;
    m_pendingSave = m_state;
    m_saveDebounce.trigger();
}

void LaunchStore::writePendingSave()
{
    if (!m_pendingSave)
        return;
    // Taking the state out leaves nothing pending, so a second call writes nothing.
    const QByteArray bytes = std::exchange(m_pendingSave, std::nullopt)->toJsonBytes();
    m_writer.write(bytes, [this](bool written) {
        if (written)
            QMetaObject::invokeMethod(this, &LaunchStore::layoutSaved, Qt::QueuedConnection);
    });
}

void LaunchStore::flushPendingSave()
{
    // The flush comes first so that a save still waiting reaches the writer before the wait.
    m_saveDebounce.flush();
    m_writer.waitForDone();
}
