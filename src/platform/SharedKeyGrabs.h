#pragma once

#include "KeyGrabber.h"

#include <QHash>
#include <functional>
#include <memory>

// The process's key grabs, counted per key and modifiers: the display keeps
// one grab per client and key, so a second grab would replace the first and
// one release would end both. Each holder gets the strokes of its key.
class SharedKeyGrabs {
public:
    using Handler = std::function<void(const KeyStroke&)>;

    // Held while the key is wanted; releasing the last one ungrabs it.
    class Registration {
    public:
        ~Registration();
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

    private:
        friend class SharedKeyGrabs;
        Registration(SharedKeyGrabs& owner, quint64 id)
            : m_owner(owner), m_id(id) {}
        SharedKeyGrabs& m_owner;
        quint64 m_id;
    };

    explicit SharedKeyGrabs(KeyGrabber& grabber);
    ~SharedKeyGrabs();

    // Null when the key cannot be grabbed.
    std::unique_ptr<Registration> add(quint32 keyCode, quint16 modifiers, Handler handler);
    // Distinct keys with modifiers currently grabbed.
    int grabCount() const { return int(m_counts.size()); }
    KeyGrabber& grabber() { return m_grabber; }

    // The grabs on the display the application opened (none without X11).
    static SharedKeyGrabs& system();

private:
    struct Holder {
        quint64 combination;
        Handler handler;
    };

    static quint64 combination(quint32 keyCode, quint16 modifiers);
    void release(quint64 id);
    void dispatch(const KeyStroke& stroke);

    KeyGrabber& m_grabber;
    quint64 m_lastID = 0;
    QHash<quint64, Holder> m_holders;
    QHash<quint64, int> m_counts;
};
