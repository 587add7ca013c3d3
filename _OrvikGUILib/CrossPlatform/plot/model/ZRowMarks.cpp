/*
 * Keeps a byte of selected and excluded bits for each row, with counts per block of rows and in
 * total. The counts let queries answer at once or skip whole blocks, so every change to a mark
 * must adjust its block count and its total together. The generation rises at most once per call,
 * and only when something changed, which lets a holder of older results notice. Runs are inclusive
 * at both ends throughout.
 */
#include "_OrvikGUILib/CrossPlatform/plot/model/ZRowMarks.h"

#include <algorithm>

namespace {
using RunList = std::vector<std::pair<qint64, qint64>>;

// The rows of the runs a that lie in none of the runs b; both ascending and apart.
RunList Without(const RunList& a, const RunList& b)
{
    // With a = 0..9 and b = 3..4, 8..12 the result is 0..2 and 5..7: each run of b cuts off the
    // piece before it and moves the start past its own end.
    RunList left;
    size_t next = 0;
    for (std::pair<qint64, qint64> run : a) {
        while (next < b.size() && b[next].second < run.first)
            ++next;
        // Scans with its own index, because one run of b can reach into several runs of a and must
        // still be there for the next.
        for (size_t k = next; k < b.size() && b[k].first <= run.second && run.first <= run.second; ++k) {
            if (b[k].first > run.first)
                left.emplace_back(run.first, b[k].first - 1);
            run.first = std::max(run.first, b[k].second + 1);
        }
        if (run.first <= run.second)
            left.push_back(run);
    }
    return left;
}
} // namespace

void ZRowMarks::Clear()
{
    if (!mMarks.empty())
        ++mGeneration;
    mMarks.clear();
    mSelectedCount.clear();
    mExcludedCount.clear();
    mSelectedTotal = 0;
    mExcludedTotal = 0;
}

void ZRowMarks::Set(qint64 first, int count, const quint8* marks)
{
    if (first < 0 || count <= 0 || !marks)
        return;
    const qint64 end = first + count;
    // The table only grows here; rows between the old end and the first new row start unmarked.
    // The block count rounds up, so a partly filled last block has counts too.
    if (end > GetRowCount()) {
        mMarks.resize(size_t(end), quint8(0));
        const size_t blocks = size_t((end + BlockRows - 1) / BlockRows);
        mSelectedCount.resize(blocks, 0);
        mExcludedCount.resize(blocks, 0);
    }
    bool changed = false;
    for (qint64 row = first; row < end; ++row) {
        const quint8 now = marks[row - first] & (Selected | Excluded);
        quint8& held = mMarks[size_t(row)];
        if (held == now)
            continue;
        const size_t block = size_t(row / BlockRows);
        // Each difference is -1, 0 or 1: a row going from selected to excluded gives -1 here and 1
        // below.
        const int selected = int((now & Selected) != 0) - int((held & Selected) != 0);
        const int excluded = int((now & Excluded) != 0) - int((held & Excluded) != 0);
        mSelectedCount[block] = quint16(mSelectedCount[block] + selected);
        mExcludedCount[block] = quint16(mExcludedCount[block] + excluded);
        mSelectedTotal += selected;
        mExcludedTotal += excluded;
        held = now;
        changed = true;
    }
    if (changed)
        ++mGeneration;
}

bool ZRowMarks::Any(quint8 bits) const
{
    return ((bits & Selected) && mSelectedTotal > 0) || ((bits & Excluded) && mExcludedTotal > 0);
}

std::vector<std::pair<qint64, qint64>> ZRowMarks::Runs(quint8 bits, qint64 first, qint64 last) const
{
    std::vector<std::pair<qint64, qint64>> runs;
    first = std::max<qint64>(0, first);
    last = std::min(last, GetRowCount() - 1);
    if (first > last || !Any(bits))
        return runs;
    // Joins a stretch that starts right after the previous one, so a run crossing a block boundary
    // comes out whole.
    auto add = [&runs](qint64 from, qint64 to) {
        if (!runs.empty() && runs.back().second + 1 == from)
            runs.back().second = to;
        else
            runs.emplace_back(from, to);
    };
    for (qint64 block = first / BlockRows; block * BlockRows <= last; ++block) {
        // A row with both bits is counted twice, which does no harm as the sum is only compared
        // with zero.
        const int marked = ((bits & Selected) ? mSelectedCount[size_t(block)] : 0)
            + ((bits & Excluded) ? mExcludedCount[size_t(block)] : 0);
        if (marked == 0)
            continue;
        const qint64 from = std::max(first, block * BlockRows);
        const qint64 to = std::min(last, block * BlockRows + BlockRows - 1);
        // A block whose every row carries one bit needs no look at its rows.
        if (((bits & Selected) && mSelectedCount[size_t(block)] == BlockRows)
            || ((bits & Excluded) && mExcludedCount[size_t(block)] == BlockRows)) {
            add(from, to);
            continue;
        }
        for (qint64 row = from; row <= to; ++row) {
            if (mMarks[size_t(row)] & bits)
                add(row, row);
        }
    }
    return runs;
}

// Makes the selection match the given runs, which must be ascending and apart, touching only rows
// that differ. With 0..9 held and 5..14 wanted, rows 0..4 are cleared, 10..14 are set and 5..9 are
// left alone.
void ZRowMarks::SetSelectedRuns(const std::vector<std::pair<qint64, qint64>>& runs)
{
    const qint64 rows = GetRowCount();
    RunList wanted;
    for (const std::pair<qint64, qint64>& run : runs) {
        const qint64 from = std::max<qint64>(0, run.first);
        const qint64 to = std::min(run.second, rows - 1);
        if (from <= to)
            wanted.emplace_back(from, to);
    }
    // Taken before any change, so both differences below compare with the same old selection.
    const RunList held = Runs(Selected, 0, rows - 1);
    bool changed = false;
    auto change = [&](const RunList& stretches, bool select) {
        for (const std::pair<qint64, qint64>& run : stretches) {
            for (qint64 row = run.first; row <= run.second; ++row) {
                quint8& mark = mMarks[size_t(row)];
                // Excluded rows are never newly selected, even inside a wanted run, but a row can
                // lose its selection whether excluded or not.
                if (bool(mark & Selected) == select || (select && (mark & Excluded)))
                    continue;
                const int step = select ? 1 : -1;
                mark = quint8(select ? mark | Selected : mark & ~Selected);
                mSelectedCount[size_t(row / BlockRows)]
                    = quint16(mSelectedCount[size_t(row / BlockRows)] + step);
                mSelectedTotal += step;
                changed = true;
            }
        }
    };
    change(Without(held, wanted), false);
    change(Without(wanted, held), true);
    if (changed)
        ++mGeneration;
}
