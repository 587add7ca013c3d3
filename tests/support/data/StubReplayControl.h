#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataReplayTimeUpdatedEventArgs.h"

// A replay clock that tests move by hand; it starts at time 0 and tells its listeners of each move.
class StubReplayControl : public ZData::IDataReplayControl
{
public:
    double GetTime() const override { return mTime; }
    void MoveTo(double time)
    {
        mTime = time;
        ZData::ZDataReplayTimeUpdatedEventArgs args(ZDataValue::MakeSet(time));
        ReplayTimeUpdated.Raise(*this, args);
    }
    double mTime = 0.0;
};
