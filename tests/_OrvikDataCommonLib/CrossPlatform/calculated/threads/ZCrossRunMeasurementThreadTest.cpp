/*
 * Checks the mean and sample deviation worked out row by row over chosen runs of one source
 * measurement, against a live repository and a message queue. A test fills runs of the source,
 * passes the chosen run numbers to it, and then waits, since the results arrive through events and
 * threads rather than with the call. The result data sets are found on the source itself, in data
 * groups 14 (mean) and 15 (deviation), while the two calculations that fill them are sources of
 * their own in the repository. Rows may be read only after the wait has succeeded.
 */
#include "tests/support/Waiting.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationDataReader.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCrossRunCalculationExpression.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCrossRunMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
// Means two things here: passed to Run it leaves a row unset, while in an expected row it asks for
// a set value that is NaN.
constexpr double CrossRunNaN = std::numeric_limits<double>::quiet_NaN();

// What a row of the mean or deviation data set holds: a value, NaN, or nothing (unset).
struct CrossRunRow
{
    bool set;
    double value;
};

CrossRunRow CrossRunValue(double value)
{
    return { true, value };
}

const CrossRunRow CrossRunUnset = { false, 0.0 };

class CrossRunThreads : public ::testing::Test
{
protected:
    CrossRunThreads()
    {
        // GoogleTest builds a new fixture for each test, so every test starts from its own
        // repository and pairs made by one test cannot be counted in the next.
        mMainQueue.Attach(QThread::currentThread());
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        mSource = new TestDataMeasurement(1000);
        mSource->SetLongName(QStringLiteral("Speed"));
        mRepository->AddDataSource(mSource);
    }
    ~CrossRunThreads() override { ZDataRepository::DestroyInstance(); }

    // A run of the source holding these values, one row each, at times 0, 0.1, ...
    void Run(int32_t number, const QVector<double>& values)
    {
        QVector<ZDataValue> times;
        QVector<ZDataValue> rows;
        for (int i = 0; i < values.size(); ++i) {
            times.append(ZDataValue::MakeSet(i * 0.1));
            // NaN never equals itself, so the test has to be isnan; a default ZDataValue is an
            // unset row.
            rows.append(std::isnan(values.at(i)) ? ZDataValue() : ZDataValue::MakeSet(values.at(i)));
        }
        ZDataSet* run = mSource->Add(number);
        // An empty list still adds the run, only without rows.
        if (!values.isEmpty())
            run->AppendValues(times, rows);
    }

    // Finds one half of the pair by source id and data group, so it is null until a cross-run
    // calculation has been made for mSource.
    ZCrossRunMeasurement* Pair(int32_t group)
    {
        for (ZDataSource* source : mRepository->GetSources()) {
            auto* crossRun = dynamic_cast<ZCrossRunMeasurement*>(source);
            if (crossRun && crossRun->GetSourceEUID() == mSource->GetEUID()
                && crossRun->GetDataGroup() == group)
                return crossRun;
        }
        return nullptr;
    }

    // Counts over the whole repository and not just for mSource, so a calculation left over after
    // a replacement would show up too.
    int CountCrossRuns()
    {
        int count = 0;
        for (ZDataSource* source : mRepository->GetSources())
            count += source->GetDataSourceType() == ZCrossRunMeasurement::SourceType ? 1 : 0;
        return count;
    }

    // Looked up again at each call instead of being kept, because the data set does not exist
    // before the first update and may be null.
    ZDataSet* Mean() { return mSource->FindDataSet(14, ZDataMeasurement::CrossRunMeanNumber); }
    ZDataSet* Deviation() { return mSource->FindDataSet(15, ZDataMeasurement::CrossRunDeviationNumber); }

    // The row count alone would not do: a rebuild may end with the same number of rows, so both
    // halves must also have finished. The order of the conditions matters, as Pair is dereferenced
    // unchecked and may be asked only once both data sets are known to exist.
    bool WaitForRows(uint32_t rows)
    {
        return WaitHandingOutEvents([&] {
            return Mean() && Deviation() && Mean()->GetCount() == rows && Deviation()->GetCount() == rows
                && !Pair(14)->IsDataSetBusy(Mean()->GetID())
                && !Pair(15)->IsDataSetBusy(Deviation()->GetID());
        });
    }

    // A failed ASSERT leaves only this function and the calling test goes on. The count is settled
    // first so that the loop reads no row past the end.
    static void ExpectRows(ZDataSet* dataSet, const QVector<CrossRunRow>& rows, double tolerance)
    {
        ASSERT_NE(dataSet, nullptr);
        ASSERT_EQ(dataSet->GetCount(), uint32_t(rows.size()));
        for (int i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            ZDataValue value;
            dataSet->GetValue(uint32_t(i), value);
            const CrossRunRow& row = rows.at(i);
            if (!row.set) {
                EXPECT_TRUE(value.IsUnset()) << value.GetValue();
            } else if (std::isnan(row.value)) {
                // A NaN fails every comparison, so it cannot go through EXPECT_NEAR.
                EXPECT_TRUE(value.IsSet() && std::isnan(value.GetValue())) << value.GetValue();
            } else {
                EXPECT_TRUE(value.IsSet());
                EXPECT_NEAR(value.GetValue(), row.value, tolerance);
            }
        }
    }

