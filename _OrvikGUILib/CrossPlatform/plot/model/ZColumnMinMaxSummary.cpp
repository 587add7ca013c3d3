#include "_OrvikGUILib/CrossPlatform/plot/model/ZColumnMinMaxSummary.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using SummaryVertex = ZColumnMinMaxSummary::Vertex;

// The rows of one pixel column as far as they have come; "before" and "after" stand for everything
// left and right of the columns in view.
struct ColumnAccumulator
{
    qint64 mKey = 0;
    bool mAny = false;
    SummaryVertex mFirst {}, mLast {}, mMin {}, mMax {};
    // The block whose last row is the last so far, read only if nothing follows it in the column.
    qint64 mLastBlock = -1;
    // The blocks whose records hold the x of mMin and mMax (-1 when mMin or mMax is whole, -2 before any
    // row): their records are read after the whole reduction, all at once, rather than waited for column by
    // column.
    qint64 mMinBlock = -2, mMaxBlock = -2;

    void Add(const SummaryVertex& first, const SummaryVertex& last, const SummaryVertex& low,
        const SummaryVertex& high)
    {
        if (!mAny) {
            mFirst = first;
            mAny = true;
        }
        AddExtremes(low, high, -1, -1);
        mLast = last;
        mLastBlock = -1;
    }
    // Extremes that come after those so far; lowBlock and highBlock as for mMinBlock and mMaxBlock.
    void AddExtremes(const SummaryVertex& low, const SummaryVertex& high, qint64 lowBlock, qint64 highBlock)
    {
        if (mMinBlock == -2 || low.mY < mMin.mY) {
            mMin = low;
            mMinBlock = lowBlock;
        }
        if (mMaxBlock == -2 || high.mY > mMax.mY) {
            mMax = high;
            mMaxBlock = highBlock;
        }
    }
};

// The smallest and largest y of a block, whether no x or y is NaN and whether x never steps back.
// Building the summary is a pass over every row, so this runs two values at a time where it can.
struct BlockScan
{
    double mLow;
    double mHigh;
    bool mAllUsable;
    bool mOrdered;
};

BlockScan ScanBlock(const double* x, const double* y, int count)
{
    BlockScan scan { y[0], y[0], true, true };
    int i = 0;
#if defined(__SSE2__)
    if (count >= 5) {
        __m128d low0 = _mm_set1_pd(y[0]), high0 = low0, low1 = low0, high1 = low0;
        // A step that is not forward is either a step back or a NaN x: told apart below, when seen.
        __m128d suspect = _mm_setzero_pd();
        // Rows i .. i + 3, and the steps into rows i + 1 .. i + 4.
        for (; i + 5 <= count; i += 4) {
            const __m128d y0 = _mm_loadu_pd(y + i), y1 = _mm_loadu_pd(y + i + 2);
            const __m128d x0 = _mm_loadu_pd(x + i), x1 = _mm_loadu_pd(x + i + 2);
            const __m128d next0 = _mm_loadu_pd(x + i + 1), next1 = _mm_loadu_pd(x + i + 3);
            low0 = _mm_min_pd(y0, low0);
            high0 = _mm_max_pd(y0, high0);
            low1 = _mm_min_pd(y1, low1);
            high1 = _mm_max_pd(y1, high1);
            suspect = _mm_or_pd(suspect,
                _mm_or_pd(
                    _mm_cmpunord_pd(y0, y1), _mm_or_pd(_mm_cmpnge_pd(next0, x0), _mm_cmpnge_pd(next1, x1))));
        }
        const __m128d low = _mm_min_pd(low0, low1), high = _mm_max_pd(high0, high1);
        scan.mLow = std::min(_mm_cvtsd_f64(low), _mm_cvtsd_f64(_mm_unpackhi_pd(low, low)));
        scan.mHigh = std::max(_mm_cvtsd_f64(high), _mm_cvtsd_f64(_mm_unpackhi_pd(high, high)));
        if (_mm_movemask_pd(suspect) != 0) {
            for (int j = 0; j <= i; ++j) {
                scan.mAllUsable = scan.mAllUsable && x[j] == x[j] && y[j] == y[j];
                if (j > 0)
                    scan.mOrdered = scan.mOrdered && !(x[j] < x[j - 1]);
            }
        }
    }
#endif
    for (; i < count; ++i) {
        scan.mAllUsable = scan.mAllUsable && x[i] == x[i] && y[i] == y[i];
        scan.mLow = y[i] < scan.mLow ? y[i] : scan.mLow;
        scan.mHigh = y[i] > scan.mHigh ? y[i] : scan.mHigh;
        if (i > 0)
            scan.mOrdered = scan.mOrdered && x[i] >= x[i - 1];
    }
    return scan;
}

