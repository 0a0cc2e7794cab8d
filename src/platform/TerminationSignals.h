#pragma once

#include <QList>
#include <QObject>

class QSocketNotifier;

// Ends the app as its own Quit command does when it is asked to go from
// outside: SIGTERM (logging out), SIGINT (Ctrl+C in a terminal) and SIGHUP
// (its terminal closed) each lead to QCoreApplication::quit(), so the work
// done at quit (the pending layout save, the settings' last writes) runs.
// The handler only writes the signal's number to a socket; the rest happens
// on the event loop. A second signal of a kind while the first is handled
// ends the process at once, as without this. One instance at a time.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    static const QList<int>& handled();

    explicit TerminationSignals(QObject* parent = nullptr);
    // Gives the signals back their default handling.
    ~TerminationSignals() override;

signals:
    // Emitted on the event loop, just before the quit.
    void received(int number);

private:
    void readSignals();

    QSocketNotifier* m_notifier = nullptr;
};