    // Members are destroyed after the destructor's body, so the clock and the queue still exist
    // while the repository is taken down.
    TestClock mClock;
    WinThreadWithMessageQueue mMainQueue;
    ZDataRepository* mRepository = nullptr;
    TestDataMeasurement* mSource = nullptr;
};
} // namespace

TEST_F(CrossRunThreads, MeanAndSampleDeviationOfTheChosenRunsRowByRow)
{
    struct Case
    {
        const char* name;
        QVector<QVector<double>> runs; // run i + 1
        // Run numbers in the order they are passed; they may be unsorted and may name runs that do
        // not exist.
        QVector<int32_t> chosen;
        QVector<CrossRunRow> mean;
        QVector<CrossRunRow> deviation;
    };
    // The deviation divides by n - 1: 1, 2 and 6 have mean 3, squared distances 4 + 1 + 9 = 14,
    // and 14 / 2 = 7. A single value gives 0. An unset row within a run turns the result into NaN,
    // whereas a run that has already ended just drops out, so 1 and 5 give 3 and the following
    // rows are those of the longer run.
    const QVector<Case> cases = {
        { "1, 2 and 6", { { 1 }, { 2 }, { 6 } }, { 1, 2, 3 }, { CrossRunValue(3) },
            { CrossRunValue(std::sqrt(7.0)) } },
        // The sum of squares minus the squared sum cancels to nothing at these offsets.
        { "large offsets", { { 3e8 + 1, 1e7 + 0.1 }, { 3e8 + 2, 1e7 + 0.2 }, { 3e8 + 6, 1e7 + 0.6 } },
            { 1, 2, 3 }, { CrossRunValue(3e8 + 3), CrossRunValue(1e7 + 0.3) },
            { CrossRunValue(2.6458), CrossRunValue(0.2646) } },
        { "one run", { { 4, -2 } }, { 1 }, { CrossRunValue(4), CrossRunValue(-2) },
            { CrossRunValue(0), CrossRunValue(0) } },
        { "a value missing in a run", { { 1, 5 }, { CrossRunNaN, 7 } }, { 1, 2 },
            { CrossRunValue(CrossRunNaN), CrossRunValue(6) },
            { CrossRunValue(CrossRunNaN), CrossRunValue(std::sqrt(2.0)) } },
        { "runs without data sets are left out", { { 1, 2 }, { 3, 4 } }, { 9, 2, 7, 1 },
            { CrossRunValue(2), CrossRunValue(3) },
            { CrossRunValue(std::sqrt(2.0)), CrossRunValue(std::sqrt(2.0)) } },
        { "a shorter run has no say after its end", { { 1, 2, 3 }, { 5 } }, { 1, 2 },
            { CrossRunValue(3), CrossRunValue(2), CrossRunValue(3) },
            { CrossRunValue(std::sqrt(8.0)), CrossRunValue(0), CrossRunValue(0) } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.runs.size(); ++i)
            Run(i + 1, c.runs.at(i));
        ZData::IDataMeasurement& face = *mSource;
        face.UpdateCrossRunData(c.chosen);
        ASSERT_TRUE(WaitForRows(uint32_t(c.mean.size())));
        // The tolerance leaves room for expected values written with four decimals: the square
        // root of 7 is 2.64575, against 2.6458 in the table.
        ExpectRows(Mean(), c.mean, 5e-5);
        ExpectRows(Deviation(), c.deviation, 5e-5);
        // The rows take the runs' times.
        ZDataValue time;
        ASSERT_EQ(Mean()->GetIndependentValue(c.mean.size() - 1, time), uint32_t(ZData::NoError));
        EXPECT_NEAR(time.GetValue(), (c.mean.size() - 1) * 0.1, 1e-12);
        QList<QUuid> ids;
        mSource->GetDataSetIds(ids, ZData::IDataMeasurement::SelectAll);
        for (const QUuid& id : ids) {
            // Group 1 holds the runs. They go for good so that the next case can add run 1 again,
            // while the results in groups 14 and 15 stay and the same pair serves all cases.
            if (mSource->GetDataSet(id)->GetDataGroup() == 1)
                mSource->DeleteDataSet(id, false);
        }
    }
    EXPECT_EQ(CountCrossRuns(), 2) << "the pair is made once";
}

