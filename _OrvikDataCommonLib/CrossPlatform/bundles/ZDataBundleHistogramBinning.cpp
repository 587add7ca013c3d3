// ZDataBundleHistogram: binning, the statistics of the values, and the bar reads.
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleHistogram.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/RunningDeviation.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle1D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsEventArgs.h"

#include <QDebug>

#include <cmath>
#include <functional>
#include <limits>

namespace {
// The column reads in ComputeStatistics are cut into blocks of this many rows. BinData publishes
// at most MaximumBinCount bins, also 100000, so one full block covers them and the loop there runs
// again only after a short read.
constexpr int StatisticsBlockRows = 100000;

bool IsExcludedValue(const ZDataValue& value)
{
    return value.HasFlags(ZData::AttributeExclusion);
}

// Replaces the value of one entry, keeps the unit the entry already has and marks it valid. The
// entry must already exist in the list, as indexing a QList does not grow it.
void SetHistogramStatistic(QList<ZPhysicalQuantity>& list, int entry, double value)
{
    list[entry] = ZPhysicalQuantity(value, list.at(entry).GetUnit());
    list[entry].SetValidFlag(true);
}

// The lower edge of the bin, of a grid centred on multiples of the width, that holds m; a value on an
// edge belongs to the bin above it.
double LowestEdge(double m, double w)
{
    // With width 1 the edges lie at -1.5, -0.5, 0.5, 1.5: 0.2 gives -0.5, 2.5 gives floor(3.0) -
    // 0.5 = 2.5, and -0.7 gives 0.5 + floor(-1.2) = -1.5.
    const double h = w * 0.5;
    if (-h < m && m < h)
        return -h;
    if (m >= h)
        return std::floor((h + m) / w) * w - h;
    return h + std::floor((m - h) / w) * w;
}
} // namespace

