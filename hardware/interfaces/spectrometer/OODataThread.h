#pragma once
#include <QtGlobal>

#include <atomic>
#include <thread>

class OOInterface;

// The acquisition thread of a spectrometer interface: while a run goes on it reads one spectrum per
// sample period on a fixed grid from the run's start (a late read is followed at once by the next),
// filters, averages and derives it, appends the series points and publishes the finished spectra.
// The first spectrum of a run is read at once; then the thread idles until the run's first data
// poll. It looks at the time source at least every SliceMs of real time, so a test clock drives it.
// Threading: Start, NewRun and Join from the interface's thread; the loop works on the interface's
// members under the locks the interface names.
class OODataThread
{
public:
    static constexpr int SliceMs = 5;

    explicit OODataThread(OOInterface& owner);
    ~OODataThread();
    OODataThread(const OODataThread&) = delete;
    OODataThread& operator=(const OODataThread&) = delete;

    void Start();
    // The interface has asked the thread to stop; waits for it to end.
    void Join();
    // A run starts: the next read is at once and the grid counts from now. Under the wake mutex.
    void NewRun() { mRun.fetch_add(1); }

private:
    void Run();
    // One spectrum read and processed; at the run time of its sample index.
    void ReadRound();
    qint64 ElapsedMs() const;

    OOInterface& mOwner;
    std::thread mThread;
    std::atomic<quint64> mRun { 0 };
};
