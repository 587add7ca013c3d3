#include "hardware/transports/onboard/SoundDeliveryTimeline.h"

#include <algorithm>
#include <cmath>

void SoundDeliveryTimeline::Reset(double periodSeconds)
{
    mPeriodNs = periodSeconds > 0.0 && std::isfinite(periodSeconds) ? periodSeconds * 1e9 : 0.0;
    mLastDeliveryNs = 0;
    mLastSamples = 0;
    mBounds.clear();
    mArrivals.clear();
}

void SoundDeliveryTimeline::Delivered(qint64 atNs, qint64 samplesReceived)
{
    if (mPeriodNs <= 0.0 || samplesReceived <= 0)
        return;
    mLastDeliveryNs = atNs;
    mLastSamples = samplesReceived;
    mBounds.push_back(atNs - qint64(std::llround(double(samplesReceived) * mPeriodNs)));
    mArrivals.push_back(atNs);
    if (mBounds.size() > size_t(RecentDeliveries)) {
        mBounds.pop_front();
        mArrivals.pop_front();
    }
}

qint64 SoundDeliveryTimeline::FirstTakenNs() const
{
    return *std::min_element(mBounds.begin(), mBounds.end());
}

qint64 SoundDeliveryTimeline::TakenAtNs(qint64 sample) const
{
    if (mBounds.empty())
        return -1;
    return FirstTakenNs() + qint64(std::llround(double(sample) * mPeriodNs));
}

qint64 SoundDeliveryTimeline::LatencyNs() const
{
    if (mBounds.empty())
        return 0;
    // The newest sample's period ends when the sample is taken.
    return mLastDeliveryNs - TakenAtNs(mLastSamples);
}

qint64 SoundDeliveryTimeline::LongestGapNs() const
{
    qint64 longest = 0;
    for (size_t index = 1; index < mArrivals.size(); ++index)
        longest = std::max(longest, mArrivals[index] - mArrivals[index - 1]);
    return longest;
}
