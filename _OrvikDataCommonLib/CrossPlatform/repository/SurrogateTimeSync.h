#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/repository/IDataTimeSyncAndControl.h"

class ZDataRepository;

// The time sync of a plain collection: it registers with its repository's data timer while it lives,
// with a step of 1 ms, and the repository raises its time reports (RaiseReplayTimeUpdated). It
// controls nothing. Main thread only.
class SurrogateTimeSync : public ZData::IDataTimeSyncAndControl
{
public:
    explicit SurrogateTimeSync(ZDataRepository& repository);
    ~SurrogateTimeSync() override;
    SurrogateTimeSync(const SurrogateTimeSync&) = delete;
    SurrogateTimeSync& operator=(const SurrogateTimeSync&) = delete;

    double GetTimeStep() override { return 0.001; }
    void GetRateExponentRange(int& lowest, int& highest) override { lowest = highest = 0; }
    double GetSyncOffset(const QUuid&) override { return 0.0; }
    void GetTimeForId(const QUuid&, double& first, double& second) override { first = second = 0.0; }
    void GetTimeLimits(double& first, double& second) override { first = second = 0.0; }
    bool IsPlaying() override { return false; }
    bool CanControl() override { return false; }
    void Play() override { }
    void Pause() override { }
    void Seek(double) override { }
    void SeekToStart() override { }
    void SeekToEnd() override { }
    void SetRateExponent(int) override { }
    void SetMuting(bool) override { }
    void SetVolume(double) override { }

private:
    ZDataRepository& mRepository;
};
