#pragma once

#include <QtGlobal>

#include <utility>
#include <vector>

// The marks of a long series' rows (selected, excluded), one byte a row, kept apart from the values so
// that a change of the marks re-reads only the rows it may have touched. Counts per block of rows let
// the runs of marked rows be found without looking at every row. Bits: Selected, Excluded.
// Threading: one thread at a time.
class ZRowMarks
{
public:
    static constexpr quint8 Selected = 1;
    static constexpr quint8 Excluded = 2;
    static constexpr int BlockRows = 128;

    void Clear();
    qint64 GetRowCount() const { return qint64(mMarks.size()); }
    // Sets the marks of rows first .. first + count - 1, the rows growing to cover them.
    void Set(qint64 first, int count, const quint8* marks);
    // The selected marks of the rows held become those of the runs (ascending, apart), excluded rows
    // never selected; only the rows whose mark changes are touched, so that moving an end of a long
    // stretch costs the rows it moved over.
    void SetSelectedRuns(const std::vector<std::pair<qint64, qint64>>& runs);
    // Counts up whenever a mark changed.
    quint64 GetGeneration() const { return mGeneration; }
    // Whether any row carries one of the bits.
    bool Any(quint8 bits) const;
    // The runs of consecutive rows within first .. last that carry one of the bits.
    std::vector<std::pair<qint64, qint64>> Runs(quint8 bits, qint64 first, qint64 last) const;

private:
    std::vector<quint8> mMarks;
    // Rows selected and rows excluded per block.
    std::vector<quint16> mSelectedCount;
    std::vector<quint16> mExcludedCount;
    qint64 mSelectedTotal = 0;
    qint64 mExcludedTotal = 0;
    quint64 mGeneration = 0;
};
