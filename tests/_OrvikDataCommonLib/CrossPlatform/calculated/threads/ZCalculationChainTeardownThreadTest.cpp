/*
 * Builds a chain in which one calculation reads two sensors and a second reads the first one and a
 * sensor, records 400 rows through it, and then tears it down in one of three orders.
 * NewCalculation creates and registers each link, and Poll appends equal times to both sensor runs
 * and moves the clock. The results are checked before the teardown, so that it starts from a chain
 * known to have computed. Collection is not ended beforehand, and the closing round of events runs
 * after the sources are gone.
 */
#include "tests/support/Waiting.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/data/WeightedSumExpression.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <gtest/gtest.h>

// A calculation that reads another one's runs, torn down while both record: the statistics of the
// reader's bundles read the other's runs on their own threads until the bundles stop them.
namespace {
enum class Teardown { ExperimentClosed, ReadCalculationDeletedFirst, RepositoryDestroyed };

class CalculationChainTeardown : public ::testing::TestWithParam<Teardown>
{
protected:
    CalculationChainTeardown()
    {
        mMainQueue.Attach(QThread::currentThread());
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        for (TestDataMeasurement** sensor : { &mA, &mB }) {
            *sensor = new TestDataMeasurement(1000);
            ZDataRepository::Instance()->AddDataSource(*sensor);
        }
    }
    ~CalculationChainTeardown() override
    {
        // One of the teardowns has already destroyed the repository by the time the fixture goes.
        if (ZDataRepository::Instance())
            ZDataRepository::DestroyInstance();
    }

    // Returns null when the repository makes no calculation of this class, which the callers
    // assert on. The expression is kept by address, so it has to outlive the calculation; the
    // test's locals do, as the repository is emptied or destroyed before they go.
    ZCalculationMeasurement* NewCalculation(ZCalculationSupport::ICalculationExpression& expression)
    {
        auto* made = dynamic_cast<ZCalculationMeasurement*>(
            ZDataRepository::Instance()->NewCalculationOfType(QStringLiteral("v"), 1007, QUuid()));
        if (made) {
            ZDataRepository::Instance()->AddDataSource(made);
            made->SetExpression(&expression, true, false);
        }
        return made;
    }

    // Rows first to first + count - 1, a millisecond apart. Both runs get the same times, so their
    // rows match up one to one.
    void Poll(ZDataSet& a, ZDataSet& b, int first, int count)
    {
        QVector<ZDataValue> times;
        QVector<ZDataValue> as;
        QVector<ZDataValue> bs;
        for (int i = first; i < first + count; ++i) {
            times.append(ZDataValue::MakeSet(i * 0.001));
            as.append(ZDataValue::MakeSet(i * 0.37));
            bs.append(ZDataValue::MakeSet(1.0 - i * 1.13));
        }
        a.AppendValues(times, as);
        b.AppendValues(times, bs);
        mClock.AdvanceMs(50);
    }

    TestClock mClock;
    WinThreadWithMessageQueue mMainQueue;
    TestDataMeasurement* mA = nullptr;
    TestDataMeasurement* mB = nullptr;
};
} // namespace

TEST_P(CalculationChainTeardown, TheReadersStatisticsLetGoOfTheRunsBeforeTheyGo)
{
    ZDataSet* runA = mA->Add(1);
    ZDataSet* runB = mB->Add(1, 1, runA->GetID());
    // Created first, so that emptying the repository reaches it before the calculation reading it.
    WeightedSumExpression overSensors(mA->GetEUID(), mB->GetEUID());
    ZCalculationMeasurement* first = NewCalculation(overSensors);
    ASSERT_NE(first, nullptr);
    WeightedSumExpression overFirst(first->GetEUID(), mB->GetEUID());
    ZCalculationMeasurement* second = NewCalculation(overFirst);
    ASSERT_NE(second, nullptr);
    ZDataSet* own = second->FindDataSet(1, 1);
    ASSERT_NE(own, nullptr);

    // Recorded in frames: the computed runs complete a frame once their inputs did.
    second->StartCollection(runA->GetID(), 1, 1, 1, 0.0, false, 0.0, false);
    first->StartCollection(runA->GetID(), 1, 1, 1, 0.0, false, 0.0, false);
    runA->StartFrame();
    runB->StartFrame();
    // Eight polls of 50 rows, rows 0 to 399, each followed by 50 ms of test time.
    for (int row = 0; row < 400; row += 50)
        Poll(*runA, *runB, row, 50);
    runA->CompleteFrame();
    runB->CompleteFrame();
    // The second calculation's frame closes last, as it depends on the first one's rows, so
    // waiting for it covers the whole chain.
    ASSERT_TRUE(WaitWithoutEvents(
        [&] {
            HandOutPostedEvents();
            return !own->IsFrameInProgress();
        },
        10000));
    ASSERT_EQ(own->GetCompletedCount(), 400u);
    ZDataValue value;
    own->GetCompletedValue(399, value);
    // The last row has A = 147.63 and B = -449.87. The first calculation gives 2 * 147.63 - 449.87
    // = -154.61, and the second gives 2 * -154.61 - 449.87 = -759.09.
    EXPECT_DOUBLE_EQ(value.GetValue(), 2 * (2 * 399 * 0.37 + (1.0 - 399 * 1.13)) + (1.0 - 399 * 1.13));

    // Still recording: the statistics of the reader's bundles poll the first's runs.
    const QUuid secondId = second->GetEUID();
    switch (GetParam()) {
    case Teardown::ExperimentClosed:
        ZDataRepository::Instance()->Reset();
        EXPECT_EQ(ZDataRepository::Instance()->GetDataSource(secondId), nullptr);
        break;
    case Teardown::ReadCalculationDeletedFirst:
        // The second calculation is still there and loses the run it reads; the events this posts
        // are handed out before the rest goes.
        EXPECT_TRUE(ZDataRepository::Instance()->DeleteDataSource(first->GetEUID(), false));
        HandOutPostedEvents();
        ZDataRepository::Instance()->Reset();
        break;
    case Teardown::RepositoryDestroyed:
        // Goes straight to the end, with no reset and no events handed out in between.
        ZDataRepository::DestroyInstance();
        EXPECT_EQ(ZDataRepository::Instance(), nullptr);
        break;
    }
    // Events posted during the teardown arrive now, when the objects they concern are gone.
    HandOutPostedEvents();
}

INSTANTIATE_TEST_SUITE_P(EveryOrder, CalculationChainTeardown,
    ::testing::Values(
        Teardown::ExperimentClosed, Teardown::ReadCalculationDeletedFirst, Teardown::RepositoryDestroyed),
    [](const ::testing::TestParamInfo<Teardown>& info) {
        switch (info.param) {
        case Teardown::ExperimentClosed:
            return "ExperimentClosed";
        case Teardown::ReadCalculationDeletedFirst:
            return "ReadCalculationDeletedFirst";
        case Teardown::RepositoryDestroyed:
            // Leaves the switch for the return below it, so the function ends in a return for any
            // value.
            break;
        }
        return "RepositoryDestroyed";
    });
