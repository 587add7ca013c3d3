#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

namespace ZData {
// The face of the experiment's running clock: the time of the collection or replay in progress. Main
// thread only.
class IDataTimer : public IDataMeasurement
{
public:
    ~IDataTimer() override = default;

    virtual ZDataValue GetCurrentTime() = 0;
    // Empties the clock and puts it back to 0.
    virtual void ResetTime() = 0;
    // The clock stands at the end of that run, as after its Stop; false (the clock as it was) when the
    // run has no times.
    virtual bool ShowEndOfRun(int32_t runNumber) = 0;
    // A free-running clock follows no sensor at a timed start.
    virtual void SetFreeRunning(bool freeRunning) = 0;
    virtual bool IsFreeRunning() const = 0;
};
} // namespace ZData
