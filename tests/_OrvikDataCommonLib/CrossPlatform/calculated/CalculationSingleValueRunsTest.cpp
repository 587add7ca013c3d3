#include "tests/support/LogCapture.h"
#include "tests/support/data/FixedCalculationExpression.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationDataReader.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <gtest/gtest.h>

// The runs of formulas over values given once per run: the unit each value is read in, and a run
// the repository gives no bundle for.
namespace {
constexpr int32_t SingleValueMetre = 1280;
constexpr int32_t SingleValueCentimetre = 1281;
constexpr int32_t SingleValueSecond = 256;

// v = f * the single value of its one input, in the unit and data set its binding names; counts the
// rows it evaluates.
class ScaledValueExpression : public FixedCalculationExpression
{
public:
    ScaledValueExpression(const ZCalcSymbolBinding& binding, double factor)
        : FixedCalculationExpression([](double, double&) { return false; })
        , mBinding(binding)
        , mFactor(factor)
    {
    }
    int rowEvaluations = 0;

    void GetSymbolBindings(QList<ZCalcSymbolBinding>& bindings) override { bindings = { mBinding }; }
    void SetColumns(const QList<ZCalcSymbolBinding>& bindings) override
    {
        if (!bindings.isEmpty())
            mBinding.column = bindings.first().column;
    }
    int EvaluateAtIndex(const QUuid&, int index, CalculationDataReader*, const QVector<ZDataValue>* constants,
        bool, ZDataValue result[2]) override
    {
        ++rowEvaluations;
        if (mBinding.column != -2 || !constants || constants->isEmpty() || !constants->first().IsUsable())
            return 1;
        result[0] = ZDataValue::MakeSet(index);
        result[1] = ZDataValue::MakeSet(mFactor * constants->first().GetValue());
        return 0;
    }

private:
    ZCalcSymbolBinding mBinding;
    double mFactor;
};

// One value per run, kept in metres, as a statistic of a length would be.
class LengthPerRun : public TestDataMeasurement
{
public:
    LengthPerRun()
        : TestDataMeasurement(1000)
    {
    }
    bool IsOneValuePerRun() const override { return true; }
    int32_t GetBaseUnit() const override { return SingleValueMetre; }
};

// A calculation whose repository gives no bundle while refusing.
class RefusedBundleCalculation : public ZCalculationMeasurement
{
public:
    RefusedBundleCalculation()
        : ZCalculationMeasurement(QUuid::createUuid())
    {
    }
    bool refuse = false;

protected:
    ZData::IDataBundlenD* NewRunBundle() override
    {
        return refuse ? nullptr : ZCalculationMeasurement::NewRunBundle();
    }
};

double OnlySingleValue(ZDataSet* dataSet)
{
    ZDataValue value;
    if (!dataSet || dataSet->GetCount() != 1 || dataSet->GetValue(0, value) != 0 || !value.IsUsable())
        return -1.0;
    return value.GetValue();
}

// Trial 1 with runs 1 and 2, a trial parameter "Angle" of 10 there.
class CalculationSingleValueRuns : public ::testing::Test
{
protected:
    CalculationSingleValueRuns()
    {
        mMainQueue.Attach(QThread::currentThread());
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        mManager = ZDataRepository::GetDataParameterManager();
        mRepository->CreateTrial(1, QStringLiteral("Trial 1"));
        mRepository->SetCurrentTrial(1);
        mRepository->CreateParameterRun(0, 1, QStringLiteral("Run 1"));
        mRepository->CreateParameterRun(0, 2, QStringLiteral("Run 2"));
        mManager->AddTrialParameter(mAngleId, QStringLiteral("Angle"), 1);
        mManager->SetTrialParameterValue(1, mAngleId, 10.0);
    }
    ~CalculationSingleValueRuns() override { ZDataRepository::DestroyInstance(); }

    WinThreadWithMessageQueue mMainQueue;
    ZDataRepository* mRepository = nullptr;
    ZDataParameterManager* mManager = nullptr;
    const QUuid mAngleId = QUuid::createUuid();
};
} // namespace

