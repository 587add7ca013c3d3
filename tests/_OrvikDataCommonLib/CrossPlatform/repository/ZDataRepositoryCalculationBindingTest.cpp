#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/data/WeightedSumExpression.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZIndependentVariableTypeChangedEventArgs.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <gtest/gtest.h>

#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/CalculationsFixture.h"

// What binding a formula tells the listeners of a calculation, and the input tokens it collects.

namespace {
// v = 2*[A] + [B], with its rows by index when asked.
class IndexableSumExpression : public WeightedSumExpression
{
public:
    IndexableSumExpression(const QUuid& a, const QUuid& b, bool indexed)
        : WeightedSumExpression(a, b)
        , byIndex(indexed)
    {
    }
    bool GetUsesTM() override { return byIndex; }

    bool byIndex;
};

// The notices of a calculation, in the order heard.
class BindingNoticeLog : public ZEventHandlerHost
{
public:
    void Follow(ZCalculationMeasurement& calculation)
    {
        calculation.ExpressionSet.AddHandler(ZOneArgDelegate(this, &BindingNoticeLog::OnExpressionSet));
        calculation.CalculationExpressionSet.AddHandler(
            ZOneArgDelegate(this, &BindingNoticeLog::OnCalculationExpressionSet));
        calculation.IndependentVariableTypeChanged.AddHandler(
            ZTwoArgDelegate(this, &BindingNoticeLog::OnTypeChanged));
    }
    void OnExpressionSet(ZData::ICommonCalculationSource&) { notices << QStringLiteral("expression set"); }
    void OnCalculationExpressionSet(ZData::ICalculationMeasurement&)
    {
        notices << QStringLiteral("calculation set");
    }
    void OnTypeChanged(ZData::IDataMeasurement&, ZData::ZIndependentVariableTypeChangedEventArgs& args)
    {
        notices << QStringLiteral("type %1 to %2").arg(args.mOldType).arg(args.mNewType);
    }

    QStringList notices;
};
} // namespace

// Each binding announces the new formula (the source's notice, then the calculation's), then the
// change of the independent variable once, from the type before the binding, also when the new
// formula alone (rows by index) makes the change.
TEST_F(ZDataRepositoryCalculationsTest, BindingAFormulaAnnouncesItAndTheChangedIndependentVariableOnce)
{
    TestDataMeasurement* input = RegisterInput();
    TestDataMeasurement* other = RegisterOtherWithTheInputsRuns(*input);
    const auto [table, tableSets] = NewTable({ 10.0 });
    ASSERT_EQ(tableSets.size(), 1);
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
    ASSERT_NE(calculation, nullptr);
    ASSERT_EQ(calculation->GetIndependentVariableType(), 2);
    BindingNoticeLog log;
    log.Follow(*calculation);

    IndexableSumExpression inTime(input->GetEUID(), other->GetEUID(), false);
    IndexableSumExpression byIndex(input->GetEUID(), other->GetEUID(), true);
    IndexableSumExpression byIndexToo(input->GetEUID(), other->GetEUID(), true);
    IndexableSumExpression overTable(input->GetEUID(), table->GetEUID(), false);
    const QStringList announced = { QStringLiteral("expression set"), QStringLiteral("calculation set") };
    struct Step
    {
        const char* name;
        ZCalculationSupport::ICalculationExpression* expression;
        int32_t type;
    };
    const Step steps[] = {
        { "two sensors in time", &inTime, 1 },
        { "the same sensors by index", &byIndex, 2 },
        { "another formula by index", &byIndexToo, 2 },
        { "back in time", &inTime, 1 },
        { "a table among the inputs", &overTable, 2 },
        { "in time again", &inTime, 1 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const int32_t before = calculation->GetIndependentVariableType();
        log.notices.clear();
        calculation->SetExpression(step.expression, true, false);
        EXPECT_EQ(calculation->GetIndependentVariableType(), step.type);
        QStringList expected = announced;
        if (before != step.type)
            expected << QStringLiteral("type %1 to %2").arg(before).arg(step.type);
        EXPECT_EQ(log.notices, expected);
    }
    // The binding's type is the one the runs have: in time they are computed on the inputs' times.
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 102.0, 104.0, 106.0 }));

    // A recalculation that changes nothing tells nothing.
    log.notices.clear();
    calculation->Recalculate(false);
    EXPECT_TRUE(log.notices.isEmpty()) << log.notices.join(", ").toStdString();
}