// The first places of low and high among count values, which hold both: one pass for the two.
void FindFirstPair(const double* values, int count, double low, double high, int& lowAt, int& highAt)
{
    lowAt = highAt = -1;
    int i = 0;
#if defined(__SSE2__)
    const __m128d lows = _mm_set1_pd(low), highs = _mm_set1_pd(high);
    for (; i + 4 <= count && (lowAt < 0 || highAt < 0); i += 4) {
        const __m128d v0 = _mm_loadu_pd(values + i), v1 = _mm_loadu_pd(values + i + 2);
        const int lowHits
            = _mm_movemask_pd(_mm_cmpeq_pd(v0, lows)) | _mm_movemask_pd(_mm_cmpeq_pd(v1, lows)) << 2;
        const int highHits
            = _mm_movemask_pd(_mm_cmpeq_pd(v0, highs)) | _mm_movemask_pd(_mm_cmpeq_pd(v1, highs)) << 2;
        if (lowAt < 0 && lowHits != 0)
            lowAt = i + __builtin_ctz(unsigned(lowHits));
        if (highAt < 0 && highHits != 0)
            highAt = i + __builtin_ctz(unsigned(highHits));
    }
#endif
    for (; i < count && (lowAt < 0 || highAt < 0); ++i) {
        if (lowAt < 0 && values[i] == low)
            lowAt = i;
        if (highAt < 0 && values[i] == high)
            highAt = i;
    }
    // Only when the value is not there after all (never for a value found among them).
    lowAt = std::max(lowAt, 0);
    highAt = std::max(highAt, 0);
}

// The first place of value among count values, which hold it.
int FindFirst(const double* values, int count, double value)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128d wanted = _mm_set1_pd(value);
    for (; i + 4 <= count; i += 4) {
        const int hits = _mm_movemask_pd(_mm_cmpeq_pd(_mm_loadu_pd(values + i), wanted))
            | _mm_movemask_pd(_mm_cmpeq_pd(_mm_loadu_pd(values + i + 2), wanted)) << 2;
        if (hits != 0)
            return i + __builtin_ctz(unsigned(hits));
    }
#endif
    for (; i < count; ++i) {
        if (values[i] == value)
            return i;
    }
    return 0;
}

// The first smallest of lows and the first largest of highs, count of each. Without a branch per value:
// the extremes of noisy blocks follow no pattern that a branch could guess.
void ExtremesOf(const double* lows, const double* highs, int count, int& lowAt, int& highAt)
{
    double low = lows[0], high = highs[0];
    int i = 0;
#if defined(__SSE2__)
    if (count >= 4) {
        __m128d low0 = _mm_set1_pd(low), low1 = low0, high0 = _mm_set1_pd(high), high1 = high0;
        for (; i + 4 <= count; i += 4) {
            low0 = _mm_min_pd(_mm_loadu_pd(lows + i), low0);
            low1 = _mm_min_pd(_mm_loadu_pd(lows + i + 2), low1);
            high0 = _mm_max_pd(_mm_loadu_pd(highs + i), high0);
            high1 = _mm_max_pd(_mm_loadu_pd(highs + i + 2), high1);
        }
        const __m128d l = _mm_min_pd(low0, low1), h = _mm_max_pd(high0, high1);
        low = std::min(_mm_cvtsd_f64(l), _mm_cvtsd_f64(_mm_unpackhi_pd(l, l)));
        high = std::max(_mm_cvtsd_f64(h), _mm_cvtsd_f64(_mm_unpackhi_pd(h, h)));
    }
#endif
    for (; i < count; ++i) {
        low = lows[i] < low ? lows[i] : low;
        high = highs[i] > high ? highs[i] : high;
    }
    lowAt = FindFirst(lows, count, low);
    highAt = FindFirst(highs, count, high);
}

// The first smallest and first largest of count values.
void RangeOf(const double* y, int count, int& lowAt, int& highAt)
{
    double low = y[0], high = y[0];
    int i = 0;
#if defined(__SSE2__)
    if (count >= 8) {
        __m128d low0 = _mm_set1_pd(low), high0 = low0, low1 = low0, high1 = low0;
        for (; i + 4 <= count; i += 4) {
            const __m128d y0 = _mm_loadu_pd(y + i), y1 = _mm_loadu_pd(y + i + 2);
            low0 = _mm_min_pd(y0, low0);
            high0 = _mm_max_pd(y0, high0);
            low1 = _mm_min_pd(y1, low1);
            high1 = _mm_max_pd(y1, high1);
        }
        const __m128d lows = _mm_min_pd(low0, low1), highs = _mm_max_pd(high0, high1);
        low = std::min(_mm_cvtsd_f64(lows), _mm_cvtsd_f64(_mm_unpackhi_pd(lows, lows)));
        high = std::max(_mm_cvtsd_f64(highs), _mm_cvtsd_f64(_mm_unpackhi_pd(highs, highs)));
    }
#endif
    for (; i < count; ++i) {
        low = y[i] < low ? y[i] : low;
        high = y[i] > high ? y[i] : high;
    }
    FindFirstPair(y, count, low, high, lowAt, highAt);
}

} // namespace

