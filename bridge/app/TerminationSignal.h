#pragma once
#include <QObject>

class QSocketNotifier;

// Turns SIGTERM into leaving the application's event loop, so that a program ended by its parent or
// the system shuts down as after quit: its objects are destroyed and their threads joined. The signal
// handler only writes one byte to a socket pair; the event loop reads it.
// Threading: made and destroyed on the main thread, one at a time.
class TerminationSignal : public QObject
{
public:
    explicit TerminationSignal(QObject* parent = nullptr);
    // Gives SIGTERM its default action back.
    ~TerminationSignal() override;

    bool IsInstalled() const { return mNotifier != nullptr; }

private:
    static void Handle(int signal);
    void OnSignal();

    QSocketNotifier* mNotifier = nullptr;
};
