#include "hardware/transports/onboard/SoundDeliveryTimeline.h"

#include <algorithm>
#include <cmath>

namespace {
// A server under load hands a block out later than the recent ones came: this much of the longest gap.
constexpr qint64 LateBlockShare = 4;
// Fragments of room for deliveries that come a little unevenly.
constexpr qint64 UnevenFragments = 3;
} // namespace

void SoundDeliveryTimeline::Reset(double periodSeconds)
{
    mPeriodNs = periodSeconds > 0.0 && std::isfinite(periodSeconds) ? periodSeconds * 1e9 : 0.0;
    mLastDeliveryNs = 0;
    mLastSamples = 0;
    mBounds.clear();
    mToldBounds.clear();
    mArrivals.clear();
}

void SoundDeliveryTimeline::Keep(std::deque<qint64>& bounds, qint64 bound)
{
    bounds.push_back(bound);
    if (bounds.size() > size_t(RecentDeliveries))
        bounds.pop_front();
}

void SoundDeliveryTimeline::Delivered(qint64 atNs, qint64 samplesReceived)
{
    if (mPeriodNs <= 0.0 || samplesReceived <= 0)
        return;
    mLastDeliveryNs = atNs;
    mLastSamples = samplesReceived;
    Keep(mBounds, atNs - qint64(std::llround(double(samplesReceived) * mPeriodNs)));
    Keep(mArrivals, atNs);
}

void SoundDeliveryTimeline::Told(qint64 answeredNs, qint64 heldNs, qint64 samplesReceived)
{
    // Before anything was received the answer bounds no sample.
    if (mPeriodNs <= 0.0 || samplesReceived <= 0 || heldNs < 0)
        return;
    Keep(mToldBounds, answeredNs - heldNs - qint64(std::llround(double(samplesReceived) * mPeriodNs)));
}

qint64 SoundDeliveryTimeline::FirstTakenNs() const
{
    if (mBounds.empty())
        return *std::min_element(mToldBounds.begin(), mToldBounds.end());
    const qint64 delivered = *std::min_element(mBounds.begin(), mBounds.end());
    if (mToldBounds.empty())
        return delivered;
    return std::min(delivered, *std::min_element(mToldBounds.begin(), mToldBounds.end()));
}

qint64 SoundDeliveryTimeline::TakenAtNs(qint64 sample) const
{
    if (!IsKnown())
        return -1;
    return FirstTakenNs() + qint64(std::llround(double(sample) * mPeriodNs));
}

qint64 SoundDeliveryTimeline::LatencyNs() const
{
    if (mArrivals.empty())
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

qint64 SoundDeliveryTimeline::DeliveryDelayNs(qint64 fragmentNs) const
{
    const qint64 gapNs = LongestGapNs();
    if (gapNs <= 0)
        return -1;
    return LatencyNs() + gapNs + gapNs / LateBlockShare + UnevenFragments * std::max<qint64>(0, fragmentNs);
}
