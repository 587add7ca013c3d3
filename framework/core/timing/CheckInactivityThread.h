#pragma once
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

class ZInactivityListener;

// The inactivity listener's thread: checks, then waits one check interval, until stopped. Stop is
// called by the listener's owner thread and wakes the wait at once.
class CheckInactivityThread : public QThread
{
public:
    explicit CheckInactivityThread(ZInactivityListener* listener);
    ~CheckInactivityThread() override;

    void Stop();

protected:
    void run() override;

private:
    ZInactivityListener* mListener;
    bool mStop = false;
    QMutex mStopMutex;
    QWaitCondition mStopCondition;
};
