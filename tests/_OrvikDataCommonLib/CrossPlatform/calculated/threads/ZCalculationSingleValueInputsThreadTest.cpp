/*
 * Checks how calculations deal with inputs that give one value per run or trial instead of a
 * column of rows. The fixture fills a repository with two trials and three runs and makes
 * parameter measurements and calculations registered in it. The tests that compute bind a local
 * SumOfInputsExpression to a calculation, compare the first results, change an input and compare
 * again. They detach the expression before it goes out of scope, since the repository holds the
 * calculation longer. Results over single values alone are compared straight after a change;
 * results beside a sensor's rows are awaited while events are handed out.
 */
#include "tests/support/Waiting.h"
#include "tests/support/data/FixedCalculationExpression.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationDataReader.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"
#include "tests/support/data/DataSetValues.h"
#include "tests/support/data/TwoTrialsOfThreeRuns.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// v = f * (the sum of its inputs at the row): columns read from the run's rows, single values handed
// in beside them. A row where an input has no value gives none. Bound without columns, as the
// calculator binds its references; reports one value per run when asked.
class SumOfInputsExpression : public FixedCalculationExpression
{
public:
    // The base class needs a function, but EvaluateAtIndex is overridden here and never calls it,
    // so a stub that returns false will do. Bindings are made in the order of the inputs, and that
    // position is what SetColumns, ColumnOf and the constants are matched by.
    SumOfInputsExpression(const QList<QUuid>& inputs, double factor)
        : FixedCalculationExpression([](double, double&) { return false; })
        , mFactor(factor)
    {
        for (const QUuid& id : inputs) {
            ZCalcSymbolBinding binding;
            binding.sourceId = id;
            mBindings.append(binding);
        }
    }
    // Switched by a test after the expression has been set. The calculation's IsOneValuePerRun
    // must follow at once, so it has to ask the expression again rather than keep an earlier
    // answer.
    bool single = false;

    bool UsesSingleValueFunctions() override { return single; }
    void GetSymbolBindings(QList<ZCalcSymbolBinding>& bindings) override { bindings = mBindings; }
    // Takes over the column numbers by position and keeps the source ids as they are. The shorter
    // list sets the limit, so a binding with no counterpart keeps the column it had.
    void SetColumns(const QList<ZCalcSymbolBinding>& bindings) override
    {
        for (int i = 0; i < bindings.size() && i < mBindings.size(); ++i)
            mBindings[i].column = bindings.at(i).column;
    }
    // Tells how the calculation bound an input, so it means something only once SetExpression has
    // run: 0 or more is a column of rows, -2 a single value handed in with the constants.
    int ColumnOf(int input) const { return mBindings.at(input).column; }
    // Adds up the inputs for one row, each from the place its column number names, and returns 0
    // with both results filled. Returning 1 leaves the row out and the results untouched.
    int EvaluateAtIndex(const QUuid&, int index, CalculationDataReader* reader,
        const QVector<ZDataValue>* constants, bool, ZDataValue result[2]) override
    {
        double sum = 0.0;
        for (int i = 0; i < mBindings.size(); ++i) {
            ZDataValue value;
            const int column = mBindings.at(i).column;
            if (column >= 0) {
                if (reader->ReadColumnValue(column, index, value) != 0)
                    return 1;
            } else if (column == -2 && constants && i < constants->size()) {
                // Constants are looked up by the input's own position, not counted over the single
                // values alone. With a sensor as input 0 and a value per run as input 1, the value
                // is read from constants 1.
                value = constants->at(i);
            }
            // Also reached with nothing read, when the column is negative but not -2 or there is
            // no constant at this position. Such a row is left out instead of being summed as if
            // the input were 0.
            if (!value.IsUsable())
                return 1;
            sum += value.GetValue();
        }
        // The row index becomes x and the scaled sum y. With factor 1, row 3 of a sensor holding 3
        // beside a value of 100 gives x 3 and y 103.
        result[0] = ZDataValue::MakeSet(index);
        result[1] = ZDataValue::MakeSet(mFactor * sum);
        return 0;
    }

private:
    QList<ZCalcSymbolBinding> mBindings;
    double mFactor;
};