// Rows as pointers, either where a view holds them or copied by a reader into buffers kept here.
class ZColumnMinMaxSummary::Source
{
public:
    Source(const RowReader* reader, const RowView* view)
        : mReader(reader)
        , mView(view)
    {
    }
    // Up to count rows from first; marks, when asked for, is null for rows that carry none.
    int Fetch(qint64 first, int count, const double*& x, const double*& y, const quint8** marks)
    {
        if (marks)
            *marks = nullptr;
        if (mView) {
            if (!*mView)
                return 0;
            x = y = nullptr;
            const int got = std::max(0, std::min(count, (*mView)(first, count, x, y)));
            return x && y ? got : 0;
        }
        if (!mReader || !*mReader)
            return 0;
        if (mX.size() < size_t(count)) {
            mX.resize(size_t(count));
            mY.resize(size_t(count));
        }
        quint8* markBuffer = nullptr;
        if (marks) {
            mMarks.assign(size_t(count), quint8(0));
            markBuffer = mMarks.data();
            *marks = markBuffer;
        }
        x = mX.data();
        y = mY.data();
        return std::max(0, std::min(count, (*mReader)(first, count, mX.data(), mY.data(), markBuffer)));
    }

    // Whether Peek hands rows over without reading them.
    bool CanPeek() const { return mView && *mView; }
    // Where the rows are, for a view; nothing is read.
    int Peek(qint64 first, int count, const double*& x, const double*& y)
    {
        if (!CanPeek())
            return 0;
        x = y = nullptr;
        const int got = std::max(0, std::min(count, (*mView)(first, count, x, y)));
        return x && y ? got : 0;
    }

private:
    const RowReader* mReader;
    const RowView* mView;
    std::vector<double> mX, mY;
    std::vector<quint8> mMarks;
};

void ZColumnMinMaxSummary::Clear()
{
    mBlockChunks.clear();
    mBlockCount = 0;
    mGroups.clear();
    mRowCount = 0;
    mNonDecreasing = true;
    mLastCompleteX = 0.0;
    mHasLastCompleteX = false;
}

void ZColumnMinMaxSummary::Truncate(qint64 row)
{
    if (row >= mRowCount)
        return;
    // Where x turned back is not kept: the rows before the cut may be in order after all.
    if (row <= 0 || !mNonDecreasing) {
        Clear();
        return;
    }
    mBlockCount = row / BlockRows;
    mRowCount = mBlockCount * BlockRows;
    mGroups.resize(std::min(mGroups.size(), size_t(mRowCount / GroupRows)));
    // The last usable x before the cut, which a block without usable rows keeps.
    const double lastX
        = mBlockCount > 0 ? LastXAt(mBlockCount - 1) : std::numeric_limits<double>::quiet_NaN();
    mHasLastCompleteX = !std::isnan(lastX);
    mLastCompleteX = mHasLastCompleteX ? lastX : 0.0;
}

void ZColumnMinMaxSummary::SummariseBlock(
    const double* x, const double* y, const quint8* marks, int count, Block& block)
{
    block.mAny = false;
    quint8 marked = 0;
    for (int i = 0; marks && i < count; ++i)
        marked |= marks[i];
    block.mMarked = marked != 0;
    const BlockScan scan = count > 0 ? ScanBlock(x, y, count) : BlockScan { 0.0, 0.0, false, true };
    block.mAllUsable = scan.mAllUsable;
    if (scan.mAllUsable) {
        const bool ordered = scan.mOrdered && (!mHasLastCompleteX || x[0] >= mLastCompleteX);
        int lowAt = 0, highAt = 0;
        FindFirstPair(y, count, scan.mLow, scan.mHigh, lowAt, highAt);
        mNonDecreasing = mNonDecreasing && ordered;
        block.mFirstX = x[0];
        block.mFirstY = y[0];
        block.mLastX = x[count - 1];
        block.mLastY = y[count - 1];
        block.mMinX = x[lowAt];
        block.mMinY = y[lowAt];
        block.mMaxX = x[highAt];
        block.mMaxY = y[highAt];
        block.mFirst = 0;
        block.mLast = quint8(count - 1);
        block.mMin = quint8(lowAt);
        block.mMax = quint8(highAt);
        block.mAny = true;
    } else {
        double previousX = mLastCompleteX;
        bool hasPrevious = mHasLastCompleteX;
        for (int i = 0; i < count; ++i) {
            if (std::isnan(x[i]) || std::isnan(y[i]))
                continue;
            if (hasPrevious && x[i] < previousX)
                mNonDecreasing = false;
            previousX = x[i];
            hasPrevious = true;
            const quint8 offset = quint8(i);
            if (!block.mAny) {
                block.mFirstX = block.mLastX = block.mMinX = block.mMaxX = x[i];
                block.mFirstY = block.mLastY = block.mMinY = block.mMaxY = y[i];
                block.mFirst = block.mLast = block.mMin = block.mMax = offset;
                block.mAny = true;
                continue;
            }
            block.mLastX = x[i];
            block.mLastY = y[i];
            block.mLast = offset;
            if (y[i] < block.mMinY) {
                block.mMinX = x[i];
                block.mMinY = y[i];
                block.mMin = offset;
            }
            if (y[i] > block.mMaxY) {
                block.mMaxX = x[i];
                block.mMaxY = y[i];
                block.mMax = offset;
            }
        }
        if (!block.mAny)
            block.mFirstX = block.mLastX
                = mBlockCount > 0 ? LastXAt(mBlockCount - 1) : std::numeric_limits<double>::quiet_NaN();
    }
    if (count == BlockRows && block.mAny) {
        mLastCompleteX = block.mLastX;
        mHasLastCompleteX = true;
    }
}

