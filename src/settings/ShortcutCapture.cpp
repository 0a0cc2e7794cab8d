/*
 * Records a shortcut from live key presses and stores it in the settings. start() puts an event
 * filter on the whole application; presses in the recorder's window then go through keyPressed()
 * to decide(), which judges them without touching any state. A cancelled or recorded press ends
 * the recording, while a refused one leaves it running with a hint. record() writes the result and
 * puts the former shortcut back if registration fails. changed() tells the views to read the
 * button text, clear flag and message again.
 */
#include "ShortcutCapture.h"

#include "LaunchSettings.h"
#include "PanelServices.h"
#include "SettingsObject.h"
#include "VirtualKeyCodes.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

bool isModifierKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

} // namespace

ShortcutCapture::ShortcutCapture(QObject* parent)
    : QObject(parent)
{
}

// Builds the masks bit by bit, and modifiers without a mask, such as the keypad flag, drop out.
// Meta with Shift gives 0x100 | 0x200 = 0x300.
quint32 ShortcutCapture::hotKeyModifiers(Qt::KeyboardModifiers modifiers)
{
    quint32 masks = 0;
    if (modifiers & Qt::MetaModifier)
        masks |= Shortcut::command;
    if (modifiers & Qt::ShiftModifier)
        masks |= Shortcut::shift;
    if (modifiers & Qt::AltModifier)
        masks |= Shortcut::option;
    if (modifiers & Qt::ControlModifier)
        masks |= Shortcut::control;
    return masks;
}

bool ShortcutCapture::isCharacterKey(quint32 code)
{
    // The main block: everything up to the grave accent but Return (36) and Tab (48).
    if (code <= 50)
        return code != 36 && code != 48;
    switch (code) {
    case 93:  // ¥
    case 94:  // _
    case 65: case 67: case 69: case 75: case 78: case 81: case 82: case 83: case 84: case 85:
    case 86: case 87: case 88: case 89: case 91: case 92: case 95:  // keypad characters
        return true;
    default:
        return false;
    }
}

ShortcutCapture::Decision ShortcutCapture::decide(quint32 xKeyCode, int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Comes first so that pressing a modifier on the way to a combination neither records nor
    // refuses anything.
    if (isModifierKey(qtKey))
        return {Outcome::ignored, {}};
    // Escape is known by its key too, where a platform gives no key code.
    if (qtKey == Qt::Key_Escape)
        return {Outcome::cancelled, {}};
    const std::optional<quint32> keyCode = VirtualKeyCodes::virtualKeyCode(xKeyCode);
    if (!keyCode)
        return {Outcome::ignored, {}};
    if (*keyCode == escapeKeyCode)
        return {Outcome::cancelled, {}};
    const Shortcut shortcut{*keyCode, hotKeyModifiers(modifiers)};
    // Such a key alone would be taken from every app.
    const quint32 holding = Shortcut::command | Shortcut::option | Shortcut::control;
    // Shift is left out of the holding masks because it still types a character: virtual code 0
    // with Shift alone is refused, with Option it is recorded. Code 36 is no character key here
    // and is recorded even bare.
    if (isCharacterKey(*keyCode) && !(shortcut.modifiers & holding))
        return {Outcome::refused, shortcut};
    return {Outcome::recorded, shortcut};
}

QObject* ShortcutCapture::settingsObject() const
{
    return m_settings;
}

void ShortcutCapture::setSettingsObject(QObject* object)
{
    const bool changedSettings = SettingsObject::hold(*this, m_settings, object, [this](LaunchSettings& settings) {
        connect(&settings, &LaunchSettings::shortcutChanged, this, &ShortcutCapture::changed);
    });
    // Handing over the same settings again emits nothing.
    if (changedSettings)
        emit changed();
}

void ShortcutCapture::setWindow(QWindow* window)
{
    if (window == m_window)
        return;
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    if (window) {
        // Hiding the window ends the recording, which would otherwise keep its application filter
        // installed.
        connect(window, &QWindow::visibleChanged, this, [this](bool visible) {
            if (!visible)
                stop();
        });
    }
    emit windowChanged();
}

