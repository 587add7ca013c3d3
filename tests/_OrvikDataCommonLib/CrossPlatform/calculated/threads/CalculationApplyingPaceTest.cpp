#include "tests/support/Waiting.h"
#include "tests/support/bundles/ColumnsTestBundle.h"
#include "tests/support/data/EmptyRunDataSet.h"
#include "tests/support/data/FixedCalculationExpression.h"
#include "tests/support/data/StubDataSetContainer.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationDataReader.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationWorkOrder.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICalculationThreadOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationThread.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <memory>

namespace {
// Counts the orders applied on this thread.
class AppliedCounter : public ICalculationThreadOwner
{
public:
    bool OnWorkOrderCompleted(ZData::IDataBundlenD*, ZDataSet*, uint32_t, uint32_t) override
    {
        ++mApplied;
        return false;
    }
    std::atomic<int> mApplied { 0 };
};

// Column 0 as it is, counting the rows evaluated.
class CountingExpression : public FixedCalculationExpression
{
public:
    CountingExpression()
        : FixedCalculationExpression([](double, double&) { return false; })
    {
    }

    int EvaluateAtIndex(const QUuid&, int index, CalculationDataReader* reader, const QVector<ZDataValue>*,
        bool, ZDataValue result[2]) override
    {
        ZDataValue a;
        if (reader->ReadColumnValue(0, index, a) != 0)
            return 1;
        result[0] = ZDataValue::MakeSet(index);
        result[1] = a;
        ++mEvaluated;
        return 0;
    }

    std::atomic<int> mEvaluated { 0 };
};

class CalculationApplyingPaceTest : public ::testing::Test
{
protected:
    CalculationApplyingPaceTest()
    {
        mMainQueue.Attach(QThread::currentThread());
        TemporaryStaging();
        mDataSet = MakeEmptyRunDataSet(&mContainer);
        mBundle.Append(0, { 0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0 });
        // Made once this thread's queue is there, which brings the results home.
        mThread = std::make_unique<ZCalculationThread>(false, &mOwner);
    }
    ~CalculationApplyingPaceTest() override { mThread.reset(); }

    // Orders of rows 0, 2, 4, 6 and 8: apart, so none takes in another.
    void QueueFiveOrders()
    {
        for (uint32_t row = 0; row <= 8; row += 2)
            mThread->AddWorkOrder(WorkOrderAppended, row, row, false, false);
    }

    TestClock mClock;
    WinThreadWithMessageQueue mMainQueue;
    StubDataSetContainer mContainer;
    std::unique_ptr<ZDataSet> mDataSet;
    ColumnsTestBundle mBundle { 1 };
    AppliedCounter mOwner;
    CountingExpression mExpression;
    std::unique_ptr<ZCalculationThread> mThread;
};
} // namespace

// The worker evaluates ahead of the applying by two orders at most (so that the results reach this
// thread order by order instead of many at once, and few orders' values wait in memory), and goes on
// as they are applied.
TEST_F(CalculationApplyingPaceTest, TheWorkerWaitsTwoOrdersAheadAndGoesOnAsTheyAreApplied)
{
    ASSERT_TRUE(mThread->Configure(&mExpression, &mBundle, {}, mDataSet.get()));
    QueueFiveOrders();
    ASSERT_TRUE(WaitWithoutEvents([&] { return mExpression.mEvaluated == 2; }));
    EXPECT_EQ(mThread->GetPendingOrders().size(), 3) << "the worker took up no third order";
    ASSERT_TRUE(WaitWithoutEvents([&] {
        HandOutPostedEvents();
        return mDataSet->GetCount() == 9;
    }));
    EXPECT_EQ(mOwner.mApplied, 5);
    for (uint32_t row = 0; row <= 8; row += 2) {
        ZDataValue value;
        mDataSet->GetValue(row, value);
        EXPECT_EQ(value.GetValue(), double(row));
    }
}

// A worker waiting for its results to be applied ends as soon as it is stopped; the results it
// left are dropped.
TEST_F(CalculationApplyingPaceTest, StopEndsAWorkerThatWaitsForItsResultsToBeApplied)
{
    ASSERT_TRUE(mThread->Configure(&mExpression, &mBundle, {}, mDataSet.get()));
    QueueFiveOrders();
    ASSERT_TRUE(WaitWithoutEvents([&] { return mExpression.mEvaluated == 2; }));
    EXPECT_EQ(mThread->GetPendingOrders().size(), 3) << "the worker took up no third order";
    EXPECT_TRUE(mThread->Stop());
    EXPECT_EQ(ZCalculationThread::ParkedWorkerCount(), 0);
    HandOutPostedEvents();
    EXPECT_EQ(mDataSet->GetCount(), 0u);
    EXPECT_EQ(mExpression.mEvaluated, 2);
}
