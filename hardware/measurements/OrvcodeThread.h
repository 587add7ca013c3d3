#pragma once
#include "hardware/measurements/IOrvcodeHost.h"
#include "hardware/measurements/OrvcodeHardwareFunctions.h"
#include "hardware/measurements/OrvcodeMachine.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

// Runs one device-code program on the computer in a worker thread: assembles the text, loads the image
// into the machine's memory, runs the machine in slices of at most 1000 steps with 10 ms between them
// until the program ends or the thread is stopped, and answers the machine's built-in calls. Slices,
// waits and the program's clock run on the time source (ZTimeSource).
// Threading: the owner's thread (the main thread) calls LoadAndRun, Stop and the destructor; the
// worker runs the machine. The worker reaches the hardware only through RunOnOwnerThread, a queued
// call to the main thread that it waits for (at most 2 s). Stop wakes every wait of the worker; the
// destructor stops and joins, so a running thread is never deleted.
class OrvcodeThread : public QThread, public IOrvcodeHost
{
public:
    static constexpr int SliceSteps = 1000;
    static constexpr int SlicePauseMs = 10;
    static constexpr int StopWaitMs = 2000;
    static constexpr int OwnerCallLimitMs = 2000;
    static constexpr int LoadedMemorySize = 16384;

    OrvcodeThread();
    ~OrvcodeThread() override;

    // Assembles and starts the program; false (logged) when it does not assemble or a program still
    // runs (the memory would change under it).
    bool LoadAndRun(const QString& text);
    // Marks the stop, wakes every wait and waits up to 2 s; true when the thread finished.
    bool Stop();
    bool IsStopping() const { return mStop.load(); }
    // From LoadAndRun until the worker's last access to the program: its end publishes the memory and
    // the machine to the thread that sees it false.
    bool IsProgramRunning() const { return mProgramRunning.load(std::memory_order_acquire); }

    bool CallBuiltIn(int number, quint32* t) override;
    QString SymbolName(int number) override;
    QString FormatCell(int address) const;

    // For the built-in functions, on the worker: waits that long on the time source, returning early
    // (false) when the thread is told to stop.
    bool WaitMs(qint64 milliseconds);
    // Runs the call on the owner's thread and waits for it (directly when called there); false when
    // it did not run within 2 s or the thread was told to stop.
    bool RunOnOwnerThread(std::function<void()> call);
    // Milliseconds since the program began, on the time source.
    qint64 ElapsedMs() const;
    // The time-source instant (ns) the worker waits for; -1 while it does not wait on time. Lets a test
    // clock move exactly as far as the program waits.
    qint64 WaitingUntilNs() const { return mWaitingUntilNs.load(); }

    // The machine's state after a run (read while the thread is idle).
    int GetStatus() const { return mMachine.GetStatus(); }
    quint32 GetT() const { return mMachine.GetT(); }
    const QByteArray& GetMemory() const { return mMemory; }
    const QMap<QString, int>& GetSymbols() const { return mSymbols; }

protected:
    void run() override;

private:
    qint64 mStartTick = 0;
    std::atomic<bool> mStop { false };
    std::atomic<qint64> mWaitingUntilNs { -1 };
    std::atomic<bool> mProgramRunning { false };
    QString mSource;
    int mCodeLength = 0;
    QByteArray mMemory;
    QMap<QString, int> mSymbols;
    OrvcodeMachine mMachine;
    OrvcodeHardwareFunctions mHardware;
    std::mutex mWaitMutex;
    std::condition_variable mWake;
};
