#pragma once
#include <QtGlobal>

#include <deque>

// When each sample of a sound input was taken, from when its deliveries come and from what its sound
// server says: a delivery holds the samples up to its newest, which was taken no later than the
// delivery came; a server that says it still held sound of that length when it answered tells that the
// newest sample handed over before the question was taken no later than that long before the answer.
// The input's samples follow each other at its rate, so each such bound is one on the first sample
// too; of the recent ones the tightest counts, and the newest delivery's delay from it is the input's
// latency. Recent ones only: the sound card's clock and the program's drift apart over a lesson. Times
// are the program clock's nanoseconds. Not locked: its owner guards it.
class SoundDeliveryTimeline
{
public:
    // Deliveries, and answers of the server, whose bounds count.
    static constexpr int RecentDeliveries = 16;

    // A new input: no sample taken yet.
    void Reset(double periodSeconds);
    // A delivery came at that time and brought the samples up to the count received since the reset.
    void Delivered(qint64 atNs, qint64 samplesReceived);
    // The server answered at that time that it held sound of that length it had not handed over; the
    // count is what had been received when it was asked.
    void Told(qint64 answeredNs, qint64 heldNs, qint64 samplesReceived);
    bool IsKnown() const { return !mBounds.empty() || !mToldBounds.empty(); }
    // When the sample of that index (counted from the reset) was taken; -1 while no delivery came.
    qint64 TakenAtNs(qint64 sample) const;
    // When the last delivery came; 0 while none came.
    qint64 LastDeliveryNs() const { return mLastDeliveryNs; }
    // How long after its newest sample was taken the last delivery came; 0 while none came.
    qint64 LatencyNs() const;
    // The longest time between two of the recent deliveries: how long the input may go without
    // delivering; 0 before the second delivery.
    qint64 LongestGapNs() const;
    // How long after a moment the samples taken up to it may still come: the latency and the longest
    // gap, with room for a server that hands its blocks out a little later than before and for a few
    // fragments of that length; -1 before the second delivery.
    qint64 DeliveryDelayNs(qint64 fragmentNs) const;

private:
    qint64 FirstTakenNs() const;
    static void Keep(std::deque<qint64>& bounds, qint64 bound);

    double mPeriodNs = 0.0;
    qint64 mLastDeliveryNs = 0;
    qint64 mLastSamples = 0;
    // Per recent delivery: when the first sample was taken at the latest, had it come at once.
    std::deque<qint64> mBounds;
    // The same from the server's recent answers.
    std::deque<qint64> mToldBounds;
    // When the recent deliveries came.
    std::deque<qint64> mArrivals;
};
