// Which runs a calculation computes and when: a rebuild matches those every input has (a run another
// input lacks is put aside for undelete), a pinned data set coming back builds the formula again, a run
// starting over data typed in takes its data set as it is, batched run actions, and calibration runs.
#include "CalculationsFixture.h"

#include "tests/support/data/WeightedSumExpression.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZPendingCreateAndComputeDataSetAction.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/PendingDataSetEvent.h"

#include <QDomDocument>
#include <QDomElement>

#include <limits>
#include <memory>

namespace {
// Two inputs A and B, each with runs of values base + i (i = 0..2).
class ZDataRepositoryCalculationCommonRunsTest : public ZDataRepositoryCalculationsTest
{
protected:
    TestDataMeasurement* NewInput(const QString& name)
    {
        auto* input = new TestDataMeasurement(1001);
        input->SetLongName(name);
        mRepository->AddDataSource(input);
        return input;
    }
    static ZDataSet* AddRun(
        TestDataMeasurement& input, int32_t number, double base, const QUuid& id = QUuid::createUuid())
    {
        ZDataSet* run = input.Add(number, 1, id);
        for (int i = 0; i < 3; ++i)
            run->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(base + i));
        return run;
    }
};
} // namespace

// A formula that comes to read an input lacking run 2: own run 2 is put aside for undelete rather than
// left as an empty run, and returns under its id once the input has run 2; an edited run 2 keeps its
// values and its edit meanwhile.
TEST_F(ZDataRepositoryCalculationCommonRunsTest, ARunAnotherInputLacksIsPutAsideUntilItHasIt)
{
    struct Case
    {
        const char* name;
        bool edited;
    };
    const Case cases[] = {
        { "a plain computed run", false },
        { "an edited run", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDataMeasurement* a = NewInput(QStringLiteral("A"));
        TestDataMeasurement* b = NewInput(QStringLiteral("B"));
        AddRun(*a, 1, 10.0);
        AddRun(*a, 2, 20.0);
        AddRun(*b, 1, 100.0);
        ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
        DoublingExpression overA(a->GetEUID());
        calculation->SetExpression(&overA, true, false);
        ZDataSet* second = calculation->FindDataSet(1, 2);
        ASSERT_NE(second, nullptr);
        const QUuid secondId = second->GetID();
        if (c.edited) {
            QUuid transaction;
            ASSERT_EQ(second->ExcludeRange(transaction, 1, 1), ZData::NoError);
        }

        WeightedSumExpression overBoth(a->GetEUID(), b->GetEUID());
        // A formula change keeping the data, as a newly typed line is bound, or computing afresh.
        calculation->SetExpression(&overBoth, !c.edited, c.edited);
        EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 120.0, 123.0, 126.0 }));
        if (c.edited) {
            ASSERT_EQ(calculation->FindDataSet(1, 2), second) << "edits outlast the run";
            EXPECT_EQ(ValuesOf(second), QVector<double>({ 40.0, 42.0, 44.0 }));
            EXPECT_TRUE(second->HasExclusionsIn(1, 1));
        } else {
            EXPECT_EQ(calculation->FindDataSet(1, 2), nullptr) << "B has no run 2";
            ASSERT_NE(calculation->GetDeletedDataSet(secondId), nullptr);
            EXPECT_EQ(calculation->GetDeletedDataSet(secondId)->GetCount(), 0u);
            EXPECT_EQ(calculation->GetRunRecordCount(), 1);

            // Arriving whole, as a pasted run does.
            calculation->BeginUpdate();
            AddRun(*b, 2, 200.0);
            calculation->EndUpdate();
            ASSERT_NE(calculation->FindDataSet(1, 2), nullptr);
            EXPECT_EQ(calculation->FindDataSet(1, 2)->GetID(), secondId);
            EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 2)), QVector<double>({ 240.0, 243.0, 246.0 }));
        }
        EXPECT_TRUE(calculation->StopCalculations());
        for (const QUuid& id : { calculation->GetEUID(), a->GetEUID(), b->GetEUID() })
            mRepository->DeleteDataSource(id, false);
    }
}

