#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/SectionChecks.h"
#include "tests/support/PrintQString.h"
#include "tests/support/data/FixedCalculationExpression.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationDataReader.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZModelRangeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/KeptSourceEntries.h"

#include "framework/core/events/ZOneArgDelegate.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// Twice the value of column 0, which reads one input measurement.
class DoublingExpression : public FixedCalculationExpression
{
public:
    explicit DoublingExpression(const QUuid& input)
        : FixedCalculationExpression([](double, double&) { return false; })
        , mInput(input)
    {
    }

    void GetSymbolBindings(QList<ZCalcSymbolBinding>& bindings) override
    {
        ZCalcSymbolBinding binding;
        binding.sourceId = mInput;
        binding.column = 0;
        bindings = { binding };
    }
    int EvaluateAtIndex(const QUuid&, int index, CalculationDataReader* reader, const QVector<ZDataValue>*,
        bool, ZDataValue result[2]) override
    {
        ++rowEvaluations;
        ZDataValue value;
        if (!reader || reader->ReadColumnValue(0, index, value) != 0)
            return 3;
        // No value in the input row: no value in this one.
        if (!value.IsUsable())
            return 1;
        result[0] = ZDataValue::MakeSet(index);
        result[1] = ZDataValue::MakeSet(2.0 * value.GetValue());
        return rowStatus;
    }

private:
    QUuid mInput;
};

class ExpressionSetCounter : public ZEventHandlerHost
{
public:
    void OnSet(ZData::ICommonCalculationSource&) { ++mCount; }
    int mCount = 0;
};

QVector<double> ValuesOf(ZDataSet* dataSet)
{
    QVector<double> values;
    for (uint32_t i = 0; dataSet && i < dataSet->GetCount(); ++i) {
        ZDataValue value;
        dataSet->GetValue(i, value);
        values << value.GetValue();
    }
    return values;
}

class ZDataRepositoryCalculationsTest : public RepositoryTest
{
protected:
    // An input measurement with runs 1 (1, 2, 3) and 2 (10, an unset row, 30).
    TestDataMeasurement* RegisterInput()
    {
        auto* input = new TestDataMeasurement(1000);
        input->SetLongName(QStringLiteral("Input"));
        mRepository->AddDataSource(input);
        ZDataSet* first = input->Add(1);
        ZDataSet* second = input->Add(2);
        for (int i = 0; i < 3; ++i) {
            first->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(i + 1.0));
            second->AppendValue(
                ZDataValue::MakeSet(i), i == 1 ? ZDataValue() : ZDataValue::MakeSet(10.0 * (i + 1)));
        }
        return input;
    }

    ZCalculationMeasurement* NewCalculation(const QString& name, int32_t type = 1007)
    {
        auto* made
            = dynamic_cast<ZCalculationMeasurement*>(mRepository->NewCalculationOfType(name, type, QUuid()));
        if (made)
            mRepository->AddDataSource(made);
        return made;
    }
};
} // namespace

TEST_F(ZDataRepositoryCalculationsTest, MakesTheCalculatedKindsAndNoOther)
{
    for (int32_t type : { 1007, 1016, 1017 }) {
        std::unique_ptr<ZData::IDataMeasurement> made(
            mRepository->NewCalculationOfType(QStringLiteral("c"), type, QUuid()));
        auto* calculation = dynamic_cast<ZCalculationMeasurement*>(made.get());
        ASSERT_NE(calculation, nullptr) << type;
        EXPECT_EQ(calculation->GetDataSourceType(), type);
        EXPECT_TRUE(calculation->IsCalculated());
        EXPECT_EQ(dynamic_cast<ZDataParameterCalculationMeasurement*>(calculation) != nullptr, type != 1007);
    }
    const QUuid given = QUuid::createUuid();
    std::unique_ptr<ZData::IDataMeasurement> withId(
        mRepository->NewCalculationWithId(QStringLiteral("d"), given));
    EXPECT_EQ(dynamic_cast<ZDataSource*>(withId.get())->GetEUID(), given);
    EXPECT_EQ(mRepository->NewCalculationOfType(QStringLiteral("e"), 1005, QUuid()), nullptr);
}