// A measurement that gives one value per run, as a statistic of each run would.
class OneValuePerRunMeasurement : public TestDataMeasurement
{
public:
    OneValuePerRunMeasurement()
        : TestDataMeasurement(1000)
    {
    }
    // This answer is what makes a calculation hand the measurement in as a single value, column
    // -2. A plain TestDataMeasurement keeps the default of false and is bound as a column of rows.
    bool IsOneValuePerRun() const override { return true; }
};

// Trial 1 with runs 1 and 2, trial 2 with run 3; a trial parameter "Angle" of 10 and 20.
class SingleValueInputs : public ::testing::Test
{
protected:
    SingleValueInputs()
    {
        mMainQueue.Attach(QThread::currentThread());
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        mManager = ZDataRepository::GetDataParameterManager();
        MakeTwoTrialsOfThreeRuns(*mRepository);
        mManager->AddTrialParameter(mAngleId, QStringLiteral("Angle"), 1);
        mManager->SetTrialParameterValue(1, mAngleId, 10.0);
        mManager->SetTrialParameterValue(2, mAngleId, 20.0);
    }
    // Runs before the members are destroyed, so the message queue and the test clock still exist
    // while the repository and the calculations in it are taken down.
    ~SingleValueInputs() override { ZDataRepository::DestroyInstance(); }

    // Creates the measurement for the angle and finds it again by the id in the returned token.
    // The cast gives null if the source found there is of another type.
    ZDataParameterMeasurement* Angle()
    {
        const ZDataToken token = mRepository->CreateDataParameterMeasurement(mAngleId);
        return dynamic_cast<ZDataParameterMeasurement*>(mRepository->GetDataSource(token.GetEUID()));
    }
    // The calculation shares its id with a run parameter registered just before it. That is why
    // the tests can read a published result through GetRunParameterValue with the calculation's
    // own GetEUID.
    ZDataParameterCalculationMeasurement* RunCalculation()
    {
        const QUuid id = QUuid::createUuid();
        mManager->AddRunParameter(id, QStringLiteral("Sum"), 1);
        auto* calculation = new ZDataParameterCalculationMeasurement(id, true);
        mRepository->AddDataSource(calculation);
        return calculation;
    }
    // The counterpart of RunCalculation for trials: the id belongs to a trial parameter, and the
    // false in the constructor makes its data sets those of the trials.
    ZDataParameterCalculationMeasurement* TrialCalculation()
    {
        const QUuid id = QUuid::createUuid();
        mManager->AddTrialParameter(id, QStringLiteral("Doubled angle"), 1);
        auto* calculation = new ZDataParameterCalculationMeasurement(id, false);
        mRepository->AddDataSource(calculation);
        return calculation;
    }
    // A plain calculation whose id belongs to no parameter, so its results are read from its data
    // sets and not from the parameter manager.
    ZCalculationMeasurement* Calculation()
    {
        auto* calculation = new ZCalculationMeasurement(QUuid::createUuid());
        mRepository->AddDataSource(calculation);
        return calculation;
    }
    QVariant TrialValue(uint32_t trial, const QUuid& id)
    {
        QVariant value;
        mManager->GetTrialParameterValue(value, trial, id);
        return value;
    }

    TestClock mClock;
    WinThreadWithMessageQueue mMainQueue;
    ZDataRepository* mRepository = nullptr;
    ZDataParameterManager* mManager = nullptr;
    const QUuid mAngleId = QUuid::createUuid();
};
} // namespace