// The key input's run coming back first and the other input's after it: the calculated run comes
// back under its id, computed from both.
TEST_F(ZDataRepositoryCalculationCommonRunsTest, ARunWhoseInputsComeBackOneByOneReturnsUnderItsId)
{
    TestDataMeasurement* a = NewInput(QStringLiteral("A"));
    TestDataMeasurement* b = NewInput(QStringLiteral("B"));
    const QUuid aRun = AddRun(*a, 1, 10.0)->GetID();
    const QUuid bRun = AddRun(*b, 1, 100.0)->GetID();
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
    WeightedSumExpression expression(a->GetEUID(), b->GetEUID());
    calculation->SetExpression(&expression, true, false);
    ASSERT_NE(calculation->FindDataSet(1, 1), nullptr);
    const QUuid own = calculation->FindDataSet(1, 1)->GetID();

    a->DeleteDataSet(aRun, true);
    b->DeleteDataSet(bRun, true);
    ASSERT_EQ(calculation->FindDataSet(1, 1), nullptr);
    a->UndeleteDataSet(aRun);
    EXPECT_EQ(calculation->GetRunRecordCount(), 0) << "B's run 1 is still away";
    b->UndeleteDataSet(bRun);
    ASSERT_NE(calculation->FindDataSet(1, 1), nullptr);
    EXPECT_EQ(calculation->FindDataSet(1, 1)->GetID(), own);
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 120.0, 123.0, 126.0 }));
    EXPECT_TRUE(calculation->StopCalculations());
}

// Data sets the formula is pinned to, gone when it was bound: each coming back builds it again once
// every input pinned to it has it.
TEST_F(ZDataRepositoryCalculationCommonRunsTest, APinnedDataSetComingBackBuildsTheFormulaAgain)
{
    TestDataMeasurement* a = NewInput(QStringLiteral("A"));
    TestDataMeasurement* b = NewInput(QStringLiteral("B"));
    // One run of the experiment: the same id in both inputs.
    const QUuid run = QUuid::createUuid();
    AddRun(*a, 1, 10.0, run);
    AddRun(*b, 1, 100.0, run);
    a->DeleteDataSet(run, true);
    b->DeleteDataSet(run, true);
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
    PinnedSumExpression expression(a->GetEUID(), run, b->GetEUID(), run);
    calculation->SetExpression(&expression, true, false);
    ASSERT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 0);

    a->UndeleteDataSet(run);
    EXPECT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 0) << "B is pinned to it too";
    b->UndeleteDataSet(run);
    ASSERT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 1);
    QList<ZDataSet*> own;
    calculation->GetDataSets(own, ZData::IDataMeasurement::SelectAll);
    EXPECT_EQ(own.first()->GetDataGroupNumber(), 1u);
    EXPECT_EQ(ValuesOf(own.first()), QVector<double>({ 110.0, 112.0, 114.0 }));
    EXPECT_TRUE(calculation->StopCalculations());
}

// A calculation over a hidden calculation whose source went and came back: the runs it computes
// again are followed again, so an edit marks them edited and is saved with them.
TEST_F(ZDataRepositoryCalculationCommonRunsTest, RunsComputedAgainAfterTheirInputCameBackAreFollowedForEdits)
{
    TestDataMeasurement* input = NewInput(QStringLiteral("A"));
    AddRun(*input, 1, 1.0);
    ZCalculationMeasurement* hidden = NewCalculation(QStringLiteral("h"));
    hidden->SetHidden(true);
    DoublingExpression overInput(input->GetEUID());
    hidden->SetExpression(&overInput, true, false);
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
    DoublingExpression overHidden(hidden->GetEUID());
    calculation->SetExpression(&overHidden, true, false);
    ASSERT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 4.0, 8.0, 12.0 }));

    ASSERT_TRUE(mRepository->DeleteDataSource(hidden->GetEUID(), true));
    ASSERT_TRUE(mRepository->UndeleteDataSource(hidden->GetEUID()));
    ZDataSet* own = calculation->FindDataSet(1, 1);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(ValuesOf(own), QVector<double>({ 4.0, 8.0, 12.0 }));
    QUuid transaction;
    ASSERT_EQ(own->ExcludeRange(transaction, 0, 0), ZData::NoError);
    EXPECT_EQ(calculation->GetCalcDataType(own->GetID()), ZCalculationMeasurement::CalcComputedWithEdits);
    EXPECT_TRUE(calculation->StopCalculations());
    EXPECT_TRUE(hidden->StopCalculations());
}

