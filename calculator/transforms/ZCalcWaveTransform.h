#pragma once
#include "calculator/transforms/ZCalcFunctionTransformWHP.h"

#include <deque>
#include <utility>

// period(a, b, c, y) and amplitude(a, b, c, y): once per cycle, the x distance between two successive
// peaks or the peak's height above the cycle's mean. A peak is the highest point of a stretch above the
// high threshold, with a fall below the low threshold between two peaks; the thresholds sit a and b
// percent inside the range of y seen. The history holds at most MaxHistory points, so a longer cycle
// yields nothing; while the thresholds stay, the scan resumes where it stopped, so a steady signal costs
// bounded work per row. Threading as its base.
class ZCalcWaveTransform : public ZCalcFunctionTransformWHP
{
public:
    static constexpr quint32 MaxHistory = 32768;

    ZCalcWaveTransform(qint32 functionId, double highPercent, double lowPercent, double span);

    ZCalcFunctionBaseTransform* Clone() const override
    {
        return new ZCalcWaveTransform(mFunctionId, mHighPercent, mLowPercent, mSpan);
    }
    int AccumulateWithX(
        const ZDataValue& x, const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;
    int Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;
    void Reset() override;

private:
    // Sequence numbers count the points pushed since the reset; a point's position in the history is its
    // number less that of the oldest held point.
    quint64 OldestSequence() const { return mPushed - static_cast<quint64>(mHistory.Size()); }
    const ZCalcPointHistory::Record& PointAt(quint64 sequence) const;
    void TrackExtremes(const ZDataValue& y);
    void RestartScan();
    int CompleteCycle(ZCalcTransformPoint& out);

    double mHighPercent;
    double mLowPercent;
    double mLowFraction;
    double mHighFraction;
    double mSpan;
    double mStartX = 0.0;
    quint64 mPushed = 0;
    // The usable y of the history in monotonic order, for its least and greatest value.
    std::deque<std::pair<quint64, double>> mMinima;
    std::deque<std::pair<quint64, double>> mMaxima;
    // The scan over the history, kept between rows while the thresholds stay.
    double mScanLow = 0.0;
    double mScanHigh = 0.0;
    bool mScanValid = false;
    quint64 mNextScan = 0;
    bool mStarted = false;
    bool mFell = false;
    bool mRose = false;
    quint64 mStartPoint = 0;
    quint64 mPeak = 0;
};