// The questions are put through the IDataMeasurement interface, as a reader that does not know the
// concrete type would put them. One calculation is asked three times: without a formula, with one
// that gives a series, and with one that gives a single value.
TEST_F(SingleValueInputs, MeasurementsAnswerWhetherTheyGiveOneValuePerRun)
{
    ZDataParameterMeasurement* angle = Angle();
    ASSERT_NE(angle, nullptr);
    const QUuid massId = QUuid::createUuid();
    mManager->AddRunParameter(massId, QStringLiteral("Mass"), 1);
    auto* mass = dynamic_cast<ZDataParameterMeasurement*>(
        mRepository->GetDataSource(mRepository->CreateDataParameterMeasurement(massId).GetEUID()));
    ASSERT_NE(mass, nullptr);
    ZDataParameterCalculationMeasurement* perTrial = TrialCalculation();
    auto* sensor = new TestDataMeasurement(1000);
    mRepository->AddDataSource(sensor);
    ZCalculationMeasurement* calculation = Calculation();
    SumOfInputsExpression expression({ sensor->GetEUID() }, 1.0);

    const ZData::IDataMeasurement* sensorFace = sensor;
    const ZData::IDataMeasurement* calculationFace = calculation;
    EXPECT_FALSE(sensorFace->IsOneValuePerRun()) << "the default";
    EXPECT_TRUE(static_cast<const ZData::IDataMeasurement*>(angle)->IsOneValuePerRun()) << "trial parameter";
    EXPECT_TRUE(static_cast<const ZData::IDataMeasurement*>(mass)->IsOneValuePerRun()) << "run parameter";
    EXPECT_TRUE(static_cast<const ZData::IDataMeasurement*>(perTrial)->IsOneValuePerRun())
        << "a trial calculation, without a formula too";
    EXPECT_FALSE(calculationFace->IsOneValuePerRun()) << "no formula";
    calculation->SetExpression(&expression, true, false);
    EXPECT_FALSE(calculationFace->IsOneValuePerRun()) << "a series per run";
    expression.single = true;
    EXPECT_TRUE(calculationFace->IsOneValuePerRun()) << "one value over each run";
    // The expression is a local, while the calculation stays in the repository until the fixture
    // is destroyed. Detaching it here keeps the calculation from holding a pointer to a dead
    // object.
    calculation->SetExpression(nullptr, false, true);
}

