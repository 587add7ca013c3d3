/*
 * Provides a replay clock without a timer: time changes only when a caller moves it, and each move
 * through MoveTo or SetReplayTime raises the update event for its listeners. It reports itself
 * attached but never playing, so code under test sees replay as present and standing still.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataReplayTimeUpdatedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

// A replay clock that tests move by hand; it starts at time 0 and tells its listeners of each move.
// Its controls do nothing.
class StubReplayControl : public ZData::IDataReplayControl
{
public:
    double GetTime() const override { return mTime; }
    void MoveTo(double time)
    {
        // The time is stored before the event is raised, so a listener that asks GetTime or
        // GetReplayTime while handling it gets the new time, the same one the arguments carry.
        mTime = time;
        ZData::ZDataReplayTimeUpdatedEventArgs args(ZDataValue::MakeSet(time));
        // Raised on every call, also when the time is unchanged: MoveTo(2.0) twice notifies twice.
        ReplayTimeUpdated.Raise(*this, args);
    }

    void Play() override { }
    void Pause() override { }
    bool IsReplayAttached() const override { return true; }
    bool IsPlaying() const override { return false; }
    // Takes the same path as a move by the test, so code that sets the replay time also notifies
    // the listeners.
    void SetReplayTime(double time) override { MoveTo(time); }
    double GetReplayTime() const override { return mTime; }
    double GetReplayStartTime() const override { return 0.0; }
    void StepForward() override { }
    void StepBackward() override { }
    void GoToStart() override { }
    void GoToEnd() override { }
    void GetReplayRange(ZDataValue& start, ZDataValue& end) const override
    {
        // The range is empty, from 0 to 0, but MoveTo does not clamp to it: after MoveTo(5.0) the
        // time is 5.0.
        start = ZDataValue::MakeSet(0.0);
        end = ZDataValue::MakeSet(0.0);
    }
    ZData::IDataTimeSyncAndControl* GetMasterTimeSync() const override { return nullptr; }
    void SetSpeed(int) override { }
    int GetSpeed() const override { return 0; }
    void GetSpeedRange(int& lowest, int& highest) const override { lowest = highest = 0; }
    void SetLoop(bool) override { }
    bool GetLoop() const override { return false; }
    void SetMute(bool) override { }
    bool IsMuted() const override { return false; }
    void SetVolume(double) override { }
    double GetVolume() const override { return 0.0; }
    bool CanControlMasterTimeSync() const override { return false; }

    // Assigning this field directly changes the time without telling the listeners; use MoveTo
    // when they should hear of it.
    double mTime = 0.0;
};
