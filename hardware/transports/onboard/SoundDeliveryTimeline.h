#pragma once
#include <QtGlobal>

#include <deque>

// When each sample of a sound input was taken, from when its deliveries come: a delivery holds the
// samples up to its newest, which was taken no later than the delivery came. The input's samples follow
// each other at its rate, so the first of them was taken no later than any delivery's time less the
// duration of the samples it completes; of the recent deliveries the one that came soonest after its
// samples were taken bounds that most tightly, and its delay is the input's latency. Recent ones only: the
// sound card's clock and the program's drift apart over a lesson. Times are the program clock's nanoseconds.
// Not locked: its owner guards it.
class SoundDeliveryTimeline
{
public:
    // Deliveries whose bound counts.
    static constexpr int RecentDeliveries = 16;

    // A new input: no sample taken yet.
    void Reset(double periodSeconds);
    // A delivery came at that time and brought the samples up to the count received since the reset.
    void Delivered(qint64 atNs, qint64 samplesReceived);
    bool IsKnown() const { return !mBounds.empty(); }
    // When the sample of that index (counted from the reset) was taken; -1 while no delivery came.
    qint64 TakenAtNs(qint64 sample) const;
    // How long after its newest sample was taken the last delivery came; 0 while none came.
    qint64 LatencyNs() const;
    // The longest time between two of the recent deliveries: how long the input may go without
    // delivering; 0 before the second delivery.
    qint64 LongestGapNs() const;

private:
    qint64 FirstTakenNs() const;

    double mPeriodNs = 0.0;
    qint64 mLastDeliveryNs = 0;
    qint64 mLastSamples = 0;
    // Per recent delivery: when the first sample was taken at the latest, had it come at once.
    std::deque<qint64> mBounds;
    // When the recent deliveries came.
    std::deque<qint64> mArrivals;
};