// A value read in its source's unit reaches the formula in the unit the formula names, pinned to a
// data set or read for the run; a unit of another kind leaves it as it is, said once in the log.
TEST_F(CalculationSingleValueRuns, ASingleValueIsReadInTheUnitTheFormulaNames)
{
    struct Case
    {
        const char* name;
        int32_t unit;
        bool pinned;
        double run1;
        double run2;
        bool logged;
    };
    const Case cases[] = {
        { "no unit named", -1, false, 1.5, 2.0, false },
        { "its own unit", SingleValueMetre, false, 1.5, 2.0, false },
        { "centimetres", SingleValueCentimetre, false, 150.0, 200.0, false },
        { "centimetres, pinned to run 1", SingleValueCentimetre, true, 150.0, 150.0, false },
        { "a unit of time", SingleValueSecond, false, 1.5, 2.0, true },
    };
    auto* length = new LengthPerRun;
    mRepository->AddDataSource(length);
    ZDataSet* first = length->Add(1, 1, mManager->GetRunRowId(1));
    first->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(1.5));
    length->Add(2, 1, mManager->GetRunRowId(2))
        ->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(2.0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZCalcSymbolBinding binding;
        binding.sourceId = length->GetEUID();
        binding.unitCode = c.unit;
        if (c.pinned)
            binding.dataSetId = first->GetID();
        auto* calculation = new ZCalculationMeasurement(QUuid::createUuid());
        mRepository->AddDataSource(calculation);
        ScaledValueExpression expression(binding, 1.0);
        LogCapture log;
        calculation->SetExpression(&expression, true, false);
        EXPECT_EQ(OnlySingleValue(calculation->FindDataSet(1, 1)), c.run1);
        EXPECT_EQ(OnlySingleValue(calculation->FindDataSet(1, 2)), c.run2);
        EXPECT_EQ(log.Count(QStringLiteral("does not convert")), c.logged ? 1 : 0);
        calculation->SetExpression(nullptr, false, true);
        mRepository->DeleteDataSource(calculation->GetEUID(), false);
    }
}

// Without a bundle a run of single values gets no data set, neither a new one nor the one kept for
// undo, and nothing computes; once bundles are given the kept one returns under its id.
TEST_F(CalculationSingleValueRuns, ARunOfSingleValuesWithoutABundleGetsNoDataSet)
{
    const ZDataToken token = mRepository->CreateDataParameterMeasurement(mAngleId);
    auto* angle = dynamic_cast<ZDataParameterMeasurement*>(mRepository->GetDataSource(token.GetEUID()));
    ASSERT_NE(angle, nullptr);
    auto* calculation = new RefusedBundleCalculation;
    mRepository->AddDataSource(calculation);
    ZCalcSymbolBinding binding;
    binding.sourceId = angle->GetEUID();
    ScaledValueExpression expression(binding, 2.0);
    const QUuid run1 = mManager->GetRunRowId(1);
    const QUuid run2 = mManager->GetRunRowId(2);

    calculation->refuse = true;
    {
        LogCapture log;
        calculation->SetExpression(&expression, true, false);
        EXPECT_TRUE(log.Contains(QStringLiteral("gives no bundle")));
    }
    EXPECT_EQ(calculation->GetDataSet(run1), nullptr);
    EXPECT_EQ(calculation->GetDataSet(run2), nullptr);
    EXPECT_EQ(calculation->GetRunRecordCount(), 0);
    EXPECT_EQ(expression.rowEvaluations, 0);

    calculation->refuse = false;
    calculation->Recalculate(false);
    EXPECT_EQ(OnlySingleValue(calculation->GetDataSet(run1)), 20.0);
    EXPECT_EQ(OnlySingleValue(calculation->GetDataSet(run2)), 20.0);

    // Run 2's data set kept for undo stays so while no bundle is given.
    calculation->DeleteDataSet(run2, true);
    ASSERT_NE(calculation->GetDeletedDataSet(run2), nullptr);
    calculation->refuse = true;
    const int evaluations = expression.rowEvaluations;
    calculation->Recalculate(false);
    EXPECT_EQ(calculation->GetDataSet(run2), nullptr);
    EXPECT_NE(calculation->GetDeletedDataSet(run2), nullptr);
    EXPECT_EQ(expression.rowEvaluations, evaluations);

    calculation->refuse = false;
    mManager->SetTrialParameterValue(1, mAngleId, 15.0);
    calculation->Recalculate(false);
    EXPECT_EQ(calculation->GetDeletedDataSet(run2), nullptr);
    EXPECT_EQ(OnlySingleValue(calculation->GetDataSet(run2)), 30.0);
    EXPECT_EQ(OnlySingleValue(calculation->GetDataSet(run1)), 30.0);
    calculation->SetExpression(nullptr, false, true);
}
