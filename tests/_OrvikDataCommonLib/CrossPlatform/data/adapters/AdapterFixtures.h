#pragma once

#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetFixtures.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataReplayTimeUpdatedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <memory>

// A filter that only forwards, standing in for any adapter kind.
class PassAdapter : public ZDataAdapter
{
public:
    PassAdapter(int32_t type, uint32_t rank) : ZDataAdapter(rank), mType(type) {}
    ZDataAdapter* Clone() override { return new PassAdapter(mType, mRank); }
    int32_t GetAdapterType() override { return mType; }
    void GetAdapterToken(ZAdapterToken& token) override
    {
        token = ZAdapterToken(0, mType, int32_t(mRank), QVariant(0.0), QVariant(0.0), QVariant());
    }
    bool IsOwnedByChain() override { return mType != TypeDataInput; }
    int GetParameterCount() override { return 0; }
    bool PreservesUnits() override { return true; }

private:
    int32_t mType;
};

// Counts the reading-face events of one adapter and the sender each came with.
class EventCounter : public ZEventHandlerHost
{
public:
    explicit EventCounter(ZData::IDataRead& read)
    {
        read.DataChanged.AddHandler(ZTwoArgDelegate(this, &EventCounter::OnDataChanged));
        read.FrameStarted.AddHandler(ZOneArgDelegate(this, &EventCounter::OnFrameStarted));
        read.FrameCompleted.AddHandler(ZOneArgDelegate(this, &EventCounter::OnFrameCompleted));
    }
    void OnDataChanged(ZData::IDataRead& sender, ZData::ZDataChangedEventArgs& args)
    {
        ++mChanged;
        mSender = &sender;
        mLastFirst = args.mFirstIndex;
    }
    void OnFrameStarted(ZData::IDataRead& sender)
    {
        ++mStarted;
        mSender = &sender;
    }
    void OnFrameCompleted(ZData::IDataRead& sender)
    {
        ++mCompleted;
        mSender = &sender;
    }

    int mChanged = 0;
    int mStarted = 0;
    int mCompleted = 0;
    int32_t mLastFirst = -1;
    ZData::IDataRead* mSender = nullptr;
};

class TestReplayControl : public ZData::IDataReplayControl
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

// Segments of `sizes` values; the time of index i is i, its value i * 10.
inline std::unique_ptr<ZDataSet> MakeDataSet(const QVector<int>& sizes)
{
    std::unique_ptr<ZDataSet> dataSet;
    int start = 0;
    for (int size : sizes)
    {
        ZDataCache* times = MakeCache(Series(start, size));
        ZDataCache* values = MakeCache(Series(start * 10.0, size, 10.0));
        if (!dataSet)
            dataSet = std::make_unique<ZDataSet>(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false,
                ZDataSet::IndVarTime, times, values, nullptr);
        else
            dataSet->AppendSegment(values, times);
        start += size;
    }
    return dataSet;
}

inline void RaiseChange(ZDataSet& dataSet, int32_t first)
{
    ZData::ZDataChangedEventArgs args(first, first, 0);
    dataSet.DataSetChanged.Raise(dataSet, args);
}