TEST_F(ZDataRepositoryCalculationsTest, ComputesEachRunOfItsInputRowByRow)
{
    TestDataMeasurement* input = RegisterInput();
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("Double"));
    ASSERT_NE(calculation, nullptr);
    DoublingExpression expression(input->GetEUID());
    ExpressionSetCounter expressionSet;
    calculation->ExpressionSet.AddHandler(ZOneArgDelegate(&expressionSet, &ExpressionSetCounter::OnSet));

    calculation->SetExpression(&expression, true, false);
    EXPECT_EQ(expressionSet.mCount, 1);
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 2.0, 4.0, 6.0 }));
    // A row the formula gives no value for is left out.
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 2)), QVector<double>({ 20.0, 60.0 }));
    EXPECT_EQ(calculation->FindDataSet(1, 1)->GetName(), input->FindDataSet(1, 1)->GetName());

    // Status 2: each row's value replaces the one value the run keeps.
    expression.rowStatus = 2;
    calculation->RaiseCalculationSourceChanged();
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 6.0 }));
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 2)), QVector<double>({ 60.0 }));

    // A run the input no longer has goes; an update batch computes once, at its end.
    expression.rowStatus = 0;
    input->DeleteDataSet(input->FindDataSet(1, 2)->GetID(), false);
    calculation->BeginUpdate();
    calculation->BeginUpdate();
    expression.rowEvaluations = 0;
    calculation->Recalculate(false);
    calculation->Recalculate(false);
    EXPECT_EQ(calculation->EndUpdate(), 1);
    EXPECT_EQ(expression.rowEvaluations, 0);
    EXPECT_EQ(calculation->EndUpdate(), 0);
    EXPECT_EQ(expression.rowEvaluations, 3);
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 2.0, 4.0, 6.0 }));
    EXPECT_EQ(calculation->FindDataSet(1, 2), nullptr);

    // Keeping the data keeps the rows; without a formula there is nothing to compute.
    calculation->SetExpression(nullptr, false, true);
    EXPECT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 1);
    calculation->SetExpression(nullptr, true, false);
    EXPECT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 0);

    // Collecting runs of the experiment makes no data set of its own.
    EXPECT_EQ(calculation->StartCollection(QUuid::createUuid(), 1, 3, 1, 0.0, false, 0.0, false), 0);
    calculation->StopCollection(1.0);
    EXPECT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 0);
    EXPECT_TRUE(calculation->StopCalculations());
}

TEST_F(ZDataRepositoryCalculationsTest, CollectsTheTokensOfItsInputs)
{
    TestDataMeasurement* input = RegisterInput();
    ZCalculationMeasurement* first = NewCalculation(QStringLiteral("First"));
    ZCalculationMeasurement* second = NewCalculation(QStringLiteral("Second"));
    DoublingExpression overInput(input->GetEUID());
    DoublingExpression overFirst(first->GetEUID());
    first->SetExpression(&overInput, true, false);
    second->SetExpression(&overFirst, true, false);
    // A calculation over a calculation computes from its rows.
    EXPECT_EQ(ValuesOf(second->FindDataSet(1, 1)), QVector<double>({ 4.0, 8.0, 12.0 }));

    QList<ZDataToken> tokens;
    second->CollectInputTokens(false, false, tokens);
    EXPECT_EQ(tokens, QList<ZDataToken>({ first->GetDataToken() }));
    tokens.clear();
    second->CollectInputTokens(true, false, tokens);
    EXPECT_EQ(tokens, QList<ZDataToken>({ first->GetDataToken(), input->GetDataToken() }));
    tokens.clear();
    second->CollectInputTokens(true, true, tokens);
    EXPECT_EQ(tokens, QList<ZDataToken>({ input->GetDataToken() }));
}

TEST_F(ZDataRepositoryCalculationsTest, CalculationsSaveAndReopenWithTheirIdsTypesAndNames)
{
    struct Made
    {
        QUuid euid;
        int32_t type;
        QString name;
    };
    QVector<Made> made;
    for (int32_t type : { 1007, 1016, 1017 }) {
        const QString name = QStringLiteral("Calc %1").arg(type);
        ZCalculationMeasurement* calculation = NewCalculation(name, type);
        ASSERT_NE(calculation, nullptr);
        made.append({ calculation->GetEUID(), type, name });
    }
    QDomDocument saved = SaveRepositorySection(*mRepository);
    mRepository->Reset();
    QDomElement section = saved.documentElement();
    mRepository->Load(section);
    for (const Made& one : qAsConst(made)) {
        auto* loaded = dynamic_cast<ZCalculationMeasurement*>(mRepository->GetDataSource(one.euid));
        ASSERT_NE(loaded, nullptr) << one.type;
        EXPECT_EQ(loaded->GetDataSourceType(), one.type);
        EXPECT_EQ(loaded->GetLongName(), one.name);
    }
    EXPECT_EQ(mRepository->GetKeptEntries().CountEntries(), 0);
}

