/*
 * Checks under threads that two data sets sharing one stored column stay independent. Two workers
 * keep reading one set while the main thread edits, clears and destroys the other, and the roles
 * are swapped in a second pass. The workers only count bad reads, and the main thread judges the
 * total after joining them.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetFixtures.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"

#include <atomic>
#include <memory>
#include <thread>

using namespace ZData;

namespace {
using ZDataSetBorrowedColumnThreadTest = StagingFolderTest;

// Workers read one data set of two that share a stored column while the main thread changes the other
// one, up to destroying it: the read one's values stay what both held.
TEST_F(ZDataSetBorrowedColumnThreadTest, ReadersOfOneDataSetSeeNoChangeOfTheOther)
{
    const QVector<double> times = Series(0, 3000, 0.5);
    for (const bool readLender : { false, true }) {
        SCOPED_TRACE(readLender ? "the lender read" : "the borrower read");
        ZDataCache* lent = MakeCache(times);
        auto lender = std::make_unique<ZDataSet>(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false,
            ZDataSet::IndVarTime, lent, lent, nullptr);
        ZDataCache* empty = MakeCache({});
        auto borrower = std::make_unique<ZDataSet>(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false,
            ZDataSet::IndVarTime, empty, empty, nullptr);
        bool shared = false;
        // The return code and the flag are separate answers. Without the second assertion the test
        // could pass on two sets that share nothing.
        ASSERT_EQ(borrower->ShareStoredColumnOf(*lender, lender->GetWriteCount(), 1000, shared), NoError);
        ASSERT_TRUE(shared);
        ZDataSet& read = readLender ? *lender : *borrower;
        std::unique_ptr<ZDataSet>& changed = readLender ? borrower : lender;

        std::atomic<bool> stop { false };
        std::atomic<int> badReads { 0 };
        std::atomic<int> reads { 0 };
        std::vector<std::thread> workers;
        for (int w = 0; w < 2; ++w)
            workers.emplace_back([&] {
                while (!stop.load()) {
                    uint32_t count = uint32_t(times.size());
                    QVector<ZDataValue> values;
                    // The checks aim at what the edits disturb: appending changes the count and
                    // the last value, replacing hits row 1234, and deleting row 0 shifts
                    // everything.
                    if (read.GetIndependentValues(0, count, values) != NoError
                        || count != uint32_t(times.size()) || values.last().GetValue() != times.last()
                        || values.at(1234).GetValue() != times.at(1234))
                        ++badReads;
                    ++reads;
                }
            });
        // Makes sure that reading is under way before the first edit.
        while (reads.load() < 4)
            std::this_thread::yield();
        for (int step = 0; step < 40; ++step) {
            EXPECT_EQ(
                changed->AppendValues({ ZDataValue::MakeSet(5000.0 + step) }, { ZDataValue::MakeSet(1.0) }),
                NoError);
            EXPECT_EQ(changed->ReplaceValueAt(1234, ZDataValue::MakeSet(-1.0), ZDataValue::MakeSet(-1.0),
                          ZDataSet::EditPolicy::Forced),
                NoError);
            EXPECT_EQ(changed->DeleteValueAt(0, ZDataSet::EditPolicy::Forced), NoError);
        }
        EXPECT_EQ(changed->Clear(), NoError);
        changed.reset();
        const int before = reads.load();
        // At most one read per worker can have begun before the other set was destroyed, so at
        // least two of these four ran entirely afterwards.
        while (reads.load() < before + 4)
            std::this_thread::yield();
        // Must come before the joins, as the workers loop until they see it.
        stop = true;
        for (std::thread& worker : workers)
            worker.join();
        EXPECT_EQ(badReads.load(), 0);
    }
}
} // namespace
