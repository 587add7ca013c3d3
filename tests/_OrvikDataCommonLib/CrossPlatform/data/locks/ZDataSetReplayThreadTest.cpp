/*
 * Replays a data set made of two 200-value segments while two threads read it. Each worker
 * compares GetCount with what GetValues delivers, and the main thread raises 300 replay-time
 * events through the stub control. Workers only tally mismatches in atomics; the verdict falls
 * after both have joined.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetFixtures.h"
#include "tests/support/data/StubReplayControl.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"

#include <atomic>
#include <thread>

using namespace ZData;

namespace {
using ZDataSetReplayThreadTest = StagingFolderTest;

// Workers read under the read lock while the main thread moves the replay limit under the write lock
// (and searches inside it): a worker's block must always end at the limit it saw.
TEST_F(ZDataSetReplayThreadTest, WorkersReadWhileTheReplayLimitMoves)
{
    // Declared before the data set, which gets its address in BeginReplay, so it is destroyed
    // after it.
    StubReplayControl control;
    ZDataSet dataSet(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false, ZDataSet::IndVarTime,
        MakeCache(Series(0, 200)), MakeCache(Series(0, 200)), nullptr);
    dataSet.AppendSegment(MakeCache(Series(200, 200)), MakeCache(Series(200, 200)));
    dataSet.BeginReplay(&control);

    std::atomic<bool> stop { false };
    std::atomic<int> badReads { 0 };
    std::atomic<int> reads { 0 };
    std::vector<std::thread> workers;
    for (int w = 0; w < 2; ++w)
        workers.emplace_back([&] {
            while (!stop.load()) {
                if (!dataSet.IsReplayActive())
                    ++badReads;
                // Held across GetCount and GetValues: a limit moving between the two would count
                // as a bad read.
                ZRecursiveReadWriteLock::ReadLocker hold(dataSet.GetLock());
                const uint32_t visible = dataSet.GetCount();
                // Goes in as the number wanted, comes back as the number delivered.
                uint32_t count = 400;
                QVector<ZDataValue> values;
                const uint32_t result = dataSet.GetValues(0, count, values);
                if (visible == 0 ? result != InvalidIndex : (result != NoError || count != visible))
                    ++badReads;
                ++reads;
            }
        });
    for (int step = 0; step < 300; ++step) {
        // Limits run from -20.5 to 428.5 and jump back: step 12 gives 423.5, step 13 gives 10.5.
        ZDataReplayTimeUpdatedEventArgs args(ZDataValue::MakeSet((step * 37) % 450 - 20.5));
        control.ReplayTimeUpdated.Raise(control, args);
    }
    // The 300 steps may end before a worker gets in, so wait until some reads were really
    // compared.
    while (reads.load() < 10)
        std::this_thread::yield();
    stop = true;
    for (auto& worker : workers)
        worker.join();
    EXPECT_EQ(badReads.load(), 0);
    dataSet.EndReplay();
    EXPECT_EQ(dataSet.GetCount(), 400u);
}
} // namespace