TEST_F(CrossRunThreads, ARowWithoutRunsIsAppendedUnset)
{
    // A reader whose two columns hold no row 0.
    class EmptyRowReader : public CalculationDataReader
    {
    public:
        int32_t SeriesRowCount() override { return 1; }
        int32_t ReadColumnValue(int32_t column, int32_t, ZDataValue&) override
        {
            // Columns 0 and 1 answer that the row is missing, later ones that there is no such
            // input.
            return column < 2 ? int32_t(ZData::InvalidIndex) : int32_t(ZData::InputIndexInvalid);
        }
    };
    Run(1, { 1 });
    // Makes the pair, without which Pair would hand a null pointer to the expression.
    mRepository->UpdateCrossRunDataSource(mSource->GetEUID(), { 1 });
    for (const int32_t group : { 14, 15 }) {
        ZCrossRunCalculationExpression expression(Pair(group));
        EmptyRowReader reader;
        // Both entries start as a set 1, so the checks can tell that the expression has written
        // the time as well as the value.
        ZDataValue result[2] = { ZDataValue::MakeSet(1), ZDataValue::MakeSet(1) };
        EXPECT_EQ(expression.EvaluateAtIndex(QUuid(), 0, &reader, nullptr, false, result), 0);
        EXPECT_TRUE(result[1].IsUnset());
        EXPECT_EQ(result[0].GetValue(), 0.0) << "the row's index without a run to take the time from";
    }
}

TEST_F(CrossRunThreads, RunChangesTakeEffectAtTheNextRebuildAndDeletedRunsDropOut)
{
    Run(1, { 1, 1 });
    Run(2, { 3, 5 });
    Run(3, { 8, 9 });
    ZData::IDataMeasurement& face = *mSource;
    face.UpdateCrossRunData({ 1, 2 });
    ASSERT_TRUE(WaitForRows(2));
    ExpectRows(Mean(), { CrossRunValue(2), CrossRunValue(3) }, 1e-12);

    // Not before the calculation is rebuilt.
    face.UpdateCrossRunDataForRun(3, true);
    // Posted events are handed out first, so unchanged rows do not merely mean that a message is
    // still waiting.
    HandOutPostedEvents();
    ExpectRows(Mean(), { CrossRunValue(2), CrossRunValue(3) }, 1e-12);
    // Each half is rebuilt on its own. With run 3 the means become (1 + 3 + 8) / 3 = 4 and (1 + 5
    // + 9) / 3 = 5.
    Pair(14)->Recalculate(false);
    Pair(15)->Recalculate(false);
    ASSERT_TRUE(WaitForRows(2));
    ExpectRows(Mean(), { CrossRunValue(4), CrossRunValue(5) }, 1e-12);

    // A chosen run deleted for undo leaves the mean, and comes back with its undo.
    const QUuid third = mSource->FindDataSet(1, 3)->GetID();
    mSource->DeleteDataSet(third, true);
    // Waits for the value, as there are two rows before and after: without run 3, row 1 falls from
    // 5 to (1 + 5) / 2 = 3.
    ASSERT_TRUE(WaitHandingOutEvents([&] {
        ZDataValue value;
        return Mean()->GetCount() == 2 && Mean()->GetValue(1, value) == ZData::NoError
            && value.GetValue() == 3.0;
    }));
    mSource->UndeleteDataSet(third);
    ASSERT_TRUE(WaitHandingOutEvents([&] {
        ZDataValue value;
        return Mean()->GetCount() == 2 && Mean()->GetValue(1, value) == ZData::NoError
            && value.GetValue() == 5.0;
    }));

    // Rows arriving in a chosen run are computed as they come.
    QVector<ZDataValue> times = { ZDataValue::MakeSet(0.2) };
    QVector<ZDataValue> values = { ZDataValue::MakeSet(10) };
    // All three runs get the same 10 as their third row, hence mean 10 and deviation 0 there.
    for (int32_t run = 1; run <= 3; ++run)
        mSource->FindDataSet(1, run)->AppendValues(times, values);
    // The bundles align what arrived at their next tick.
    mClock.AdvanceMs(50);
    ASSERT_TRUE(WaitForRows(3));
    ExpectRows(Mean(), { CrossRunValue(4), CrossRunValue(5), CrossRunValue(10) }, 1e-12);
    // Row 0 holds 1, 3 and 8 around 4: (9 + 1 + 16) / 2 = 13. Row 1 holds 1, 5 and 9 around 5: (16
    // + 0 + 16) / 2 = 16, whose root is 4.
    ExpectRows(Deviation(), { CrossRunValue(std::sqrt(13.0)), CrossRunValue(4), CrossRunValue(0) }, 1e-12);

    // A new run list rebuilds at once over a fresh expression; the replaced one goes with its thread.
    face.UpdateCrossRunData({ 2 });
    // Follows without a wait, so the first list may still be computing. The last list has to win:
    // runs 3 and 1 give 4.5 in row 0, where run 2 alone would give 3.
    face.UpdateCrossRunData({ 3, 1 });
    ASSERT_TRUE(WaitForRows(3));
    ExpectRows(Mean(), { CrossRunValue(4.5), CrossRunValue(5), CrossRunValue(10) }, 1e-12);
    EXPECT_EQ(CountCrossRuns(), 2);
}