namespace {
// A formula that states a range: by steps or by increment, or an open range of bounds alone.
class RangeExpression : public FixedCalculationExpression
{
public:
    RangeExpression()
        : FixedCalculationExpression([](double, double&) { return false; })
    {
    }

    bool states = true;
    bool open = false;
    bool byIncrement = false;
    double begin = 0.0;
    double end = 1.0;
    double increment = 0.5;
    int steps = 4;

    bool GetModelRangeFlags(bool& isOpen, bool& infinite) override
    {
        isOpen = open;
        infinite = false;
        return true;
    }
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
    mRepository->SetRangeText(QStringLiteral("Range"));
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
    EXPECT_EQ(rangeSet.mCount, 1);
    const QUuid id = fromExpression->GetRangeDataSetId();
    EXPECT_EQ(ValuesOf(fromExpression->GetDataSet(id)), QVector<double>({ 0.0, 0.25, 0.5, 0.75, 1.0 }));

    // Each later range replaces the values of the same data set; a formula that states none keeps them.
    expression.byIncrement = true;
    fromExpression->UpdateRangeFromExpression();
    EXPECT_TRUE(fromExpression->IsSteppedByIncrement());
    EXPECT_EQ(ValuesOf(fromExpression->GetDataSet(id)), QVector<double>({ 0.0, 0.5, 1.0 }));
    expression.states = false;
    expression.end = 5.0;
    fromExpression->UpdateRangeFromExpression();
    EXPECT_EQ(ValuesOf(fromExpression->GetDataSet(id)), QVector<double>({ 0.0, 0.5, 1.0 }));
    expression.states = true;
    expression.open = true;
    fromExpression->RaiseCalculationSourceChanged();
    EXPECT_EQ(ValuesOf(fromExpression->GetDataSet(id)), QVector<double>({ 0.0, 5.0 }));
    EXPECT_EQ(fromExpression->CountDataSets(ZData::IDataMeasurement::SelectAll), 1);

    // Runs give it no data set.
    EXPECT_EQ(fromExpression->StartCollection(QUuid::createUuid(), 1, 1, 1, 0.0, false, 0.0, false), 0);
    EXPECT_EQ(fromExpression->CountDataSets(ZData::IDataMeasurement::SelectAll), 1);
    // The expression goes first: the range lets go of it.
    fromExpression->SetExpression(nullptr, false, false);
}

TEST_F(ZDataRepositoryCalculationsTest, ModelRangeSavesAndReopensWithItsDataSet)
{
    auto* range
        = dynamic_cast<ZModelRangeMeasurement*>(mRepository->NewModelRange(QStringLiteral("x"), 0.0, 2.0, 4));
    ASSERT_NE(range, nullptr);
    mRepository->AddDataSource(range);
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
    RaiseExpressionChange(expression, 4);
    EXPECT_EQ(ValuesOf(range->GetDataSet(id)), bySteps);
    expression.byIncrement = true;
    for (int change : { 0, 1, 2, 3 })
        RaiseExpressionChange(expression, change);
    EXPECT_EQ(ValuesOf(range->GetDataSet(id)), bySteps);
    EXPECT_FALSE(range->IsSteppedByIncrement());

    RaiseExpressionChange(expression, 4);
    EXPECT_TRUE(range->IsSteppedByIncrement());
    EXPECT_EQ(ValuesOf(range->GetDataSet(id)), QVector<double>({ 0.0, 0.5, 1.0, 1.5, 2.0 }));

    // Binding the same expression again subscribes once; unbinding unsubscribes.
    range->SetExpression(&expression, false, false);
    EXPECT_EQ(expression.ExpressionChanged.HandlerCount(), 1);
    range->SetExpression(nullptr, false, false);
    EXPECT_EQ(expression.ExpressionChanged.HandlerCount(), 0);

    range->SetExpression(&expression, false, false);
    DataSetNoticeLog notices;
    notices.Listen(*range);
    SourceDeletedCounter deleted;
    dynamic_cast<ZData::IDataSource*>(range)->Deleted.AddHandler(
        ZTwoArgDelegate(&deleted, &SourceDeletedCounter::OnDeleted));
    made.reset();
    EXPECT_EQ(expression.ExpressionChanged.HandlerCount(), 0);
    EXPECT_TRUE(notices.Take().isEmpty());
    EXPECT_EQ(deleted.mCount, 1);
}