// The trial parameter is read beside the rows, never as a column; a trial calculation over it alone
// computes one data set per trial, under the trial's id, and publishes its value.
TEST_F(
    SingleValueInputs, ATrialCalculationOverATrialParameterComputesItsTrialsAndFollowsTrialsAddedAndDeleted)
{
    ZDataParameterMeasurement* angle = Angle();
    ZDataParameterCalculationMeasurement* doubled = TrialCalculation();
    SumOfInputsExpression expression({ angle->GetEUID() }, 2.0);
    doubled->SetExpression(&expression, true, false);
    // The angle is bound as a single value, so the expression finds it in the constants. With a
    // column number of 0 or more it would ask the reader for rows instead.
    EXPECT_EQ(expression.ColumnOf(0), -2);
    EXPECT_TRUE(doubled->GetAllParameterInputs());
    EXPECT_FALSE(doubled->GetDataSetsTrackRuns()) << "its data sets are the trials'";
    EXPECT_EQ(doubled->GetMeasurementIndVarType(), 2);
    // Trial 1 has the angle 10 and trial 2 has 20, so doubling gives 20 and 40, or 20 * trial. The
    // result must show both in the trial's data set and as the trial parameter's value.
    for (uint32_t trial : { 1u, 2u }) {
        SCOPED_TRACE(trial);
        ZDataSet* own = doubled->GetDataSet(mManager->GetTrialRowId(trial));
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->GetDataGroupNumber(), trial);
        EXPECT_EQ(ValuesOf(own), QVector<double>({ 20.0 * trial }));
        EXPECT_EQ(TrialValue(trial, doubled->GetEUID()).toDouble(), 20.0 * trial);
    }
    EXPECT_EQ(doubled->GetRunRecordCount(), 2);
    EXPECT_EQ(doubled->GetDataSet(mManager->GetRunRowId(1)), nullptr) << "no data set per run";

    // A trial added gets its data set at once, computed from the angle it takes over from the trial
    // made last; its own angle, once given, is computed again.
    const QUuid third = mRepository->CreateTrial(3, QStringLiteral("Trial 3"));
    ZDataSet* own = doubled->GetDataSet(third);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetDataGroupNumber(), 3u);
    EXPECT_EQ(own->GetName(), "Trial 3");
    // Trial 2 was made last and its angle is 20, so trial 3 starts with 2 * 20 = 40 before it is
    // given an angle of its own.
    EXPECT_EQ(ValuesOf(own), QVector<double>({ 40.0 }));
    EXPECT_EQ(TrialValue(3, doubled->GetEUID()).toDouble(), 40.0);
    mManager->SetTrialParameterValue(3, mAngleId, 15.0);
    // The pointer fetched before the change is read again on purpose: the new result, 2 * 15 = 30,
    // has to be written into the data set that is already there.
    EXPECT_EQ(ValuesOf(own), QVector<double>({ 30.0 }));
    EXPECT_EQ(TrialValue(3, doubled->GetEUID()).toDouble(), 30.0);
    mManager->SetTrialParameterValue(1, mAngleId, 12.5);
    EXPECT_EQ(ValuesOf(doubled->GetDataSet(mManager->GetTrialRowId(1))), QVector<double>({ 25.0 }));

    // A trial deleted for undo takes its data set along; the undo brings the same one back, computed.
    mRepository->DeleteTrial(3, true);
    EXPECT_EQ(doubled->GetDataSet(third), nullptr);
    EXPECT_EQ(doubled->GetRunRecordCount(), 2);
    mRepository->UndeleteTrial(third);
    // Compares the pointers, not just the contents. The deletion must keep the data set for the
    // undo, because a new one with equal values would leave holders of the old pointer with a dead
    // object.
    EXPECT_EQ(doubled->GetDataSet(third), own);
    EXPECT_EQ(ValuesOf(own), QVector<double>({ 30.0 }));
    EXPECT_EQ(doubled->GetRunRecordCount(), 3);

    // Computed again, every trial keeps its data set.
    doubled->Recalculate(false);
    EXPECT_EQ(doubled->GetDataSet(third), own);
    EXPECT_EQ(ValuesOf(own), QVector<double>({ 30.0 }));
    doubled->SetExpression(nullptr, false, true);
}

// Each case makes its own input and calculation and removes them at the end, while the angle
// measurement is shared. One input that is no trial parameter is enough to make the data sets
// follow the runs.
TEST_F(SingleValueInputs, FormulasOfSingleValuesFollowTheRunsOfAnInputThatIsNoTrialParameter)
{
    struct Case
    {
        const char* name;
        bool runCalculation;
        bool withAngle;
    };
    const Case cases[] = {
        { "a calculation over a value per run", false, false },
        { "a calculation over it and a trial parameter", false, true },
        { "a run calculation over it and a trial parameter", true, true },
    };
    ZDataParameterMeasurement* angle = Angle();
    ASSERT_NE(angle, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* perRun = new OneValuePerRunMeasurement;
        mRepository->AddDataSource(perRun);
        // Gives run n the single value n, so that a result mixed up between runs shows. Add takes
        // the run number first and the 1 second, while FindDataSet below takes them the other way
        // round.
        for (uint32_t run = 1; run <= 3; ++run)
            perRun->Add(int32_t(run), 1, mManager->GetRunRowId(run))
                ->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(double(run)));
        QList<QUuid> inputs { perRun->GetEUID() };
        if (c.withAngle)
            inputs.append(angle->GetEUID());
        ZCalculationMeasurement* calculation = c.runCalculation ? RunCalculation() : Calculation();
        SumOfInputsExpression expression(inputs, 1.0);
        calculation->SetExpression(&expression, true, false);
        EXPECT_FALSE(calculation->GetAllParameterInputs());
        EXPECT_TRUE(calculation->GetDataSetsTrackRuns());
        // Indexed by run number, with entry 0 as padding. Runs 1 and 2 belong to trial 1 and get
        // 10, run 3 belongs to trial 2 and gets 20, so with the angle run 3 gives 3 + 20 = 23.
        const double angleOfTrial[] = { 0.0, 10.0, 10.0, 20.0 };
        for (uint32_t run = 1; run <= 3; ++run) {
            SCOPED_TRACE(run);
            // Within this loop the name stands for the number added to the run's value and hides
            // the measurement pointer declared outside.
            const double angle = c.withAngle ? angleOfTrial[run] : 0.0;
            EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, int32_t(run))), QVector<double>({ run + angle }));
            if (c.runCalculation) {
                QVariant published;
                mManager->GetRunParameterValue(published, run, calculation->GetEUID());
                EXPECT_EQ(published.toDouble(), run + angle) << "published as the run's value";
            }
        }
        // The value of run 2 changes: its run is computed again at once (no columns, no worker).
        perRun->FindDataSet(1, 2)->ReplaceValueAt(0, ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(7.0));
        EXPECT_EQ(
            ValuesOf(calculation->FindDataSet(1, 2)), QVector<double>({ 7.0 + (c.withAngle ? 10.0 : 0.0) }));
        // The expression goes first, then the calculation, then the input it read. In this order
        // nothing that is still registered refers to something already removed.
        calculation->SetExpression(nullptr, false, true);
        mRepository->DeleteDataSource(calculation->GetEUID(), false);
        mRepository->DeleteDataSource(perRun->GetEUID(), false);
    }
}