QString ShortcutCapture::buttonText() const
{
    // Recording takes precedence over a stored shortcut, so the prompt shows even when one is set.
    if (m_isRecording)
        return tr("Type shortcut…");
    if (!m_settings || !m_settings->shortcut())
        return tr("Record Shortcut");
    return m_settings->shortcut()->display();
}

bool ShortcutCapture::showsClear() const
{
    return !m_isRecording && m_settings && m_settings->shortcut().has_value();
}

void ShortcutCapture::start()
{
    if (m_isRecording)
        return;
    m_isRecording = true;
    // Cleared directly rather than through setMessage(), so the one changed() below covers both
    // flag and message.
    m_message.clear();
    // An application filter sees a key before the window's own filters do.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
    emit changed();
}

void ShortcutCapture::stop()
{
    if (!m_isRecording)
        return;
    m_isRecording = false;
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
    // The hint about a refused key is about this recording.
    m_message.clear();
    emit changed();
}

void ShortcutCapture::toggle()
{
    if (m_isRecording)
        stop();
    else
        start();
}

void ShortcutCapture::clear()
{
    // This only removes a message and leaves a running recording on; the new button text is
    // announced through the settings' shortcutChanged.
    setMessage({});
    if (m_settings)
        m_settings->setShortcut(std::nullopt);
}

bool ShortcutCapture::keyPressed(int xKeyCode, int qtKey, int qtModifiers)
{
    if (!m_isRecording)
        return false;
    const Decision decision = decide(quint32(xKeyCode), qtKey, Qt::KeyboardModifiers(qtModifiers));
    switch (decision.outcome) {
    case Outcome::cancelled:
        stop();
        break;
    case Outcome::recorded:
        // stop() has to run before record(): it clears the message, and would wipe the failure
        // text that record() may set.
        stop();
        record(decision.shortcut);
        break;
    case Outcome::refused:
        setMessage(tr("Hold ⌘, ⌥ or ⌃ with %1: alone it would be taken from every app.")
                       .arg(decision.shortcut.display()));
        break;
    case Outcome::ignored:
        break;
    }
    // Ignored and refused keys count as handled too, so the event filter swallows each press while
    // recording.
    return true;
}

bool ShortcutCapture::isRecorderWindow(QObject* watched) const
{
    // Keys reach a window first and its items after; the window is enough.
    auto* window = qobject_cast<QWindow*>(watched);
    // With no window set, a key sent to any window of the application counts.
    return window && (!m_window || window == m_window);
}

bool ShortcutCapture::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_isRecording || !isRecorderWindow(watched))
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Accepted, so no shortcut of the app fires and the key is sent on.
        event->accept();
        return true;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        return keyPressed(int(key->nativeScanCode()), key->key(), int(key->modifiers()));
    }
    default:
        return false;
    }
}

void ShortcutCapture::record(const Shortcut& shortcut)
{
    if (!m_settings)
        return;
    // Taken before the write below, since the setting then no longer holds the value to go back
    // to.
    const std::optional<Shortcut> previous = m_settings->shortcut();
    setMessage({});
    // Registration has to finish within this call, because its result is asked for right after it.
    // With no check installed, the new shortcut simply stays.
    m_settings->setShortcut(shortcut);
    // The shell registers the hot key as the setting changes; a shortcut the
    // system refused gives way to the one that worked before.
    if (PanelServices::shortcutRegistered && !PanelServices::shortcutRegistered()) {
        // If there was no shortcut before, this returns the setting to none. The message names the
        // refused shortcut, not the restored one.
        m_settings->setShortcut(previous);
        setMessage(tr("%1 couldn't be set: another app may be using it.").arg(shortcut.display()));
    }
}

void ShortcutCapture::setMessage(const QString& message)
{
    // An unchanged text emits nothing, so pressing the same refused key repeatedly doesn't make
    // the views update again.
    if (message == m_message)
        return;
    m_message = message;
    emit changed();
}