// Runs in a fixed order: fetch the values, find their range, widen the bin range, count into a
// local Bins, publish it, raise the bound events, then compute the statistics. The later steps
// read what the earlier ones stored, mValues and the two columns above all.
void ZDataBundleHistogram::BinData()
{
    // Returns before anything is touched, so the previous bins, range and statistics stay as they
    // were and no event is raised.
    if (mDoNotBinData)
        return;
    mValues.clear();
    int count = mValueBundle ? mValueBundle->GetNumberOfValues() : 0;
    // A failed read counts as no values: the code then takes the path that publishes zero bins
    // instead of keeping the old ones.
    if (count > 0 && mValueBundle->GetRawValues(0, count, mValues) != ZData::NoError)
        mValues.clear();
    mBinningInProgress = true;
    const double w = mBinWidth;

    // Values that are no numbers have no bin: they are left out before any index is computed.
    bool any = false;
    if (!mValues.isEmpty()) {
        mDataMinimum = std::numeric_limits<double>::max();
        // The start value is the negated max() because min() of a double is the smallest positive
        // normal number, which would hide a range that is entirely negative.
        mDataMaximum = -std::numeric_limits<double>::max();
        for (const ZDataValue& value : qAsConst(mValues)) {
            const double v = value.GetRealValue();
            // The counting loop and ComputeStatistics repeat this same test. The three must stay
            // alike, or range, bins and mean would describe different sets of values.
            if (IsExcludedValue(value) || value.IsUnset() || std::isnan(v))
                continue;
            any = true;
            if (v < mDataMinimum)
                mDataMinimum = v;
            if (v > mDataMaximum)
                mDataMaximum = v;
        }
    }
    bool lowerChanged = false;
    bool upperChanged = false;
    Bins bins;
    // One infinite value makes an end of the range infinite, and no finite number of bins could
    // cover that; it ends in zero bins, like having no usable value.
    if (any && std::isfinite(mDataMinimum) && std::isfinite(mDataMaximum)) {
        const double e = LowestEdge(mDataMinimum, w);
        // Held from the first change of the range until the bins are published, so a reader under
        // the same lock cannot combine a new minimum with old counts.
        std::lock_guard<std::recursive_mutex> lock(mBinLock);
        mDataLowestEdge = e;
        mHasDataLowestEdge = true;
        // Binning only ever lowers this limit. With -0.5 already set and width 1, data starting at
        // 3.2 has its lowest edge at 2.5, so -0.5 stays and the bins below the data are empty.
        if (!mHasMinimumBinValue || mMinimumBinValue > e) {
            mMinimumBinValue = e;
            mHasMinimumBinValue = true;
            lowerChanged = true;
        }
        // The upper limit likewise only grows here, and it takes the largest value itself, not a
        // bin edge.
        if (!mHasMaximumBinValue || mDataMaximum > mMaximumBinValue) {
            mMaximumBinValue = mDataMaximum;
            mHasMaximumBinValue = true;
            upperChanged = true;
        }
        // Must follow the LowestEdge call, which needs the true minimum. From here on the stored
        // data minimum is never above 0.
        if (mDataMinimum > 0.0)
            mDataMinimum = 0.0;
        // In double first: a width far too small for the range would ask for billions of bins.
        const double wanted = std::ceil((mMaximumBinValue - mMinimumBinValue) / w);
        // Written as a negated range test so that a NaN is refused too. After a refusal the local
        // Bins stays empty and is still published, which clears the old bins.
        if (!(wanted >= 0.0 && wanted <= MaximumBinCount)) {
            qWarning().noquote() << QStringLiteral(
                "ZDataBundleHistogram : %1 bins of width %2 over %3 .. %4 are "
                "more than %5; no bins")
                                        .arg(wanted)
                                        .arg(w)
                                        .arg(mMinimumBinValue)
                                        .arg(mMaximumBinValue)
                                        .arg(MaximumBinCount);
        } else {
            // From -0.5 to 3.2 with width 1 gives ceil(3.7) = 4 bins. A single value lying on an
            // edge, such as 0.5, gives a span of 0 and still needs its one bin.
            bins.mNumberOfBins = std::max(uint32_t(wanted), 1u);
            if (upperChanged)
                mTopBinEdge = w * bins.mNumberOfBins + mMinimumBinValue;
            bins.mCounts.assign(bins.mNumberOfBins, 0);
            // Offsets count only if there is one for each bin, which also keeps the at() below in
            // range; otherwise heights are plain counts.
            const bool stacked = mBinMode == Stacked && size_t(mStackOffsets.size()) >= bins.mCounts.size();
            for (const ZDataValue& value : qAsConst(mValues)) {
                const double v = value.GetRealValue();
                if (IsExcludedValue(value) || value.IsUnset() || std::isnan(v))
                    continue;
                const double k = std::trunc((v - mMinimumBinValue) / w);
                // Checked while still a double, because converting a negative or too large double
                // to size_t is undefined.
                if (!(k >= 0.0 && k < double(bins.mCounts.size())))
                    continue;
                const size_t bin = size_t(k);
                const int32_t counted = ++bins.mCounts[bin];
                uint64_t height = uint64_t(counted);
                if (stacked) {
                    const double offset = mStackOffsets.at(int(bin)).GetRealValue();
                    const double top = double(counted) + offset;
                    // The bound lies just under 2^64, about 1.845e19, so the conversion stays
                    // defined. A negative, huge or NaN sum falls back to the plain count.
                    height = top >= 0.0 && top < 1.8e19 ? uint64_t(top) : height;
                }
                bins.mLargestHeight = std::max(bins.mLargestHeight, height);
            }
        }
        PublishBins(bins);
    } else {
        std::lock_guard<std::recursive_mutex> lock(mBinLock);
        PublishBins(bins);
    }
    // The events are raised after the lock is released and the new bins are in place, so a handler
    // that reads the bins gets the new ones.
    if (lowerChanged) {
        double lower = mMinimumBinValue;
        LowerBoundChanged.Raise(*this, lower);
    }
    if (upperChanged && mNumberOfBins > 0) {
        double upper = mMaximumBinValue;
        UpperBoundChanged.Raise(*this, upper);
    }
    // The count column's range starts at 0 even when the emptiest bin holds more, and ends at the
    // tallest bar, stack offset included where it applied.
    SetHistogramStatistic(mCountStatistics, ZDataStatistics::Minimum, 0.0);
    SetHistogramStatistic(mCountStatistics, ZDataStatistics::Maximum, double(mLargestHeight));
    mBinningInProgress = false;
    ComputeStatistics();
}

