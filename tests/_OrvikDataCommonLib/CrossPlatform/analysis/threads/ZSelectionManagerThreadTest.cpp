// The selection manager asked by the main thread (a paint's read of a block) while a worker marks
// long blocks of its own, as a statistics pass or a fit reads a long run: the main thread never waits
// for the worker's marking, and a set removed meanwhile is retired at once and goes with the worker's
// query.
#include "tests/support/Waiting.h"
#include "tests/support/analysis/SelectionEventLog.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <QElapsedTimer>
#include <QVector>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {
const QUuid WorkerScope(QStringLiteral("{a4000000-0000-4000-8000-000000000001}"));
// A block long enough that marking it takes the worker a good many milliseconds.
constexpr int LongBlock = 12000000;

ZDataToken SourceToken(int source)
{
    ZDataToken token;
    token.SetEUID(QUuid(uint(source), 4, 4, 3, 4, 5, 6, 7, 8, 9, 10));
    token.SetDataSetID(QUuid(1u, 9, 9, 3, 4, 5, 6, 7, 8, 9, 10));
    return token;
}

class ZSelectionManagerThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZSelectionManager::DestroyInstance();
        mManager = &ZSelectionManager::Instance();
        mManager->CreateScope(WorkerScope);
        // A box's set: many stretches of rows, as a joint selection leaves on a long run.
        mWorked = mManager->CreateSelectionSet(SourceToken(1), WorkerScope);
        mAsked = mManager->CreateSelectionSet(SourceToken(2), WorkerScope);
        for (const QUuid& id : { mWorked, mAsked }) {
            ZSelection rows(id, SourceToken(id == mWorked ? 1 : 2));
            rows.SetIndexRange(10, LongBlock - 10);
            mManager->UpdateSelection(rows, false, false, ZSelectionSummary());
        }
    }
    void TearDown() override { ZSelectionManager::DestroyInstance(); }

    // A worker marking long blocks of the worked set until told to stop; the longest marking, and
    // whether it is inside one now.
    void StartTheWorker()
    {
        mWorker = std::thread([this] {
            QVector<ZDataValue> values(LongBlock, ZDataValue::MakeSet(1.0));
            while (!mStop.load()) {
                QElapsedTimer marking;
                marking.start();
                mMarking.store(true);
                mManager->MarkSelectedPoints(SourceToken(1), WorkerScope, 0, values, false);
                mMarking.store(false);
                mLongestMarkingMs.store(std::max<qint64>(mLongestMarkingMs.load(), marking.elapsed()));
                ++mMarkings;
            }
        });
    }
    void StopTheWorker()
    {
        mStop.store(true);
        if (mWorker.joinable())
            mWorker.join();
    }

    ZSelectionManager* mManager = nullptr;
    QUuid mWorked;
    QUuid mAsked;
    std::thread mWorker;
    std::atomic<bool> mStop { false };
    std::atomic<bool> mMarking { false };
    std::atomic<int> mMarkings { 0 };
    std::atomic<qint64> mLongestMarkingMs { 0 };
};
} // namespace

TEST_F(ZSelectionManagerThreadTest, TheMainThreadsQueriesNeverWaitForAWorkersMarking)
{
    StartTheWorker();
    qint64 longestQueryMs = 0;
    int queries = 0;
    QElapsedTimer running;
    running.start();
    // Queries of the other set, and of the worked set itself, for as long as the worker made three
    // markings.
    while (mMarkings.load() < 3 && running.elapsed() < 60000) {
        if (!mMarking.load())
            continue;
        QElapsedTimer query;
        query.start();
        QVector<ZDataValue> block(100, ZDataValue::MakeSet(1.0));
        mManager->MarkSelectedPoints(SourceToken(2), WorkerScope, 0, block, false);
        EXPECT_TRUE(mManager->IsIndexRangeSelectedFor(mAsked, 20, 30));
        longestQueryMs = std::max<qint64>(longestQueryMs, query.elapsed());
        ++queries;
    }
    StopTheWorker();
    RecordProperty("longest_query_ms", int(longestQueryMs));
    RecordProperty("longest_marking_ms", int(mLongestMarkingMs.load()));
    ASSERT_GT(queries, 0) << "no query met the worker inside a marking";
    // Of the many queries made while the worker marked, one that waited for the marking would take
    // nearly as long as a marking; a loaded machine may take a query off its processor for a while.
    EXPECT_GT(mLongestMarkingMs.load(), 100) << "the worker's markings were too short to tell";
    EXPECT_LT(longestQueryMs, mLongestMarkingMs.load() / 2) << "a query waited for the worker's marking";
}

TEST_F(ZSelectionManagerThreadTest, ASetRemovedWhileAWorkerMarksItIsRetiredAtOnce)
{
    ZSelectionSet* set = mManager->FindSet(mWorked);
    ASSERT_NE(set, nullptr);
    SelectionEventLog log;
    log.Follow(*set);
    StartTheWorker();
    ASSERT_TRUE(WaitWithoutEvents([&] { return mMarking.load(); }, 10000));
    QElapsedTimer removing;
    removing.start();
    mManager->RemoveSelection(mWorked);
    const qint64 removedMs = removing.elapsed();
    ASSERT_TRUE(WaitWithoutEvents([&] { return mMarkings.load() >= 2; }, 60000));
    // Its selection removed, and said so, on this thread at once; the worker goes on with its query.
    EXPECT_FALSE(log.mLines.isEmpty()) << "the removal raised nothing";
    EXPECT_EQ(mManager->FindSet(mWorked), nullptr);
    // A marking that stops at once on its retired set may last under a millisecond: a removal that
    // took none waited for nothing.
    EXPECT_LT(removedMs, std::max<qint64>(1, mLongestMarkingMs.load() / 2))
        << "the removal waited for the worker's marking";
    StopTheWorker();
}
