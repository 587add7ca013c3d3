#include "_OrvikGUILib/CrossPlatform/plot/model/ZColumnMinMaxSummary.h"

#include <algorithm>
#include <cmath>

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

    void Add(const SummaryVertex& first, const SummaryVertex& last, const SummaryVertex& low,
        const SummaryVertex& high)
    {
        if (!mAny) {
            mFirst = first;
            mMin = low;
            mMax = high;
            mAny = true;
        } else {
            if (low.mY < mMin.mY)
                mMin = low;
            if (high.mY > mMax.mY)
                mMax = high;
        }
        mLast = last;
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
        __m128d unusable = _mm_setzero_pd(), back = _mm_setzero_pd();
        // Rows i .. i + 3, and the steps into rows i + 1 .. i + 4.
        for (; i + 5 <= count; i += 4) {
            const __m128d y0 = _mm_loadu_pd(y + i), y1 = _mm_loadu_pd(y + i + 2);
            const __m128d x0 = _mm_loadu_pd(x + i), x1 = _mm_loadu_pd(x + i + 2);
            const __m128d next0 = _mm_loadu_pd(x + i + 1), next1 = _mm_loadu_pd(x + i + 3);
            low0 = _mm_min_pd(y0, low0);
            high0 = _mm_max_pd(y0, high0);
            low1 = _mm_min_pd(y1, low1);
            high1 = _mm_max_pd(y1, high1);
            unusable = _mm_or_pd(unusable, _mm_or_pd(_mm_cmpunord_pd(x0, y0), _mm_cmpunord_pd(x1, y1)));
            back = _mm_or_pd(back, _mm_or_pd(_mm_cmplt_pd(next0, x0), _mm_cmplt_pd(next1, x1)));
        }
        const __m128d low = _mm_min_pd(low0, low1), high = _mm_max_pd(high0, high1);
        scan.mLow = std::min(_mm_cvtsd_f64(low), _mm_cvtsd_f64(_mm_unpackhi_pd(low, low)));
        scan.mHigh = std::max(_mm_cvtsd_f64(high), _mm_cvtsd_f64(_mm_unpackhi_pd(high, high)));
        scan.mAllUsable = _mm_movemask_pd(unusable) == 0;
        scan.mOrdered = _mm_movemask_pd(back) == 0;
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

// The first of count values equal to value, which is among them.
int FindFirst(const double* values, int count, double value)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128d wanted = _mm_set1_pd(value);
    for (; i + 4 <= count; i += 4) {
        const int hits = _mm_movemask_pd(_mm_cmpeq_pd(_mm_loadu_pd(values + i), wanted))
            | _mm_movemask_pd(_mm_cmpeq_pd(_mm_loadu_pd(values + i + 2), wanted)) << 2;
        if (hits != 0) {
            int bit = 0;
            while (!(hits & (1 << bit)))
                ++bit;
            return i + bit;
        }
    }
#endif
    while (i < count - 1 && values[i] != value)
        ++i;
    return i;
}

} // namespace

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

void ZColumnMinMaxSummary::SummariseBlock(
    const double* x, const double* y, const quint8* marks, int count, Block& block)
{
    block.mAny = false;
    quint8 marked = 0;
    for (int i = 0; i < count; ++i)
        marked |= marks[i];
    block.mMarked = marked != 0;
    const BlockScan scan = count > 0 ? ScanBlock(x, y, count) : BlockScan { 0.0, 0.0, false, true };
    if (scan.mAllUsable) {
        const bool ordered = scan.mOrdered && (!mHasLastCompleteX || x[0] >= mLastCompleteX);
        const int lowAt = FindFirst(y, count, scan.mLow);
        const int highAt = FindFirst(y, count, scan.mHigh);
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
    }
    if (count == BlockRows && block.mAny) {
        mLastCompleteX = block.mLastX;
        mHasLastCompleteX = true;
    }
}

void ZColumnMinMaxSummary::AppendBlock(const Block& block)
{
    if (size_t(mBlockCount / ChunkBlocks) == mBlockChunks.size())
        mBlockChunks.emplace_back(new Block[ChunkBlocks]);
    mBlockChunks[size_t(mBlockCount / ChunkBlocks)][size_t(mBlockCount % ChunkBlocks)] = block;
    ++mBlockCount;
}

