#include "hardware/firmware/FirmwareStepWait.h"

#include "framework/core/timing/ZTimeSource.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<bool> gStepStopRequested { false };
thread_local bool tStepWorker = false;
// Short enough that a stop ends a wait within a blink, long enough to cost nothing.
constexpr qint64 StopCheckSliceNs = 50 * 1000000LL;

} // namespace

void FirmwareStepWait::SleepMs(quint32 milliseconds)
{
    if (!tStepWorker) {
        ZTimeSource::SleepMs(milliseconds);
        return;
    }
    const qint64 deadline = ZTimeSource::NowNs() + qint64(milliseconds) * 1000000LL;
    for (;;) {
        if (gStepStopRequested.load())
            throw Stopped();
        const qint64 left = deadline - ZTimeSource::NowNs();
        if (left <= 0)
            return;
        // Sliced from the one deadline, so a clock that jumps ahead ends the whole wait.
        const qint64 slice = std::min(left, StopCheckSliceNs);
        ZTimeSource::SleepMs(quint32((slice + 999999) / 1000000));
    }
}

void FirmwareStepWait::RequestStop()
{
    gStepStopRequested.store(true);
}

void FirmwareStepWait::ClearStop()
{
    gStepStopRequested.store(false);
}

bool FirmwareStepWait::IsStopRequested()
{
    return gStepStopRequested.load();
}

FirmwareStepWait::WorkerScope::WorkerScope()
{
    tStepWorker = true;
}

FirmwareStepWait::WorkerScope::~WorkerScope()
{
    tStepWorker = false;
}
