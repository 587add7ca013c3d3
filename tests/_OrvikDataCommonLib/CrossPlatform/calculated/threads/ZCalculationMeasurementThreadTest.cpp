#include "tests/support/Waiting.h"
#include "tests/support/data/SquareModelExpression.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/data/WeightedSumExpression.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationThread.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZModelRangeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

namespace {
double SampleA(int run, int i)
{
    return run * 1000.0 + i * 0.37;
}

double SampleB(int run, int i)
{
    return -run * 7.0 + i * 1.13;
}

class CalculationMeasurementThreads : public ::testing::Test
{
protected:
    CalculationMeasurementThreads()
    {
        mMainQueue.Attach(QThread::currentThread());
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        mA = Register(QStringLiteral("A"));
        mB = Register(QStringLiteral("B"));
    }
    ~CalculationMeasurementThreads() override { ZDataRepository::DestroyInstance(); }

    TestDataMeasurement* Register(const QString& name)
    {
        auto* measurement = new TestDataMeasurement(1000);
        measurement->SetLongName(name);
        mRepository->AddDataSource(measurement);
        return measurement;
    }

    ZCalculationMeasurement* NewCalculation()
    {
        auto* made = dynamic_cast<ZCalculationMeasurement*>(
            mRepository->NewCalculationOfType(QStringLiteral("v"), 1007, QUuid()));
        mRepository->AddDataSource(made);
        return made;
    }

    // One poll of both sensors: rows first..first+count-1 of the run, then the poll's time.
    void Poll(int run, int first, int count, int periodMs)
    {
        QVector<ZDataValue> times;
        QVector<ZDataValue> a;
        QVector<ZDataValue> b;
        for (int i = first; i < first + count; ++i) {
            times.append(ZDataValue::MakeSet(i * 0.001));
            a.append(ZDataValue::MakeSet(SampleA(run, i)));
            b.append(ZDataValue::MakeSet(SampleB(run, i)));
        }
        mA->FindDataSet(1, run)->AppendValues(times, a);
        mB->FindDataSet(1, run)->AppendValues(times, b);
        mClock.AdvanceMs(periodMs);
    }

    TestClock mClock;
    WinThreadWithMessageQueue mMainQueue;
    ZDataRepository* mRepository = nullptr;
    TestDataMeasurement* mA = nullptr;
    TestDataMeasurement* mB = nullptr;
};

bool SameBits(double x, double y)
{
    return std::memcmp(&x, &y, sizeof x) == 0;
}
} // namespace

TEST_F(CalculationMeasurementThreads, TwoSensorsRecordThreeRunsComputedAsTheirRowsArrive)
{
    ZCalculationMeasurement* calculation = NewCalculation();
    WeightedSumExpression expression(mA->GetEUID(), mB->GetEUID());
    calculation->SetExpression(&expression, true, false);
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        // The calculation follows the sensors' new runs.
        mA->Add(run);
        mB->Add(run);
        ZDataSet* own = calculation->FindDataSet(1, run);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->GetDataGroupNumber(), uint32_t(run));
        for (int poll = 0; poll < 20; ++poll) {
            Poll(run, poll * 50, 50, 50);
            // The rows arrive without the clock moving on.
            const qint64 now = mClock.NowMs();
            ASSERT_TRUE(WaitHandingOutEvents([&] { return own->GetCount() == uint32_t(poll * 50 + 50); }))
                << "poll " << poll << " has " << own->GetCount();
            EXPECT_EQ(mClock.NowMs(), now);
        }
    }
    EXPECT_EQ(calculation->GetRunRecordCount(), 3);
    for (int run = 1; run <= 3; ++run) {
        ZDataSet* own = calculation->FindDataSet(1, run);
        ASSERT_EQ(own->GetCount(), 1000u);
        int mismatches = 0;
        for (uint32_t i = 0; i < own->GetCount(); ++i) {
            ZDataValue value;
            ZDataValue time;
            own->GetValue(i, value);
            own->GetIndependentValue(i, time);
            if (!SameBits(value.GetValue(), 2 * SampleA(run, int(i)) + SampleB(run, int(i)))
                || !SameBits(time.GetValue(), i * 0.001)) {
                if (mismatches < 5)
                    ADD_FAILURE() << "row " << i << " at " << time.GetValue() << ": " << value.GetValue()
                                  << " " << 2 * SampleA(run, int(i)) + SampleB(run, int(i));
                ++mismatches;
            }
        }
        EXPECT_EQ(mismatches, 0) << "run " << run;
    }
    // Deleting run 2 removes calculated run 2; undoing it brings it back computed.
    const QUuid inputRun = mA->FindDataSet(1, 2)->GetID();
    const QUuid computedRun = calculation->FindDataSet(1, 2)->GetID();
    mA->DeleteDataSet(inputRun, true);
    EXPECT_EQ(calculation->FindDataSet(1, 2), nullptr);
    mA->UndeleteDataSet(inputRun);
    ASSERT_NE(calculation->FindDataSet(1, 2), nullptr);
    EXPECT_EQ(calculation->FindDataSet(1, 2)->GetID(), computedRun);
    ZDataSet* restored = calculation->FindDataSet(1, 2);
    ASSERT_TRUE(WaitHandingOutEvents([&] { return restored->GetCount() == 1000u; }));
    ZDataValue last;
    restored->GetValue(999, last);
    EXPECT_TRUE(SameBits(last.GetValue(), 2 * SampleA(2, 999) + SampleB(2, 999)));
    EXPECT_TRUE(calculation->StopCalculations());
}