// Beside the rows of a sensor, a value per run is handed in with every order: a change of it computes
// the run again, rows and all.
TEST_F(SingleValueInputs, AValuePerRunChangingBesideASensorsRowsRestartsItsRun)
{
    auto* sensor = new TestDataMeasurement(1000);
    auto* perRun = new OneValuePerRunMeasurement;
    mRepository->AddDataSource(sensor);
    mRepository->AddDataSource(perRun);
    const QUuid runId = mManager->GetRunRowId(1);
    ZDataSet* rows = sensor->Add(1, 1, runId);
    for (int i = 0; i < 5; ++i)
        rows->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(i));
    ZDataSet* offset = perRun->Add(1, 1, runId);
    offset->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(100.0));
    ZCalculationMeasurement* calculation = Calculation();
    SumOfInputsExpression expression({ sensor->GetEUID(), perRun->GetEUID() }, 1.0);
    calculation->SetExpression(&expression, true, false);
    // The sensor is read by rows from column 0, the value per run is handed in. Both kinds in one
    // formula are what this test depends on.
    EXPECT_EQ(expression.ColumnOf(0), 0);
    EXPECT_EQ(expression.ColumnOf(1), -2);
    ZDataSet* own = calculation->GetDataSet(runId);
    ASSERT_NE(own, nullptr);
    // Rows are computed on a worker and arrive as events are handed out, so the test waits for all
    // five before it compares them.
    ASSERT_TRUE(WaitHandingOutEvents([&] { return own->GetCount() == 5u; }));
    EXPECT_EQ(ValuesOf(own), QVector<double>({ 100, 101, 102, 103, 104 }));

    offset->ReplaceValueAt(0, ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(200.0));
    // Waits for the last row, 4 + 200 = 204. QVector::value gives 0 for an index past the end, so
    // the check also holds up while the restarted run has fewer rows.
    ASSERT_TRUE(WaitHandingOutEvents([&] { return ValuesOf(own).value(4) == 204.0; }));
    EXPECT_EQ(ValuesOf(own), QVector<double>({ 200, 201, 202, 203, 204 }));

    // A change of the sensor's rows is the bundle's to report, not a restart.
    const int recordsBefore = calculation->GetRunRecordCount();
    rows->ReplaceValueAt(0, ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(50.0));
    // Unlike the waits above, this one moves the test clock by 50 ms at each poll, so that a
    // report that depends on time can come due. Row 0 then becomes 50 + 200 = 250.
    ASSERT_TRUE(WaitHandingOutEvents([&] {
        mClock.AdvanceMs(50);
        return ValuesOf(own).value(0) == 250.0;
    }));
    EXPECT_EQ(ValuesOf(own), QVector<double>({ 250, 201, 202, 203, 204 }));
    // An unchanged record count together with untouched rows 1 to 4 shows that the one changed row
    // was computed again in place.
    EXPECT_EQ(calculation->GetRunRecordCount(), recordsBefore);
    // Calculations are stopped before the expression is detached, because a worker may still be
    // calling into it.
    EXPECT_TRUE(calculation->StopCalculations());
    calculation->SetExpression(nullptr, false, true);
}

