/*
 * Feeds framed rows to two sensor sources and checks that a calculation over them opens, fills and
 * completes frames of its own. Each test adds input runs, passes a weighted sum to NewCalculation
 * and fetches the computed run through FindDataSet. Rows go in between StartFrame and
 * CompleteFrame on the inputs, and the results come from another thread, so WaitForFrame has to
 * succeed before completed values are read. The repository is shared state that must exist before
 * a source is registered. The expressions are locals of the tests, which therefore end with
 * StopCalculations while those are still alive.
 */
#include "tests/support/Waiting.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/data/WeightedSumExpression.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <gtest/gtest.h>

#include <cstring>

// Two sensors whose runs arrive in frames (a triggered stream), computed on the run's thread: the
// computed run double-buffers in step with them.
namespace {
class CalculationFrameThreads : public ::testing::Test
{
protected:
    CalculationFrameThreads()
    {
        mMainQueue.Attach(QThread::currentThread());
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        // Iterating over the members' addresses lets the loop store each new sensor in mA and mB
        // themselves.
        for (TestDataMeasurement** sensor : { &mA, &mB }) {
            *sensor = new TestDataMeasurement(1000);
            ZDataRepository::Instance()->AddDataSource(*sensor);
        }
    }
    // The destructor body runs before the members are destroyed, so the clock and the main queue
    // still exist while the repository goes down.
    ~CalculationFrameThreads() override { ZDataRepository::DestroyInstance(); }

    // Gives null, with nothing registered, when the repository returns no object or one of another
    // type; callers assert on that. The expression is passed on by address, so it must outlive the
    // calculation's work.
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

    // The value tells both frame and row, so a row left over from another frame shows up: the
    // weighted sum 2a + b of row 2 is 3.74 in frame 0 and 196.74 in frame 1.
    static double SampleA(int frame, int i) { return frame * 100.0 + i * 0.37; }
    static double SampleB(int frame, int i) { return -frame * 7.0 + i * 1.13; }

    // Rows first..first+count-1 of the frame into both sensors' runs, 1 ms apart.
    void Poll(int frame, int first, int count)
    {
        QVector<ZDataValue> times;
        QVector<ZDataValue> a;
        QVector<ZDataValue> b;
        for (int i = first; i < first + count; ++i) {
            // Times depend on the row number alone, so they start again at 0 in each frame.
            times.append(ZDataValue::MakeSet(i * 0.001));
            a.append(ZDataValue::MakeSet(SampleA(frame, i)));
            b.append(ZDataValue::MakeSet(SampleB(frame, i)));
        }
        // Run 1 must have been added to both sensors before the first poll.
        mA->FindDataSet(1, 1)->AppendValues(times, a);
        mB->FindDataSet(1, 1)->AppendValues(times, b);
        // The clock moves by a fixed 50 ms per poll, whatever the number of rows; the rows' own
        // times don't come from it.
        mClock.AdvanceMs(50);
    }

    // Also true when no frame was ever started, so it proves completion only after the frame was
    // seen in progress.
    static bool WaitForFrame(ZDataSet& own)
    {
        return WaitHandingOutEvents([&] { return !own.IsFrameInProgress(); });
    }

    TestClock mClock;
    WinThreadWithMessageQueue mMainQueue;
    TestDataMeasurement* mA = nullptr;
    TestDataMeasurement* mB = nullptr;
};
} // namespace

