#pragma once
#include "CrossPlatform/codetool/runner/LuaThread.h"
#include "framework/core/timing/ZStopwatch.h"

#include <QString>
#include <QThread>

#include <atomic>

// The thread and the state of one block program runner's runs, apart from the runner itself: a runner
// destroyed while its program still runs leaves its run to end by itself, and the run deletes itself
// when its thread ends, so that nothing the program still touches is freed under it. Its outcome and
// writes go out as its own signals, which the runner passes on while it lives.
// Threading: made, started and stopped by its runner on the main thread; run() on its own thread.
class LuaRun : public QThread
{
    Q_OBJECT

public:
    LuaRun() = default;

    // The run of the calling thread's program; null off a run thread.
    static LuaRun* Current();

    QString mErrorMessage;
    LuaThread::Error mError = LuaThread::NoError;
    // Each run's own: a start elsewhere never clears it, so a program given up on stays stopped.
    std::atomic<bool> mStopRequested { false };
    QString mProgram;
    lua_State* mLuaState = nullptr;
    std::atomic<quint64> mRunNumber { 0 };
    std::atomic<quint64> mFinishedRun { 0 };
    // Set once its runner has given up on the run: it starts nothing more.
    std::atomic<bool> mAbandoned { false };
    LuaThread::Error mBreakError = LuaThread::NoError;
    // The program's time, and whether its reads may still wait for a first value; each run's own, so
    // that a run given up on and still running never shares them with the next one.
    ZStopwatch mRunClock;
    bool mFirstReadWindow = true;

signals:
    void WriteTextValueToUED(QString measurementUUID, QString value);
    void WriteNumericValueToUED(QString measurementUUID, double value, double time);
    void ExecutionError(LuaThread::Error error);
    void ProgramFinished();

protected:
    void run() override;

private:
    static void* Allocate(void* run, void* block, size_t oldSize, size_t newSize);

    size_t mAllocated = 0;
};