namespace {
// Notes the runs and trials whose single value a measurement announces.
class SingletonNotices : public ZEventHandlerHost
{
public:
    // Appends without dropping repeats, so the list shows how many announcements came and in which
    // order, not just for which run or trial.
    void OnChanged(ZData::IDataMeasurement&, ZData::ZDataSetSingletonValueChangedEventArgs& args)
    {
        mNumbers.append(args.mNumber);
    }
    QList<int32_t> mNumbers;
};
} // namespace

// A run or trial that had no value yet has no record until its first one: that first value is
// announced too, so that a calculation reading it hears of it.
TEST_F(SingleValueInputs, AFirstValueOfARunOrTrialIsAnnounced)
{
    struct Case
    {
        const char* name;
        bool ofTrials;
    };
    for (const Case& c : { Case { "trial parameter", true }, Case { "run parameter", false } }) {
        SCOPED_TRACE(c.name);
        const QUuid id = QUuid::createUuid();
        if (c.ofTrials)
            mManager->AddTrialParameter(id, QStringLiteral("Height"), 1);
        else
            mManager->AddRunParameter(id, QStringLiteral("Mass"), 1);
        auto* measurement = dynamic_cast<ZDataParameterMeasurement*>(
            mRepository->GetDataSource(mRepository->CreateDataParameterMeasurement(id).GetEUID()));
        ASSERT_NE(measurement, nullptr);
        SingletonNotices notices;
        // The handler has to be in place before the first value is set, as that first announcement
        // is the one under test.
        measurement->DataSetSingletonValueChanged.AddHandler(
            ZTwoArgDelegate(&notices, &SingletonNotices::OnChanged));
        if (c.ofTrials) {
            mManager->SetTrialParameterValue(2, id, 1.5);
            mManager->SetTrialParameterValue(2, id, 2.5);
        } else {
            mManager->SetRunParameterValue(3, id, 1.5);
            mManager->SetRunParameterValue(3, id, 2.5);
        }
        // Two values are set, so the same number must come twice: 2 for the trial, 3 for the run.
        // A single entry would mean that one of the two values went unannounced.
        EXPECT_EQ(notices.mNumbers, QList<int32_t>({ c.ofTrials ? 2 : 3, c.ofTrials ? 2 : 3 }));
        // The notices object ends with this pass while the measurement stays in the repository.
        // The delegate is built from the same object and method as the one added, so that it
        // matches.
        measurement->DataSetSingletonValueChanged.RemoveHandler(
            ZTwoArgDelegate(&notices, &SingletonNotices::OnChanged));
    }
}

