/*
 * Runs a worker that gets no orders over two input columns, one data set marked as collecting and
 * one as computing, and moves the test clock through idle periods. The worker has to stay while
 * either input is active. Each input is taken out of the bundle and destroyed in turn, and after
 * the second one the worker has to end and leave its own data set no longer busy.
 */
#include "tests/support/Waiting.h"
#include "tests/support/bundles/ColumnsTestBundle.h"
#include "tests/support/data/FixedCalculationExpression.h"
#include "tests/support/data/StubDataSetContainer.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationThread.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <gtest/gtest.h>

#include <memory>

// The idle worker looks at its inputs' data sets before it ends: one that is destroyed meanwhile is
// no longer looked at.
namespace {
class CalculationIdleInputs : public ::testing::Test
{
protected:
    CalculationIdleInputs()
    {
        mMainQueue.Attach(QThread::currentThread());
        TemporaryStaging();
        mOwn = NewDataSet();
    }

    std::unique_ptr<ZDataSet> NewDataSet()
    {
        return std::make_unique<ZDataSet>(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, true,
            ZDataSet::IndVarTime, new ZDataCache(false), new ZDataCache(false), &mContainer);
    }

    TestClock mClock;
    WinThreadWithMessageQueue mMainQueue;
    // Declared before mOwn, so it is destroyed after it: the data sets are built with a pointer to
    // this container.
    StubDataSetContainer mContainer;
    std::unique_ptr<ZDataSet> mOwn;
    ColumnsTestBundle mBundle { 2 };
    FixedCalculationExpression mExpression { [](double x, double& y) {
        y = x;
        return true;
    } };
};
} // namespace

TEST_F(CalculationIdleInputs, AnInputDestroyedWhileTheWorkerIdlesNoLongerKeepsItNorIsRead)
{
    std::unique_ptr<ZDataSet> recording = NewDataSet();
    std::unique_ptr<ZDataSet> computing = NewDataSet();
    recording->SetCollecting(true);
    computing->SetCalculationBusy(true);
    mBundle.SetColumnDataSet(0, recording.get());
    mBundle.SetColumnDataSet(1, computing.get());
    ZCalculationThread thread(false, nullptr);
    ASSERT_TRUE(thread.Configure(&mExpression, &mBundle, {}, mOwn.get()));
    for (int period = 0; period < 2; ++period) {
        mClock.AdvanceMs(ZCalculationThread::IdleEndMs);
        HandOutPostedEvents();
        EXPECT_TRUE(thread.IsRunning()) << "an input still records";
    }
    // The recording input goes while it still collects; the other still computes.
    mBundle.SetColumnDataSet(0, nullptr);
    // The bundle holds a plain pointer, so the column was cleared first. The collecting flag is
    // still set here, so it is the destruction, not an end of the recording, that the worker has
    // to notice.
    recording.reset();
    for (int period = 0; period < 2; ++period) {
        mClock.AdvanceMs(ZCalculationThread::IdleEndMs);
        HandOutPostedEvents();
        EXPECT_TRUE(thread.IsRunning()) << "the other input still computes";
    }
    mBundle.SetColumnDataSet(1, nullptr);
    computing.reset();
    // Nothing active is left, yet the worker ends only after a further idle period, so each turn
    // of the wait moves the clock by one.
    EXPECT_TRUE(WaitWithoutEvents([&] {
        mClock.AdvanceMs(ZCalculationThread::IdleEndMs);
        return !thread.IsRunning();
    }));
    EXPECT_FALSE(mOwn->IsCalculationBusy());
}