bool ZColumnMinMaxSummary::Extend(qint64 rowCount, const RowReader& read)
{
    if (rowCount <= mRowCount)
        return true;
    // The last block may be partial: it is summarised again with the new rows.
    qint64 start = (mRowCount / BlockRows) * BlockRows;
    mBlockCount = start / BlockRows;
    constexpr qint64 ChunkRows = BlockRows * 256;
    // A small append needs no more than its own rows of room.
    const size_t room = size_t(std::min(ChunkRows, rowCount - start));
    std::vector<double> x(room), y(room);
    std::vector<quint8> marks(room);
    bool complete = true;
    while (start < rowCount) {
        const int wanted = int(std::min<qint64>(ChunkRows, rowCount - start));
        std::fill(marks.begin(), marks.begin() + wanted, quint8(0));
        const int got
            = read ? std::max(0, std::min(wanted, read(start, wanted, x.data(), y.data(), marks.data()))) : 0;
        for (int offset = 0; offset < got; offset += BlockRows) {
            Block block {};
            SummariseBlock(x.data() + offset, y.data() + offset, marks.data() + offset,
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
    first = std::max<qint64>(0, first);
    last = std::min(last, mRowCount - 1);
    if (first > last || mapping.mColumns <= 0)
        return;
    const qint64 before = qint64(mapping.mFirstColumn) - 1;
    const qint64 after = qint64(mapping.mFirstColumn) + mapping.mColumns;
    const double lowEdge = double(mapping.mFirstColumn);
    const double highEdge = double(after);
    // Called twice per block: no library floor, and pixels outside the columns never converted.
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
    auto flush = [&]() {
        if (!column.mAny)
            return;
        if (column.mKey == before) {
            out.push_back(column.mLast);
            return;
        }
        Vertex four[4] = { column.mFirst, column.mMin, column.mMax, column.mLast };
        std::sort(four, four + 4, [](const Vertex& a, const Vertex& b) { return a.mRow < b.mRow; });
        for (int i = 0; i < 4; ++i) {
            if (i == 0 || four[i].mRow != four[i - 1].mRow)
                out.push_back(four[i]);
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

    // Neighbouring groups, blocks or rows of one column are gathered first and taken as one: a column
    // then costs a few takes, not one per block or row.
    std::vector<double> x(BlockRows), y(BlockRows);
    qint64 row = first;
    while (row <= last) {
        const qint64 groupIndex = row / GroupRows;
        if (row == groupIndex * GroupRows && row + GroupRows - 1 <= last
            && size_t(groupIndex) < mGroups.size()) {
            const Group& group = mGroups[size_t(groupIndex)];
            if (!group.mAny) {
                row += GroupRows;
                continue;
            }
            const qint64 key = keyOf(group.mFirstX);
            if (key == keyOf(group.mLastX)) {
                const Group *lastGroup = &group, *low = &group, *high = &group;
                row += GroupRows;
                while (row + GroupRows - 1 <= last && size_t(row / GroupRows) < mGroups.size()) {
                    const Group& next = mGroups[size_t(row / GroupRows)];
                    if (next.mAny) {
                        if (keyOf(next.mFirstX) != key || keyOf(next.mLastX) != key)
                            break;
                        lastGroup = &next;
                        if (next.mMinY < low->mMinY)
                            low = &next;
                        if (next.mMaxY > high->mMaxY)
                            high = &next;
                    }
                    row += GroupRows;
                }
                if (!take(key, Vertex { group.mFirstX, group.mFirstY, group.mFirst },
                        Vertex { lastGroup->mLastX, lastGroup->mLastY, lastGroup->mLast },
                        Vertex { low->mMinX, low->mMinY, low->mMin },
                        Vertex { high->mMaxX, high->mMaxY, high->mMax }))
                    return;
                continue;
            }
        }
        const qint64 blockIndex = row / BlockRows;
        const qint64 blockStart = blockIndex * BlockRows;
        const qint64 blockEnd = std::min(blockStart + BlockRows - 1, last);
        const Block& block = BlockAt(blockIndex);
        const bool whole = row == blockStart && blockStart + BlockRows - 1 <= last;
        if (whole && !block.mAny) {
            row = blockEnd + 1;
            continue;
        }
        if (whole) {
            const qint64 key = keyOf(block.mFirstX);
            if (key == keyOf(block.mLastX)) {
                // Whole blocks up to the next group, which may be taken whole.
                qint64 index = blockIndex, lastIndex = blockIndex, lowIndex = blockIndex,
                       highIndex = blockIndex;
                for (++index;
                     (index * BlockRows) % GroupRows != 0 && index * BlockRows + BlockRows - 1 <= last;
                     ++index) {
                    const Block& next = BlockAt(index);
                    if (!next.mAny)
                        continue;
                    if (keyOf(next.mFirstX) != key || keyOf(next.mLastX) != key)
                        break;
                    lastIndex = index;
                    if (next.mMinY < BlockAt(lowIndex).mMinY)
                        lowIndex = index;
                    if (next.mMaxY > BlockAt(highIndex).mMaxY)
                        highIndex = index;
                }
                const Block& lastBlock = BlockAt(lastIndex);
                const Block& low = BlockAt(lowIndex);
                const Block& high = BlockAt(highIndex);
                if (!take(key, Vertex { block.mFirstX, block.mFirstY, blockStart + block.mFirst },
                        Vertex {
                            lastBlock.mLastX, lastBlock.mLastY, lastIndex * BlockRows + lastBlock.mLast },
                        Vertex { low.mMinX, low.mMinY, lowIndex * BlockRows + low.mMin },
                        Vertex { high.mMaxX, high.mMaxY, highIndex * BlockRows + high.mMax }))
                    return;
                row = index * BlockRows;
                continue;
            }
        }
        // The block crosses a column edge (or the range cuts it): its rows, in runs of one column.
        const int count = int(blockEnd - row + 1);
        const int got
            = read ? std::max(0, std::min(count, read(row, count, x.data(), y.data(), nullptr))) : 0;
        auto usable = [&](int i) { return !std::isnan(x[size_t(i)]) && !std::isnan(y[size_t(i)]); };
        auto vertexAt = [&](int i) { return Vertex { x[size_t(i)], y[size_t(i)], row + i }; };
        for (int i = 0; i < got;) {
            if (!usable(i)) {
                ++i;
                continue;
            }
            const qint64 key = keyOf(x[size_t(i)]);
            const int runFirst = i;
            int runLast = i, lowAt = i, highAt = i;
            for (++i; i < got; ++i) {
                if (!usable(i))
                    continue;
                if (keyOf(x[size_t(i)]) != key)
                    break;
                runLast = i;
                if (y[size_t(i)] < y[size_t(lowAt)])
                    lowAt = i;
                if (y[size_t(i)] > y[size_t(highAt)])
                    highAt = i;
            }
            if (!take(key, vertexAt(runFirst), vertexAt(runLast), vertexAt(lowAt), vertexAt(highAt)))
                return;
        }
        if (got < count)
            break;
        row = blockEnd + 1;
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
