#include "tests/support/LogCapture.h"
#include "tests/support/Waiting.h"
#include "tests/support/data/RowLatch.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/data/WeightedSumExpression.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationThread.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

// A calculation whose worker is held inside a row: stopping it gives up after the bounded wait, and
// what the worker still reads (the run's bundle, the formula) goes only once the row has ended.
namespace {
// 2*[A] + [B]; the evaluation of one row waits on a latch.
class HeldRowExpression : public WeightedSumExpression
{
public:
    using WeightedSumExpression::WeightedSumExpression;

    int EvaluateAtIndex(const QUuid& runId, int index, CalculationDataReader* reader,
        const QVector<ZDataValue>* constants, bool indexAsValue, ZDataValue result[2]) override
    {
        if (index == mHeldRow)
            mLatch.Hold();
        return WeightedSumExpression::EvaluateAtIndex(runId, index, reader, constants, indexAsValue, result);
    }

    bool WaitUntilHeld() { return mLatch.WaitUntilHeld(); }
    void Release() { mLatch.Release(); }

    // The first row of the second poll: its columns are read from the bundle once released.
    const int mHeldRow = 10;

private:
    RowLatch mLatch;
};

class CalculationHeldRow : public ::testing::Test
{
protected:
    CalculationHeldRow()
    {
        mMainQueue.Attach(QThread::currentThread());
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        for (TestDataMeasurement** sensor : { &mA, &mB }) {
            *sensor = new TestDataMeasurement(1000);
            mRepository->AddDataSource(*sensor);
        }
    }
    ~CalculationHeldRow() override { ZDataRepository::DestroyInstance(); }

    void Poll(int first, int count)
    {
        QVector<ZDataValue> times;
        QVector<ZDataValue> as;
        QVector<ZDataValue> bs;
        for (int i = first; i < first + count; ++i) {
            times.append(ZDataValue::MakeSet(i * 0.001));
            as.append(ZDataValue::MakeSet(i));
            bs.append(ZDataValue::MakeSet(10.0 * i));
        }
        mA->FindDataSet(1, 1)->AppendValues(times, as);
        mB->FindDataSet(1, 1)->AppendValues(times, bs);
        mClock.AdvanceMs(50);
    }

    TestClock mClock;
    WinThreadWithMessageQueue mMainQueue;
    ZDataRepository* mRepository = nullptr;
    TestDataMeasurement* mA = nullptr;
    TestDataMeasurement* mB = nullptr;
};
} // namespace

TEST_F(CalculationHeldRow, AStopGivesUpAfterItsWaitAndWhatTheRowReadsGoesOnceTheRowEnds)
{
    // Freed by the task that waits for the calculation's end, as the formula's owner frees it.
    auto* expression = new HeldRowExpression(mA->GetEUID(), mB->GetEUID());
    auto* calculation = dynamic_cast<ZCalculationMeasurement*>(
        mRepository->NewCalculationOfType(QStringLiteral("v"), 1007, QUuid()));
    ASSERT_NE(calculation, nullptr);
    mRepository->AddDataSource(calculation);
    calculation->SetExpression(expression, true, false);
    mA->Add(1);
    mB->Add(1);
    ZDataSet* own = calculation->FindDataSet(1, 1);
    ASSERT_NE(own, nullptr);
    Poll(0, 10);
    ASSERT_TRUE(WaitHandingOutEvents([&] { return own->GetCount() == 10u; }));
    Poll(10, 10);
    ASSERT_TRUE(expression->WaitUntilHeld());

    LogCapture log;
    const qint64 before = mClock.NowMs();
    EXPECT_FALSE(calculation->StopCalculations());
    EXPECT_GE(mClock.NowMs() - before, ZCalculationThread::StopWaitMs) << "the wait is on the time source";
    EXPECT_TRUE(log.Contains(QStringLiteral("parked")));
    EXPECT_EQ(ZCalculationThread::ParkedWorkerCount(), 1);
    EXPECT_EQ(own->GetCount(), 10u) << "none of the held order's rows";
    EXPECT_FALSE(calculation->StopCalculations()) << "the parked worker is still inside its row";

    bool formulaFreed = false;
    calculation->RunWhenCalculationsEnd([&] {
        delete expression;
        formulaFreed = true;
    });
    EXPECT_FALSE(formulaFreed);
    // The measurement goes, its run's bundle stays while the row reads it.
    ASSERT_TRUE(mRepository->DeleteDataSource(calculation->GetEUID(), false));
    // Time goes by: what the repository lets go of is freed meanwhile.
    for (int turn = 0; turn < 4; ++turn) {
        mClock.AdvanceMs(50);
        HandOutPostedEvents();
    }
    EXPECT_FALSE(formulaFreed);
    EXPECT_EQ(ZCalculationThread::ParkedWorkerCount(), 1);

    // The row ends, reads its columns and finds the order stopped: nothing of it reaches anything.
    expression->Release();
    EXPECT_TRUE(WaitHandingOutEvents([&] { return ZCalculationThread::ParkedWorkerCount() == 0; }));
    EXPECT_TRUE(formulaFreed);
    HandOutPostedEvents();
}
