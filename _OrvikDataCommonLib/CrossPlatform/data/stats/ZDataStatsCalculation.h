#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsCompleteArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "framework/core/numeric/CompensatedSum.h"
#include "framework/core/threads/ZThreadCompletionCallback.h"

#include <QList>
#include <QString>
#include <QThread>
#include <QUuid>
#include <QVector>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace ZData {
class IDataBundle;
class IDataRead;
} // namespace ZData

// Computes the statistics of one reader on a worker thread, in blocks, continuing where the last
// pass stopped so that appended values are read once, and polling while the data set is live.
// Results go to the owner through the completion callback. The counted state at each of the latest
// block starts is kept, so that rows changed or cut near the end (a Stop's trim, a row written again)
// are counted again from the block they lie in, not from the first row. Of each whole block whose counted
// rows depend on its values alone (no row or step of the area left out for want of a selection mark) a pass
// keeps what it adds to the statistics, and a later pass over the same values (the owner's count of
// their changes tells) takes it from there without reading the block where its rows count alike (no
// selection, or all of the block in one selected range): a box dragged along a long run reads only
// the blocks at its edges. The kept blocks are the worker's alone.
//
// Threads: every public operation is called on the owner's thread and none waits for the worker (run),
// which looks at the requests every few points; only the destructor joins it, once it has ended the
// block it is in.
class ZDataStatsCalculation : public QThread
{
public:
    using CompletionCallback = ZThreadCompletionCallback<ZDataStatsCompleteArgs>;

    enum RequestKind { RequestFull = 0, RequestFullAgain = 1, RequestContinue = 3 };
    // The rows a pass reads at once, in blocks from multiples of this.
    static constexpr uint32_t BlockRows = 10000;

    // What the owner learnt from the bundle on its own thread when it started the calculation:
    // bundles answer only on the main thread, and every change of these starts anew.
    struct InputState
    {
        int32_t mSourceType = 0; // data-source type of the reader's data set
        bool mOwnSelection = false; // the input has an active selection
        bool mInput1Selection = false; // input 1 has an active selection
        bool mOtherSelection = false; // the other one of inputs 0 and 1 has an active selection
        int32_t mOtherSourceType = 0; // data-source type of that other input
        ZDataToken mInputToken; // the input's token, for the selection ranges
        bool mPaired = false; // a value counts only where the x reader holds one in the same row
        // The rows outside of which no value carries a selection mark (the bundle's answer); first
        // above last when none does.
        uint32_t mSelectableFirst = 0;
        uint32_t mSelectableLast = 0xFFFFFFFFu;
        // The owner's count of changes of the values read (not of their selection marks); 0 where it
        // keeps none, and no block is kept.
        uint64_t mValuesChanges = 0;
    };

    explicit ZDataStatsCalculation(const QString& name);
    ~ZDataStatsCalculation() override;

    void SetSources(ZData::IDataRead* reader, ZData::IDataRead* xReader, uint32_t inputIndex);
    ZData::IDataRead* GetReader() const;
    ZData::IDataRead* GetXReader() const;
    // Only QuerySelection is asked from the worker (for area steps within a selection).
    void SetBundle(ZData::IDataBundle* bundle);
    void SetSelectionId(const QUuid& selectionId);
    void SetInputState(const InputState& state);
    // The rows of a column of one value per run (a run parameter), read by the owner on its thread:
    // their values live in the parameter manager, which answers on the main thread only. A pass reads
    // these in place of the reader; null for a reader the worker reads itself.
    using RowCopy = std::shared_ptr<const QVector<ZDataValue>>;
    void SetRowCopies(RowCopy values, RowCopy xValues);
    // The full start that results are tagged with once the pending reset ran.
    uint64_t GetRequestedGeneration() const;
    void SetStatistics(const QList<ZPhysicalQuantity>& statistics);
    QList<ZPhysicalQuantity> GetStatistics() const;
    ZPhysicalQuantity GetStatistic(int entry) const;
    QList<ZPhysicalQuantity> GetPublishedStatistics() const;
    void SetIncludePreview(bool include);
    void SetStopRequested(bool stop);
    void SetQuit(bool quit);
    bool IsQuitRequested() const;
    uint32_t GetNextIndex() const;
    uint32_t GetValidCount() const;
    bool IsDone() const;
    QString GetName() const { return mName; }