// A recursive collection names what the data calculations read, not the calculations themselves;
// sensors only leaves out every other kind of measurement.
TEST_F(ZDataRepositoryCalculationsTest, CollectedTokensNameTheLeavesOfTheCalculationsAndSensorsOnlyTheSensors)
{
    TestDataMeasurement* sensor = RegisterInput();
    const auto [table, tableSets] = NewTable({ 10.0 });
    ASSERT_EQ(tableSets.size(), 1);
    ZCalculationMeasurement* first = NewCalculation(QStringLiteral("First"));
    WeightedSumExpression overSensorAndTable(sensor->GetEUID(), table->GetEUID());
    first->SetExpression(&overSensorAndTable, true, false);
    ZCalculationMeasurement* second = NewCalculation(QStringLiteral("Second"));
    WeightedSumExpression overFirstAndSensor(first->GetEUID(), sensor->GetEUID());
    second->SetExpression(&overFirstAndSensor, true, false);

    struct Case
    {
        const char* name;
        ZCalculationMeasurement* calculation;
        bool recursive;
        bool sensorsOnly;
        QList<ZDataToken> tokens;
    };
    const Case cases[] = {
        { "the inputs as they are", first, false, false, { sensor->GetDataToken(), table->GetDataToken() } },
        { "the sensor alone", first, false, true, { sensor->GetDataToken() } },
        { "a calculation among the inputs", second, false, false,
            { first->GetDataToken(), sensor->GetDataToken() } },
        { "no calculation is a sensor", second, false, true, { sensor->GetDataToken() } },
        { "recursively, what the calculation reads, each once", second, true, false,
            { sensor->GetDataToken(), table->GetDataToken() } },
        { "recursively, its sensors", second, true, true, { sensor->GetDataToken() } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<ZDataToken> tokens;
        c.calculation->CollectInputTokens(c.recursive, c.sensorsOnly, tokens);
        EXPECT_EQ(tokens, c.tokens);
    }
}

namespace {
// v = factor * (2*[A] + [B]), counting how often it is told where the times are: each look at the
// inputs in time tells it.
class ScaledSumExpression : public WeightedSumExpression
{
public:
    using WeightedSumExpression::WeightedSumExpression;
    void SetIndependentInput(int pos, const QUuid& sourceId, int column) override
    {
        ++timeInputs;
        WeightedSumExpression::SetIndependentInput(pos, sourceId, column);
    }
    int EvaluateAtIndex(const QUuid& runId, int index, CalculationDataReader* reader,
        const QVector<ZDataValue>* constants, bool indexAsValue, ZDataValue result[2]) override
    {
        const int status
            = WeightedSumExpression::EvaluateAtIndex(runId, index, reader, constants, indexAsValue, result);
        if (status == 0)
            result[1] = ZDataValue::MakeSet(factor * result[1].GetValue());
        return status;
    }

    double factor = 1.0;
    int timeInputs = 0;
};
} // namespace

// A refresh computes every run again with the formula of now over the inputs as last followed; a
// recalculation looks at the inputs again first. Inside an update batch both wait for its end.
TEST_F(ZDataRepositoryCalculationsTest, ARefreshComputesEveryRunAgainWithoutLookingAtTheInputsAgain)
{
    TestDataMeasurement* input = RegisterInput();
    TestDataMeasurement* other = RegisterOtherWithTheInputsRuns(*input);
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
    ScaledSumExpression expression(input->GetEUID(), other->GetEUID());
    calculation->SetExpression(&expression, true, false);
    ASSERT_EQ(calculation->GetAlignmentMode(), 3);
    ASSERT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 102.0, 104.0, 106.0 }));
    const QUuid firstRun = calculation->FindDataSet(1, 1)->GetID();
    const int looked = expression.timeInputs;
    const QVector<double> secondRunBefore = ValuesOf(calculation->FindDataSet(1, 2));
    ASSERT_GT(looked, 0);

    expression.factor = 10.0;
    calculation->RefreshCalculation();
    EXPECT_EQ(expression.timeInputs, looked) << "the inputs are not looked at again";
    EXPECT_EQ(calculation->GetAlignmentMode(), 3);
    EXPECT_EQ(calculation->GetRunRecordCount(), 2);
    EXPECT_EQ(calculation->FindDataSet(1, 1)->GetID(), firstRun) << "a run keeps its data set";
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 1020.0, 1040.0, 1060.0 }));
    QVector<double> secondRun = secondRunBefore;
    for (double& value : secondRun)
        value *= 10.0;
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 2)), secondRun);

    expression.factor = 2.0;
    calculation->BeginUpdate();
    calculation->RefreshCalculation();
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 1020.0, 1040.0, 1060.0 }))
        << "a batch computes at its end";
    EXPECT_EQ(calculation->EndUpdate(), 0);
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 204.0, 208.0, 212.0 }));

    calculation->Recalculate(false);
    EXPECT_EQ(expression.timeInputs, looked + 2) << "a recalculation and the batch's end look again";
}

