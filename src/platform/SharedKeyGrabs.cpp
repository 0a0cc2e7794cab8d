/*
 * Maps many holders onto single grabs: adding one raises the count for its key and modifiers, and
 * the grabber is asked for the key when that count was zero. Strokes from the grabber are passed
 * to the holders of the same combination. A registration refers back to this object, so it must be
 * destroyed first.
 */
#include "SharedKeyGrabs.h"

#include "VirtualKeyCodes.h"
#include "X11KeyGrabber.h"

SharedKeyGrabs::Registration::~Registration()
{
    m_owner.release(m_id);
}

SharedKeyGrabs::SharedKeyGrabs(KeyGrabber& grabber)
    : m_grabber(grabber)
{
    m_grabber.onStroke = [this](const KeyStroke& stroke) { dispatch(stroke); };
}

SharedKeyGrabs::~SharedKeyGrabs()
{
    m_grabber.onStroke = nullptr;
}

SharedKeyGrabs& SharedKeyGrabs::system()
{
    static X11KeyGrabber grabber;
    static SharedKeyGrabs grabs(grabber);
    return grabs;
}

quint64 SharedKeyGrabs::combination(quint32 keyCode, quint16 modifiers)
{
    // The modifiers fill the low 16 bits and the key code sits above them: key 38 with modifiers 4
    // gives 38 * 65536 + 4 = 2490372.
    return (quint64(keyCode) << 16) | modifiers;
}

std::unique_ptr<SharedKeyGrabs::Registration> SharedKeyGrabs::add(quint32 keyCode, quint16 modifiers, Handler handler)
{
    const quint64 key = combination(keyCode, modifiers);
    int& count = m_counts[key];
    if (count == 0 && !m_grabber.grab(keyCode, modifiers)) {
        // The lookup above inserted a zero count; left there, grabCount() would include a key that
        // is not grabbed.
        m_counts.remove(key);
        return nullptr;
    }
    ++count;
    const quint64 id = ++m_lastID;
    m_holders.insert(id, {key, std::move(handler)});
    return std::unique_ptr<Registration>(new Registration(*this, id));
}

void SharedKeyGrabs::release(quint64 id)
{
    const auto holder = m_holders.constFind(id);
    if (holder == m_holders.constEnd())
        return;
    const quint64 key = holder->combination;
    m_holders.erase(holder);
    if (--m_counts[key] > 0)
        return;
    m_counts.remove(key);
    m_grabber.ungrab(quint32(key >> 16), quint16(key & 0xFFFF));
}

void SharedKeyGrabs::dispatch(const KeyStroke& stroke)
{
    // With the lock bit cleared, a holder registered without it gets its strokes whether the lock
    // is on or off.
    const quint64 key = combination(stroke.keyCode, stroke.state & ~VirtualKeyCodes::xLock);
    // A handler may add or release registrations.
    QList<Handler> handlers;
    for (const Holder& holder : std::as_const(m_holders)) {
        if (holder.combination == key)
            handlers.append(holder.handler);
    }
    for (const Handler& handler : std::as_const(handlers))
        handler(stroke);
}