    // Takes ownership; a previous callback is released and deleted.
    void SetCompletionCallback(CompletionCallback* callback);
    // Releases the callback first, so a worker waiting for its delivery wakes, then deletes it.
    void DeleteCompletionCallback();

    // A full request starts anew, at once: a pass under way ends at its next look, its results are of
    // an older generation. A stop ends the pass that way too. Quit tells the worker to end.
    // A full request that names the first row changed takes up the counted state kept at the last
    // block start at or before that row, where one was kept for the same reader and rule, and counts
    // on from there.
    void Request(int32_t kind, uint32_t firstChangedRow = 0);
    void RequestStop(bool stop);
    void Quit();
    void Wake();
    void DeliverResults(const ZDataStatsCompleteArgs& results);

protected:
    void run() override;

private:
    // Running state of the counted values. The variance sums are kept about the first counted
    // value: subtracting it is exact for data with a large offset and a small spread, and block
    // results merge pairwise, so neither cancels catastrophically.
    struct Accumulator
    {
        double mCount = 0.0;
        double mShift = 0.0;
        double mMean = 0.0; // of the shifted values
        double mM2 = 0.0; // sum of squared deviations from that mean
        double mMinimum = 0.0;
        double mMaximum = 0.0;
        CompensatedSum mArea;
        bool mHasArea = false;
        ZDataValue mPrevX;
        ZDataValue mPrevY;
        uint32_t mPrevIndex = 0xFFFFFFFFu;
        // Rows found to lie in one selected range, so that the area's steps inside them need not ask
        // the bundle each; for the block being counted (whose last row is mBlockLast) only.
        uint32_t mInRangeFirst = 1;
        uint32_t mInRangeLast = 0;
        uint32_t mBlockLast = 0;
        // The first row the area took, and whether the selection kept it from a step between two
        // rows, for a block's own accumulator.
        uint32_t mFirstIndex = 0xFFFFFFFFu;
        ZDataValue mFirstX;
        ZDataValue mFirstY;
        bool mStepRefused = false;
    };

    // What a pass reads, taken under the lock when it starts: the worker never asks the owner's objects.
    struct PassInputs
    {
        ZData::IDataRead* mReader = nullptr;
        ZData::IDataRead* mXReader = nullptr;
        ZData::IDataBundle* mBundle = nullptr;
        QUuid mSelectionId;
        InputState mState;
        bool mIncludePreview = false;
        RowCopy mValues;
        RowCopy mXValues;
    };
    // Which points count, whether x values are read (for the area, or to skip excluded x values) and
    // whether the area is computed.
    struct CountingRule
    {
        bool mArea = false;
        bool mXChecks = false;
        bool mSelectionOnly = false;
        bool mReadX = false;
        bool mPaired = false;
        bool operator==(const CountingRule& other) const
        {
            return mArea == other.mArea && mXChecks == other.mXChecks
                && mSelectionOnly == other.mSelectionOnly && mReadX == other.mReadX
                && mPaired == other.mPaired;
        }
    };
    // What one block adds to a pass, about the block's own first counted value, whether it was counted
    // now or kept from an earlier pass: the two merge alike.
    struct BlockSummary
    {
        int mRows = 0;
        double mCount = 0.0;
        double mShift = 0.0;
        double mMean = 0.0; // of the shifted values
        double mM2 = 0.0;
        double mMinimum = 0.0;
        double mMaximum = 0.0;
        // The area's steps between the block's counted rows, and its first and last counted row, which
        // the steps to the blocks beside it start and end at.
        CompensatedSum mArea;
        uint32_t mFirstIndex = 0xFFFFFFFFu;
        ZDataValue mFirstX;
        ZDataValue mFirstY;
        uint32_t mLastIndex = 0xFFFFFFFFu;
        ZDataValue mLastX;
        ZDataValue mLastY;
        // Neither a row nor a step of the area was left out for want of a selection: the summary is
        // that of the values alone, whichever selection the pass counted them in.
        bool mByValues = false;
    };
    // The kept blocks by their index, and what they were counted from. The worker's alone.
    struct KeptBlocks
    {
        ZData::IDataRead* mReader = nullptr;
        ZData::IDataRead* mXReader = nullptr;
        uint64_t mValuesChanges = 0;
        CountingRule mRule;
        bool mIncludePreview = false;
        std::vector<BlockSummary> mBlocks;
    };
    // The counted state of a pass at a block start, and what a pass counted it from.
    struct Checkpoint
    {
        uint32_t mNext = 0;
        Accumulator mAcc;
    };
    struct CheckpointSource
    {
        ZData::IDataRead* mReader = nullptr;
        ZData::IDataRead* mXReader = nullptr;
        CountingRule mRule;
        bool mIncludePreview = false;
        QUuid mSelectionId;
        bool operator==(const CheckpointSource& other) const
        {
            return mReader == other.mReader && mXReader == other.mXReader && mRule == other.mRule
                && mIncludePreview == other.mIncludePreview && mSelectionId == other.mSelectionId;
        }
    };
    // One block of values read for a pass; the vectors are kept between blocks.
    struct Block
    {
        QVector<ZDataValue> mYs;
        QVector<ZDataValue> mXs;
        uint32_t mDelivered = 0;
        int mSize = 0;
    };
    // The sums of the values of one block counted so far, about the shift (the first counted value).
    // No two of the sums lie side by side: the compiler would pack them into one vector register,
    // which lengthens the chain of the additions.
    struct BlockSums
    {
        double mMinimum;
        double* mShifted; // the counted values less the shift, in order
        double mMaximum;
        size_t mCount;
        bool mShiftKnown;
        double mShift;
        // A row that would have counted was left out only for want of a selection mark.
        bool mLeftOut;
    };
    enum class BlockEnd { Counted, Stopped, MoreData };
    class BusyScope;