namespace {
constexpr int32_t BindingMetre = 1280;
constexpr int32_t BindingCentimetre = 1281;

// A measurement of lengths in metres.
class LengthMeasurement : public TestDataMeasurement
{
public:
    LengthMeasurement()
        : TestDataMeasurement(1000)
    {
    }
    int32_t GetBaseUnit() const override { return BindingMetre; }
};

// Twice column 0, which reads its one input in the unit the binding names.
class UnitDoublingExpression : public FixedCalculationExpression
{
public:
    explicit UnitDoublingExpression(const ZCalcSymbolBinding& binding)
        : FixedCalculationExpression([](double, double&) { return false; })
        , mBinding(binding)
    {
    }
    void GetSymbolBindings(QList<ZCalcSymbolBinding>& bindings) override { bindings = { mBinding }; }
    int EvaluateAtIndex(const QUuid&, int index, CalculationDataReader* reader, const QVector<ZDataValue>*,
        bool, ZDataValue result[2]) override
    {
        ZDataValue value;
        if (!reader || reader->ReadColumnValue(0, index, value) != 0 || !value.IsUsable())
            return 1;
        result[0] = ZDataValue::MakeSet(index);
        result[1] = ZDataValue::MakeSet(2.0 * value.GetValue());
        return 0;
    }

private:
    ZCalcSymbolBinding mBinding;
};
} // namespace

// A column is read in the unit the formula names for it, as a single value is; without one, in its
// source's.
TEST_F(ZDataRepositoryCalculationsTest, AColumnIsReadInTheUnitTheFormulaNames)
{
    auto* length = new LengthMeasurement;
    mRepository->AddDataSource(length);
    ZDataSet* run = length->Add(1);
    for (int i = 0; i < 3; ++i)
        run->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(0.5 * (i + 1)));
    const struct
    {
        const char* name;
        int32_t unit;
        QVector<double> values;
    } cases[] = {
        { "no unit named", -1, { 1.0, 2.0, 3.0 } },
        { "its own unit", BindingMetre, { 1.0, 2.0, 3.0 } },
        { "centimetres", BindingCentimetre, { 100.0, 200.0, 300.0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZCalcSymbolBinding binding;
        binding.sourceId = length->GetEUID();
        binding.unitCode = c.unit;
        binding.column = 0;
        UnitDoublingExpression expression(binding);
        ZCalculationMeasurement* calculation = NewCalculation(QString::fromUtf8(c.name));
        calculation->SetExpression(&expression, true, false);
        EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), c.values);
        calculation->SetExpression(nullptr, false, true);
        mRepository->DeleteDataSource(calculation->GetEUID(), false);
    }
}