void ZColumnMinMaxSummary::AppendBlock(const Block& block)
{
    if (size_t(mBlockCount / ChunkBlocks) == mBlockChunks.size())
        mBlockChunks.emplace_back(new BlockChunk);
    BlockChunk& chunk = *mBlockChunks[size_t(mBlockCount / ChunkBlocks)];
    const size_t at = size_t(mBlockCount % ChunkBlocks);
    chunk.mBlocks[at] = block;
    chunk.mLastX[at] = block.mLastX;
    chunk.mMinY[at] = block.mAny ? block.mMinY : std::numeric_limits<double>::infinity();
    chunk.mMaxY[at] = block.mAny ? block.mMaxY : -std::numeric_limits<double>::infinity();
    chunk.mMinAt[at] = block.mMin;
    chunk.mMaxAt[at] = block.mMax;
    ++mBlockCount;
}

qint64 ZColumnMinMaxSummary::BlockReaching(double x, qint64 from, qint64 step) const
{
    // Galloping from the step a caller expects: the columns of a view are about equally long in
    // blocks, so the search mostly stays within a few cache lines instead of halving the whole series.
    if (from >= mBlockCount || !(LastXAt(from) < x))
        return from;
    qint64 low = from + 1, high = mBlockCount;
    step = std::max<qint64>(1, step);
    for (qint64 probe = from + step; probe < mBlockCount; probe = low + step) {
        if (!(LastXAt(probe) < x)) {
            high = probe;
            break;
        }
        low = probe + 1;
        step *= 2;
    }
    if (high > low && high < mBlockCount && LastXAt(high - 1) < x)
        return high;
    while (low < high) {
        const qint64 middle = low + (high - low) / 2;
        if (LastXAt(middle) < x)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

bool ZColumnMinMaxSummary::Extend(qint64 rowCount, const RowReader& read)
{
    Source source(&read, nullptr);
    return ExtendFrom(rowCount, source);
}

bool ZColumnMinMaxSummary::Extend(qint64 rowCount, const RowView& view)
{
    Source source(nullptr, &view);
    return ExtendFrom(rowCount, source);
}

bool ZColumnMinMaxSummary::ExtendFrom(qint64 rowCount, Source& source)
{
    if (rowCount <= mRowCount)
        return true;
    // The last block may be partial: it is summarised again with the new rows.
    qint64 start = (mRowCount / BlockRows) * BlockRows;
    mBlockCount = start / BlockRows;
    constexpr qint64 ChunkRows = BlockRows * 256;
    bool complete = true;
    while (start < rowCount) {
        const int wanted = int(std::min<qint64>(ChunkRows, rowCount - start));
        const double *x = nullptr, *y = nullptr;
        const quint8* marks = nullptr;
        const int got = source.Fetch(start, wanted, x, y, &marks);
        for (int offset = 0; offset < got; offset += BlockRows) {
            Block block {};
            SummariseBlock(x + offset, y + offset, marks ? marks + offset : nullptr,
                std::min(BlockRows, got - offset), block);
            AppendBlock(block);
        }
        start += got;
        if (got < wanted) {
            complete = false;
            break;
        }
    }
    mRowCount = start;
    // Only whole groups are kept; the last, partial one is summarised again once it is whole.
    const size_t wholeGroups = size_t(mRowCount / GroupRows);
    mGroups.resize(std::min(mGroups.size(), wholeGroups));
    if (wholeGroups > mGroups.capacity())
        mGroups.reserve(std::max(wholeGroups, mGroups.capacity() + mGroups.capacity() / 2));
    while (mGroups.size() < wholeGroups) {
        const size_t firstBlock = mGroups.size() * GroupBlocks;
        Group group {};
        group.mAny = false;
        for (size_t index = firstBlock; index < firstBlock + GroupBlocks; ++index) {
            const Block& block = BlockAt(qint64(index));
            if (!block.mAny)
                continue;
            const qint64 base = qint64(index) * BlockRows;
            if (!group.mAny) {
                group = Group { block.mFirstX, block.mFirstY, block.mLastX, block.mLastY, block.mMinX,
                    block.mMinY, block.mMaxX, block.mMaxY, base + block.mFirst, base + block.mLast,
                    base + block.mMin, base + block.mMax, true };
                continue;
            }
            group.mLastX = block.mLastX;
            group.mLastY = block.mLastY;
            group.mLast = base + block.mLast;
            if (block.mMinY < group.mMinY) {
                group.mMinX = block.mMinX;
                group.mMinY = block.mMinY;
                group.mMin = base + block.mMin;
            }
            if (block.mMaxY > group.mMaxY) {
                group.mMaxX = block.mMaxX;
                group.mMaxY = block.mMaxY;
                group.mMax = base + block.mMax;
            }
        }
        mGroups.push_back(group);
    }
    return complete;
}

void ZColumnMinMaxSummary::Reduce(qint64 first, qint64 last, const ColumnMapping& mapping,
    const RowReader& read, std::vector<Vertex>& out) const
{
    Source source(&read, nullptr);
    ReduceFrom(first, last, mapping, source, out);
}

void ZColumnMinMaxSummary::Reduce(qint64 first, qint64 last, const ColumnMapping& mapping,
    const RowView& view, std::vector<Vertex>& out) const
{
    Source source(nullptr, &view);
    ReduceFrom(first, last, mapping, source, out);
}

void ZColumnMinMaxSummary::ReduceFrom(
    qint64 first, qint64 last, const ColumnMapping& mapping, Source& source, std::vector<Vertex>& out) const
{
    first = std::max<qint64>(0, first);
    last = std::min(last, mRowCount - 1);
    if (first > last || mapping.mColumns <= 0)
        return;
    const qint64 before = qint64(mapping.mFirstColumn) - 1;
    const qint64 after = qint64(mapping.mFirstColumn) + mapping.mColumns;
    const double lowEdge = double(mapping.mFirstColumn);
    const double highEdge = double(after);
    // Called at every step of the searches: no library floor, and pixels outside the columns never
    // converted. Along non-decreasing x the column never steps back, so a column's rows are one run.
    auto keyOf = [&](double x) {
        const double pixel = mapping.mLeft + (x - mapping.mMinimum) * mapping.mPixelsPerUnit;
        if (!(pixel >= lowEdge))
            return before;
        if (pixel >= highEdge)
            return after;
        qint64 column = qint64(pixel);
        if (double(column) > pixel)
            --column;
        return column;
    };

    ColumnAccumulator column;
    column.mKey = before;
    auto blockLast = [&](qint64 index) {
        const Block& block = BlockAt(index);
        return Vertex { block.mLastX, block.mLastY, index * BlockRows + block.mLast };
    };
    // Vertices out whose x is still in a block's record: read once the reduction ends, on every way out.
    struct DeferredX
    {
        size_t mAt;
        qint64 mBlock;
        bool mHigh;
    };
    struct DeferredReads
    {
        const ZColumnMinMaxSummary& mSummary;
        std::vector<Vertex>& mOut;
        std::vector<DeferredX> mReads;
        ~DeferredReads()
        {
            for (const DeferredX& read : mReads) {
                const Block& block = mSummary.BlockAt(read.mBlock);
                mOut[read.mAt].mX = read.mHigh ? block.mMaxX : block.mMinX;
            }
        }
    } deferred { *this, out, {} };
    // At most two per column with whole blocks.
    deferred.mReads.reserve(size_t(std::min<qint64>(mapping.mColumns, mBlockCount)) * 2);
    auto flush = [&]() {
        if (!column.mAny)
            return;
        if (column.mLastBlock >= 0)
            column.mLast = blockLast(column.mLastBlock);
        if (column.mKey == before) {
            out.push_back(column.mLast);
            return;
        }
        struct Corner
        {
            Vertex mVertex;
            qint64 mBlock;
            bool mHigh;
        };
        Corner four[4] = { { column.mFirst, -1, false }, { column.mMin, column.mMinBlock, false },
            { column.mMax, column.mMaxBlock, true }, { column.mLast, -1, false } };
        std::sort(
            four, four + 4, [](const Corner& a, const Corner& b) { return a.mVertex.mRow < b.mVertex.mRow; });
        for (int i = 0; i < 4; ++i) {
            if (i > 0 && four[i].mVertex.mRow == four[i - 1].mVertex.mRow)
                continue;
            if (four[i].mBlock >= 0)
                deferred.mReads.push_back(DeferredX { out.size(), four[i].mBlock, four[i].mHigh });
            out.push_back(four[i].mVertex);
        }
    };
    // False once the first row right of the columns is out.
    auto take = [&](qint64 key, const Vertex& firstVertex, const Vertex& lastVertex, const Vertex& low,
                    const Vertex& high) {
        if (key != column.mKey) {
            flush();
            column = ColumnAccumulator();
            column.mKey = key;
        }
        if (key == after) {
            out.push_back(firstVertex);
            return false;
        }
        column.Add(firstVertex, lastVertex, low, high);
        return true;
    };
    // count usable rows from row, all in one column.
    auto takeRows = [&](qint64 key, qint64 row, const double* x, const double* y, int count) {
        int lowAt = 0, highAt = 0;
        RangeOf(y, count, lowAt, highAt);
        return take(key, Vertex { x[0], y[0], row }, Vertex { x[count - 1], y[count - 1], row + count - 1 },
            Vertex { x[lowAt], y[lowAt], row + lowAt }, Vertex { x[highAt], y[highAt], row + highAt });
    };
    // The whole blocks from .. to, all in one column. Only the dense fields are read, and a block's
    // own record only where it gives a vertex: a redraw then touches few records per column.
    auto isEmpty = [&](qint64 index) { return MinYAt(index) > MaxYAt(index); };
    auto takeBlocks = [&](qint64 key, qint64 from, qint64 to) {
        qint64 firstIndex = from, lastIndex = to;
        while (firstIndex <= to && isEmpty(firstIndex))
            ++firstIndex;
        if (firstIndex > to)
            return;
        while (isEmpty(lastIndex))
            --lastIndex;
        // Chunk by chunk, an earlier chunk keeping ties.
        qint64 lowIndex = firstIndex, highIndex = firstIndex;
        for (qint64 index = firstIndex; index <= lastIndex;) {
            const BlockChunk& chunk = ChunkOf(index);
            const int offset = int(index % ChunkBlocks);
            const int count = int(std::min<qint64>(lastIndex - index + 1, ChunkBlocks - offset));
            int lowAt = 0, highAt = 0;
            ExtremesOf(chunk.mMinY + offset, chunk.mMaxY + offset, count, lowAt, highAt);
            if (chunk.mMinY[offset + lowAt] < MinYAt(lowIndex))
                lowIndex = index + lowAt;
            if (chunk.mMaxY[offset + highAt] > MaxYAt(highIndex))
                highIndex = index + highAt;
            index += count;
        }
        // The x of the extremes waits in their records (see DeferredReads).
        const Vertex low { 0.0, MinYAt(lowIndex), lowIndex * BlockRows + MinAtOf(lowIndex) };
        const Vertex high { 0.0, MaxYAt(highIndex), highIndex * BlockRows + MaxAtOf(highIndex) };
        if (key != column.mKey || !column.mAny) {
            const Block& firstBlock = BlockAt(firstIndex);
            const Vertex firstVertex { firstBlock.mFirstX, firstBlock.mFirstY,
                firstIndex * BlockRows + firstBlock.mFirst };
            if (!take(key, firstVertex, firstVertex, firstVertex, firstVertex))
                return;
        }
        column.AddExtremes(low, high, lowIndex, highIndex);
        column.mLastBlock = lastIndex;
    };

    // The blocks where the columns ahead begin, from the x of their left edges: where the rows can be
    // peeked at, they are fetched into the cache while earlier columns are reduced, so that a redraw
    // does not wait on memory at every column edge; and a column's last whole block is looked for there
    // first. A guess only (the reduction itself goes by keyOf), so rounding does no harm.
    constexpr qint64 ColumnsAhead = 8;
    std::vector<qint64> edgeBlocks;
    const bool invertible = mapping.mPixelsPerUnit > 0.0 && std::isfinite(mapping.mPixelsPerUnit)
        && std::isfinite(mapping.mLeft) && std::isfinite(mapping.mMinimum);
    // The x of the left edge of a column, about.
    auto edgeX = [&](qint64 edge) {
        return mapping.mMinimum + (double(edge) - mapping.mLeft) / mapping.mPixelsPerUnit;
    };
    // Where between from and to a row of x is, about, when x runs evenly from fromX to toX: a guess
    // in from .. to, to be checked.
    auto interpolate = [](double x, double fromX, double toX, int from, int to) {
        double at = double(from) + (x - fromX) / (toX - fromX) * double(to - from);
        if (!(at >= double(from)))
            at = from;
        if (!(at <= double(to)))
            at = to;
        return int(at);
    };
    if (invertible) {
        edgeBlocks.reserve(size_t(mapping.mColumns));
        qint64 from = first / BlockRows, step = 1;
        for (qint64 edge = qint64(mapping.mFirstColumn) + 1; edge <= after; ++edge) {
            const qint64 reached = BlockReaching(edgeX(edge), from, step);
            step = std::max<qint64>(1, reached - from);
            edgeBlocks.push_back(from = reached);
        }
    }
    size_t nextEdge = 0;
    auto prefetchAhead = [&](qint64 key) {
        for (; nextEdge < edgeBlocks.size()
             && qint64(mapping.mFirstColumn) + 1 + qint64(nextEdge) <= key + ColumnsAhead;
             ++nextEdge) {
            const qint64 index = edgeBlocks[nextEdge];
            if (index >= mBlockCount || (nextEdge > 0 && index == edgeBlocks[nextEdge - 1]))
                continue;
            // The dense fields of the edge block's group, whose blocks the columns on either side walk.
            const BlockChunk& chunk = ChunkOf(index);
            const qint64 groupFirst = index / GroupBlocks * GroupBlocks % ChunkBlocks;
            for (qint64 at = groupFirst; at < groupFirst + GroupBlocks; at += 8) {
                __builtin_prefetch(chunk.mLastX + at);
                __builtin_prefetch(chunk.mMinY + at);
                __builtin_prefetch(chunk.mMaxY + at);
            }
            __builtin_prefetch(chunk.mMinAt + groupFirst);
            __builtin_prefetch(chunk.mMaxAt + groupFirst);
            // The edge block's record and the groups that follow it, which the column reads next.
            const char* record = reinterpret_cast<const char*>(&BlockAt(index));
            __builtin_prefetch(record);
            __builtin_prefetch(record + sizeof(Block) - 1);
            for (size_t group = size_t(index / GroupBlocks); group < size_t(index / GroupBlocks) + 2;
                 ++group) {
                if (group < mGroups.size()) {
                    const char* groupRecord = reinterpret_cast<const char*>(&mGroups[group]);
                    __builtin_prefetch(groupRecord);
                    __builtin_prefetch(groupRecord + sizeof(Group) - 1);
                }
            }
            const double *x = nullptr, *y = nullptr;
            const int count = source.Peek(
                index * BlockRows, int(std::min<qint64>(BlockRows, mRowCount - index * BlockRows)), x, y);
            // Every y, but of x only the ends and about where the edge is, which the edge search reads.
            for (int i = 0; i < count; i += 8)
                __builtin_prefetch(y + i);
            if (count > 0) {
                __builtin_prefetch(x);
                __builtin_prefetch(x + count - 1);
                if (index > 0) {
                    const int guess = interpolate(edgeX(qint64(mapping.mFirstColumn) + 1 + qint64(nextEdge)),
                        LastXAt(index - 1), LastXAt(index), 0, count - 1);
                    __builtin_prefetch(x + std::max(0, guess - 1));
                    __builtin_prefetch(x + guess);
                }
            }
        }
    };

    qint64 row = first;
    while (row <= last) {
        const qint64 blockIndex = row / BlockRows;
        const qint64 blockEnd = std::min(blockIndex * BlockRows + BlockRows - 1, last);
        const Block& block = BlockAt(blockIndex);
        if (!block.mAny) {
            row = blockEnd + 1;
            continue;
        }
        const int count = int(blockEnd - row + 1);
        qint64 key = 0;
        if (row == blockIndex * BlockRows && count == BlockRows && block.mAllUsable
            && keyOf(block.mFirstX) == (key = keyOf(LastXAt(blockIndex)))) {
            // The whole block in one column: its summary will do, its rows are not read.
            if (key == after) {
                const Vertex firstVertex { block.mFirstX, block.mFirstY, row + block.mFirst };
                take(after, firstVertex, firstVertex, firstVertex, firstVertex);
                return;
            }
            prefetchAhead(key);
            takeBlocks(key, blockIndex, blockIndex);
        } else {
            const double *x = nullptr, *y = nullptr;
            const int got = source.Fetch(row, count, x, y, nullptr);
            if (!block.mAllUsable || got < count) {
                // Gaps: the rows one by one, in runs of one column.
                auto usable = [&](int i) { return !std::isnan(x[i]) && !std::isnan(y[i]); };
                for (int i = 0; i < got;) {
                    if (!usable(i)) {
                        ++i;
                        continue;
                    }
                    const qint64 runKey = keyOf(x[i]);
                    const int runFirst = i;
                    int runLast = i, lowAt = i, highAt = i;
                    for (++i; i < got; ++i) {
                        if (!usable(i))
                            continue;
                        if (keyOf(x[i]) != runKey)
                            break;
                        runLast = i;
                        if (y[i] < y[lowAt])
                            lowAt = i;
                        if (y[i] > y[highAt])
                            highAt = i;
                    }
                    if (!take(runKey, Vertex { x[runFirst], y[runFirst], row + runFirst },
                            Vertex { x[runLast], y[runLast], row + runLast },
                            Vertex { x[lowAt], y[lowAt], row + lowAt },
                            Vertex { x[highAt], y[highAt], row + highAt }))
                        return;
                }
                if (got < count)
                    break;
                row = blockEnd + 1;
                continue;
            }
            // Runs of one column, each read once; the last may go on past the block.
            for (int at = 0;;) {
                key = keyOf(x[at]);
                prefetchAhead(key);
                if (keyOf(x[count - 1]) == key) {
                    if (!takeRows(key, row + at, x + at, y + at, count - at))
                        return;
                    break;
                }
                // A column edge inside: the first row past it, looked for first where x would reach
                // the edge if it ran evenly, then by halving.
                int inside = at, past = count - 1;
                if (invertible && key >= qint64(mapping.mFirstColumn) - 1) {
                    const int guess
                        = std::max(at + 1, interpolate(edgeX(key + 1), x[at], x[count - 1], at, count - 1));
                    (keyOf(x[guess]) == key ? inside : past) = guess;
                    if (past == guess && guess - 1 > inside)
                        (keyOf(x[guess - 1]) == key ? inside : past) = guess - 1;
                    else if (inside == guess && guess + 1 < past)
                        (keyOf(x[guess + 1]) == key ? inside : past) = guess + 1;
                }
                while (past - inside > 1) {
                    const int middle = inside + (past - inside) / 2;
                    (keyOf(x[middle]) == key ? inside : past) = middle;
                }
                if (!takeRows(key, row + at, x + at, y + at, past - at))
                    return;
                at = past;
            }
        }
        row = blockEnd + 1;
        // The column goes on past the block: whole groups and blocks of it at once, up to the block
        // where it ends, which the next turn splits.
        while (row <= last) {
            const qint64 groupIndex = row / GroupRows;
            if (row == groupIndex * GroupRows && row + GroupRows - 1 <= last
                && size_t(groupIndex) < mGroups.size()) {
                const Group& group = mGroups[size_t(groupIndex)];
                if (!group.mAny || keyOf(group.mLastX) == key) {
                    if (group.mAny)
                        take(key, Vertex { group.mFirstX, group.mFirstY, group.mFirst },
                            Vertex { group.mLastX, group.mLastY, group.mLast },
                            Vertex { group.mMinX, group.mMinY, group.mMin },
                            Vertex { group.mMaxX, group.mMaxY, group.mMax });
                    row += GroupRows;
                    continue;
                }
            }
            // Whole blocks up to the end of the group: the last one still in the column, where the
            // edge guess says if it holds, else by halving.
            const qint64 from = row / BlockRows;
            const qint64 limit = std::min((groupIndex + 1) * GroupBlocks, (last + 1) / BlockRows) - 1;
            auto inColumn = [&](qint64 index) { return keyOf(LastXAt(index)) == key; };
            if (limit < from || !inColumn(from))
                break;
            qint64 inside = from, past = limit + 1;
            const qint64 edge = key - qint64(mapping.mFirstColumn);
            if (edge >= 0 && edge < qint64(edgeBlocks.size())) {
                const qint64 guess = std::min(edgeBlocks[size_t(edge)], past);
                if (guess > from && inColumn(guess - 1) && (guess == past || !inColumn(guess))) {
                    inside = guess - 1;
                    past = guess;
                }
            }
            while (past - inside > 1) {
                const qint64 middle = inside + (past - inside) / 2;
                (inColumn(middle) ? inside : past) = middle;
            }
            takeBlocks(key, from, inside);
            row = (inside + 1) * BlockRows;
            if (inside < limit)
                break;
        }
    }
    flush();
}

std::vector<std::pair<qint64, qint64>> ZColumnMinMaxSummary::MarkedRuns(qint64 first, qint64 last) const
{
    std::vector<std::pair<qint64, qint64>> runs;
    first = std::max<qint64>(0, first);
    last = std::min(last, mRowCount - 1);
    for (qint64 index = first / BlockRows; index * BlockRows <= last; ++index) {
        if (!BlockAt(index).mMarked)
            continue;
        const qint64 from = std::max(first, index * BlockRows);
        const qint64 to = std::min(last, index * BlockRows + BlockRows - 1);
        if (!runs.empty() && runs.back().second + 1 == from)
            runs.back().second = to;
        else
            runs.emplace_back(from, to);
    }
    return runs;
}

bool ZColumnMinMaxSummary::GetYRange(double& low, double& high) const
{
    low = HUGE_VAL;
    high = -HUGE_VAL;
    // Whole groups at once, the blocks after them one by one.
    for (const Group& group : mGroups) {
        if (!group.mAny)
            continue;
        low = std::min(low, group.mMinY);
        high = std::max(high, group.mMaxY);
    }
    for (qint64 index = qint64(mGroups.size()) * GroupBlocks; index < mBlockCount; ++index) {
        low = std::min(low, MinYAt(index));
        high = std::max(high, MaxYAt(index));
    }
    return low <= high;
}