// Beside a sensor's runs, a trial parameter gives each run its trial's value; a trial's new value
// computes the runs of that trial again.
TEST_F(SingleValueInputs, ATrialsValueBesideASensorsRowsReachesTheRunsOfThatTrial)
{
    auto* sensor = new TestDataMeasurement(1000);
    mRepository->AddDataSource(sensor);
    for (uint32_t run = 1; run <= 3; ++run) {
        ZDataSet* rows = sensor->Add(int32_t(run), 1, mManager->GetRunRowId(run));
        for (int i = 0; i < 3; ++i)
            rows->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(i));
    }
    // With rows 0, 1, 2 in each run, the result is the row plus the angle of the run's trial: 10,
    // 11, 12 for runs 1 and 2, and 20, 21, 22 for run 3.
    ZDataParameterMeasurement* angle = Angle();
    ZCalculationMeasurement* calculation = Calculation();
    SumOfInputsExpression expression({ sensor->GetEUID(), angle->GetEUID() }, 1.0);
    calculation->SetExpression(&expression, true, false);
    EXPECT_EQ(expression.ColumnOf(1), -2);
    EXPECT_FALSE(calculation->GetAllParameterInputs());
    const auto rowsOf = [&](uint32_t run) { return ValuesOf(calculation->FindDataSet(1, int32_t(run))); };
    ASSERT_TRUE(WaitHandingOutEvents([&] { return rowsOf(3).size() == 3 && rowsOf(1).size() == 3; }));
    EXPECT_EQ(rowsOf(1), QVector<double>({ 10, 11, 12 }));
    EXPECT_EQ(rowsOf(2), QVector<double>({ 10, 11, 12 }));
    EXPECT_EQ(rowsOf(3), QVector<double>({ 20, 21, 22 }));

    mManager->SetTrialParameterValue(1, mAngleId, 30.0);
    // Both runs of trial 1 must arrive, so the wait looks at the last row of each: 2 + 30 = 32.
    // Run 3 belongs to trial 2 and is compared afterwards to show that it kept its rows.
    ASSERT_TRUE(
        WaitHandingOutEvents([&] { return rowsOf(1).value(2) == 32.0 && rowsOf(2).value(2) == 32.0; }));
    EXPECT_EQ(rowsOf(1), QVector<double>({ 30, 31, 32 }));
    EXPECT_EQ(rowsOf(2), QVector<double>({ 30, 31, 32 }));
    EXPECT_EQ(rowsOf(3), QVector<double>({ 20, 21, 22 })) << "another trial";
    EXPECT_TRUE(calculation->StopCalculations());
    calculation->SetExpression(nullptr, false, true);
}

// Outside a trial calculation, a formula over a trial parameter alone gives every run of the
// experiment its trial's value: the runs there are, a run that starts, and the runs of a trial whose
// value changes.
TEST_F(SingleValueInputs, AFormulaOverATrialParameterAloneComputesEveryRunOfTheExperiment)
{
    ZDataParameterMeasurement* angle = Angle();
    for (const bool runCalculation : { false, true }) {
        SCOPED_TRACE(runCalculation ? "run calculation" : "calculation");
        // The first pass leaves the angle of trial 2 at 25, so it is put back to 20 for the second
        // pass to start from the same values.
        mManager->SetTrialParameterValue(2, mAngleId, 20.0);
        ZCalculationMeasurement* calculation = runCalculation ? RunCalculation() : Calculation();
        SumOfInputsExpression expression({ angle->GetEUID() }, 2.0);
        calculation->SetExpression(&expression, true, false);
        EXPECT_FALSE(calculation->GetAllParameterInputs());
        EXPECT_TRUE(calculation->GetDataSetsTrackRuns());
        // Finds the data set by the run's row id and checks on the way that it carries that run's
        // number. A missing data set passes this check and is left for the comparison of values to
        // reveal.
        const auto rowsOf = [&](uint32_t run) {
            ZDataSet* own = calculation->GetDataSet(mManager->GetRunRowId(run));
            EXPECT_TRUE(own == nullptr || own->GetDataGroupNumber() == run);
            return ValuesOf(own);
        };
        EXPECT_EQ(rowsOf(1), QVector<double>({ 20 }));
        EXPECT_EQ(rowsOf(2), QVector<double>({ 20 }));
        EXPECT_EQ(rowsOf(3), QVector<double>({ 40 }));
        EXPECT_EQ(calculation->GetDataSet(mManager->GetRunRowId(3))->GetName(), "Run 3");

        // A run of trial 2 that starts is computed at its start.
        const uint32_t started = 4 + (runCalculation ? 1 : 0);
        // The current trial has to be set before the run is created, since the new run joins it.
        // With trial 2 current, the run takes the angle 20 and gives 2 * 20 = 40.
        mRepository->SetCurrentTrial(2);
        mRepository->CreateParameterRun(0, int32_t(started), QStringLiteral("Run %1").arg(started));
        calculation->StartCollection(
            mManager->GetRunRowId(started), 1, int32_t(started), 0, 0.0, false, 0.0, false);
        calculation->StopCollection(0.0);
        EXPECT_EQ(rowsOf(started), QVector<double>({ 40 }));

        mManager->SetTrialParameterValue(2, mAngleId, 25.0);
        // No events are handed out between the new angle and this comparison, so the runs of trial
        // 2 must be computed within the call that sets it: 2 * 25 = 50.
        EXPECT_EQ(rowsOf(3), QVector<double>({ 50 }));
        EXPECT_EQ(rowsOf(started), QVector<double>({ 50 }));
        EXPECT_EQ(rowsOf(1), QVector<double>({ 20 })) << "another trial";
        if (runCalculation) {
            QVariant published;
            mManager->GetRunParameterValue(published, 3, calculation->GetEUID());
            EXPECT_EQ(published.toDouble(), 50.0);
        }
        calculation->Recalculate(false);
        EXPECT_EQ(rowsOf(started), QVector<double>({ 50 }));
        calculation->SetExpression(nullptr, false, true);
        mRepository->DeleteDataSource(calculation->GetEUID(), false);
    }
}