TEST_F(CalculationMeasurementThreads, AConstantChangedWhileRecordingAppliesToLaterRowsAndToARecompute)
{
    TestDataMeasurement* constant = Register(QStringLiteral("K"));
    ZDataSet* k = constant->Add(99);
    k->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(100.0));
    ZCalculationMeasurement* calculation = NewCalculation();
    WeightedSumExpression expression(mA->GetEUID(), mB->GetEUID(), constant->GetEUID());
    mA->Add(1);
    mB->Add(1);
    calculation->SetExpression(&expression, true, false);
    ZDataSet* own = calculation->FindDataSet(1, 1);
    ASSERT_NE(own, nullptr);
    const auto valueAt = [&](uint32_t row) {
        ZDataValue value;
        own->GetValue(row, value);
        return value.GetValue();
    };
    Poll(1, 0, 10, 50);
    ASSERT_TRUE(WaitHandingOutEvents([&] { return own->GetCount() == 10u; }));
    k->WriteValueAt(0, ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(200.0));
    Poll(1, 10, 10, 50);
    ASSERT_TRUE(WaitHandingOutEvents([&] { return own->GetCount() == 20u; }));
    EXPECT_EQ(valueAt(9), 2 * SampleA(1, 9) + SampleB(1, 9) + 100.0);
    EXPECT_EQ(valueAt(10), 2 * SampleA(1, 10) + SampleB(1, 10) + 200.0);
    calculation->RecomputeRun(own->GetID());
    EXPECT_TRUE(
        WaitHandingOutEvents([&] { return valueAt(0) == 2 * SampleA(1, 0) + SampleB(1, 0) + 200.0; }));
    EXPECT_EQ(own->GetCount(), 20u);
}

TEST_F(CalculationMeasurementThreads, AFormulaBoundWithoutColumnsPlacesItsRunInputsAndComputes)
{
    TestDataMeasurement* constant = Register(QStringLiteral("K"));
    constant->Add(99)->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(100.0));
    mA->Add(1);
    mB->Add(1);
    Poll(1, 0, 10, 50);
    WeightedSumExpression expression(mA->GetEUID(), mB->GetEUID(), constant->GetEUID(), false);
    ZCalculationMeasurement* calculation = NewCalculation();
    calculation->SetExpression(&expression, true, false);
    QList<ZCalcSymbolBinding> bindings;
    expression.GetSymbolBindings(bindings);
    ASSERT_EQ(bindings.size(), 3);
    EXPECT_EQ(bindings.at(0).column, 0);
    EXPECT_EQ(bindings.at(1).column, 1);
    EXPECT_EQ(bindings.at(2).column, -2) << "a single value stays out of the bundle";
    ZDataSet* own = calculation->FindDataSet(1, 1);
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(WaitHandingOutEvents([&] { return own->GetCount() == 10u; })) << own->GetCount();
    ZDataValue last;
    own->GetValue(9, last);
    EXPECT_EQ(last.GetValue(), 2 * SampleA(1, 9) + SampleB(1, 9) + 100.0);
}

