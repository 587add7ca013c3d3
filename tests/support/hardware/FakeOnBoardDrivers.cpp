#include "tests/support/hardware/FakeOnBoardDrivers.h"

#include "framework/core/timing/ZStopwatch.h"

#include <algorithm>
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
    if (mSampling && mPeriodMs > 0.0 && (!mCycle.empty() || mRecordAt)) {
        auto due = static_cast<long long>(
            std::floor((ZStopwatch().NowMs() - mStartMs - mStartLatencyMs - mDeliveryLatencyMs) / mPeriodMs));
        due -= due % mBlockRecords;
        for (; mDue < due; ++mDue)
            take(mRecordAt ? mRecordAt(mStartMs + mStartLatencyMs + double(mDue) * mPeriodMs)
                           : mCycle[size_t(mDue) % mCycle.size()]);
    }
    return values.size() > before;
}

qint64 FakeRecordSource::PendingStartNs() const
{
    if (!mSampling || !mQueued.empty() || mPeriodMs <= 0.0)
        return -1;
    return qint64(std::llround((mStartMs + mStartLatencyMs + double(mDue) * mPeriodMs) * 1e6));
}

double FakeRecordSource::ReadableAtMs(double takenMs) const
{
    auto record = static_cast<long long>(std::ceil((takenMs - mStartMs - mStartLatencyMs) / mPeriodMs));
    record = std::max(0LL, record);
    // The block that holds the record's period goes out whole.
    const long long blocks = (record + mBlockRecords - 1) / mBlockRecords;
    return mStartMs + mStartLatencyMs + double(blocks * mBlockRecords) * mPeriodMs + mDeliveryLatencyMs;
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
    // A running input goes on at its period, as the sound input's does; another period starts it again.
    if (mSource.IsSampling() && (periodSeconds <= 0.0 || periodSeconds == mSource.PeriodSeconds()))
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

bool FakeOnBoardSoundDriver::HasRecordsUntil(qint64 takenNs)
{
    return mSource.IsSampling() && mSource.ReadableAtMs(double(takenNs) / 1e6) <= ZStopwatch().NowMs();
}

int FakeOnBoardSoundDriver::DeliveryDelayMs()
{
    return mSource.IsSampling() ? int(std::ceil(mSource.DeliveryDelayMs())) : -1;
}

void FakeOnBoardSoundDriver::SetFrame(double durationSeconds, double periodSeconds)
{
    mFrameDuration = durationSeconds;
    mFramePeriod = periodSeconds;
}