// Empties both columns, refills them row by row and swaps the counts in. Row k of either column
// belongs to bin k, and its edge is the minimum plus k widths: -0.5, 0.5, 1.5 for width 1. An
// empty Bins leaves no rows.
void ZDataBundleHistogram::PublishBins(Bins& bins)
{
    mEdgeInput->ResetAlignedRows();
    mCountInput->ResetAlignedRows();
    for (uint32_t k = 0; k < bins.mNumberOfBins; ++k) {
        mCountInput->AppendCachedValue(ZDataValue::MakeSet(double(bins.mCounts[k])));
        mEdgeInput->AppendCachedValue(ZDataValue::MakeSet(mMinimumBinValue + k * mBinWidth));
    }
    mCountInput->FlushWriteCache();
    mEdgeInput->FlushWriteCache();
    // After the swap the argument holds the old counts, so callers must not read it as the new
    // result.
    mBinCounts.swap(bins.mCounts);
    mNumberOfBins = bins.mNumberOfBins;
    mLargestHeight = bins.mLargestHeight;
    mAlignedRowCount = mNumberOfBins;
}

// Combines two sources: the total and the modes come from the published columns, while mean, root
// mean square and deviation come from the values in mValues, free of bin rounding.
void ZDataBundleHistogram::ComputeStatistics()
{
    if (!mEdgeInput || !mCountInput)
        return;
    const double w = mBinWidth;
    const uint32_t rows = std::min(mEdgeInput->GetCount(), mCountInput->GetCount());
    double total = 0.0;
    double best = 0.0;
    int modes = 0;
    QList<double> mostProbable;
    for (uint32_t first = 0; first < rows;) {
        uint32_t block = std::min<uint32_t>(rows - first, StatisticsBlockRows);
        QVector<ZDataValue> edges;
        QVector<ZDataValue> counts;
        uint32_t countBlock = block;
        if (mEdgeInput->GetValues(first, block, edges) != ZData::NoError
            || mCountInput->GetValues(first, countBlock, counts) != ZData::NoError)
            break;
        // Pairs are used only as far as both columns delivered; an empty read ends the loop, which
        // otherwise would never advance.
        const int read = std::min(edges.size(), counts.size());
        if (read == 0)
            break;
        for (int i = 0; i < read; ++i) {
            if (!edges.at(i).IsUsable() || !counts.at(i).IsUsable())
                continue;
            const double count = counts.at(i).GetValue();
            total += count;
            // Modes are bin centres. With width 2, edges -1, 1, 3 and counts 4, 7, 7, the 4 lists
            // 0, the first 7 replaces it with 2 and the second adds 4: two modes.
            if (count > best) {
                mostProbable.clear();
                mostProbable.append(edges.at(i).GetValue() + w / 2.0);
                best = count;
                modes = 1;
            } else if (count == best) {
                mostProbable.append(edges.at(i).GetValue() + w / 2.0);
                ++modes;
            }
        }
        first += uint32_t(read);
    }
    // Two values far from zero with a small spread lose it in a sum of squares less the squared sum.
    RunningDeviation deviation;
    double squares = 0.0;
    for (const ZDataValue& value : qAsConst(mValues)) {
        const double v = value.GetRealValue();
        if (IsExcludedValue(value) || value.IsUnset() || std::isnan(v))
            continue;
        deviation.Add(v);
        squares += v * v;
    }
    const uint64_t n = deviation.GetCount();
    ZStatisticsRecord record;
    QList<ZPhysicalQuantity>& list = record.mStatistics;
    SetHistogramStatistic(list, ZDataStatistics::Count, total);
    list[ZDataStatistics::Reserved5] = ZPhysicalQuantity(double(modes), list.at(5).GetUnit());
    list[ZDataStatistics::Reserved5].SetValidFlag(modes != 0);
    if (n > 0) {
        SetHistogramStatistic(list, ZDataStatistics::Mean, deviation.GetMean());
        // The root of the mean square: for values 3 and 4 it is sqrt(25 / 2), about 3.54.
        SetHistogramStatistic(list, ZDataStatistics::Reserved7, std::sqrt(squares / double(n)));
    }
    const double spread = deviation.GetDeviation();
    // A single value or equal values have no spread, so the entry is left as the new record has
    // it.
    if (n > 1 && spread > 0.0)
        SetHistogramStatistic(list, ZDataStatistics::StandardDeviation, spread);
    record.mValues = mostProbable;
    record.mComplete = true;
    record.mMonitoring = false;
    record.mCollecting = mValueBundle && mValueBundle->IsAnyInputCollecting();
    {
        // HeightOf divides by the count in this record under the same lock, so it must not be
        // replaced during a read.
        std::lock_guard<std::recursive_mutex> lock(mBinLock);
        mStatistics = record;
    }
    ZData::ZDataStatsEventArgs args(record);
    RaiseStatisticsChanged(args);
}