    // One pass from the next index to the count: snapshot the inputs, choose the counting rule, then
    // read, count and publish block by block, and finish with the complete statistics.
    void CalculatePass();
    // False when no pass runs (busy, told to end, or without a reader); otherwise the calculation is
    // busy from here on.
    bool SnapshotInputs(PassInputs& inputs);
    // May lower the count to what the x input holds.
    static CountingRule ChooseCountingRule(const PassInputs& inputs, uint32_t& count);
    // False when the reader failed or delivered nothing.
    bool ReadBlock(
        const PassInputs& inputs, const CountingRule& rule, uint32_t start, uint32_t count, Block& block);
    // From the copy when there is one, else from the reader.
    static uint32_t ReadRows(ZData::IDataRead* reader, const RowCopy& copy, uint32_t start, uint32_t& count,
        QVector<ZDataValue>& out);
    static uint32_t CountRows(ZData::IDataRead* reader, const RowCopy& copy);
    static void AccumulateArea(const PassInputs& inputs, const CountingRule& rule, Accumulator& acc,
        uint32_t index, const ZDataValue& y, const ZDataValue& x);
    // Whether rows first to last lie in one selected range, as the bundle answers.
    static bool InOneSelectedRange(const PassInputs& inputs, Accumulator& acc, uint32_t first, uint32_t last);
    // Counts the values from .. to of the block into the sums: those that are usable and not left
    // out by their flags (excluded, preview, outside a selection) or by those of their x values.
    template <bool ReadX, bool WithArea>
    static void CountRange(const PassInputs& inputs, const CountingRule& rule, uint32_t start,
        const Block& block, int from, int to, Accumulator& acc, BlockSums& sums);
    // Where a pass counting selected values only may go on from start without reading: past the
    // blocks that lie wholly outside the selectable rows, the blocks' bounds kept; start itself when
    // the block there must be read.
    static uint32_t SkipUnselectable(
        const PassInputs& inputs, const CountingRule& rule, uint32_t start, uint32_t total);
    // The block's summary, from its values.
    BlockEnd AccumulateBlock(const PassInputs& inputs, const CountingRule& rule, bool live, uint32_t start,
        const Block& block, BlockSummary& summary, std::vector<double>& counted);
    // Adds the block's summary to the pass's sums, with the area's step from the block before.
    static void MergeSummary(const PassInputs& inputs, const CountingRule& rule, uint32_t start,
        const BlockSummary& summary, Accumulator& acc);
    // Whether the rows of the block from start count by their values alone: no selection, or all of
    // them in one selected range (which marks them all, and bridges every step of the area).
    static bool CountsByValues(
        const PassInputs& inputs, const CountingRule& rule, uint32_t start, uint32_t rows);
    // The kept blocks hold for the pass's reader, values and rule; emptied otherwise.
    void KeepBlocksFor(const PassInputs& inputs, const CountingRule& rule, bool live);
    // The kept summary of the block of rows from start; false without one that holds.
    bool TakeKeptBlock(const PassInputs& inputs, const CountingRule& rule, uint32_t start, uint32_t rows,
        BlockSummary& summary) const;
    // Keeps the summary of the block of rows from start where it is that of its values alone.
    void KeepBlock(uint32_t start, const BlockSummary& summary);
    // Stores the block's sums as the state to continue from, and delivers them as progress while the
    // reader is live; false when the pass must end instead.
    bool PublishBlock(const PassInputs& inputs, const CountingRule& rule, bool live, uint32_t total,
        uint32_t next, const Accumulator& acc);
    // The counted state kept at the last block start at or before the row a request named, taken up
    // when it was kept for the pass's reader and rule; every state kept after it goes.
    void ResumeFromCheckpointLocked(const PassInputs& inputs, const CountingRule& rule, uint32_t total);
    void KeepCheckpointLocked(
        const PassInputs& inputs, const CountingRule& rule, uint32_t next, const Accumulator& acc);
    void FinishPass(const CountingRule& rule, uint32_t total, BusyScope& busy);
    bool IsLive(ZData::IDataRead* reader) const;
    bool ShouldEndPassLocked() const;
    void ResetStateLocked();
    void ApplyAccumulatorLocked(const Accumulator& acc, bool area);
    static void MergeBlock(Accumulator& acc, double count, double mean, double m2);
    static void AddAreaStep(CompensatedSum& area, const ZDataValue& yc, const ZDataValue& yp,
        const ZDataValue& xc, const ZDataValue& xp);
    void StartOrWake();
    bool JoinWorker(unsigned long milliseconds);