// Data sets of the input outside its runs (the cross-run groups 14 and 15) never get a data set of
// the calculation, neither when it is bound nor when they arrive.
TEST_F(ZDataRepositoryCalculationCommonRunsTest, DataSetsOfTheCrossRunGroupsGetNoComputedDataSet)
{
    TestDataMeasurement* input = NewInput(QStringLiteral("A"));
    AddRun(*input, 1, 1.0);
    input->Add(1, 14);
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
    DoublingExpression expression(input->GetEUID());
    calculation->SetExpression(&expression, true, false);
    EXPECT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 1);
    input->Add(1, 15);
    input->Add(2, 14);
    EXPECT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 1);
    EXPECT_EQ(calculation->FindDataSet(14, 1), nullptr);
    EXPECT_EQ(calculation->FindDataSet(15, 1), nullptr);
    EXPECT_TRUE(calculation->StopCalculations());
}

// Batched, a run start and an input's run coming back are one action each per run: a second of the
// same kind for the same run is the same action, anything else is another one.
TEST_F(ZDataRepositoryCalculationCommonRunsTest, BatchedRunActionsAreTheSameOnlyForOneKindAndRun)
{
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
    const QUuid run = QUuid::createUuid();
    const auto action = [](int32_t kind, const QUuid& id, bool undeleted) {
        return PendingDataSetEvent(
            kind, std::make_unique<ZPendingCreateAndComputeDataSetAction>(id, 1, 1, undeleted, false, true));
    };
    const int32_t start = ZCalculationMeasurement::RunStartedAction;
    const int32_t back = ZCalculationMeasurement::InputUndeletedAction;
    struct Case
    {
        const char* name;
        int32_t kind;
        QUuid id;
        bool undeleted;
        bool same;
    };
    const Case cases[] = {
        { "the same start again", start, run, false, true },
        { "a start of another run", start, QUuid::createUuid(), false, false },
        { "the run's input data set back", back, run, true, false },
        { "a start told as an undelete", start, run, true, false },
    };
    const PendingDataSetEvent queued = action(start, run, false);
    for (const Case& c : cases) {
        const PendingDataSetEvent added = action(c.kind, c.id, c.undeleted);
        EXPECT_EQ(calculation->IsSamePendingEvent(&queued, &added), c.same) << c.name;
    }
    const PendingDataSetEvent backAgain = action(back, run, true);
    const PendingDataSetEvent backQueued = action(back, run, true);
    EXPECT_TRUE(calculation->IsSamePendingEvent(&backQueued, &backAgain));
}

// A run whose data set a calculation over data typed in along the recording has already: its start
// makes that data set the current one as it is, edits and all. Over a sensor the run is computed.
TEST_F(ZDataRepositoryCalculationCommonRunsTest, ARunStartingOverDataTypedInTakesItsDataSetAsItIs)
{
    struct Case
    {
        const char* name;
        int32_t inputType;
        bool computedAgain;
    };
    const Case cases[] = {
        { "data typed in", 1001, false },
        { "a sensor", 1000, true },
    };
    const double none = std::numeric_limits<double>::max();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* input = new TestDataMeasurement(c.inputType);
        mRepository->AddDataSource(input);
        const QUuid run = AddRun(*input, 1, 1.0)->GetID();
        ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
        DoublingExpression expression(input->GetEUID());
        calculation->SetExpression(&expression, true, false);
        ZDataSet* own = calculation->GetDataSet(run);
        ASSERT_NE(own, nullptr);
        QUuid transaction;
        ASSERT_EQ(own->ExcludeRange(transaction, 0, 0), ZData::NoError);
        expression.rowEvaluations = 0;

        calculation->StartCollection(run, 1, 1, ZDataMeasurement::ContinuousMode, 0.0, false, none, false);
        ASSERT_EQ(calculation->GetDataSet(run), own);
        EXPECT_EQ(expression.rowEvaluations > 0, c.computedAgain);
        EXPECT_EQ(own->HasExclusionsIn(0, 0), !c.computedAgain);
        if (!c.computedAgain)
            EXPECT_EQ(calculation->GetDataSetLiveState(run), 1) << "the current data set";
        calculation->StopCollection(none);
        EXPECT_TRUE(calculation->StopCalculations());
        for (const QUuid& id : { calculation->GetEUID(), input->GetEUID() })
            mRepository->DeleteDataSource(id, false);
    }
}

