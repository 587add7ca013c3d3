/*
 * Finds peaks in a stream of points and reports a value when a cycle closes. Accumulate stores
 * each point, updates the running extremes, derives two thresholds from them and advances a scan
 * through start, fall, rise and drop; CompleteCycle then computes the result and trims the history
 * to the new peak. Points are named by sequence number because history positions shift whenever
 * old points leave. The push, the increment of mPushed and TrackExtremes must keep their order,
 * since the numbering is derived from mPushed and the history size.
 */
#include "calculator/transforms/ZCalcWaveTransform.h"

#include "calculator/language/CalcFunctionTypes.h"
#include "calculator/transforms/ZCalcTransformPoint.h"

#include <cmath>

namespace {

constexpr quint32 KeptWaveFlags = ZData::AttributeStateMask | 0x400;

ZDataValue Kept(const ZDataValue& value)
{
    return ZDataValue(value.GetAttribute() & KeptWaveFlags, value.GetValue());
}

} // namespace

ZCalcWaveTransform::ZCalcWaveTransform(qint32 functionId, double highPercent, double lowPercent, double span)
    : ZCalcFunctionTransformWHP(functionId, MaxHistory)
    , mHighPercent(highPercent)
    , mLowPercent(lowPercent)
    , mLowFraction(lowPercent / 100.0)
    , mHighFraction(highPercent / 100.0)
    , mSpan(span)
{
}

// The scan fields need no clearing of their own: with mScanValid false, RestartScan sets them
// before they are next read.
void ZCalcWaveTransform::Reset()
{
    mHistory.Clear();
    mPushed = 0;
    mStartX = 0.0;
    mMinima.clear();
    mMaxima.clear();
    mScanValid = false;
}

// The sequence must not be older than the oldest held point. With 32770 pushed and 32768 held the
// oldest is 2, so sequence 5 sits at position 3.
const ZCalcPointHistory::Record& ZCalcWaveTransform::PointAt(quint64 sequence) const
{
    return mHistory.At(static_cast<int>(sequence - OldestSequence()));
}

int ZCalcWaveTransform::AccumulateWithX(
    const ZDataValue&, const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    return Accumulate(in, out);
}

// Each deque keeps only values that can still become the extreme, with the current one in front.
// For y 5, 3, 4 the minima hold 3, 4 and the maxima 5, 4. Expired entries go first, even when the
// new y is unusable. On a tie the newer point stays, as it remains in the history longer.
void ZCalcWaveTransform::TrackExtremes(const ZDataValue& y)
{
    const quint64 oldest = OldestSequence();
    while (!mMinima.empty() && mMinima.front().first < oldest)
        mMinima.pop_front();
    while (!mMaxima.empty() && mMaxima.front().first < oldest)
        mMaxima.pop_front();
    if (!y.IsUsable())
        return;
    const double value = y.GetValue();
    while (!mMinima.empty() && mMinima.back().second >= value)
        mMinima.pop_back();
    mMinima.emplace_back(mPushed - 1, value);
    while (!mMaxima.empty() && mMaxima.back().second <= value)
        mMaxima.pop_back();
    mMaxima.emplace_back(mPushed - 1, value);
}

void ZCalcWaveTransform::RestartScan()
{
    mNextScan = OldestSequence();
    mStarted = false;
    mFell = false;
    mRose = false;
    mStartPoint = mNextScan;
    mPeak = mNextScan;
}

int ZCalcWaveTransform::CompleteCycle(ZCalcTransformPoint& out)
{
    // Both references point into the history, so everything needed from them is read before the
    // trimming below.
    const ZCalcPointHistory::Record& peak = PointAt(mPeak);
    const ZCalcPointHistory::Record& start = PointAt(mStartPoint);
    out.x = peak.x;
    if (mFunctionId == ZCalcParserLib::FuncPeriod) {
        out.y = Kept(peak.x.Difference(start.x));
    } else {
        double sum = 0.0;
        int count = 0;
        // The mean includes both peaks: y 10, 0, 10 gives 6.67 and an amplitude of 3.33.
        for (quint64 s = mStartPoint; s <= mPeak; ++s) {
            const ZDataValue& y = PointAt(s).y;
            if (y.IsUsable()) {
                sum += y.GetValue();
                ++count;
            }
        }
        out.y = Kept(peak.y.MinusDouble(count > 0 ? sum / count : 0.0));
    }
    const bool reported = peak.x.GetRealValue() > mSpan;
    mHistory.RemoveBefore(static_cast<int>(mPeak - OldestSequence()));
    // The finished peak opens the next cycle; extremes from before it expire at the next
    // TrackExtremes.
    mStartPoint = mPeak;
    return reported ? PointProduced : NoValue;
}

int ZCalcWaveTransform::Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    const bool first = mHistory.IsEmpty();
    mHistory.Push(in.x, in.y);
    ++mPushed;
    TrackExtremes(in.y);
    if (first) {
        mStartX = in.x.GetRealValue();
        return NoValue;
    }
    // With a span of 10 and a first x of 2, nothing is reported before x reaches 12; the points
    // are still stored and scanned later.
    if (mSpan > in.x.GetRealValue() - mStartX)
        return NoValue;
    if (!in.y.IsUsable() || mMinima.empty()) {
        // Thresholds of an unusable value compare with nothing.
        mScanValid = false;
        return NoValue;
    }
    const double minimum = mMinima.front().second;
    const double maximum = mMaxima.front().second;
    // With y from 0 to 10, a = 20 and b = 30, high is 8 and low is 3.
    const double low = minimum + (maximum - minimum) * mLowFraction;
    const double high = maximum - (maximum - minimum) * mHighFraction;
    // A scan whose start or peak dropped out of the history starts over; one that had not started yet
    // lost nothing.
    const quint64 oldest = OldestSequence();
    // Any change of a threshold forces a rescan, because points already passed were judged against
    // the old ones.
    if (!mScanValid || low != mScanLow || high != mScanHigh || (mStarted && mStartPoint < oldest)
        || (mRose && mPeak < oldest)) {
        mScanLow = low;
        mScanHigh = high;
        mScanValid = true;
        RestartScan();
    }
    const ZDataValue lowValue = ZDataValue::MakeSet(low);
    const ZDataValue highValue = ZDataValue::MakeSet(high);
    // With those thresholds, y 9, 0, 9, 10, 5 starts at 9, falls at 0, rises at 9, moves the peak
    // to 10 and closes at 5.
    for (; mNextScan < mPushed; ++mNextScan) {
        const ZDataValue& y = PointAt(mNextScan).y;
        if (!mStarted) {
            if (y.IsGreaterThan(highValue)) {
                mStartPoint = mNextScan;
                mStarted = true;
            }
        } else if (!mFell) {
            if (y.IsLessThan(lowValue))
                mFell = true;
            else if (y.IsGreaterThan(highValue) && y.IsGreaterThan(PointAt(mStartPoint).y))
                mStartPoint = mNextScan;
        } else if (!mRose) {
            if (y.IsGreaterThan(highValue)) {
                mPeak = mNextScan;
                mRose = true;
            }
        } else {
            if (y.IsGreaterThan(PointAt(mPeak).y))
                mPeak = mNextScan;
            if (y.IsLessThan(highValue)) {
                const int code = CompleteCycle(out);
                if (code == PointProduced) {
                    // The next row scans the trimmed history afresh.
                    mScanValid = false;
                    return code;
                }
            }
        }
    }
    return NoValue;
}
