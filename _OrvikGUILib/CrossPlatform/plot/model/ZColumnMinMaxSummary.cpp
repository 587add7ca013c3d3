#include "_OrvikGUILib/CrossPlatform/plot/model/ZColumnMinMaxSummary.h"

#include <algorithm>
#include <cmath>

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

} // namespace

void ZColumnMinMaxSummary::Clear()
{
    mBlocks.clear();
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
    bool allUsable = true;
    for (int i = 0; i < count; ++i) {
        marked |= marks[i];
        allUsable &= (x[i] == x[i]) & (y[i] == y[i]);
    }
    block.mMarked = marked != 0;
    if (count > 0 && allUsable) {
        // The common case, in a loop without NaN tests.
        bool ordered = !mHasLastCompleteX || x[0] >= mLastCompleteX;
        double low = y[0], high = y[0];
        int lowAt = 0, highAt = 0;
        for (int i = 1; i < count; ++i) {
            ordered &= x[i] >= x[i - 1];
            if (y[i] < low) {
                low = y[i];
                lowAt = i;
            }
            if (y[i] > high) {
                high = y[i];
                highAt = i;
            }
        }
        mNonDecreasing = mNonDecreasing && ordered;
        block.mFirstX = x[0];
        block.mFirstY = y[0];
        block.mLastX = x[count - 1];
        block.mLastY = y[count - 1];
        block.mMinX = x[lowAt];
        block.mMinY = low;
        block.mMaxX = x[highAt];
        block.mMaxY = high;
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

bool ZColumnMinMaxSummary::Extend(qint64 rowCount, const RowReader& read)
{
    if (rowCount <= mRowCount)
        return true;
    // The last block may be partial: it is summarised again with the new rows.
    qint64 start = (mRowCount / BlockRows) * BlockRows;
    mBlocks.resize(size_t(start / BlockRows));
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
            mBlocks.push_back(block);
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
    while (mGroups.size() < wholeGroups) {
        const size_t firstBlock = mGroups.size() * GroupBlocks;
        Group group {};
        group.mAny = false;
        for (size_t index = firstBlock; index < firstBlock + GroupBlocks; ++index) {
            const Block& block = mBlocks[index];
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

    std::vector<double> x(BlockRows), y(BlockRows);
    qint64 row = first;
    while (row <= last) {
        // A whole group inside one column is taken at once.
        const qint64 groupIndex = row / GroupRows;
        if (row == groupIndex * GroupRows && row + GroupRows - 1 <= last
            && size_t(groupIndex) < mGroups.size()) {
            const Group& group = mGroups[size_t(groupIndex)];
            if (!group.mAny) {
                row += GroupRows;
                continue;
            }
            const qint64 firstKey = keyOf(group.mFirstX);
            if (firstKey == keyOf(group.mLastX)) {
                if (!take(firstKey, Vertex { group.mFirstX, group.mFirstY, group.mFirst },
                        Vertex { group.mLastX, group.mLastY, group.mLast },
                        Vertex { group.mMinX, group.mMinY, group.mMin },
                        Vertex { group.mMaxX, group.mMaxY, group.mMax }))
                    return;
                row += GroupRows;
                continue;
            }
        }
        const qint64 blockIndex = row / BlockRows;
        const qint64 blockStart = blockIndex * BlockRows;
        const qint64 blockEnd = std::min(blockStart + BlockRows - 1, last);
        const Block& block = mBlocks[size_t(blockIndex)];
        const bool whole = row == blockStart && blockStart + BlockRows - 1 <= last;
        if (whole && !block.mAny) {
            row = blockEnd + 1;
            continue;
        }
        if (whole) {
            const qint64 firstKey = keyOf(block.mFirstX);
            if (firstKey == keyOf(block.mLastX)) {
                const Vertex firstVertex { block.mFirstX, block.mFirstY, blockStart + block.mFirst };
                const Vertex lastVertex { block.mLastX, block.mLastY, blockStart + block.mLast };
                const Vertex low { block.mMinX, block.mMinY, blockStart + block.mMin };
                const Vertex high { block.mMaxX, block.mMaxY, blockStart + block.mMax };
                if (!take(firstKey, firstVertex, lastVertex, low, high))
                    return;
                row = blockEnd + 1;
                continue;
            }
        }
        // The block crosses a column edge (or the range cuts it): its rows one by one.
        const int count = int(blockEnd - row + 1);
        const int got
            = read ? std::max(0, std::min(count, read(row, count, x.data(), y.data(), nullptr))) : 0;
        for (int i = 0; i < got; ++i) {
            if (std::isnan(x[size_t(i)]) || std::isnan(y[size_t(i)]))
                continue;
            const Vertex vertex { x[size_t(i)], y[size_t(i)], row + i };
            if (!take(keyOf(vertex.mX), vertex, vertex, vertex, vertex))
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
        if (!mBlocks[size_t(index)].mMarked)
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
