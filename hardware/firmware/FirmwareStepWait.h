#pragma once
#include <QtGlobal>

// The waits of firmware procedures. On a step's worker a wait ends the step, by throwing Stopped, once
// the program asked the running step to stop (its shut-down must not wait minutes for a device's
// erase); the worker catches it and reports the step as failed. Elsewhere a wait is a plain sleep.
// Waits go through the program's time source in slices, so the test clock drives them as any sleep.
// Threading: any thread; the stop request is process-wide.
class FirmwareStepWait
{
public:
    struct Stopped
    {
    };

    static void SleepMs(quint32 milliseconds);

    // Asks the running step to stop at its next wait, or at once when it waits now.
    static void RequestStop();
    static void ClearStop();
    static bool IsStopRequested();

    // Marks the calling thread as a step's worker while it lives.
    class WorkerScope
    {
    public:
        WorkerScope();
        ~WorkerScope();
        WorkerScope(const WorkerScope&) = delete;
        WorkerScope& operator=(const WorkerScope&) = delete;
    };
};