TEST_F(CalculationMeasurementThreads, AModelFollowsItsRangeGrowingAndShrinking)
{
    auto* range
        = dynamic_cast<ZModelRangeMeasurement*>(mRepository->NewModelRange(QStringLiteral("x"), 0.0, 4.0, 4));
    ASSERT_NE(range, nullptr);
    mRepository->AddDataSource(range);
    ZCalculationMeasurement* calculation = NewCalculation();
    SquareModelExpression square(range->GetEUID());
    calculation->SetExpression(&square, true, false);
    ZDataSet* model = calculation->GetDataSet(range->GetRangeDataSetId());
    ASSERT_NE(model, nullptr);
    const auto values = [&] {
        QVector<double> all;
        for (uint32_t row = 0; row < model->GetCount(); ++row) {
            ZDataValue value;
            model->GetValue(row, value);
            all << value.GetValue();
        }
        return all;
    };
    struct Step
    {
        double end;
        uint32_t steps;
        QVector<double> squares;
    };
    const Step steps[] = {
        { 4.0, 4, { 0.0, 1.0, 4.0, 9.0, 16.0 } },
        { 1.0, 2, { 0.0, 0.25, 1.0 } },
        { 3.0, 3, { 0.0, 1.0, 4.0, 9.0 } },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.end);
        range->SetRangeBySteps(0.0, step.end, step.steps);
        mClock.AdvanceMs(50);
        EXPECT_TRUE(WaitHandingOutEvents([&] { return values() == step.squares; })) << values().size();
    }
}

TEST_F(CalculationMeasurementThreads, AComputedRunDeletedForGoodIsNoLongerWrittenInto)
{
    ZCalculationMeasurement* calculation = NewCalculation();
    WeightedSumExpression expression(mA->GetEUID(), mB->GetEUID());
    calculation->SetExpression(&expression, true, false);
    mA->Add(1);
    mB->Add(1);
    ZDataSet* own = calculation->FindDataSet(1, 1);
    ASSERT_NE(own, nullptr);
    Poll(1, 0, 50, 50);
    ASSERT_TRUE(WaitHandingOutEvents([&] { return own->GetCount() == 50u; }));
    calculation->DeleteDataSet(own->GetID(), false);
    EXPECT_EQ(calculation->GetRunRecordCount(), 0);
    // Rows arriving for the run reach no freed data set (AddressSanitizer watches).
    Poll(1, 50, 50, 50);
    HandOutPostedEvents();
    EXPECT_EQ(calculation->FindDataSet(1, 1), nullptr);
    EXPECT_TRUE(calculation->StopCalculations());
}

