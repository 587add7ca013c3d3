/*
 * Exercises model ranges, whose single data set of evenly spaced values comes from bounds given at
 * creation or from a bound expression, and calculations that turn into models over such a range. A
 * stub expression with public fields plays the formula: a test changes a field, then makes the
 * range read it again by binding, by an explicit update or by raising an event. Small event
 * counters record which notices go out. Where a test destroys the range itself it holds it in a
 * unique_ptr; a range added to the repository is kept as a raw pointer and must not be touched
 * after a Reset.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/SectionChecks.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/calculator/CountingCalculation.h"
#include "tests/support/data/FixedCalculationExpression.h"
#include "tests/support/data/SquareModelExpression.h"
#include "tests/support/data/WeightedSumExpression.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationDataReader.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZModelRangeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputUnitChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetSingletonValueChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/KeptSourceEntries.h"

#include "framework/core/events/ZOneArgDelegate.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QTest>

#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/CalculationsFixture.h"
#include <functional>
#include <limits>
#include <memory>

// Model ranges and the models computed over them.

namespace {
// A formula that states a range: by steps or by increment, or an open range of bounds alone.
class RangeExpression : public FixedCalculationExpression
{
public:
    // The callback given to the base returns false for any input, so the tests depend only on the
    // range stated by the two overrides below.
    RangeExpression()
        : FixedCalculationExpression([](double, double&) { return false; })
    {
    }

    // Becomes the return value of GetModelRange; false means that the formula states no range at
    // the moment.
    bool states = true;
    bool open = false;
    bool byIncrement = false;
    double begin = 0.0;
    double end = 1.0;
    double increment = 0.5;
    // With the default bounds 0 and 1, 4 steps give the five values 0, 0.25, 0.5, 0.75 and 1,
    // while the increment of 0.5 gives three, so a test can tell which mode was applied.
    int steps = 4;

    bool GetModelRangeFlags(bool& isOpen, bool& infinite) override
    {
        isOpen = open;
        infinite = false;
        return true;
    }
    // The bounds are filled in even when the result is false. A reader that ignored the result
    // would therefore pick up the new bounds, and the first test would notice it.
    bool GetModelRange(bool& byStep, double& low, double& high, double& step, int& count) override
    {
        byStep = byIncrement;
        low = begin;
        high = end;
        step = increment;
        count = steps;
        return states;
    }
};

class RangeSetCounter : public ZEventHandlerHost
{
public:
    void OnSet(ZData::IModelRangeMeasurement&) { ++mCount; }
    int mCount = 0;
};
} // namespace

TEST_F(ZDataRepositoryCalculationsTest, ModelRangeHoldsOneDataSetOfTheRangeItsExpressionStates)
{
    // Set before the range is made, since its data set is expected to carry this text as its name.
    mRepository->SetRangeText(QStringLiteral("Range"));
    // This range is never added to the repository, so the test owns it and frees it through the
    // unique_ptr.
    std::unique_ptr<ZData::IDataMeasurement> made(
        mRepository->NewModelRange(QStringLiteral("x"), 0.0, 10.0, 100));
    auto* range = dynamic_cast<ZModelRangeMeasurement*>(made.get());
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->GetDataSourceType(), 1005);
    EXPECT_EQ(range->GetDataGroup(), 7);
    ZDataSet* dataSet = range->GetDataSet(range->GetRangeDataSetId());
    ASSERT_NE(dataSet, nullptr);
    EXPECT_EQ(dataSet->GetName(), QStringLiteral("Range"));
    const QVector<double> values = ValuesOf(dataSet);
    // Both ends count: 100 steps from 0 to 10 give 101 values, spaced 10 / 100 = 0.1.
    ASSERT_EQ(values.size(), 101);
    EXPECT_DOUBLE_EQ(values[1], 0.1);
    EXPECT_DOUBLE_EQ(values.last(), 10.0);

    // No steps: no data set until a range comes from the expression.
    std::unique_ptr<ZData::IDataMeasurement> empty(
        mRepository->NewModelRange(QStringLiteral("y"), 0.0, 1.0, 0));
    auto* fromExpression = dynamic_cast<ZModelRangeMeasurement*>(empty.get());
    EXPECT_EQ(fromExpression->CountDataSets(ZData::IDataMeasurement::SelectAll), 0);
    RangeExpression expression;
    RangeSetCounter rangeSet;
    fromExpression->ModelRangeExpressionSet.AddHandler(ZOneArgDelegate(&rangeSet, &RangeSetCounter::OnSet));
    fromExpression->SetExpression(&expression, false, false);
    // Binding applies the stated range at once; no separate update call is needed for the first
    // values.
    EXPECT_EQ(rangeSet.mCount, 1);
    // Read once and used for the later checks, so they show that a new range refills this data set
    // and does not make another under a new id.
    const QUuid id = fromExpression->GetRangeDataSetId();
    EXPECT_EQ(ValuesOf(fromExpression->GetDataSet(id)), QVector<double>({ 0.0, 0.25, 0.5, 0.75, 1.0 }));

    // Each later range replaces the values of the same data set; a formula that states none keeps them.
    expression.byIncrement = true;
    // Changing a field of the stub tells nobody, so the range has to be asked to read it again.
    // From 0 to 1 by 0.5 it then holds three values.
    fromExpression->UpdateRangeFromExpression();
    EXPECT_TRUE(fromExpression->IsSteppedByIncrement());
    EXPECT_EQ(ValuesOf(fromExpression->GetDataSet(id)), QVector<double>({ 0.0, 0.5, 1.0 }));
    expression.states = false;
    // The end moves while no range is stated. If the range took the bounds regardless, its last
    // value would be 5.
    expression.end = 5.0;
    fromExpression->UpdateRangeFromExpression();
    EXPECT_EQ(ValuesOf(fromExpression->GetDataSet(id)), QVector<double>({ 0.0, 0.5, 1.0 }));
    expression.states = true;
    expression.open = true;
    fromExpression->RaiseCalculationSourceChanged();
    // The increment mode is still on, yet an open range keeps just its two bounds; stepping by 0.5
    // up to 5 would have given 11 values. This update came through the source-changed event, not
    // through UpdateRangeFromExpression.
    EXPECT_EQ(ValuesOf(fromExpression->GetDataSet(id)), QVector<double>({ 0.0, 5.0 }));
    EXPECT_EQ(fromExpression->CountDataSets(ZData::IDataMeasurement::SelectAll), 1);

    // Runs give it no data set.
    EXPECT_EQ(fromExpression->StartCollection(QUuid::createUuid(), 1, 1, 1, 0.0, false, 0.0, false), 0);
    EXPECT_EQ(fromExpression->CountDataSets(ZData::IDataMeasurement::SelectAll), 1);
    // The expression goes first: the range lets go of it.
    fromExpression->SetExpression(nullptr, false, false);
}

namespace {
// Keeps the announced values in order rather than a count, so one comparison shows both how often
// and in which direction the calculation switched.
class TrackRunsCounter : public ZEventHandlerHost
{
public:
    void OnChanged(ZData::IDataMeasurement&, ZData::ZDataSetsTrackRunsChangedEventArgs& args)
    {
        mSeen << args.mDataSetsTrackRuns;
    }
    QList<bool> mSeen;
};
} // namespace

TEST_F(ZDataRepositoryCalculationsTest, AModelOverAModelRangeComputesOneDataSetThatFollowsTheRange)
{
    auto* range
        = dynamic_cast<ZModelRangeMeasurement*>(mRepository->NewModelRange(QStringLiteral("x"), 0.0, 4.0, 4));
    ASSERT_NE(range, nullptr);
    // From here on the repository holds the range, and the test keeps only a raw pointer to it.
    mRepository->AddDataSource(range);
    TestDataMeasurement* runs = RegisterInput();
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("y"));
    // A run-based formula first: its runs go when it becomes a model.
    DoublingExpression doubling(runs->GetEUID());
    calculation->SetExpression(&doubling, true, false);
    ASSERT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 2);

    // Listening starts after the run-based formula is bound, so the list holds only the later
    // switches.
    TrackRunsCounter tracking;
    calculation->DataSetsTrackRunsChanged.AddHandler(
        ZTwoArgDelegate(&tracking, &TrackRunsCounter::OnChanged));
    SquareModelExpression square(range->GetEUID());
    // The range 0 to 4 in 4 steps holds 0, 1, 2, 3, 4, and squaring each gives 0, 1, 4, 9, 16. The
    // two run data sets made by the earlier formula must be gone, leaving one.
    calculation->SetExpression(&square, true, false);
    EXPECT_EQ(tracking.mSeen, QList<bool> { false }) << "a model follows no runs, said once";
    EXPECT_FALSE(calculation->TakesPartInCollection()) << "recordings leave a model alone";
    EXPECT_EQ(calculation->GetDataGroup(), ZCalculationMeasurement::ModelDataGroup);
    EXPECT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 1);
    ZDataSet* model = calculation->GetDataSet(range->GetRangeDataSetId());
    ASSERT_NE(model, nullptr) << "the model's data set takes the range's id";
    EXPECT_EQ(model->GetDataGroup(), ZCalculationMeasurement::ModelDataGroup);
    EXPECT_EQ(ValuesOf(model), QVector<double>({ 0.0, 1.0, 4.0, 9.0, 16.0 }));

    // Back to runs: the model goes, the runs come.
    square.model = false;
    calculation->SetExpression(&doubling, true, false);
    EXPECT_EQ(calculation->GetDataSet(range->GetRangeDataSetId()), nullptr);
    EXPECT_EQ(calculation->GetDataGroup(), ZDataSet::DataGroupRun);
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 2.0, 4.0, 6.0 }));
    // One entry for each switch: false on becoming a model, true on going back to runs.
    EXPECT_EQ(tracking.mSeen, QList<bool>({ false, true }));
    EXPECT_TRUE(calculation->TakesPartInCollection());
}

TEST_F(ZDataRepositoryCalculationsTest, ModelRangeSavesAndReopensWithItsDataSet)
{
    auto* range
        = dynamic_cast<ZModelRangeMeasurement*>(mRepository->NewModelRange(QStringLiteral("x"), 0.0, 2.0, 4));
    ASSERT_NE(range, nullptr);
    mRepository->AddDataSource(range);
    // Both ids are copied before the Reset, because the range pointer must not be used once the
    // repository has been emptied.
    const QUuid euid = range->GetEUID();
    const QUuid dataSetId = range->GetRangeDataSetId();
    QDomDocument saved = SaveRepositorySection(*mRepository);
    mRepository->Reset();
    QDomElement section = saved.documentElement();
    mRepository->Load(section);
    auto* loaded = dynamic_cast<ZModelRangeMeasurement*>(mRepository->GetDataSource(euid));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetLongName(), QStringLiteral("x"));
    EXPECT_EQ(loaded->GetDataGroup(), 7);
    // The data set id has to survive saving, since a model's data set is filed under the id of its
    // range.
    EXPECT_EQ(loaded->GetRangeDataSetId(), dataSetId);
    EXPECT_EQ(ValuesOf(loaded->GetDataSet(dataSetId)), QVector<double>({ 0.0, 0.5, 1.0, 1.5, 2.0 }));
}

namespace {
class SourceDeletedCounter : public ZEventHandlerHost
{
public:
    void OnDeleted(ZData::IDataSource&, ZData::ZDataSourceDeletedEventArgs&) { ++mCount; }
    int mCount = 0;
};

// Raises the event by hand and leaves the expression's fields alone, so a test can pair any kind
// of change with any state of the formula.
void RaiseExpressionChange(ZCalculationSupport::ICalculationExpression& expression, int change)
{
    ZExpressionChangedEventArgs args(change, false, false);
    expression.ExpressionChanged.Raise(expression, args);
}
} // namespace

// A settings change of the bound expression switches the range between steps and increment; nothing
// else it says is heard here. Going, the range lets go of its expression and announces only itself.
TEST_F(ZDataRepositoryCalculationsTest, ModelRangeFollowsItsExpressionsModeAndLetsGoOfItWhenItGoes)
{
    // With 0 steps the range starts without values; they come when the expression is bound below.
    std::unique_ptr<ZData::IDataMeasurement> made(
        mRepository->NewModelRange(QStringLiteral("x"), 0.0, 1.0, 0));
    auto* range = dynamic_cast<ZModelRangeMeasurement*>(made.get());
    ASSERT_NE(range, nullptr);
    RangeExpression expression;
    range->SetExpression(&expression, false, false);
    EXPECT_EQ(expression.ExpressionChanged.HandlerCount(), 1);
    const QUuid id = range->GetRangeDataSetId();
    const QVector<double> bySteps({ 0.0, 0.25, 0.5, 0.75, 1.0 });
    ASSERT_EQ(ValuesOf(range->GetDataSet(id)), bySteps);

    // The mode it already has, or another kind of change: nothing is applied.
    expression.end = 2.0;
    // Kind 4 is the one the range listens to, but the formula still says steps, so the new end of
    // 2 must not be picked up.
    RaiseExpressionChange(expression, 4);
    EXPECT_EQ(ValuesOf(range->GetDataSet(id)), bySteps);
    expression.byIncrement = true;
    // The formula's mode already differs from the range's here, so only the kind of change can be
    // what keeps the range still.
    for (int change : { 0, 1, 2, 3 })
        RaiseExpressionChange(expression, change);
    EXPECT_EQ(ValuesOf(range->GetDataSet(id)), bySteps);
    EXPECT_FALSE(range->IsSteppedByIncrement());

    RaiseExpressionChange(expression, 4);
    // This check tells the modes apart: from 0 to 2, 4 steps and an increment of 0.5 give the same
    // five values. Reading the mode again also brings in the end of 2 set earlier.
    EXPECT_TRUE(range->IsSteppedByIncrement());
    EXPECT_EQ(ValuesOf(range->GetDataSet(id)), QVector<double>({ 0.0, 0.5, 1.0, 1.5, 2.0 }));

    // Binding the same expression again subscribes once; unbinding unsubscribes.
    range->SetExpression(&expression, false, false);
    EXPECT_EQ(expression.ExpressionChanged.HandlerCount(), 1);
    range->SetExpression(nullptr, false, false);
    EXPECT_EQ(expression.ExpressionChanged.HandlerCount(), 0);

    // Bound once more, so that there is a live subscription to give up when the range is
    // destroyed.
    range->SetExpression(&expression, false, false);
    DataSetNoticeLog notices;
    notices.Listen(*range);
    SourceDeletedCounter deleted;
    dynamic_cast<ZData::IDataSource*>(range)->Deleted.AddHandler(
        ZTwoArgDelegate(&deleted, &SourceDeletedCounter::OnDeleted));
    // The range is destroyed while the expression still lives, so its handler count can be read
    // afterwards. Left to the end of the scope, the expression would go first, being declared
    // later.
    made.reset();
    EXPECT_EQ(expression.ExpressionChanged.HandlerCount(), 0);
    EXPECT_TRUE(notices.Take().isEmpty());
    EXPECT_EQ(deleted.mCount, 1);
}
