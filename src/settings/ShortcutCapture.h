#pragma once

#include "Shortcut.h"

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <QtQml/qqmlregistration.h>
#include <optional>

class LaunchSettings;

// The state behind the shortcut recorder: idle or recording, and what a key
// pressed while recording does to the global shortcut. Keys arrive as the X
// key code of the physical key with Qt's modifiers, and are kept as the
// host's virtual key code and hot-key masks (Super = command, Alt = option).
// While recording, every key pressed in the recorder's window is its own,
// taken before the window, its shortcuts and the launcher's keys see it, so
// Escape ends the recording and nothing else.
class ShortcutCapture : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* settings READ settingsObject WRITE setSettingsObject NOTIFY changed)
    // The window the recorder is shown in; hiding it ends a recording. Without
    // one, keys pressed in any window of the app are taken.
    Q_PROPERTY(QWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool isRecording READ isRecording NOTIFY changed)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY changed)
    Q_PROPERTY(bool showsClear READ showsClear NOTIFY changed)
    // Why the last key was not taken; empty when it was.
    Q_PROPERTY(QString message READ message NOTIFY changed)

public:
    static constexpr quint32 escapeKeyCode = 53;

    enum class Outcome {
        cancelled,  // Escape: recording ends, the shortcut stays
        recorded,   // recording ends with this shortcut
        refused,    // a plain character key: recording goes on
        ignored,    // a modifier alone, or a key without a counterpart: recording goes on
    };
    struct Decision {
        Outcome outcome;
        Shortcut shortcut;  // when recorded
    };

    static Decision decide(quint32 xKeyCode, int qtKey, Qt::KeyboardModifiers modifiers);
    static quint32 hotKeyModifiers(Qt::KeyboardModifiers modifiers);
    // Letters, digits, space and punctuation, of the main block or the keypad.
    static bool isCharacterKey(quint32 virtualKeyCode);

    explicit ShortcutCapture(QObject* parent = nullptr);

    QObject* settingsObject() const;
    void setSettingsObject(QObject* settings);
    QWindow* window() const { return m_window; }
    void setWindow(QWindow* window);
    bool isRecording() const { return m_isRecording; }
    QString buttonText() const;
    bool showsClear() const;
    QString message() const { return m_message; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();
    // The record button: stops while recording, else starts.
    Q_INVOKABLE void toggle();
    Q_INVOKABLE void clear();
    // A key-down while the recorder has the keyboard; true when it is swallowed.
    Q_INVOKABLE bool keyPressed(int xKeyCode, int qtKey, int qtModifiers);

signals:
    void changed();
    void windowChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void record(const Shortcut& shortcut);
    void setMessage(const QString& message);
    bool isRecorderWindow(QObject* watched) const;

    QPointer<LaunchSettings> m_settings;
    QPointer<QWindow> m_window;
    bool m_isRecording = false;
    QString m_message;
};