// Tables made empty before the formula over them, their rows typed one cell at a time afterwards: each
// row the formula left out while a cell was missing is computed once the last cell arrives.
TEST_F(CalculationMeasurementThreads, RowsTypedIntoEmptyTablesAfterTheFormulaAreComputedAsTheyArrive)
{
    struct Case
    {
        const char* name;
        // Empty data sets made in T; two or more match the runs to them by number.
        int tableSets;
    };
    const Case cases[] = { { "one data set each", 1 }, { "runs matched by number", 2 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto newTable = [&](int sets) {
            auto* table = new ZUserEnteredDataMeasurement(QUuid::createUuid(), 1, 2, false, true);
            mRepository->AddDataSource(table);
            QList<ZDataSet*> made;
            for (int k = 0; k < sets; ++k) {
                QUuid id;
                table->CreateDataSet(id, QStringLiteral("Set %1"));
                made << table->GetDataSet(id);
            }
            return std::make_pair(table, made);
        };
        const auto [t, tSets] = newTable(c.tableSets);
        const auto [u, uSets] = newTable(1);
        ASSERT_EQ(tSets.size(), c.tableSets);
        ZCalculationMeasurement* calculation = NewCalculation();
        WeightedSumExpression expression(t->GetEUID(), u->GetEUID(), QUuid(), false);
        calculation->SetExpression(&expression, true, false);
        QList<ZDataSet*> own;
        calculation->GetDataSets(own, ZData::IDataMeasurement::SelectAll);
        ASSERT_EQ(own.size(), c.tableSets);
        const auto values = [](ZDataSet* dataSet) {
            QVector<double> all;
            for (uint32_t row = 0; row < dataSet->GetCount(); ++row) {
                ZDataValue value;
                dataSet->GetValue(row, value);
                all << (value.IsUsable() ? value.GetValue() : -1.0);
            }
            return all;
        };
        // Row i of T's data set k holds 100k + i, of U 0.5i: 2*(100k + i) + 0.5i. U's row 1 is typed
        // last, so the formula leaves a row inside the table out until then.
        ZDataSet* uSet = uSets.first();
        const auto typeU = [&](int i) {
            uSet->SetValueAt(uint32_t(i), ZDataValue::MakeSet(i), ZDataValue::MakeSet(0.5 * i));
            mClock.AdvanceMs(50);
            HandOutPostedEvents();
        };
        QVector<QVector<double>> expected(c.tableSets);
        for (int i = 0; i < 4; ++i) {
            for (int k = 0; k < c.tableSets; ++k)
                tSets.at(k)->SetValueAt(
                    uint32_t(i), ZDataValue::MakeSet(i), ZDataValue::MakeSet(100.0 * k + i));
            mClock.AdvanceMs(50);
            HandOutPostedEvents();
            if (i != 1)
                typeU(i);
            for (int k = 0; k < c.tableSets; ++k)
                expected[k] << 2.0 * (100.0 * k + i) + 0.5 * i;
        }
        typeU(1);
        // An edit of a row typed before.
        tSets.first()->SetValueAt(1, ZDataValue::MakeSet(1), ZDataValue::MakeSet(40.0));
        mClock.AdvanceMs(50);
        expected[0][1] = 2.0 * 40.0 + 0.5;
        for (int k = 0; k < c.tableSets; ++k) {
            SCOPED_TRACE(k);
            ZDataSet* computed = c.tableSets == 1 ? own.first() : calculation->FindDataSet(2, k + 1);
            ASSERT_NE(computed, nullptr);
            EXPECT_TRUE(WaitHandingOutEvents([&] { return values(computed) == expected.at(k); }))
                << values(computed).size();
        }
        EXPECT_TRUE(calculation->StopCalculations());
        mRepository->DeleteDataSource(calculation->GetEUID(), false);
        mRepository->DeleteDataSource(t->GetEUID(), false);
        mRepository->DeleteDataSource(u->GetEUID(), false);
    }
}

// Inputs in time at different rates: the rows are the master time's, B interpolated at A's times, and
// each computed row's independent value is its time.
TEST_F(CalculationMeasurementThreads, InputsSampledAtDifferentRatesAlignOnTheMasterTime)
{
    ZCalculationMeasurement* calculation = NewCalculation();
    WeightedSumExpression expression(mA->GetEUID(), mB->GetEUID());
    mA->Add(1);
    mB->Add(1);
    calculation->SetExpression(&expression, true, false);
    EXPECT_EQ(calculation->GetMeasurementIndVarType(), 1);
    EXPECT_EQ(calculation->GetIndependentVariableType(), 1);
    EXPECT_EQ(calculation->GetAlignmentMode(), 3);
    EXPECT_EQ(calculation->GetKeyColumn(), 2);
    EXPECT_EQ(expression.GetTimeColumn(), 2);
    ZDataSet* own = calculation->FindDataSet(1, 1);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(calculation->GetRunBundle(own->GetID()), nullptr);
    EXPECT_EQ(calculation->GetRunBundle(own->GetID())->GetAlignmentMode(), 3);
    // A at 1 kHz, B at 500 Hz; B's values lie on the line A's sample numbers draw.
    constexpr int Rows = 200;
    for (int poll = 0; poll < 4; ++poll) {
        QVector<ZDataValue> aTimes;
        QVector<ZDataValue> a;
        QVector<ZDataValue> bTimes;
        QVector<ZDataValue> b;
        for (int i = poll * Rows / 4; i < (poll + 1) * Rows / 4; ++i) {
            aTimes.append(ZDataValue::MakeSet(i * 0.001));
            a.append(ZDataValue::MakeSet(SampleA(1, i)));
            if (i % 2 == 0) {
                bTimes.append(ZDataValue::MakeSet(i * 0.001));
                b.append(ZDataValue::MakeSet(SampleB(1, i)));
            }
        }
        mA->FindDataSet(1, 1)->AppendValues(aTimes, a);
        mB->FindDataSet(1, 1)->AppendValues(bTimes, b);
        mClock.AdvanceMs(50);
    }
    // A's last row lies past B's last time.
    ASSERT_TRUE(WaitHandingOutEvents([&] {
        mClock.AdvanceMs(50);
        return own->GetCount() >= uint32_t(Rows - 1);
    })) << own->GetCount();
    int wrong = 0;
    for (uint32_t i = 0; i + 1 < uint32_t(Rows); ++i) {
        ZDataValue time;
        ZDataValue value;
        own->GetIndependentValue(i, time);
        own->GetValue(i, value);
        const double expected = 2 * SampleA(1, int(i)) + SampleB(1, int(i));
        if (std::abs(time.GetValue() - i * 0.001) > 1e-12 || std::abs(value.GetValue() - expected) > 1e-9) {
            if (wrong++ < 5)
                ADD_FAILURE() << "row " << i << ": " << time.GetValue() << " " << value.GetValue() << " "
                              << expected;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(calculation->StopCalculations());
}

namespace {
// The weighted sum, noting how many threads evaluate it at once: an expression's per-run state (the
// running maximum of a run summary, say) is one thread's at a time.
class OverlapWatchingExpression : public WeightedSumExpression
{
public:
    using WeightedSumExpression::WeightedSumExpression;
    int EvaluateAtIndex(const QUuid& runId, int index, CalculationDataReader* reader,
        const QVector<ZDataValue>* constants, bool indexAsValue, ZDataValue result[2]) override
    {
        const int inside = ++mInside;
        int most = mMostInside.load();
        while (inside > most && !mMostInside.compare_exchange_weak(most, inside)) { }
        // A row that takes a while, as a formula of several functions does: runs started together
        // are inside it together unless they take turns.
        for (volatile int step = 0; step < 200; step = step + 1) { }
        const int status
            = WeightedSumExpression::EvaluateAtIndex(runId, index, reader, constants, indexAsValue, result);
        --mInside;
        return status;
    }
    std::atomic<int> mInside { 0 };
    std::atomic<int> mMostInside { 0 };
};
} // namespace

// Runs recorded before the formula is set are computed on a thread each: one at a time evaluates the
// formula, and each run gets all of its rows.
TEST_F(CalculationMeasurementThreads, TheRunsOfAFormulaComputedTogetherEvaluateItOneAtATime)
{
    constexpr int Runs = 6;
    constexpr int Rows = 20000;
    for (int run = 1; run <= Runs; ++run) {
        mA->Add(run);
        mB->Add(run);
        Poll(run, 0, Rows, 0);
    }
    ZCalculationMeasurement* calculation = NewCalculation();
    OverlapWatchingExpression expression(mA->GetEUID(), mB->GetEUID());
    calculation->SetExpression(&expression, true, false);
    EXPECT_EQ(calculation->GetRunRecordCount(), Runs);
    for (int run = 1; run <= Runs; ++run) {
        ZDataSet* own = calculation->FindDataSet(1, run);
        ASSERT_NE(own, nullptr);
        ASSERT_TRUE(WaitHandingOutEvents([&] { return own->GetCount() == uint32_t(Rows); }))
            << "run " << run << " has " << own->GetCount();
        ZDataValue last;
        own->GetValue(Rows - 1, last);
        EXPECT_TRUE(SameBits(last.GetValue(), 2 * SampleA(run, Rows - 1) + SampleB(run, Rows - 1)));
    }
    EXPECT_EQ(expression.mMostInside.load(), 1) << "threads evaluated the formula at once";
    EXPECT_TRUE(calculation->StopCalculations());
}

namespace {
// The weighted sum's running maximum over the rows of each run, kept per run as the calculator's running
// functions keep it, with the run served last remembered so that the rows of one run find their state
// without a lookup. Asked where a change of a run's rows makes it start again, it looks up that run's
// state the same way. Unguarded, as the calculator's per-run state is: the calculation takes care that
// one thread at a time touches it.
class RunningMaximumExpression : public WeightedSumExpression
{
public:
    using WeightedSumExpression::WeightedSumExpression;
    int EvaluateAtIndex(const QUuid& runId, int index, CalculationDataReader* reader,
        const QVector<ZDataValue>* constants, bool indexAsValue, ZDataValue result[2]) override
    {
        const int status
            = WeightedSumExpression::EvaluateAtIndex(runId, index, reader, constants, indexAsValue, result);
        if (status != 0)
            return status;
        StateOf(runId);
        if (index == 0)
            mLast->mMaximum = -std::numeric_limits<double>::max();
        // A row of several functions takes a while.
        for (volatile int step = 0; step < 300; step = step + 1) { }
        mLast->mMaximum = std::max(mLast->mMaximum, result[1].GetValue());
        result[1] = ZDataValue::MakeSet(mLast->mMaximum);
        return 0;
    }
    bool GetRestartIndex(const QUuid& runId, int, int&) override
    {
        StateOf(runId);
        return false;
    }

private:
    struct State
    {
        double mMaximum = -std::numeric_limits<double>::max();
    };
    void StateOf(const QUuid& runId)
    {
        if (mLast && runId == mLastRun)
            return;
        mLast = &mStates[runId];
        mLastRun = runId;
    }
    std::map<QUuid, State> mStates;
    QUuid mLastRun;
    State* mLast = nullptr;
};
} // namespace

// Thirty runs recorded before a running maximum is set, each computed by its own worker; while they
// compute, every run gets more rows, whose changes the main thread hands to the calculation, which asks
// the formula about the run. Each computed row is its run's maximum so far, against a loop over the run.
TEST_F(CalculationMeasurementThreads, ARunningMaximumOverThirtyRunsAppendedToWhileTheyComputeKeepsEachRunsOwn)
{
    constexpr int Runs = 30;
    constexpr int Rows = 4000;
    constexpr int Polls = 10;
    constexpr int PollRows = 200;
    for (int run = 1; run <= Runs; ++run) {
        mA->Add(run);
        mB->Add(run);
        Poll(run, 0, Rows, 0);
    }
    ZCalculationMeasurement* calculation = NewCalculation();
    RunningMaximumExpression expression(mA->GetEUID(), mB->GetEUID());
    calculation->SetExpression(&expression, true, false);
    for (int poll = 0; poll < Polls; ++poll) {
        for (int run = 1; run <= Runs; ++run)
            Poll(run, Rows + poll * PollRows, PollRows, 0);
        mClock.AdvanceMs(5);
        HandOutPostedEvents();
    }
    constexpr int Total = Rows + Polls * PollRows;
    for (int run = 1; run <= Runs; ++run) {
        SCOPED_TRACE(run);
        ZDataSet* own = calculation->FindDataSet(1, run);
        ASSERT_NE(own, nullptr);
        ASSERT_TRUE(WaitHandingOutEvents([&] {
            mClock.AdvanceMs(1);
            return own->GetCount() == uint32_t(Total);
        })) << own->GetCount();
        double maximum = -std::numeric_limits<double>::max();
        for (int row = 0; row < Total; ++row) {
            maximum = std::max(maximum, 2 * SampleA(run, row) + SampleB(run, row));
            ZDataValue value;
            own->GetValue(uint32_t(row), value);
            ASSERT_TRUE(SameBits(value.GetValue(), maximum)) << "row " << row << ": " << value.GetValue();
        }
    }
    EXPECT_TRUE(calculation->StopCalculations());
}
