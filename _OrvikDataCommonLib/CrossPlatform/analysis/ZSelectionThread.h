#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZThreadCompletionArgs.h"

#include <QThread>
#include <QVector>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class ZDataInput;
template <typename T> class ZThreadCompletionCallback;

namespace ZData {
class IDataRead;
}

// The worker of a joint x-y selection: on a thread of its own it finds the rows whose x value lies in
// the x selection's value range and whose y value in the y selection's, reading the two bundle inputs
// in chunks of 10,000 rows from multiples of 10,000 (where x rises with the row, only the stretch of rows
// its range holds), and turns each run of such rows within a chunk into an internal index-range
// sub-selection of the y selection, with a summary of the points found. Of each chunk it read whole it
// keeps the extremes of its values, so that a later pass over the same values (the owner's count of
// their changes tells) takes a chunk wholly inside both ranges, or wholly outside one, without reading
// it: a box dragged along a long run reads only the chunks at its edges. The result goes back to the thread
// that made the worker, which puts the sub-selections into the selection sets of the y and x inputs and
// announces the update, with its summary, through the selection manager. Each selection set owns at most one,
// which the manager makes on the set's first joint update and restarts for every later one. Threading: Start,
// Stop, ForgetInput and destruction on the thread that made the worker, whose message queue receives the
// results; run is the worker. mMutex guards the selections, inputs, flags and results; the worker reads a
// chunk under mReadMutex and the inputs' own read locks, never under mMutex. The completion takes mMutex and
// inside it a set's lock, never the other way round.
class ZSelectionThread : public QThread
{
public:
    // What a pass hands back: the two selections as they stood at its end and what it found, its runs
    // its own (a pass begun after it empties the worker's list).
    class ZUpdateSelectionArgs : public ZThreadCompletionArgs
    {
    public:
        ZSelection mSelectionX;
        ZSelection mSelectionY;
        ZSelectionSummary mSummary;
        QVector<ZSelection> mRuns;
        // Passes begun before an input was forgotten hand back nothing.
        uint64_t mGeneration = 0;
    };
    using Completion = ZThreadCompletionCallback<ZUpdateSelectionArgs>;

    static constexpr uint32_t ChunkRows = 10000;

    ZSelectionThread();
    ZSelectionThread(const ZSelectionThread&) = delete;
    ZSelectionThread& operator=(const ZSelectionThread&) = delete;
    // Stops and joins the worker, which looks at its stop flag before every point. Its owners never
    // delete a worker still running: they hand it to DeleteWhenFinished.
    ~ZSelectionThread() override;

    // A pass over the inputs with these selections, abandoning the one under way. valuesChanges is the
    // inputs' owner's count of changes of their values; 0 where it keeps none, and nothing learnt of the
    // rows is used or kept.
    void Start(const ZSelection& selectionX, const ZSelection& selectionY, ZData::IDataRead* inputX,
        ZData::IDataRead* inputY, uint64_t valuesChanges = 0);
    // Ends the worker at its next look at its stop flag; waits for it only as long as asked (a caller
    // on the owner's thread asks for no wait). False while it is still running.
    bool Stop(unsigned long waitMs = 0);
    // The input is about to go: no pass reads it any more, and none begun before hands anything back.
    // Returns once no chunk of it is being read.
    void ForgetInput(ZData::IDataRead* input);
    // The sub-selections of the last pass, in row order.
    QVector<ZSelection> GetResults() const;

    // Deletes the thread once it has ended (at once when it has): a worker is never deleted while it
    // runs. Its results are dropped.
    static void DeleteWhenFinished(ZSelectionThread* thread);

protected:
    void run() override;

private:
    // What one pass works on, copied under mMutex when it begins.
    struct Pass
    {
        ZSelection mSelectionX;
        ZSelection mSelectionY;
        ZData::IDataRead* mInputX = nullptr;
        ZData::IDataRead* mInputY = nullptr;
        ZDataToken mSubSelectionToken;
        uint64_t mGeneration = 0;
        uint64_t mValuesChanges = 0;
    };
    class ChunkRead;
    // What a pass learnt of a whole chunk: whether every x and y value is usable and whether any is
    // excluded, the extremes of each, and the values of its first and last rows.
    struct ChunkFacts
    {
        bool mKnown = false;
        bool mUsable = false;
        bool mExcluded = false;
        ZDataValue mXMinimum, mXMaximum, mYMinimum, mYMaximum;
        ZDataValue mFirstX, mFirstY, mLastX, mLastY;
    };
    enum class ChunkVerdict { Read, AllInside, NoneInside };
    static ChunkFacts LearnChunk(const QVector<ZDataValue>& xs, const QVector<ZDataValue>& ys);
    static ChunkVerdict Judge(const ChunkFacts& facts, const ZSelection& x, const ZSelection& y);
    // The facts of the chunks hold for the inputs and the values they were learnt from.
    void KeepFactsFor(const Pass& pass);

    void RunPass(const Pass& pass);
    // Where the input's values rise with the row, the rows from .. end - 1 of the first count are
    // those whose value the selection's range holds; false where that cannot be told without reading
    // every row.
    static bool FindRisingStretch(
        ZData::IDataRead& input, const ZSelection& selection, uint32_t count, uint32_t& from, uint32_t& end);
    bool IsAbandoned() const { return mStopRequested.load() || mRestartRequested.load(); }
    // Results are put into the sets here, on the thread that made the worker.
    void OnUpdateSelection(ZUpdateSelectionArgs args);
    void InstallSubSelections(ZUpdateSelectionArgs& args);
    // The token of the input's data set; with the independent rule, a time or index column's is that of
    // the repository's master time or index measurement in the same run. Empty without a data set.
    static ZDataToken DataSetTokenOf(ZDataInput* input, bool independentRule);

    mutable std::mutex mMutex;
    std::condition_variable mWakeCondition;
    ZSelection mSelectionX;
    ZSelection mSelectionY;
    ZData::IDataRead* mInputX = nullptr;
    ZData::IDataRead* mInputY = nullptr;
    uint64_t mValuesChanges = 0;
    ZDataToken mSubSelectionToken;
    // Written under mMutex; the worker looks at them before every point.
    std::atomic<bool> mStopRequested { false };
    std::atomic<bool> mRestartRequested { false };
    std::atomic<uint64_t> mGeneration { 0 };
    bool mLoopEnded = false;
    QVector<ZSelection> mResults;
    // Held by the worker while it reads a chunk of the inputs.
    std::mutex mReadMutex;
    // The worker's alone, by chunk: what its passes learnt of the inputs' values, and of which.
    std::vector<ChunkFacts> mChunkFacts;
    const ZData::IDataRead* mFactsX = nullptr;
    const ZData::IDataRead* mFactsY = nullptr;
    uint64_t mFactsValues = 0;
    uint64_t mFactsForgotten = 0;
    // Counts every input forgotten, this worker's or not: another may since stand where it stood.
    std::atomic<uint64_t> mForgotten { 0 };

    // Made on a thread without a message queue (tests), results go home through Qt's queue instead.
    const bool mOwnerHasQueue;
    std::mutex mCompletionMutex;
    std::unique_ptr<Completion> mCompletion;
};
