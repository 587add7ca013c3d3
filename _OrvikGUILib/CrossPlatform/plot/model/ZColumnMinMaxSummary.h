#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A summary of a long x-y series in blocks of rows (first, last, smallest and largest y of each block),
// so that drawing it per pixel column costs about the number of blocks in view rather than the number
// of rows: each column keeps the first, last, smallest and largest y of its rows. Rows whose x or y is
// NaN are left out. Blocks holding marked rows (the reader says which) are listed, so that those rows
// can be drawn one by one over the reduced line. Appending rows extends the summary; rows changed from
// one on (cut, written again) cut it back to the block that row lies in; any other change of the rows,
// their marks included, needs a new one.
// Threading: one thread at a time.
class ZColumnMinMaxSummary
{
public:
    static constexpr int BlockRows = 128;
    // Blocks are summarised again in groups, for views with many rows per column.
    static constexpr int GroupBlocks = 32;
    static constexpr qint64 GroupRows = qint64(BlockRows) * GroupBlocks;

    // Reads up to count rows from first into x and y (NaN for an unusable value) and, when marks is
    // not null, a non-zero mark for each row drawn with a mark; returns the rows read, fewer only at the
    // end of the series.
    using RowReader = std::function<int(qint64 first, int count, double* x, double* y, quint8* marks)>;
    // Hands over up to count rows from first where they are held, without copying them: x and y are
    // pointed at the values (NaN for an unusable value), which stay put until the rows change; returns
    // the rows, fewer only at the end of the series. Rows handed over so carry no marks.
    using RowView = std::function<int(qint64 first, int count, const double*& x, const double*& y)>;

    // The pixel of x is left + (x - minimum) * pixelsPerUnit, as the horizontal axis maps it; columns
    // firstColumn .. firstColumn + columns - 1 are drawn.
    struct ColumnMapping
    {
        double mLeft = 0.0;
        double mMinimum = 0.0;
        double mPixelsPerUnit = 1.0;
        int mFirstColumn = 0;
        int mColumns = 0;
    };

    struct Vertex
    {
        double mX;
        double mY;
        qint64 mRow;
    };

    void Clear();
    qint64 GetRowCount() const { return mRowCount; }
    // Whether x never decreased over the summarised rows.
    bool IsNonDecreasing() const { return mNonDecreasing; }
    // Summarises the rows from GetRowCount() up to rowCount, reading the last partial block again;
    // false when the reader delivered fewer rows (the summary then covers what it got).
    bool Extend(qint64 rowCount, const RowReader& read);
    bool Extend(qint64 rowCount, const RowView& view);
    // Keeps the summary of the rows before the row; the next Extend summarises the block it lies in
    // again, from that block's first row. A series that turned back starts anew.
    void Truncate(qint64 row);

    // The rows first .. last as at most four vertices per pixel column (first, smallest, largest, last,
    // in row order), plus the last row left of the columns and the first row right of them so that the
    // line leaves the view as the rows do. Needs non-decreasing x; vertices are appended to out.
    void Reduce(qint64 first, qint64 last, const ColumnMapping& mapping, const RowReader& read,
        std::vector<Vertex>& out) const;
    void Reduce(qint64 first, qint64 last, const ColumnMapping& mapping, const RowView& view,
        std::vector<Vertex>& out) const;

    // The smallest and largest usable y of the rows summarised; false when there is none.
    bool GetYRange(double& low, double& high) const;
    // The rows first .. last of blocks that hold marked rows, as runs of consecutive rows.
    std::vector<std::pair<qint64, qint64>> MarkedRuns(qint64 first, qint64 last) const;

private:
    class Source;
    // A block without usable rows keeps the last usable x before it in mFirstX and mLastX (NaN when
    // there is none), so that the last x of the blocks never decreases along a non-decreasing series.
    struct Block
    {
        double mFirstX, mFirstY, mLastX, mLastY;
        double mMinX, mMinY, mMaxX, mMaxY;
        quint8 mFirst, mLast, mMin, mMax;
        bool mAny;
        bool mAllUsable;
        bool mMarked;
    };
    // A whole group of blocks, with absolute rows.
    struct Group
    {
        double mFirstX, mFirstY, mLastX, mLastY;
        double mMinX, mMinY, mMaxX, mMaxY;
        qint64 mFirst, mLast, mMin, mMax;
        bool mAny;
    };
    bool ExtendFrom(qint64 rowCount, Source& source);
    void ReduceFrom(qint64 first, qint64 last, const ColumnMapping& mapping, Source& source,
        std::vector<Vertex>& out) const;
    void SummariseBlock(const double* x, const double* y, const quint8* marks, int count, Block& block);
    // Blocks in chunks of fixed size: an append never copies the blocks already there. The fields that
    // the searches and the merging of whole blocks read are also kept apart, densely, so that a redraw
    // finds them in the cache; a block without usable rows has +infinity and -infinity as its extremes.
    static constexpr int ChunkBlocks = 1024;
    struct BlockChunk
    {
        Block mBlocks[ChunkBlocks];
        double mLastX[ChunkBlocks];
        double mMinY[ChunkBlocks];
        double mMaxY[ChunkBlocks];
        quint8 mMinAt[ChunkBlocks];
        quint8 mMaxAt[ChunkBlocks];
    };
    const BlockChunk& ChunkOf(qint64 index) const { return *mBlockChunks[size_t(index / ChunkBlocks)]; }
    const Block& BlockAt(qint64 index) const { return ChunkOf(index).mBlocks[index % ChunkBlocks]; }
    double LastXAt(qint64 index) const { return ChunkOf(index).mLastX[index % ChunkBlocks]; }
    double MinYAt(qint64 index) const { return ChunkOf(index).mMinY[index % ChunkBlocks]; }
    double MaxYAt(qint64 index) const { return ChunkOf(index).mMaxY[index % ChunkBlocks]; }
    int MinAtOf(qint64 index) const { return ChunkOf(index).mMinAt[index % ChunkBlocks]; }
    int MaxAtOf(qint64 index) const { return ChunkOf(index).mMaxAt[index % ChunkBlocks]; }
    // The first block at or after from whose last x is not below x (mBlockCount when none), looked
    // for about step blocks on.
    qint64 BlockReaching(double x, qint64 from, qint64 step) const;
    void AppendBlock(const Block& block);

    std::vector<std::unique_ptr<BlockChunk>> mBlockChunks;
    qint64 mBlockCount = 0;
    std::vector<Group> mGroups;
    qint64 mRowCount = 0;
    bool mNonDecreasing = true;
    // The last usable x of the complete blocks, against which the next block is checked.
    double mLastCompleteX = 0.0;
    bool mHasLastCompleteX = false;
};
