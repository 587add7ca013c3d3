#pragma once
#include <QThread>

#include <atomic>

namespace Korvel {
class IKorvel;
}

// A worker of the wireless scan: the hub's scan start and stop block for seconds (the bridge program's
// acknowledgement), so they run here and never on the main thread. The scanner gives the hub before
// each start and waits for the thread before it goes. Each run also tells its end through a standard
// atomic, which Join and Ended take in: thread checkers cannot follow QThread's own wait and finished
// signal, and would take the scanner's next use of what the run touched for a race. Threading: SetHub,
// Join and Ended on the main thread while the thread does not run; Work on the thread.
class BluetoothLEScannerThread : public QThread
{
public:
    void SetHub(Korvel::IKorvel* hub) { mHub = hub; }
    // Waits for the thread's end.
    void Join()
    {
        wait();
        Ended();
    }
    // After the thread's finished signal.
    void Ended() { mRuns.load(std::memory_order_acquire); }

protected:
    virtual void Work() = 0;

    Korvel::IKorvel* mHub = nullptr;

private:
    void run() final
    {
        Work();
        mRuns.fetch_add(1, std::memory_order_release);
    }

    std::atomic<unsigned> mRuns { 0 };
};