    std::mutex mCallbackMutex;
    CompletionCallback* mCompletionCallback = nullptr;

    mutable std::mutex mLock; // guards every field below up to mResumeRow
    std::condition_variable mWakeCondition;
    QList<ZPhysicalQuantity> mStatistics;
    QList<ZPhysicalQuantity> mPublishedStatistics;
    ZData::IDataRead* mReader = nullptr;
    ZData::IDataRead* mXReader = nullptr;
    Accumulator mAcc;
    bool mMoreData = false;
    bool mBusy = false;
    bool mIdle = false;
    bool mQuit = false;
    bool mResetRequested = false;
    bool mDone = false;
    bool mStopRequested = false;
    bool mIncludePreview = false;
    int32_t mRequestKind = 0;
    uint32_t mNextIndex = 0;
    uint32_t mValidCount = 0;
    uint32_t mTotal = 0;
    uint32_t mInputIndex = 0;
    ZData::IDataBundle* mBundle = nullptr;
    QUuid mSelectionId;
    InputState mInputState;
    RowCopy mValues;
    RowCopy mXValues;
    uint64_t mRequestedGeneration = 0;
    uint64_t mGeneration = 0;
    // The counted state at the latest block starts, oldest first, and what it was counted from.
    std::deque<Checkpoint> mCheckpoints;
    CheckpointSource mCheckpointSource;
    // The first changed row of the full request waiting, and of the one the reset took; 0 for none.
    uint32_t mRestartRow = 0;
    uint32_t mResumeRow = 0;
    // Kept in passes that may keep blocks (the values' count known, the reader not live).
    KeptBlocks mKept;
    bool mKeeping = false;
    // The code of the last failed read that was logged, 0 once a read succeeds again: a source without
    // data fails on every pass, and says so once.
    std::atomic<uint32_t> mLoggedReadFailure { 0 };

    const QString mName;
};
