/*
 * Exercises how a calculation's runs follow its inputs: when they are created, emptied of purpose,
 * recomputed and given up as input runs and whole sources come and go. The tests share one
 * pattern: register inputs with the fixture's repository, bind a formula through SetExpression,
 * disturb an input, then look the calculated data sets up again by group and run number. The
 * formulas are simple sums and doublings, so expected values can be worked out by hand. Small
 * subclasses of the formulas and measurements replace single answers or write down the calls they
 * get. Formulas live on the stack and are handed over by pointer, while registered measurements
 * are reached through the repository.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/data/WeightedSumExpression.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputUnitChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetSingletonValueChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QDomElement>
#include <QTest>

#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/CalculationsFixture.h"
#include <functional>
#include <limits>

namespace {
// A measurement sampled at a fixed interval, or not.
class SpacedMeasurement : public TestDataMeasurement
{
public:
    SpacedMeasurement(bool spaced, double interval)
        : TestDataMeasurement(1000)
        , mSpaced(spaced)
        , mInterval(interval)
    {
    }
    // The two answers are independent: a measurement may deny fixed spacing and still give an
    // interval. The calculation is expected to behave the same way, for instance reporting 0.01
    // while it is not spaced.
    bool IsFixedInterval() const override { return mSpaced; }
    double GetFixedInterval() const override { return mInterval; }

private:
    bool mSpaced;
    double mInterval;
};

// 2*[A] + [B], reporting one value over everything or rows by index when asked.
class FlaggedSumExpression : public WeightedSumExpression
{
public:
    using WeightedSumExpression::WeightedSumExpression;
    // Both switches are read through the overrides below, so a test sets them before it passes the
    // formula to SetExpression.
    bool single = false;
    bool indexBased = false;
    bool GetSeriesFunctionFlags(bool& a, bool& b) override
    {
        // Both out-parameters are cleared whatever the switch says; only the return value tells
        // the calculation that the formula gives one value over everything.
        a = b = false;
        return single;
    }
    bool GetUsesTM() override { return indexBased; }
};
} // namespace

// Each row builds two fresh inputs with one run each and a calculation that is not registered with
// the repository. The calculation's own answers are compared with the row, then the spacing of its
// one data set with that of the run of the first input.
TEST_F(ZDataRepositoryCalculationsTest, SpacingAndTheIndependentVariableFollowTheInputsAndTheFormula)
{
    struct Case
    {
        const char* name;
        bool aSpaced;
        double aInterval;
        bool bSpaced;
        double bInterval;
        bool single;
        bool indexBased;
        bool spaced;
        double interval;
        int32_t indVarType;
    };
    // After the name come spacing and interval of A, the same for B, the two formula switches, and
    // then the expected spacing, interval and independent variable type. In the first row 0.01 and
    // 0.02 give 0.02, the larger. In the second B is uneven, so the result is not spaced, yet the
    // larger of 0.01 and 0.0 is still reported.
    const Case cases[] = {
        { "both spaced: the larger interval", true, 0.01, true, 0.02, false, false, true, 0.02, 1 },
        { "one input unevenly spaced", true, 0.01, false, 0.0, false, false, false, 0.01, 1 },
        { "one value over everything has no spacing", true, 0.01, true, 0.01, true, false, false, 0.01, 1 },
        { "an index-based formula reads rows by index", true, 0.01, true, 0.01, false, true, true, 0.01, 2 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto* a = new SpacedMeasurement(test.aSpaced, test.aInterval);
        auto* b = new SpacedMeasurement(test.bSpaced, test.bInterval);
        mRepository->AddDataSource(a);
        mRepository->AddDataSource(b);
        ZDataSet* run = a->Add(1);
        // B's run stays without values. The calculation has a data set for run 1 all the same,
        // because both inputs have that run, and the lookup below depends on it.
        b->Add(1);
        run->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(1.0));
        // A measurement saved in time.
        ZCalculationMeasurement calculation;
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("DataSource"));
        // The settings are loaded with type 1 before the formula is bound, so the 2 expected in
        // the index-based row cannot come from them: it has to follow from the formula.
        element.setAttribute(QStringLiteral("MeasurementIndVarType"), 1);
        calculation.LoadSourceSettings(element);
        FlaggedSumExpression expression(a->GetEUID(), b->GetEUID());
        expression.single = test.single;
        expression.indexBased = test.indexBased;
        calculation.SetExpression(&expression, true, false);
        EXPECT_EQ(calculation.IsFixedInterval(), test.spaced);
        EXPECT_EQ(calculation.GetFixedInterval(), test.interval);
        EXPECT_EQ(calculation.GetIndependentVariableType(), test.indVarType);
        const QUuid own = calculation.FindDataSet(1, 1)->GetID();
        // Rows by index keep an index as their independent values, evenly spaced whatever the run's.
        EXPECT_EQ(calculation.IsDataSetFixedInterval(own),
            !test.single && (test.indexBased || run->IsIndependentEvenlySpaced()));
        // The formula is declared after the calculation and is therefore destroyed before it.
        // Unbinding it here keeps the calculation from holding a pointer to a formula that is
        // already gone when its own destructor runs.
        calculation.SetExpression(nullptr, true, false);
    }
    // With no formula there are no inputs to take spacing from, so the answers are not spaced and
    // an interval of exactly zero.
    ZCalculationMeasurement unbound;
    EXPECT_FALSE(unbound.IsFixedInterval());
    EXPECT_EQ(unbound.GetFixedInterval(), 0.0);
}

// With tables as the only inputs there are no recorded runs to follow, so the number of calculated
// data sets comes from the tables. T has two data sets and U one, which gives two results, each
// reusing U's single data set.
TEST_F(ZDataRepositoryCalculationsTest, TablesAloneGiveADataSetPerDataSetOfTheFirstTableWithSeveral)
{
    const auto [t, tSets] = NewTable({ 1000.0, 2000.0 });
    const auto [u, uSets] = NewTable({ 5.0 });
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
    // The null third id leaves out the third term of the sum, so only T and U are inputs.
    WeightedSumExpression expression(t->GetEUID(), u->GetEUID(), QUuid(), false);
    calculation->SetExpression(&expression, true, false);
    // 2*[T] + [U] with U's one data set in each: 2*(base + i) + 5 + i.
    const auto sums = [](double base) {
        // For base 1000 the rows are 2*1000 + 5 = 2005, 2*1001 + 6 = 2008 and 2*1002 + 7 = 2011:
        // the step is 3 because both tables rise by one per row.
        return QVector<double>({ 2 * base + 5.0, 2 * base + 8.0, 2 * base + 11.0 });
    };
    EXPECT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 2);
    EXPECT_FALSE(calculation->GetDataSetsTrackRuns());
    // The results stand in data group 2, numbered in the order of T's data sets. Once a single one
    // remains it is found in group 1 instead, which is why the last lookup of this test uses other
    // numbers.
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(2, 1)), sums(1000.0));
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(2, 2)), sums(2000.0));

    // T down to one data set: every input is fixed, one data set remains.
    t->DeleteDataSet(tSets.at(1), false);
    EXPECT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 1);
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), sums(1000.0));
}

// A calculated run exists only while both inputs have that run. The test adds run 1 to A, then to
// B, and afterwards takes B's away and brings it back, checking that the calculated run follows
// each step.
TEST_F(ZDataRepositoryCalculationsTest, ARunWaitsForItsLastInputAndGoesWithTheRunOfAnyInput)
{
    auto* a = new TestDataMeasurement(1000);
    auto* b = new TestDataMeasurement(1000);
    mRepository->AddDataSource(a);
    mRepository->AddDataSource(b);
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
    WeightedSumExpression expression(a->GetEUID(), b->GetEUID());
    calculation->SetExpression(&expression, true, false);
    // Each input's run arrives whole, as a pasted run does.
    const auto record = [&](TestDataMeasurement* input, int run, double base) {
        // The update bracket is opened on the calculation, not on the input being filled, and
        // closed after the third value. The calculation thus deals with the run as a whole and not
        // value by value.
        calculation->BeginUpdate();
        ZDataSet* made = input->Add(run);
        for (int i = 0; i < 3; ++i)
            made->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(base + i));
        calculation->EndUpdate();
        // The id is returned and not the data set, since that is what deleting and undeleting the
        // run need.
        return made->GetID();
    };
    record(a, 1, 10.0);
    EXPECT_EQ(calculation->FindDataSet(1, 1), nullptr) << "run 1 waits for B";
    const QUuid late = record(b, 1, 100.0);
    ASSERT_NE(calculation->FindDataSet(1, 1), nullptr);
    // With A at 10, 11, 12 and B at 100, 101, 102 the sum 2*A + B is 120, 123, 126.
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 120.0, 123.0, 126.0 }));
    // Kept as an id because the data set itself goes away below. Comparing it after the undelete
    // shows that the run returns under its old identity and not as a new one.
    const QUuid own = calculation->FindDataSet(1, 1)->GetID();

    // The run of the input after the one deciding the runs goes: the calculated run goes with it.
    b->DeleteDataSet(late, true);
    EXPECT_EQ(calculation->FindDataSet(1, 1), nullptr);
    b->UndeleteDataSet(late);
    ASSERT_NE(calculation->FindDataSet(1, 1), nullptr);
    EXPECT_EQ(calculation->FindDataSet(1, 1)->GetID(), own);
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 120.0, 123.0, 126.0 }));
}

namespace {
// 2*[A (unit 0x0100)] + [B], writing down the unit changes it is told of.
class UnitSumExpression : public WeightedSumExpression
{
public:
    using WeightedSumExpression::WeightedSumExpression;
    void GetSymbolBindings(QList<ZCalcSymbolBinding>& bindings) override
    {
        // The base class has to fill the list first: the next line writes to entry 0, which is A's
        // binding, and that entry does not exist before. B's binding is left as it was, without a
        // unit.
        WeightedSumExpression::GetSymbolBindings(bindings);
        bindings[0].unitCode = 0x0100;
    }
    void ChangeUnitCode(int pos, const QUuid& sourceId, int currentUnit, int oldUnit, int newUnit) override
    {
        // The position is written in decimal and the three units in hexadecimal without leading
        // zeros, so 0x0100 appears as 100. A source other than the one stored in the member a is
        // written as a question mark.
        told << QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(pos)
                    .arg(sourceId == a ? "A" : "?")
                    .arg(currentUnit, 0, 16)
                    .arg(oldUnit, 0, 16)
                    .arg(newUnit, 0, 16);
    }
    QUuid a;
    QStringList told;
};
} // namespace

// The test raises the bundle's notice itself and no measurement changes its unit, so the runs need
// no values. What counts is which combinations of column and previous unit the calculation passes
// on to the formula.
TEST_F(ZDataRepositoryCalculationsTest, AColumnChangingUnitWithinItsFamilyIsToldToTheFormulaInputOnIt)
{
    auto* a = new TestDataMeasurement(1000);
    auto* b = new TestDataMeasurement(1000);
    mRepository->AddDataSource(a);
    mRepository->AddDataSource(b);
    a->Add(1);
    b->Add(1);
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
    UnitSumExpression expression(a->GetEUID(), b->GetEUID());
    // The formula compares sources with this id when it writes its log; left null, A would be
    // written as a question mark too.
    expression.a = a->GetEUID();
    calculation->SetExpression(&expression, true, false);
    ZData::IDataBundlenD* bundle = calculation->GetRunBundle(calculation->FindDataSet(1, 1)->GetID());
    ASSERT_NE(bundle, nullptr);
    // Every row changes to 0x0101. From 0x0100 this stays within the family of A's binding and the
    // formula hears position 0, current and old unit 100, new unit 101. From 0x0200 it does not,
    // B's binding names no unit, and column 5 lies outside the bundle, so those rows expect
    // silence.
    const struct
    {
        const char* name;
        int column;
        int previous;
        QStringList told;
    } cases[] = {
        { "A within its family", 0, 0x0100, { "0 A 100 100 101" } },
        { "A from another family", 0, 0x0200, {} },
        { "B, read without a unit", 1, 0x0100, {} },
        { "no such column", 5, 0x0100, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log grows with every call, so it is emptied first; otherwise the first row's entry
        // would still be there when the later rows expect none.
        expression.told.clear();
        ZData::ZInputUnitChangedEventArgs args(c.column, c.previous, 0x0101);
        bundle->InputUnitChanged.Raise(*bundle, args);
        EXPECT_EQ(expression.told, c.told);
    }
}

// While events are deferred, the return of an input run is only noted as one pending event. The
// calculated run is still absent at that point, and ending the deferral carries the event out and
// computes 2, 4, 6 from the input's 1, 2, 3.
TEST_F(ZDataRepositoryCalculationsTest, AnInputRunComingBackWhileActionsAreBatchedIsComputedWhenTheyRun)
{
    TestDataMeasurement* input = RegisterInput();
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
    DoublingExpression expression(input->GetEUID());
    calculation->SetExpression(&expression, true, false);
    const QUuid run1 = input->FindDataSet(1, 1)->GetID();
    input->DeleteDataSet(run1, true);
    ASSERT_EQ(calculation->FindDataSet(1, 1), nullptr);

    calculation->BeginDeferredEvents();
    input->UndeleteDataSet(run1);
    EXPECT_EQ(calculation->CountPendingEvents(), 1);
    EXPECT_EQ(calculation->FindDataSet(1, 1), nullptr) << "nothing while actions are batched";
    calculation->EndDeferredEvents();
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), (QVector<double> { 2, 4, 6 }));
}

// A formula over sensors records along with them: the run of a recording collects from its start, or
// from when its input has it, until its stop; started other than live it is marked as computing
// instead; a formula over no sensor is not sampled and stays put.
TEST_F(ZDataRepositoryCalculationsTest, AFormulaOverSensorsCollectsAlongWithTheRecording)
{
    // The answer can be switched per row, so the same doubling formula serves both as one over
    // sensors and as one over none. It is set before SetExpression binds the formula.
    struct OverSensors : DoublingExpression
    {
        using DoublingExpression::DoublingExpression;
        bool ReferencesSensorData() override { return sensors; }
        bool sensors = true;
    };
    struct Case
    {
        const char* name;
        bool sensors;
        bool inputFirst;
        int32_t mode;
        bool collects;
        bool computing;
    };
    const int32_t live = ZDataMeasurement::ContinuousMode;
    const Case cases[] = {
        { "the input's run there at the start", true, true, live, true, false },
        { "the input's run arriving after the start", true, false, live, true, false },
        { "a start other than live", true, true, 0, false, true },
        { "a formula over no sensor", false, true, live, false, false },
    };
    TestDataMeasurement* input = RegisterInput();
    const double none = std::numeric_limits<double>::max();
    // The input already has runs 1 and 2. Each row takes the next free number, because the runs
    // added for earlier rows stay with the input.
    int32_t number = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made once the recording runs, so the starts below are the only ones it hears.
        mRepository->BeginTimedCollection(
            1, number, QStringLiteral("Run %1").arg(number), live, 0.0, false, none);
        // The id exists only once the repository's recording has begun. Giving it both to the
        // input's new run and to the calculation's start makes them parts of the same run.
        const QUuid runId = mRepository->GetCollectionState().mCurrentRunId;
        ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v%1").arg(number));
        OverSensors expression(input->GetEUID());
        expression.sensors = c.sensors;
        calculation->SetExpression(&expression, true, false);
        if (c.inputFirst)
            input->Add(number, 1, runId);
        // The calculation is started directly, with the row's own mode, while the repository's
        // recording is live in every row. That is how a start other than live can be tried.
        calculation->StartCollection(runId, 1, number, c.mode, 0.0, false, none, false);
        // With no input run there is nothing to compute over, so the start leaves no data set yet.
        // Adding the input's run afterwards must both create the calculated run and put it into
        // the collecting state that the start asked for.
        if (!c.inputFirst) {
            EXPECT_EQ(calculation->FindDataSet(1, number), nullptr) << "waits for its input";
            input->Add(number, 1, runId);
        }
        ZDataSet* own = calculation->FindDataSet(1, number);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->IsCollecting(), c.collects);
        EXPECT_EQ(own->IsCalculationBusy(), c.computing);
        // The live state follows collecting alone: a run that is merely marked as computing still
        // reports 0.
        EXPECT_EQ(calculation->GetDataSetLiveState(own->GetID()), c.collects ? 1 : 0);
        // The calculation is stopped before the repository's recording ends, and its data set is
        // examined after both. The pointer is still good there, as the calculation is deleted only
        // at the end of the row.
        calculation->StopCollection(none);
        mRepository->FinishTimedCollection();
        EXPECT_FALSE(own->IsCollecting()) << "the stop ends it";
        EXPECT_FALSE(own->IsCalculationBusy()) << "nothing computes it any more";
        EXPECT_TRUE(calculation->StopCalculations());
        mRepository->DeleteDataSource(calculation->GetEUID(), false);
        ++number;
    }
}

// A value an input gives once per run changing computes the run reading it again, and no other.
TEST_F(ZDataRepositoryCalculationsTest, AValueGivenOncePerRunChangingComputesThatRunAgain)
{
    // Creates an input, names it and registers it while it has no runs yet; the loop below fills
    // all three.
    const auto registered = [&](const QString& name) {
        auto* made = new TestDataMeasurement(1000);
        made->SetLongName(name);
        mRepository->AddDataSource(made);
        return made;
    };
    TestDataMeasurement* a = registered(QStringLiteral("A"));
    TestDataMeasurement* b = registered(QStringLiteral("B"));
    TestDataMeasurement* k = registered(QStringLiteral("K"));
    for (int32_t run : { 1, 2 }) {
        ZDataSet* ofA = a->Add(run);
        ZDataSet* ofB = b->Add(run);
        for (int i = 0; i < 3; ++i) {
            ofA->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(i + 1.0));
            ofB->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(0.0));
        }
        // K has one value per run, 100 for run 1 and 200 for run 2, which is added to each row of
        // that run. With A at 1, 2, 3 and B at zero, run 1 becomes 102, 104, 106.
        k->Add(run)->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(100.0 * run));
    }
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
    WeightedSumExpression expression(a->GetEUID(), b->GetEUID(), k->GetEUID());
    calculation->SetExpression(&expression, true, false);
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 102.0, 104.0, 106.0 }));

    ZDataSet* first = k->FindDataSet(1, 1);
    first->WriteValueAt(0, ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(500.0));
    // Run 2's value is changed as well but no notice is raised for it. If the notice for run 1
    // made every run compute, run 2 would show 702 in its first row; it has to keep 202.
    k->FindDataSet(1, 2)->WriteValueAt(0, ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(700.0));
    // The notice names the data set of run 1, which is how the calculation knows the one run to
    // compute again: 2*1 + 0 + 500 = 502.
    ZData::ZDataSetSingletonValueChangedEventArgs args(first->GetID(), 1, 1, nullptr, nullptr);
    k->DataSetSingletonValueChanged.Raise(*k, args);
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 502.0, 504.0, 506.0 }));
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 2)), QVector<double>({ 202.0, 204.0, 206.0 }))
        << "run 2 was not told of its value";
}

// An input source that goes takes the computed runs with it; they are built again only once every
// input is back. An input deleted for good leaves the calculation without runs and without a hold on
// the destroyed source (AddressSanitizer watches).
TEST_F(ZDataRepositoryCalculationsTest, AnInputSourceGoingTakesTheRunsAndItsReturnBuildsThemAgain)
{
    // Of a kind the user may delete, unlike a sensor.
    auto* a = new TestDataMeasurement(1001);
    auto* b = new TestDataMeasurement(1001);
    mRepository->AddDataSource(a);
    mRepository->AddDataSource(b);
    for (int32_t run = 1; run <= 2; ++run) {
        // Both inputs get the same id for the same run number, as parts of one run. The calculated
        // run takes that id too, so it can be compared after the runs have been built again.
        const QUuid id = QUuid::createUuid();
        for (TestDataMeasurement* input : { a, b }) {
            ZDataSet* made = input->Add(run, 1, id);
            for (int i = 0; i < 3; ++i)
                made->AppendValue(
                    ZDataValue::MakeSet(i), ZDataValue::MakeSet((input == a ? 1 : 100) * run + i));
        }
    }
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
    WeightedSumExpression expression(a->GetEUID(), b->GetEUID());
    calculation->SetExpression(&expression, true, false);
    // In run 2 A holds 2, 3, 4 and B holds 200, 201, 202, so the first row is 2*2 + 200 = 204 and
    // each further row adds 3.
    ASSERT_EQ(ValuesOf(calculation->FindDataSet(1, 2)), QVector<double>({ 204.0, 207.0, 210.0 }));
    const QUuid run2 = calculation->FindDataSet(1, 2)->GetID();

    ASSERT_TRUE(mRepository->DeleteDataSource(a->GetEUID(), true));
    EXPECT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 0);
    EXPECT_EQ(calculation->GetRunRecordCount(), 0);
    // B goes as well before A returns, so that A coming back alone finds the other input missing.
    // Runs may be built only at the second undelete.
    ASSERT_TRUE(mRepository->DeleteDataSource(b->GetEUID(), true));
    ASSERT_TRUE(mRepository->UndeleteDataSource(a->GetEUID()));
    EXPECT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 0) << "B is still away";
    ASSERT_TRUE(mRepository->UndeleteDataSource(b->GetEUID()));
    EXPECT_EQ(calculation->GetRunRecordCount(), 2);
    ASSERT_NE(calculation->FindDataSet(1, 2), nullptr);
    EXPECT_EQ(calculation->FindDataSet(1, 2)->GetID(), run2) << "the run's id, as every run has";
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 102.0, 105.0, 108.0 }));

    // As the undo history lets go of a deletion: kept for undo first, then for good.
    ASSERT_TRUE(mRepository->DeleteDataSource(b->GetEUID(), true));
    // The source is already out of the repository's active list and kept for undo; this second
    // call with false gives up that kept copy. The calculation must have let go of it by then.
    ASSERT_TRUE(mRepository->DeleteDataSource(b->GetEUID(), false));
    EXPECT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 0);
    EXPECT_EQ(calculation->GetRunRecordCount(), 0);
    // Runs of the input left reach no run of the calculation, which has lost B.
    a->Add(3);
    EXPECT_EQ(calculation->FindDataSet(1, 3), nullptr);
    EXPECT_TRUE(calculation->StopCalculations());
}

// The recording starts and stops a calculation that follows runs as it does the sensors.
TEST_F(ZDataRepositoryCalculationsTest, TheRecordingStartsAndStopsACalculationThatFollowsRuns)
{
    // The formula claims to read sensors in every case, which makes its calculation a candidate
    // for the recording.
    struct OverSensors : DoublingExpression
    {
        using DoublingExpression::DoublingExpression;
        bool ReferencesSensorData() override { return true; }
    };
    TestDataMeasurement* input = RegisterInput();
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
    OverSensors expression(input->GetEUID());
    calculation->SetExpression(&expression, true, false);
    // Following runs is the precondition of this test: without it the calculation would take part
    // for another reason than the one examined here.
    ASSERT_TRUE(calculation->GetDataSetsTrackRuns());
    EXPECT_TRUE(calculation->TakesPartInCollection());

    const double none = std::numeric_limits<double>::max();
    // Unlike the test that starts the calculation directly, this one calls only the repository.
    // The calculation exists before the recording begins, so both the start and the stop have to
    // reach it from there.
    mRepository->BeginTimedCollection(
        1, 3, QStringLiteral("Run 3"), ZDataMeasurement::ContinuousMode, 0.0, false, none);
    const QUuid runId = mRepository->GetCollectionState().mCurrentRunId;
    EXPECT_EQ(calculation->FindDataSet(1, 3), nullptr) << "waits for its input";
    // The input's run arrives after the start, under the recording's id. The calculated run is
    // made at this moment, takes the same id and is collecting at once.
    input->Add(3, 1, runId)->AppendValue(ZDataValue::MakeSet(0), ZDataValue::MakeSet(4.0));
    ZDataSet* own = calculation->FindDataSet(1, 3);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetID(), runId) << "one run of the experiment";
    EXPECT_TRUE(own->IsCollecting()) << "started by the recording";
    mRepository->FinishTimedCollection();
    EXPECT_FALSE(own->IsCollecting()) << "stopped by the recording";
    EXPECT_TRUE(calculation->StopCalculations());
}

// Deleted for good with no stop for undo, or queued and destroyed at the repository's cleanup: the
// calculation lets go of its runs while the input still stands whole.
TEST_F(ZDataRepositoryCalculationsTest, AnInputDestroyedAtOnceTakesTheRunsOfTheCalculationWithIt)
{
    struct Case
    {
        const char* name;
        bool table;
        bool queued;
    };
    const Case cases[] = {
        { "a measurement of a deletable kind deleted for good", false, false },
        { "a table of values entered by hand deleted for good", true, false },
        { "a measurement queued for deletion", false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Handed to the watched measurement, which reports its destruction through it. The queued
        // case needs this because its deletion does not happen inside the call.
        bool destroyed = false;
        ZData::IDataSource* input = nullptr;
        if (c.table) {
            // Two data sets in the table give two calculated ones, so the same counts hold here as
            // for the measurement with two recorded runs.
            input = NewTable({ 1.0, 10.0 }).first;
        } else {
            auto* made = new WatchedMeasurement(1001, QStringLiteral("Input"), &destroyed);
            mRepository->AddDataSource(made);
            for (int32_t run = 1; run <= 2; ++run) {
                ZDataSet* recorded = made->Add(run);
                for (int i = 0; i < 3; ++i)
                    recorded->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(run * 10.0 + i));
            }
            input = made;
        }
        // Copied while the input exists: after the deletion the pointer may not be used, and the
        // id is what the repository is asked for.
        const QUuid inputId = input->GetEUID();
        ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
        ASSERT_NE(calculation, nullptr);
        DoublingExpression expression(inputId);
        calculation->SetExpression(&expression, true, false);
        ASSERT_EQ(calculation->GetRunRecordCount(), 2) << "runs computed over the input";
        ASSERT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 2);

        if (c.queued) {
            mRepository->QueueSourceForDeletion(input);
            // The wait keeps Qt's event loop running, which gives the queued deletion its turn,
            // and fails after five seconds if the input is not destroyed. The checks below are
            // therefore made after the destruction and not merely after the request.
            ASSERT_TRUE(QTest::qWaitFor([&] { return destroyed; }, 5000));
        } else {
            ASSERT_TRUE(mRepository->DeleteDataSource(inputId, false));
            EXPECT_EQ(mRepository->FindDeletedDataSource(inputId), nullptr) << "not kept for undo";
        }
        EXPECT_EQ(mRepository->GetDataSource(inputId), nullptr);
        EXPECT_EQ(calculation->GetRunRecordCount(), 0);
        EXPECT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 0);
        EXPECT_TRUE(calculation->StopCalculations());
        mRepository->DeleteDataSource(calculation->GetEUID(), false);
    }
}

// A calculation read by another one, deleted for good while both compute: the reader lets go of its
// runs while the calculation it reads still stands whole, and computes again over what comes back.
TEST_F(ZDataRepositoryCalculationsTest, ACalculationReadByAnotherDeletedForGoodTakesTheReadersRunsWithIt)
{
    struct Case
    {
        const char* name;
        bool keptFirst;
        bool queued;
    };
    const Case cases[] = {
        { "deleted for good at once", false, false },
        { "kept for undo, then for good", true, false },
        { "queued for deletion", false, true },
    };
    auto* input = new TestDataMeasurement(1001);
    mRepository->AddDataSource(input);
    for (int32_t run = 1; run <= 2; ++run) {
        ZDataSet* recorded = input->Add(run);
        for (int i = 0; i < 3; ++i)
            recorded->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(run * 10.0 + i));
    }
    // One formula over the input serves every row, since the input outlives them all. The formula
    // over the middle calculation is made anew in each row because that calculation has a new id
    // each time.
    DoublingExpression overInput(input->GetEUID());
    // Each row ends by adding one run to the input, so the rows start with 2, 3 and 4 runs. The
    // next number less one is therefore the count that the reader should have.
    int32_t nextRun = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZCalculationMeasurement* middle = NewCalculation(QStringLiteral("m"));
        ASSERT_NE(middle, nullptr);
        middle->SetExpression(&overInput, true, false);
        const QUuid middleId = middle->GetEUID();
        ZCalculationMeasurement* reader = NewCalculation(QStringLiteral("r"));
        ASSERT_NE(reader, nullptr);
        DoublingExpression overMiddle(middleId);
        reader->SetExpression(&overMiddle, true, false);
        ASSERT_EQ(reader->GetRunRecordCount(), nextRun - 1) << "every run of the first input";
        // Run 2 of the input is 20, 21, 22; the middle calculation doubles it to 40, 42, 44 and
        // the reader doubles that to 80, 84, 88.
        ASSERT_EQ(ValuesOf(reader->FindDataSet(1, 2)), QVector<double>({ 80.0, 84.0, 88.0 }));

        if (c.queued) {
            mRepository->QueueSourceForDeletion(middle);
            // Destroyed at the repository's next cleanup.
            ASSERT_TRUE(QTest::qWaitFor([&] { return reader->GetRunRecordCount() == 0; }, 5000));
        } else {
            if (c.keptFirst) {
                // Deleting for undo already takes the reader's runs, so the deletion for good that
                // follows meets a reader that holds none.
                ASSERT_TRUE(mRepository->DeleteDataSource(middleId, true));
                EXPECT_EQ(reader->GetRunRecordCount(), 0);
            }
            ASSERT_TRUE(mRepository->DeleteDataSource(middleId, false));
            EXPECT_EQ(mRepository->FindDeletedDataSource(middleId), nullptr) << "not kept for undo";
        }
        EXPECT_EQ(reader->GetRunRecordCount(), 0);
        EXPECT_EQ(reader->CountDataSets(ZData::IDataMeasurement::SelectAll), 0);
        // New runs of the first input reach neither calculation.
        const int32_t run = nextRun++;
        input->Add(run)->AppendValue(ZDataValue::MakeSet(0), ZDataValue::MakeSet(1.0));
        EXPECT_EQ(reader->FindDataSet(1, run), nullptr);
        EXPECT_TRUE(reader->StopCalculations());
        mRepository->DeleteDataSource(reader->GetEUID(), false);
    }
}

namespace {
// Logs the formula's source-changing bracket and the unit notices heard inside or outside it.
class EditingLogExpression : public DoublingExpression
{
public:
    using DoublingExpression::DoublingExpression;
    // The flag is set along with the log entry so that a listener called in between can tell that
    // the bracket is open. The log says self only for the source stored in the member watched,
    // which the test has to set.
    void SetDataSourceEditing(const QUuid& sourceId, bool begin) override
    {
        log << QStringLiteral("%1 %2").arg(begin ? "begin" : "end", sourceId == watched ? "self" : "other");
        editing = begin;
    }
    QStringList log;
    QUuid watched;
    bool editing = false;
};

// Writes into the formula's own log, so that brackets and notices end up in one list in the order
// they happened. It holds a reference, so the formula has to outlive it; in the test below it is
// declared later and destroyed first.
class UnitNoticeLog : public ZEventHandlerHost
{
public:
    explicit UnitNoticeLog(EditingLogExpression& expression)
        : mExpression(expression)
    {
    }
    void OnUnitChanged(ZData::IDataSource&, ZData::ZUnitChangedEventArgs&)
    {
        mExpression.log << (mExpression.editing ? "heard inside" : "heard outside");
    }

private:
    EditingLogExpression& mExpression;
};
} // namespace

// A unit set on the calculation while someone listens is set inside the formula's source-changing
// bracket, so the formula does not take it for a change of an input.
TEST_F(ZDataRepositoryCalculationsTest, AUnitSetOnTheCalculationIsBracketedForItsFormula)
{
    TestDataMeasurement* input = RegisterInput();
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("Double"));
    EditingLogExpression expression(input->GetEUID());
    expression.watched = calculation->GetEUID();
    calculation->SetExpression(&expression, true, false);
    // Three ways of setting a unit, each run through the same checks. They are kept as functions
    // so that the log can be emptied right before each one.
    const std::function<void()> setters[] = {
        [&] { calculation->SetCustomUnitString(QStringLiteral("m/s"), 0); },
        [&] { calculation->SetGenericTypeAndUnit(3, 1537, true, 0); },
        [&] { calculation->SetGenericType(4, QStringLiteral("V"), 0); },
    };
    UnitNoticeLog listener(expression);
    // Both unit notices lead to the same handler, since either one heard outside the bracket would
    // be taken by the formula for a change of an input.
    calculation->BaseUnitChanged.AddHandler(ZTwoArgDelegate(&listener, &UnitNoticeLog::OnUnitChanged));
    calculation->DefaultUnitChanged.AddHandler(ZTwoArgDelegate(&listener, &UnitNoticeLog::OnUnitChanged));
    for (const auto& set : setters) {
        expression.log.clear();
        set();
        // At least a begin and an end are needed. The assertion also stops the test before the
        // first and last entries are read from an empty list.
        ASSERT_GE(expression.log.size(), 2);
        EXPECT_EQ(expression.log.first(), "begin self");
        EXPECT_EQ(expression.log.last(), "end self");
        // A notice raised before the begin or after the end leaves this entry behind. Notices
        // within the bracket are allowed and their number does not matter.
        EXPECT_FALSE(expression.log.contains("heard outside")) << expression.log.join(", ").toStdString();
    }
}

// Runs align on time only when every input reading runs is in time; a calculation over another one
// follows it from index to time.
TEST_F(ZDataRepositoryCalculationsTest, ACalculationAlignsOnTimeWhenEveryRunInputIsInTime)
{
    TestDataMeasurement* input = RegisterInput();
    TestDataMeasurement* other = RegisterOtherWithTheInputsRuns(*input);
    const auto [table, tableSets] = NewTable({ 10.0 });
    ASSERT_EQ(tableSets.size(), 1);
    ZCalculationMeasurement* first = NewCalculation(QStringLiteral("First"));
    WeightedSumExpression overTable(input->GetEUID(), table->GetEUID());
    first->SetExpression(&overTable, true, false);
    EXPECT_EQ(first->GetMeasurementIndVarType(), 2) << "typed values have no time";
    EXPECT_EQ(first->GetAlignmentMode(), 1);
    // No time column is bound while rows are matched by index. The values come from equal row
    // numbers: 2*1 + 10 = 12, 2*2 + 11 = 15, 2*3 + 12 = 18.
    EXPECT_EQ(overTable.GetTimeColumn(), -1);
    EXPECT_EQ(ValuesOf(first->FindDataSet(1, 1)), QVector<double>({ 12.0, 15.0, 18.0 }));

    ZCalculationMeasurement* second = NewCalculation(QStringLiteral("Second"));
    DoublingExpression overFirst(first->GetEUID());
    second->SetExpression(&overFirst, true, false);
    // The second calculation has only the first as input, so its type can come from nowhere else,
    // and its values are twice those of the first.
    EXPECT_EQ(second->GetMeasurementIndVarType(), 2);
    EXPECT_EQ(ValuesOf(second->FindDataSet(1, 1)), QVector<double>({ 24.0, 30.0, 36.0 }));

    // Over two sensors the first is in time; the second hears it and aligns on time too.
    WeightedSumExpression overSensors(input->GetEUID(), other->GetEUID());
    first->SetExpression(&overSensors, true, false);
    EXPECT_EQ(first->GetMeasurementIndVarType(), 1);
    EXPECT_EQ(first->GetAlignmentMode(), 3);
    // The two inputs fill columns 0 and 1, and the time column comes after them as column 2.
    EXPECT_EQ(overSensors.GetTimeColumn(), 2);
    EXPECT_EQ(ValuesOf(first->FindDataSet(1, 1)), QVector<double>({ 102.0, 104.0, 106.0 }));
    // Nothing was called on the second calculation since the first got its new formula. Its type,
    // alignment and values have to follow from what it hears of its input.
    EXPECT_EQ(second->GetMeasurementIndVarType(), 1);
    EXPECT_EQ(second->GetAlignmentMode(), 3);
    EXPECT_EQ(ValuesOf(second->FindDataSet(1, 1)), QVector<double>({ 204.0, 208.0, 212.0 }));
    // And back: a table among the inputs takes both back to rows by index.
    first->SetExpression(&overTable, true, false);
    EXPECT_EQ(first->GetMeasurementIndVarType(), 2);
    EXPECT_EQ(second->GetMeasurementIndVarType(), 2);
    EXPECT_EQ(ValuesOf(second->FindDataSet(1, 1)), QVector<double>({ 24.0, 30.0, 36.0 }));
}

// A formula that reads the master time itself: the times are still those of the bundle's own time
// column, and a run of the input after the master time going takes the computed run with it.
TEST_F(ZDataRepositoryCalculationsTest, AFormulaReadingTheMasterTimeLosesTheRunOfAnInputAfterIt)
{
    auto* input = new TestDataMeasurement(1000);
    input->SetLongName(QStringLiteral("A"));
    for (int run = 1; run <= 2; ++run) {
        ZDataSet* dataSet = input->Add(run);
        for (int i = 0; i < 3; ++i)
            dataSet->AppendValue(ZDataValue::MakeSet(0.5 * i), ZDataValue::MakeSet(10.0 * run + i));
    }
    // Registered with its runs, which the master time then keeps the times of.
    mRepository->AddDataSource(input);
    ZTimeMeasurement* time = mRepository->GetMasterTime();
    ASSERT_NE(time, nullptr);
    // The formula reads the master time as an input, so the calculated run 2 depends on the master
    // time having that run.
    ASSERT_NE(time->FindDataSet(1, 2), nullptr);
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
    // The master time is the first input and the measurement the second, so the run deleted below
    // belongs to an input that comes after the one deciding the runs.
    WeightedSumExpression expression(time->GetEUID(), input->GetEUID());
    calculation->SetExpression(&expression, true, false);
    EXPECT_EQ(calculation->GetMeasurementIndVarType(), 1);
    // The master time already stands in column 0 as a formula input, yet the time column is 2, the
    // one after both inputs: the two are kept apart even though both hold times.
    EXPECT_EQ(expression.GetTimeColumn(), 2);
    // 2t + a.
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 10.0, 12.0, 14.0 }));
    // The times 0, 0.5 and 1 doubled are 0, 1 and 2; added to 20, 21 and 22 they give 20, 22 and
    // 24.
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 2)), QVector<double>({ 20.0, 22.0, 24.0 }));
    const QUuid run2 = input->FindDataSet(1, 2)->GetID();
    input->DeleteDataSet(run2, true);
    // Run 2 goes although it is the measurement and not the first input that lost it, and run 1
    // stays. The undelete then has to bring back the same values.
    EXPECT_EQ(calculation->FindDataSet(1, 2), nullptr);
    EXPECT_NE(calculation->FindDataSet(1, 1), nullptr);
    input->UndeleteDataSet(run2);
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 2)), QVector<double>({ 20.0, 22.0, 24.0 }));
}