// A run calculation over a run parameter computes the runs that parameter has a value for, and a run
// given its first value later.
TEST_F(SingleValueInputs, ARunCalculationDoublingARunParameterPublishesEachRunsValue)
{
    const QUuid massId = QUuid::createUuid();
    mManager->AddRunParameter(massId, QStringLiteral("Mass"), 1);
    for (uint32_t run = 1; run <= 3; ++run)
        mManager->SetRunParameterValue(run, massId, 2.0 * run);
    auto* mass = dynamic_cast<ZDataParameterMeasurement*>(
        mRepository->GetDataSource(mRepository->CreateDataParameterMeasurement(massId).GetEUID()));
    ASSERT_NE(mass, nullptr);
    ZDataParameterCalculationMeasurement* doubled = RunCalculation();
    SumOfInputsExpression expression({ mass->GetEUID() }, 2.0);
    doubled->SetExpression(&expression, true, false);
    EXPECT_EQ(expression.ColumnOf(0), -2);
    // Returns the QVariant instead of a number, so that a run with nothing published (invalid) can
    // be told from one whose result is 0.
    const auto published = [&](uint32_t run) {
        QVariant value;
        mManager->GetRunParameterValue(value, run, doubled->GetEUID());
        return value;
    };
    for (uint32_t run = 1; run <= 3; ++run)
        EXPECT_EQ(published(run).toDouble(), 4.0 * run) << "run " << run;
    // Gathers the results of the runs into one data set in run order: masses 2, 4 and 6 doubled
    // are 4, 8 and 12.
    EXPECT_EQ(ValuesOf(doubled->GetAllRunsDataSet()), QVector<double>({ 4, 8, 12 }));

    mManager->SetRunParameterValue(3, massId, 7.0);
    EXPECT_EQ(published(3).toDouble(), 14.0);
    mRepository->SetCurrentTrial(2);
    mRepository->CreateParameterRun(0, 4, QStringLiteral("Run 4"));
    // Run 4 exists but has no mass yet, so the formula leaves it out and nothing is published. Its
    // first mass of 5 then has to trigger the computation that gives 10.
    EXPECT_FALSE(published(4).isValid());
    mManager->SetRunParameterValue(4, massId, 5.0);
    EXPECT_EQ(published(4).toDouble(), 10.0);
    EXPECT_EQ(ValuesOf(doubled->GetDataSet(mManager->GetRunRowId(4))), QVector<double>({ 10 }));
    doubled->SetExpression(nullptr, false, true);
}
