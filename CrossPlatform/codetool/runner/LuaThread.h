#pragma once
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QUuid>
#include <QVector>

#include <atomic>
#include <climits>
#include <functional>
#include <mutex>

class ICanvasListenerService;
class LuaRun;
struct lua_State;
struct lua_Debug;

// Runs one block program as Lua on a thread of its own: a fresh state per run with the safe standard
// libraries and the bridge functions, a count hook that ends the program once a stop is requested, and
// after every run the boards and outputs switched quiet. The outcome comes as a queued signal. Each
// runner has its own stop. The thread and the run's state are a LuaRun of the runner's, which outlives
// it when its program does.
// Threading: construction, Start, Stop and destruction on the main thread; the program and its bridge
// functions on the run thread, which reaches hardware, repository and canvases only through
// RunOnMainThread, a blocking queued call. The destructor stops the run and waits for it while it keeps
// delivering those calls, so a program blocked in one can end, but no longer than ReleaseWaitMs.
class LuaThread : public QObject
{
    Q_OBJECT

    // First, so that the views of its state below refer to it.
    LuaRun* const mRun;

public:
    enum Error {
        NoError,
        SensorError,
        MeasurementError,
        OutputError,
        AccessoryError,
        InterfaceError,
        LuaError
    };
    Q_ENUM(Error)

    static constexpr int HookCount = 20;
    // A runaway program meets a memory error at this size instead of ending the process.
    static constexpr size_t MemoryLimitBytes = size_t(512) << 20;
    // How long the owner's release waits for a stopped program before it leaves it to end alone.
    static constexpr int ReleaseWaitMs = 2000;

    LuaThread();
    ~LuaThread() override;

    // False (logged) while a run is under way: the text is not run.
    bool Start(const QString& program);
    void Stop();
    // Stops the run and delivers the program's main-thread calls until it has ended or the time is up:
    // true when it ended.
    bool StopAndWait(int milliseconds);
    // Stops and deletes the runner without holding its caller longer than ReleaseWaitMs: a program
    // still running then is cut off from its receivers, stays stopped and deletes itself when its
    // thread ends.
    static void Release(LuaThread* runner);
    // The run's thread: started and not yet ended; waited for (true when it has ended).
    bool isRunning() const;
    bool isFinished() const;
    bool wait(unsigned long milliseconds = ULONG_MAX);
    static void SetIgnoreHardwareErrors(bool ignore);
    // Ends the program with the break a stop asks for: the hook calls it, and so do the library
    // functions that may run long, where the hook does not run.
    static void BreakIfStopRequested(lua_State* state);
    // Whether the runner of the calling thread has been asked to stop; false off a run thread.
    static bool IsStopRequested();
    // The outcome the current run's break ends it with.
    static void SetBreakError(Error error);

    // The number of the run that Start started last (1 for the first), which is the run behind every
    // write, and the number of the run behind the last outcome signal, so that a receiver can leave
    // outcomes of earlier runs aside.
    quint64 GetRunNumber() const;
    quint64 GetFinishedRunNumber() const;

    // Runs the call on the main thread and waits for it (directly when called there). A call that has
    // not begun when a stop is requested is dropped, unless it must run even then (the quiet state
    // after a run): false when it did not run.
    static bool RunOnMainThread(const std::function<void()>& call, bool evenWhenStopping = false);

    // The canvas service of the workbook, asked on the main thread; none until the application sets it.
    static void SetCanvasServiceProvider(std::function<ICanvasListenerService*()> provider);
    static ICanvasListenerService* CanvasService();

    // The run's state, as the last run left it.
    QString& mErrorMessage;
    Error& mError;
    // Each runner's own: a start elsewhere never clears it, so a program given up on stays stopped.
    std::atomic<bool>& mStopRequested;
    lua_State*& mLuaState;

    // The process-wide state that the runner shares with the bridge functions.
    static std::atomic<bool> sIgnoreHardwareErrors;
    static QVector<QUuid> sRunningActuvos;
    static int sLastClearedLayer;
    static QMap<QString, QPixmap> sNamedSprites;
    // Guards the boards' list between the run's thread and the one that stops it; a standard mutex, so
    // that thread checkers see the hand-over.
    static std::mutex sStopMutex;

signals:
    void WriteTextValueToUED(QString measurementUUID, QString value);
    void WriteNumericValueToUED(QString measurementUUID, double value, double time);
    void ExecutionError(LuaThread::Error error);
    void ProgramFinished();

private:
    friend class LuaRun;
    static void BreakHook(lua_State* state, lua_Debug* debug);
    static void StopActuvoExecution();
    static void ResetHardware();
};

Q_DECLARE_METATYPE(LuaThread::Error)