TEST_F(CalculationFrameThreads, EachFrameOfTheInputsBecomesAFrameOfTheComputedRunWithAllItsRows)
{
    ZDataSet* runA = mA->Add(1);
    ZDataSet* runB = mB->Add(1, 1, runA->GetID());
    WeightedSumExpression expression(mA->GetEUID(), mB->GetEUID());
    ZCalculationMeasurement* calculation = NewCalculation(expression);
    ASSERT_NE(calculation, nullptr);
    // The computed run is there as soon as the expression is set, before a row or a frame has
    // arrived.
    ZDataSet* own = calculation->FindDataSet(1, 1);
    ASSERT_NE(own, nullptr);

    // Frames of different lengths: a completed frame holds its own rows only.
    const int lengths[] = { 400, 250 };
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        runA->StartFrame();
        runB->StartFrame();
        // No events are handed out in between: the computed frame opens within the inputs'
        // StartFrame calls.
        ASSERT_TRUE(own->IsFrameInProgress());
        // Both lengths are multiples of the 50-row poll, so a frame gets exactly its length: 8
        // polls for 400 rows, 5 for 250.
        const int rows = lengths[frame];
        for (int first = 0; first < rows; first += 50)
            Poll(frame, first, 50);
        // The frame completed before stays the one shown until every input completed this one.
        runA->CompleteFrame();
        // Gives a completion that came too early the chance to show before the checks below.
        HandOutPostedEvents();
        EXPECT_TRUE(own->IsFrameInProgress());
        // While frame 1 fills, the 400 rows of frame 0 are still the completed ones; during frame
        // 0 there are none.
        EXPECT_EQ(own->GetCompletedCount(), frame == 0 ? 0u : uint32_t(lengths[frame - 1]));
        // The frame's rows are computed on the run's thread: it completes once they are written.
        runB->CompleteFrame();
        ASSERT_TRUE(WaitForFrame(*own)) << own->GetCount() << " rows of " << rows;
        EXPECT_EQ(own->GetFrameCount(), runA->GetFrameCount());
        EXPECT_EQ(own->GetSegmentCount(), runA->GetSegmentCount());
        // Fatal on a mismatch, because the loop below reads completed rows by index up to this
        // count.
        ASSERT_EQ(own->GetCompletedCount(), uint32_t(rows));
        int mismatches = 0;
        for (int i = 0; i < rows; ++i) {
            ZDataValue value;
            ZDataValue time;
            own->GetCompletedValue(uint32_t(i), value);
            own->GetCompletedIndependentValue(uint32_t(i), time);
            // Bit for bit: the rows of this frame, at their own times.
            const double computed[2] = { value.GetValue(), time.GetValue() };
            // Same operations in the same order as the weighted sum, which the bitwise comparison
            // relies on. Row 2 of frame 1: 2 * 100.74 - 4.74 = 196.74 at 0.002.
            const double expected[2] = { 2 * SampleA(frame, i) + SampleB(frame, i), i * 0.001 };
            if (std::memcmp(computed, expected, sizeof computed) != 0) {
                // Only the first five bad rows are printed; the rest are just counted.
                if (mismatches < 5)
                    ADD_FAILURE() << "row " << i << " at " << time.GetValue() << ": " << value.GetValue();
                ++mismatches;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
    EXPECT_TRUE(calculation->StopCalculations());
}

TEST_F(CalculationFrameThreads, AnInputWithoutTheRunHoldsNoFrameBackAndOtherRunsStayAsTheyAre)
{
    auto* table = new ZUserEnteredDataMeasurement(QUuid::createUuid(), 1, 2, false, true);
    ZDataRepository::Instance()->AddDataSource(table);
    QUuid tableSet;
    table->CreateDataSet(tableSet, QStringLiteral("Set"));
    ZDataSet* typed = table->GetDataSet(tableSet);
    ASSERT_NE(typed, nullptr);
    // Independent values 0, 1, 2 with values 100, 101, 102.
    for (int i = 0; i < 3; ++i)
        typed->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(100.0 + i));
    ZDataSet* runA = mA->Add(1);
    ZDataSet* secondA = mA->Add(2);
    QVector<ZDataValue> times { ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(0.001),
        ZDataValue::MakeSet(0.002) };
    secondA->AppendValues(
        times, { ZDataValue::MakeSet(7.0), ZDataValue::MakeSet(8.0), ZDataValue::MakeSet(9.0) });
    WeightedSumExpression expression(mA->GetEUID(), table->GetEUID());
    ZCalculationMeasurement* calculation = NewCalculation(expression);
    ASSERT_NE(calculation, nullptr);
    ZDataSet* own = calculation->FindDataSet(1, 1);
    ZDataSet* ownSecond = calculation->FindDataSet(1, 2);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(ownSecond, nullptr);
    // Run 2 must be fully computed before run 1 gets its frame, or the unchanged count checked at
    // the end would prove nothing.
    ASSERT_TRUE(WaitHandingOutEvents([&] { return ownSecond->GetCount() == 3; }))
        << ownSecond->GetCount() << " " << calculation->GetAlignmentMode();

    // Only A's run starts and completes a frame; the table takes no part in it.
    runA->StartFrame();
    runA->AppendValues(
        times, { ZDataValue::MakeSet(1.0), ZDataValue::MakeSet(2.0), ZDataValue::MakeSet(3.0) });
    runA->CompleteFrame();
    ASSERT_TRUE(WaitForFrame(*own));
    QVector<double> completed;
    for (uint32_t i = 0; i < own->GetCompletedCount(); ++i) {
        ZDataValue value;
        own->GetCompletedValue(i, value);
        completed << value.GetValue();
    }
    // Rows pair by number, not by time: 2 * 1 + 100, 2 * 2 + 101, 2 * 3 + 102, although the
    // sensor's times are 1 ms apart and the table's values 1 apart.
    EXPECT_EQ(completed, QVector<double>({ 102.0, 105.0, 108.0 }));
    EXPECT_EQ(ownSecond->GetFrameCount(), 0u);
    EXPECT_EQ(ownSecond->GetCount(), 3u);
    EXPECT_TRUE(calculation->StopCalculations());
}

TEST_F(CalculationFrameThreads, ACalculationOverAComputedRunFollowsItsFramesAndTheStopEndsThem)
{
    ZDataSet* runA = mA->Add(1);
    ZDataSet* runB = mB->Add(1, 1, runA->GetID());
    WeightedSumExpression overSensors(mA->GetEUID(), mB->GetEUID());
    ZCalculationMeasurement* first = NewCalculation(overSensors);
    ASSERT_NE(first, nullptr);
    // 2 * (2a + b) + b.
    WeightedSumExpression overFirst(first->GetEUID(), mB->GetEUID());
    ZCalculationMeasurement* second = NewCalculation(overFirst);
    ASSERT_NE(second, nullptr);
    ZDataSet* own = second->FindDataSet(1, 1);
    ASSERT_NE(own, nullptr);
    // For frame 1, row 99: a = 136.63 and b = 104.87, so the first calculation gives 378.13 and
    // the second 861.13.
    const auto expected = [](int frame, int i) {
        return 2 * (2 * SampleA(frame, i) + SampleB(frame, i)) + SampleB(frame, i);
    };

    second->StartCollection(runA->GetID(), 1, 1, 1, 0.0, false, 0.0, false);
    first->StartCollection(runA->GetID(), 1, 1, 1, 0.0, false, 0.0, false);
    runA->StartFrame();
    runB->StartFrame();
    // The frame start has already passed through the first calculation into the second.
    EXPECT_TRUE(own->IsFrameInProgress());
    // The 1 only selects the sample values; this is the first frame the runs get.
    Poll(1, 0, 50);
    Poll(1, 50, 50);
    runA->CompleteFrame();
    runB->CompleteFrame();
    // Covers two stages, since the second calculation needs the first one's computed rows as well
    // as B's.
    ASSERT_TRUE(WaitForFrame(*own));
    ASSERT_EQ(own->GetCompletedCount(), 100u);
    ZDataValue value;
    own->GetCompletedValue(99, value);
    EXPECT_EQ(value.GetValue(), expected(1, 99));

    // The recording stops: the run keeps its last completed frame, and its bundle hands over the
    // inputs' rows as they come again.
    second->StopCollection(1.0);
    // Read through the plain accessors this time, which after the stop must give the completed
    // frame's 100 rows.
    ASSERT_EQ(own->GetCount(), 100u);
    own->GetValue(99, value);
    EXPECT_EQ(value.GetValue(), expected(1, 99));
    EXPECT_EQ(second->GetRunBundle(own->GetID())->GetBurstMode(), 0);
    // Both calculations know their run by the same ID, so the stop of one can be checked against
    // the other.
    EXPECT_EQ(first->GetRunBundle(own->GetID())->GetBurstMode(), 1) << "still recording";
    EXPECT_TRUE(second->StopCalculations());
    EXPECT_TRUE(first->StopCalculations());
}
