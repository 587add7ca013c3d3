#include "tests/support/hardware/FakeOnBoardDrivers.h"

#include "framework/core/timing/ZStopwatch.h"

#include <cmath>

FakeRecordSource::FakeRecordSource(int valuesPerRecord, std::vector<std::vector<double>> cycle)
    : mValuesPerRecord(valuesPerRecord)
    , mCycle(std::move(cycle))
{
}

void FakeRecordSource::Start(double periodSeconds)
{
    mSampling = true;
    mPeriodMs = periodSeconds * 1000.0;
    mStartMs = ZStopwatch().NowMs();
    mDue = 0;
}

double FakeRecordSource::SilentForMs() const
{
    if (!mSampling)
        return -1.0;
    const double since = ZStopwatch().NowMs() - mStartMs;
    return since < mStartLatencyMs ? since : 0.0;
}

bool FakeRecordSource::Read(std::vector<double>& values)
{
    const size_t before = values.size();
    auto take = [&](const std::vector<double>& record) {
        values.insert(values.end(), record.begin(), record.begin() + mValuesPerRecord);
        mHandedOut.push_back(record);
    };
    while (!mQueued.empty()) {
        take(mQueued.front());
        mQueued.pop_front();
    }
    if (mSampling && mPeriodMs > 0.0 && !mCycle.empty()) {
        const auto due = static_cast<long long>(
            std::floor((ZStopwatch().NowMs() - mStartMs - mStartLatencyMs) / mPeriodMs));
        for (; mDue < due; ++mDue)
            take(mCycle[size_t(mDue) % mCycle.size()]);
    }
    return values.size() > before;
}

FakeOnBoardSensorDriver::FakeOnBoardSensorDriver(int valuesPerRecord, std::vector<std::vector<double>> cycle)
    : mValuesPerRecord(valuesPerRecord)
    , mSource(valuesPerRecord, std::move(cycle))
{
}

bool FakeOnBoardSensorDriver::StartSampling(double periodSeconds)
{
    ++mStarts;
    mLastPeriod = periodSeconds;
    mSource.Start(periodSeconds);
    return true;
}

void FakeOnBoardSensorDriver::StopSampling()
{
    ++mStops;
    mSource.Stop();
}

bool FakeOnBoardSensorDriver::ReadPendingRecords(std::vector<double>& values)
{
    // A device that left delivers nothing more.
    return mPresent && mSource.Read(values);
}

FakeOnBoardSoundDriver::FakeOnBoardSoundDriver(std::vector<std::vector<double>> cycle)
    : mSource(RecordValueCount, std::move(cycle))
{
}

bool FakeOnBoardSoundDriver::Connect()
{
    ++mConnects;
    mConnected = mConnectSucceeds;
    return mConnected;
}

void FakeOnBoardSoundDriver::Disconnect()
{
    ++mDisconnects;
    mConnected = false;
    mSource.Stop();
}

bool FakeOnBoardSoundDriver::StartSampling(double periodSeconds)
{
    ++mStarts;
    // A running input goes on, as the sound input's does.
    if (mSource.IsSampling())
        return true;
    if (!mStartSucceeds)
        return false;
    mSource.Start(periodSeconds);
    return true;
}

void FakeOnBoardSoundDriver::StopSampling()
{
    ++mStops;
    mSource.Stop();
}

bool FakeOnBoardSoundDriver::ReadPendingRecords(std::vector<double>& values)
{
    return mSource.Read(values);
}

void FakeOnBoardSoundDriver::SetFrame(double durationSeconds, double periodSeconds)
{
    mFrameDuration = durationSeconds;
    mFramePeriod = periodSeconds;
}
