#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsCalculation.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <algorithm>
#include <limits>

// The summaries of whole blocks, merged into a pass's sums, and kept for later passes over the same
// values: a block whose counted rows depend on its values alone adds the same to every pass that
// counts it so.

void ZDataStatsCalculation::MergeSummary(const PassInputs& inputs, const CountingRule& rule, uint32_t start,
    const BlockSummary& summary, Accumulator& acc)
{
    if (summary.mCount > 0.0) {
        if (acc.mCount == 0.0) {
            acc.mShift = summary.mShift;
            acc.mMinimum = summary.mMinimum;
            acc.mMaximum = summary.mMaximum;
        } else {
            acc.mMinimum = std::min(acc.mMinimum, summary.mMinimum);
            acc.mMaximum = std::max(acc.mMaximum, summary.mMaximum);
        }
        // Both shifts are counted values: for data with a large offset and a small spread their
        // difference is exact, and the block's mean about the pass's shift keeps its digits.
        MergeBlock(acc, summary.mCount, (summary.mShift - acc.mShift) + summary.mMean, summary.mM2);
    }
    if (!rule.mArea || summary.mFirstIndex == ZData::NoIndex)
        return;
    // The step from the last row the pass took before the block to the block's first, as a row by row
    // count takes it; then those inside the block, which end at its last row.
    acc.mInRangeFirst = 1;
    acc.mInRangeLast = 0;
    acc.mBlockLast = start + static_cast<uint32_t>(std::max(summary.mRows, 1)) - 1;
    AccumulateArea(inputs, rule, acc, summary.mFirstIndex, summary.mFirstY, summary.mFirstX);
    acc.mArea.Add(summary.mArea.Get());
    acc.mPrevX = summary.mLastX;
    acc.mPrevY = summary.mLastY;
    acc.mPrevIndex = summary.mLastIndex;
}

bool ZDataStatsCalculation::CountsByValues(
    const PassInputs& inputs, const CountingRule& rule, uint32_t start, uint32_t rows)
{
    if (!rule.mSelectionOnly)
        return true;
    if (!inputs.mBundle || rows == 0)
        return false;
    const uint64_t last = uint64_t(start) + rows - 1;
    if (last > uint64_t(std::numeric_limits<int>::max()))
        return false;
    return inputs.mBundle->QuerySelection(
               inputs.mState.mInputToken, inputs.mSelectionId, int(start), int(last))
        == 1;
}

void ZDataStatsCalculation::KeepBlocksFor(const PassInputs& inputs, const CountingRule& rule, bool live)
{
    // Rows still being recorded may change without the owner's count.
    const uint64_t changes = live ? 0 : inputs.mState.mValuesChanges;
    mKeeping = changes != 0;
    if (mKeeping && mKept.mReader == inputs.mReader && mKept.mXReader == inputs.mXReader
        && mKept.mValuesChanges == changes && mKept.mRule == rule
        && mKept.mIncludePreview == inputs.mIncludePreview)
        return;
    mKept = KeptBlocks();
    if (!mKeeping)
        return;
    mKept.mReader = inputs.mReader;
    mKept.mXReader = inputs.mXReader;
    mKept.mValuesChanges = changes;
    mKept.mRule = rule;
    mKept.mIncludePreview = inputs.mIncludePreview;
}

bool ZDataStatsCalculation::TakeKeptBlock(const PassInputs& inputs, const CountingRule& rule, uint32_t start,
    uint32_t rows, BlockSummary& summary) const
{
    if (!mKeeping || start % BlockRows != 0)
        return false;
    const size_t index = start / BlockRows;
    if (index >= mKept.mBlocks.size() || mKept.mBlocks[index].mRows == 0
        || uint32_t(mKept.mBlocks[index].mRows) != rows || !CountsByValues(inputs, rule, start, rows))
        return false;
    summary = mKept.mBlocks[index];
    return true;
}

void ZDataStatsCalculation::KeepBlock(uint32_t start, const BlockSummary& summary)
{
    // Told by the values read, not by the bundle: the selection they were marked by may have changed
    // since, and the pass is then dropped, but what it keeps is not.
    if (!mKeeping || start % BlockRows != 0 || summary.mRows <= 0 || !summary.mByValues)
        return;
    const size_t index = start / BlockRows;
    if (mKept.mBlocks.size() <= index)
        mKept.mBlocks.resize(index + 1);
    mKept.mBlocks[index] = summary;
}
