#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataReplayTimeUpdatedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IDataTimeSyncAndControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/events/ZDataReplayTimeOffsetChangedEventArgs.h"

#include <QString>
#include <QStringList>

// A time sync in the place of a video player: it answers the step, offset and times the test sets,
// raises the reports the test asks for and writes each control call it gets as one line.
class ScriptedTimeSync : public ZData::IDataTimeSyncAndControl
{
public:
    double GetTimeStep() override { return mStep; }
    void GetRateExponentRange(int& lowest, int& highest) override
    {
        lowest = -4;
        highest = 4;
    }
    double GetSyncOffset(const QUuid&) override { return mOffset; }
    void GetTimeForId(const QUuid&, double& first, double& second) override
    {
        first = mDuration;
        second = 0.0;
    }
    void GetTimeLimits(double& first, double& second) override { first = second = 0.0; }
    bool IsPlaying() override { return mPlaying; }
    bool CanControl() override { return true; }
    void Play() override
    {
        mPlaying = true;
        mCalls << QStringLiteral("Play");
    }
    void Pause() override
    {
        mPlaying = false;
        mCalls << QStringLiteral("Pause");
    }
    void Seek(double time) override { mCalls << QStringLiteral("Seek %1").arg(time); }
    void SeekToStart() override { mCalls << QStringLiteral("SeekToStart"); }
    void SeekToEnd() override { mCalls << QStringLiteral("SeekToEnd"); }
    void SetRateExponent(int exponent) override
    {
        mCalls << QStringLiteral("SetRateExponent %1").arg(exponent);
    }
    void SetMuting(bool muted) override { mCalls << QStringLiteral("SetMuting %1").arg(muted); }
    void SetVolume(double volume) override { mCalls << QStringLiteral("SetVolume %1").arg(volume); }

    // The reports of a player: its position moved, its decoder reached a time, its offset changed.
    void ReportTime(double time)
    {
        ZData::ZDataReplayTimeUpdatedEventArgs args(ZDataValue::MakeSet(time));
        TimeUpdated.Raise(*this, args);
    }
    void ReportPlaybackTime(double time)
    {
        ZData::ZDataReplayTimeUpdatedEventArgs args(ZDataValue::MakeSet(time));
        PlaybackTimeReported.Raise(*this, args);
    }
    void ReportOffset(double offset)
    {
        mOffset = offset;
        ZData::ZDataReplayTimeOffsetChangedEventArgs args(offset);
        OffsetChanged.Raise(*this, args);
    }

    double mStep = 0.04;
    double mOffset = 0.0;
    // The length of its movie for the replayed run (seconds).
    double mDuration = 0.0;
    bool mPlaying = false;
    QStringList mCalls;
};