// A run loaded with its values keeps them through a rebuild that keeps data; computed afresh, it is a
// plain computed run from then on, saved as attributes and followed by the next rebuilds.
TEST_F(ZDataRepositoryCalculationCommonRunsTest, AStoredRunComputedAfreshIsAComputedRunFromThenOn)
{
    TestDataMeasurement* input = NewInput(QStringLiteral("A"));
    AddRun(*input, 1, 1.0);
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
    QUuid storedId;
    IDataStorage* times = nullptr;
    IDataStorage* values = nullptr;
    calculation->CreateStorages(1, 1, times, values, 0.0, false);
    calculation->CreateDataSet(storedId, 9, 1, QUuid(), QStringLiteral("Kept"), 1, false, times, values, 0.0);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("DataSource"));
    document.appendChild(element);
    calculation->SaveSourceSettings(element);
    // Saved by another writer as run 1 with its values.
    QDomElement stored = element.firstChildElement(QStringLiteral("DataSet"));
    ASSERT_FALSE(stored.isNull());
    stored.setAttribute(QStringLiteral("DataGroup"), 1);

    ZCalculationMeasurement loaded;
    loaded.LoadSourceSettings(element);
    ZDataSet* run = loaded.GetDataSet(storedId);
    ASSERT_NE(run, nullptr);
    run->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(42.0));
    ASSERT_EQ(loaded.GetCalcDataType(storedId), ZCalculationMeasurement::CalcStored);
    DoublingExpression expression(input->GetEUID());
    loaded.SetExpression(&expression, false, true);
    EXPECT_EQ(ValuesOf(loaded.GetDataSet(storedId)), QVector<double>({ 42.0 }));
    EXPECT_EQ(loaded.GetCalcDataType(storedId), ZCalculationMeasurement::CalcStored);

    loaded.RaiseCalculationSourceChanged();
    ASSERT_NE(loaded.GetDataSet(storedId), nullptr);
    EXPECT_EQ(ValuesOf(loaded.GetDataSet(storedId)), QVector<double>({ 2.0, 4.0, 6.0 }));
    EXPECT_EQ(loaded.GetCalcDataType(storedId), ZCalculationMeasurement::CalcComputed);
    EXPECT_TRUE(loaded.StopCalculations());
    loaded.SetExpression(nullptr, true, false);
}

// A calibration run is numbered apart from the runs: starting one computes the calculation's own
// calibration run from the inputs' calibration runs, not from their runs of the same number.
TEST_F(ZDataRepositoryCalculationCommonRunsTest, ACalibrationRunIsComputedFromTheInputsCalibrationRuns)
{
    TestDataMeasurement* a = NewInput(QStringLiteral("A"));
    TestDataMeasurement* b = NewInput(QStringLiteral("B"));
    AddRun(*a, 1, 10.0);
    AddRun(*b, 1, 100.0);
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
    WeightedSumExpression overBoth(a->GetEUID(), b->GetEUID());
    calculation->SetExpression(&overBoth, true, false);
    ASSERT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 120.0, 123.0, 126.0 }));

    const QUuid calibration = QUuid::createUuid();
    for (TestDataMeasurement* input : { a, b }) {
        ZDataSet* run = input->Add(1, ZDataSet::DataGroupCalibrationRun, calibration);
        for (int i = 0; i < 3; ++i)
            run->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(input == a ? 1.0 : 5.0));
    }
    const double none = std::numeric_limits<double>::max();
    calculation->StartCollection(calibration, ZDataSet::DataGroupCalibrationRun, 1,
        ZDataMeasurement::ContinuousMode, 0.0, false, none, false);
    ZDataSet* own = calculation->GetDataSet(calibration);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetDataGroup(), ZDataSet::DataGroupCalibrationRun);
    EXPECT_EQ(ValuesOf(own), QVector<double>({ 7.0, 7.0, 7.0 }));
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 120.0, 123.0, 126.0 }));
    calculation->StopCollection(none);
    EXPECT_TRUE(calculation->StopCalculations());
}