// Bar reads; the nearest-bar worker calls GetBinCountAtIndex and GetBarPoints from its thread.

double ZDataBundleHistogram::OffsetOf(uint32_t bin, bool& hasOffset) const
{
    hasOffset = bin < uint32_t(mStackOffsets.size());
    return hasOffset ? mStackOffsets.at(int(bin)).GetRealValue() : 0.0;
}

double ZDataBundleHistogram::HeightOf(uint32_t bin, bool stackedMiddle) const
{
    const double c = bin < mBinCounts.size() ? double(mBinCounts[bin]) : 0.0;
    bool hasOffset = false;
    const double o = OffsetOf(bin, hasOffset);
    const double total = mStatistics.mStatistics.at(ZDataStatistics::Count).GetValue();
    // A total of 0 has no bar of any height: 0, not 0 / 0.
    const auto share = [](double value, double divisor) { return divisor > 0.0 ? value / divisor : 0.0; };
    // With offset 10 and count 4 the segment's middle is 12 and its top 14. Normalised by a stack
    // total of 50 these become 0.24 and 0.28; other modes divide by this histogram's own total
    // instead.
    if (mBinMode == Stacked) {
        const double value = stackedMiddle ? o + c / 2.0 : (hasOffset ? c + o : c);
        return mNormalization ? share(value, mStackTotalCount) : value;
    }
    return mNormalization ? share(c, total) : c;
}

int ZDataBundleHistogram::GetBinCountAtIndex(int index, ZDataValue& x, ZDataValue& count)
{
    x = ZDataValue();
    count = ZDataValue();
    std::lock_guard<std::recursive_mutex> lock(mBinLock);
    if (index < 0 || uint32_t(index) >= mNumberOfBins)
        return ZData::InvalidIndex;
    // Its only client reads the count; x is the lower edge plus 1.
    x = ZDataValue::MakeSet(mMinimumBinValue + index * mBinWidth + 1.0);
    if (size_t(index) >= mBinCounts.size())
        return ZData::InvalidIndex;
    // The plain count, with neither stack offset nor normalisation, unlike GetRawDataAtIndex2D.
    count = ZDataValue::MakeSet(double(mBinCounts[size_t(index)]));
    return ZData::NoError;
}

int ZDataBundleHistogram::GetRawDataAtIndex2D(int row, ZDataValue& x, ZDataValue& y)
{
    x = ZDataValue();
    y = ZDataValue();
    std::lock_guard<std::recursive_mutex> lock(mBinLock);
    if (row < 0 || uint32_t(row) >= mNumberOfBins)
        return ZData::InvalidIndex;
    // The centre of the bin, whereas GetRawDataRange2D reports left edges.
    x = ZDataValue::MakeSet(mMinimumBinValue + row * mBinWidth + mBinWidth / 2.0);
    if (size_t(row) >= mBinCounts.size())
        return ZData::InvalidIndex;
    y = ZDataValue::MakeSet(HeightOf(uint32_t(row), false));
    return ZData::NoError;
}

int ZDataBundleHistogram::GetLastRawData2D(ZDataValue& x, ZDataValue& y)
{
    // With no bins the row is -1, which is answered with InvalidIndex.
    return GetRawDataAtIndex2D(int(mNumberOfBins) - 1, x, y);
}

// Shared loop of the three block reads, which differ only in the bar function. It is called with
// mBinLock held, as HeightOf and OffsetOf require. The count goes in as the rows wanted and comes
// out as the points delivered.
int ZDataBundleHistogram::ReadBars(int first, int& count, QVector<ZDataValue>& x, QVector<ZDataValue>& y,
    const std::function<void(double edge, uint32_t bin, double& x, double& y)>& bar)
{
    x.clear();
    y.clear();
    std::lock_guard<std::recursive_mutex> lock(mBinLock);
    if (first < 0 || uint32_t(first) >= mNumberOfBins || count <= 0)
        return ZData::InvalidIndex;
    // Cut to the bins that remain: of 10 bins, 5 asked from row 8 give 2. The subtraction cannot
    // wrap, since first was checked above.
    uint32_t wanted = std::min(uint32_t(count), mNumberOfBins - uint32_t(first));
    QVector<ZDataValue> edges;
    if (const uint32_t failed = mEdgeInput->GetValues(uint32_t(first), wanted, edges))
        return int(failed);
    QVector<ZDataValue> counts;
    uint32_t counted = uint32_t(edges.size());
    const uint32_t result = mCountInput->GetValues(uint32_t(first), counted, counts);
    count = std::min(edges.size(), counts.size());
    for (int i = 0; i < count; ++i) {
        double xValue = 0.0;
        double yValue = 0.0;
        bar(edges.at(i).GetValue(), uint32_t(first + i), xValue, yValue);
        x.append(ZDataValue::MakeSet(xValue));
        y.append(ZDataValue::MakeSet(yValue));
    }
    return int(result);
}

int ZDataBundleHistogram::GetRawDataRange2D(
    int first, int& count, QVector<ZDataValue>& x, QVector<ZDataValue>& y)
{
    // The left edge of the series' bar.
    return ReadBars(first, count, x, y, [this](double edge, uint32_t bin, double& left, double& height) {
        // With width 3 and three series, the series with index 1 starts 1 to the right of the
        // bin's edge. A series count of 0 means no shift and avoids a division by zero.
        const double shift = mBinMode == SideBySide && mSideBySideCount != 0
            ? mSideBySideIndex * (mBinWidth / mSideBySideCount)
            : 0.0;
        left = edge + shift;
        height = HeightOf(bin, false);
    });
}

int ZDataBundleHistogram::GetBarPoints(
    int first, int& count, QVector<ZDataValue>& x, QVector<ZDataValue>& y, bool& atTop)
{
    // The centre of the series' bar; below the top of a stack, the middle of its own segment.
    const bool top = atTop;
    return ReadBars(
        first, count, x, y, [this, top](double edge, uint32_t bin, double& centre, double& height) {
            double offset = mBinWidth / 2.0;
            if (mBinMode == SideBySide) {
                const double part = mSideBySideCount != 0 ? mBinWidth / mSideBySideCount : 0.0;
                // With width 3, three series and index 1, the slot is 1 wide and its centre lies
                // 1.5 from the edge.
                offset = mSideBySideIndex * part + part / 2.0;
            }
            centre = edge + offset;
            height = HeightOf(bin, mBinMode == Stacked && !top);
        });
}

int ZDataBundleHistogram::GetStackedTops(
    int first, int& count, QVector<ZDataValue>& x, QVector<ZDataValue>& y)
{
    // Never normalised: the offsets of the next series up.
    return ReadBars(first, count, x, y, [this](double edge, uint32_t bin, double& lower, double& top) {
        bool hasOffset = false;
        const double offset = OffsetOf(bin, hasOffset);
        const double c = bin < mBinCounts.size() ? double(mBinCounts[bin]) : 0.0;
        lower = edge;
        // An offset of 10 and a count of 4 give 14; without an offset the bar stands on zero.
        top = hasOffset ? c + offset : c;
    });
}
