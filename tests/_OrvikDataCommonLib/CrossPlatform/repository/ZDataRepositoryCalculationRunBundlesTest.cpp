#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/data/WeightedSumExpression.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"

#include <gtest/gtest.h>

#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/CalculationsFixture.h"

// The bundles of a calculation's runs: a repository that gives none, the sampling records the
// repository keeps for its bundles and what they make of a run's storages and sample period, and the
// collection and deletion calls of the repository as a calculation takes them.
namespace {
// A calculation whose repository gives no bundle while refusing, and otherwise records the sampling of
// each new run bundle as the test sets it.
class BundleSeamCalculation : public ZCalculationMeasurement
{
public:
    explicit BundleSeamCalculation(const QUuid& euid = QUuid::createUuid())
        : ZCalculationMeasurement(euid)
    {
    }

    bool refuse = false;
    bool recordSampling = false;
    double period = 0.0;
    double secondValue = 0.0;
    int bundlesAsked = 0;

protected:
    ZData::IDataBundlenD* NewRunBundle() override
    {
        ++bundlesAsked;
        if (refuse)
            return nullptr;
        ZData::IDataBundlenD* bundle = ZCalculationMeasurement::NewRunBundle();
        if (bundle && recordSampling)
            ZDataRepository::Instance()->SetBundleSamplingRecord(bundle, period, secondValue);
        return bundle;
    }
};

// 2*[A] + [B] that samples by hand, reads rows by index or gives one value over everything as asked.
class SampledSumExpression : public WeightedSumExpression
{
public:
    using WeightedSumExpression::WeightedSumExpression;
    bool sampledByHand = true;
    bool byIndex = false;
    bool oneValue = false;
    bool ReferencesSensorData() override { return sampledByHand; }
    bool GetUsesTM() override { return byIndex; }
    bool GetSeriesFunctionFlags(bool& a, bool& b) override
    {
        a = b = false;
        return oneValue;
    }
};

class ZDataRepositoryCalculationRunBundlesTest : public ZDataRepositoryCalculationsTest
{
protected:
    // Two sensor inputs in time with runs 1 and 2 under shared ids.
    std::pair<TestDataMeasurement*, TestDataMeasurement*> RegisterTimedInputs()
    {
        TestDataMeasurement* a = RegisterInput();
        return { a, RegisterOtherWithTheInputsRuns(*a) };
    }

    BundleSeamCalculation* NewSeamCalculation()
    {
        auto* calculation = new BundleSeamCalculation();
        calculation->SetLongName(QStringLiteral("v"));
        mRepository->AddDataSource(calculation);
        return calculation;
    }
};
} // namespace

TEST_F(ZDataRepositoryCalculationRunBundlesTest, TheRepositoryKeepsASamplingRecordPerBundleUntilTheBundleGoes)
{
    ZCalculationMeasurement* owner = NewCalculation(QStringLiteral("owner"));
    ZData::IDataBundle* first = mRepository->CreateBundlenD(owner);
    ZData::IDataBundle* second = mRepository->CreateBundlenD(owner);
    double period = -1.0;
    double secondValue = -1.0;
    EXPECT_FALSE(mRepository->GetBundleSamplingRecord(first, period, secondValue));
    EXPECT_EQ(period, 0.0);
    EXPECT_EQ(secondValue, 0.0);

    ASSERT_TRUE(mRepository->SetBundleSamplingRecord(first, 0.05, 0.025));
    ASSERT_TRUE(mRepository->SetBundleSamplingRecord(second, 0.5, 1.0));
    ASSERT_TRUE(mRepository->SetBundleSamplingRecord(first, 0.1, 0.2));
    EXPECT_TRUE(mRepository->GetBundleSamplingRecord(first, period, secondValue));
    EXPECT_EQ(period, 0.1);
    EXPECT_EQ(secondValue, 0.2);

    mRepository->DeleteBundle(first);
    EXPECT_FALSE(mRepository->GetBundleSamplingRecord(first, period, secondValue));
    EXPECT_TRUE(mRepository->GetBundleSamplingRecord(second, period, secondValue));
    EXPECT_EQ(period, 0.5);

    // Neither a bundle gone nor none at all takes a record.
    LogCapture log;
    EXPECT_FALSE(mRepository->SetBundleSamplingRecord(first, 1.0, 1.0));
    EXPECT_FALSE(mRepository->SetBundleSamplingRecord(nullptr, 1.0, 1.0));
    EXPECT_TRUE(log.Contains(QStringLiteral("not a bundle of the repository")));
    EXPECT_FALSE(mRepository->GetBundleSamplingRecord(first, period, secondValue));
    mRepository->DeleteBundle(second);
}

TEST_F(ZDataRepositoryCalculationRunBundlesTest, ARunWithoutABundleGetsNoDataSetAndStaysDeleted)
{
    TestDataMeasurement* input = RegisterInput();
    BundleSeamCalculation* calculation = NewSeamCalculation();
    DoublingExpression expression(input->GetEUID());

    // Bound while the repository gives no bundle: nothing is made and nothing computes.
    calculation->refuse = true;
    {
        LogCapture log;
        calculation->SetExpression(&expression, true, false);
        EXPECT_TRUE(log.Contains(QStringLiteral("gives no bundle")));
    }
    EXPECT_EQ(calculation->bundlesAsked, 2);
    EXPECT_EQ(calculation->CountDataSets(13), 0);
    EXPECT_EQ(calculation->GetRunRecordCount(), 0);
    EXPECT_EQ(expression.rowEvaluations, 0);

    // With bundles the runs are computed; a run deleted for undo is kept.
    calculation->refuse = false;
    calculation->Recalculate(false);
    ASSERT_EQ(calculation->CountDataSets(13), 2);
    const QUuid run2 = input->FindDataSet(1, 2)->GetID();
    mRepository->DeleteRun(run2, true, 1);
    ASSERT_EQ(calculation->GetDataSet(run2), nullptr);
    ASSERT_NE(calculation->GetDeletedDataSet(run2), nullptr);

    // The run comes back while no bundle is given: the computed run is not undeleted.
    calculation->refuse = true;
    mRepository->UndeleteRun(run2);
    ASSERT_NE(input->GetDataSet(run2), nullptr);
    EXPECT_EQ(calculation->GetDataSet(run2), nullptr);
    EXPECT_NE(calculation->GetDeletedDataSet(run2), nullptr);
    EXPECT_EQ(calculation->GetRunRecordCount(), 1);

    // Once bundles are given again the kept data set returns under its id, computed.
    calculation->refuse = false;
    calculation->Recalculate(false);
    ASSERT_NE(calculation->GetDataSet(run2), nullptr);
    EXPECT_EQ(calculation->GetDeletedDataSet(run2), nullptr);
    EXPECT_EQ(ValuesOf(calculation->GetDataSet(run2)).first(), 20.0);
    calculation->SetExpression(nullptr, true, false);
}

TEST_F(ZDataRepositoryCalculationRunBundlesTest,
    ARunsComputedDataSetComesBackWithTheRunNotWhenItsOwnUndeleteIsAsked)
{
    TestDataMeasurement* input = RegisterInput();
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
    DoublingExpression expression(input->GetEUID());
    calculation->SetExpression(&expression, true, false);
    const QUuid run1 = input->FindDataSet(1, 1)->GetID();
    ASSERT_EQ(ValuesOf(calculation->GetDataSet(run1)), QVector<double>({ 2.0, 4.0, 6.0 }));

    // Deleted for undo by itself: asking its own undelete brings nothing back.
    calculation->DeleteDataSet(run1, true);
    calculation->UndeleteDataSet(run1);
    EXPECT_EQ(calculation->GetDataSet(run1), nullptr);
    // The run of the input recomputes it once matched again.
    calculation->Recalculate(false);
    ASSERT_NE(calculation->GetDataSet(run1), nullptr);

    // The repository's undo of a run deletion: back through the input's run, computed again.
    mRepository->DeleteRun(run1, true, 1);
    ASSERT_EQ(calculation->GetDataSet(run1), nullptr);
    mRepository->UndeleteRun(run1);
    ZDataSet* back = calculation->GetDataSet(run1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(calculation->GetDeletedDataSet(run1), nullptr);
    EXPECT_EQ(ValuesOf(back), QVector<double>({ 2.0, 4.0, 6.0 }));
    calculation->SetExpression(nullptr, true, false);
}

// What the sampling record of a run's bundle makes of the run's storages and sample period.
TEST_F(ZDataRepositoryCalculationRunBundlesTest, ARunSampledByHandKeepsItsBundlesPeriodAndSamplePeriod)
{
    struct Case
    {
        const char* name;
        bool sampledByHand;
        bool byIndex;
        bool oneValue;
        bool recorded;
        int storage;
        double interval;
        double samplePeriod;
    };
    const Case cases[] = {
        { "sampled by hand at a recorded period", true, false, false, true, IDataStorage::IntervalCache, 0.25,
            0.5 },
        { "a record without sampling by hand: values", false, false, false, true, -2, 0.0, 0.5 },
        { "one value over everything keeps no spacing", true, false, true, true, -2, 0.0, 0.5 },
        { "no record: values, no sample period", true, false, false, false, -2, 0.0, 0.0 },
        { "rows by index keep an index", true, true, false, true, IDataStorage::IndexCache, 1.0, 0.5 },
    };
    const auto [a, b] = RegisterTimedInputs();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        BundleSeamCalculation* calculation = NewSeamCalculation();
        calculation->recordSampling = test.recorded;
        calculation->period = 0.25;
        calculation->secondValue = 0.5;
        SampledSumExpression expression(a->GetEUID(), b->GetEUID());
        expression.sampledByHand = test.sampledByHand;
        expression.byIndex = test.byIndex;
        expression.oneValue = test.oneValue;
        calculation->SetExpression(&expression, true, false);
        EXPECT_EQ(calculation->GetSamplePeriodMode(), test.sampledByHand);
        const QUuid run1 = a->FindDataSet(1, 1)->GetID();
        ZDataSet* own = calculation->GetDataSet(run1);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(ValuesOf(own), QVector<double>({ 102.0, 104.0, 106.0 }));
        const int storage = own->GetIndependentStorageType();
        if (test.storage == -2)
            EXPECT_TRUE(storage != IDataStorage::IntervalCache && storage != IDataStorage::IndexCache)
                << storage;
        else
            EXPECT_EQ(storage, test.storage);
        EXPECT_EQ(own->GetIndependentInterval(), test.interval);
        EXPECT_EQ(calculation->GetDataSetInterval(run1), test.samplePeriod);
        EXPECT_EQ(own->GetRecordedRate(), test.samplePeriod);
        double period = -1.0;
        EXPECT_EQ(
            calculation->GetRunPeriod(run1, period), test.sampledByHand && test.recorded && !test.oneValue);
        EXPECT_EQ(calculation->GetDataSetInterval(QUuid::createUuid()), 0.0) << "no run record";
        calculation->SetExpression(nullptr, true, false);
        mRepository->DeleteDataSource(calculation->GetEUID(), false);
    }
}

TEST_F(ZDataRepositoryCalculationRunBundlesTest, AComputedRunTakesFreshStoragesWhenItsPeriodChanges)
{
    const auto [a, b] = RegisterTimedInputs();
    BundleSeamCalculation* calculation = NewSeamCalculation();
    calculation->recordSampling = true;
    calculation->period = 0.25;
    calculation->secondValue = 0.25;
    SampledSumExpression expression(a->GetEUID(), b->GetEUID());
    calculation->SetExpression(&expression, true, false);
    const QUuid run2 = a->FindDataSet(1, 2)->GetID();
    ZDataSet* own = calculation->GetDataSet(run2);
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(own->GetIndependentInterval(), 0.25);

    // Computed again under the same id at another period: the same data set, spaced anew.
    calculation->period = 0.125;
    calculation->Recalculate(false);
    ASSERT_EQ(calculation->GetDataSet(run2), own);
    EXPECT_EQ(own->GetIndependentInterval(), 0.125);
    EXPECT_EQ(own->GetCount(), 3u);
    // No longer sampled by hand: values of their own.
    expression.sampledByHand = false;
    calculation->Recalculate(false);
    ASSERT_EQ(calculation->GetDataSet(run2), own);
    EXPECT_EQ(own->GetIndependentInterval(), 0.0);
    EXPECT_NE(own->GetIndependentStorageType(), IDataStorage::IntervalCache);
    EXPECT_EQ(own->GetCount(), 3u);
    calculation->SetExpression(nullptr, true, false);
}

TEST_F(
    ZDataRepositoryCalculationRunBundlesTest, TheShortStartIsTheLongOneAndThePreStartAloneFollowsTheNextMode)
{
    TestDataMeasurement* input = RegisterInput();
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
    DoublingExpression expression(input->GetEUID());
    calculation->SetExpression(&expression, true, false);
    ASSERT_TRUE(calculation->GetDataSetsTrackRuns());
    const QUuid run1 = input->FindDataSet(1, 1)->GetID();

    // The short start stores the mode as the long one does; held back, it waits as a run start.
    calculation->BeginDeferredEvents();
    calculation->StartCollectionShort(run1, 1, 1, ZDataMeasurement::ContinuousMode);
    EXPECT_EQ(calculation->GetCollectionMode(), ZDataMeasurement::ContinuousMode);
    EXPECT_EQ(calculation->CountPendingEvents(), 1);
    calculation->EndDeferredEvents();
    EXPECT_EQ(calculation->CountPendingEvents(), 0);
    calculation->StopCollection(0.0);

    // The mode follows a timed start only out of a pre-start; a measurement's base follows every one.
    struct Step
    {
        int32_t started;
        int32_t timed;
        int32_t calculationMode;
    };
    const Step steps[] = {
        { ZDataMeasurement::PreStartMode, ZDataMeasurement::ContinuousMode,
            ZDataMeasurement::ContinuousMode },
        { ZDataMeasurement::ContinuousMode, ZDataMeasurement::FastMonitorMode,
            ZDataMeasurement::ContinuousMode },
        { ZDataMeasurement::ManualMode, ZDataMeasurement::ContinuousMode, ZDataMeasurement::ManualMode },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.started);
        calculation->StartCollection(run1, 1, 1, step.started, 0.0, false, 0.0, false);
        input->StartCollection(run1, 1, 1, step.started, 0.0, false, 0.0, false);
        calculation->StartTimedCollection(1.0, 0.0, step.timed, 10.0);
        input->StartTimedCollection(1.0, 0.0, step.timed, 10.0);
        EXPECT_EQ(calculation->GetCollectionMode(), step.calculationMode);
        EXPECT_EQ(input->GetCollectionMode(), step.timed);
        calculation->StopCollection(0.0);
        input->StopCollection(0.0);
    }
    // A resumed run selects none of its data sets.
    calculation->ResumeCollection(run1, ZDataMeasurement::ContinuousMode);
    EXPECT_EQ(calculation->GetCollectionDataSet(), nullptr);
    calculation->SetExpression(nullptr, true, false);
}

TEST_F(
    ZDataRepositoryCalculationRunBundlesTest, MarkedForTheRepositorysEmptyingACalculationHearsNoMoreChanges)
{
    TestDataMeasurement* input = RegisterInput();
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
    DoublingExpression expression(input->GetEUID());
    calculation->SetExpression(&expression, true, false);
    const QUuid run1 = input->FindDataSet(1, 1)->GetID();
    ZDataSet* own = calculation->GetDataSet(run1);
    ASSERT_EQ(ValuesOf(own), QVector<double>({ 2.0, 4.0, 6.0 }));

    calculation->SetMarkFlag();
    const int evaluations = expression.rowEvaluations;
    input->GetDataSet(run1)->AppendValue(ZDataValue::MakeSet(3), ZDataValue::MakeSet(4.0));
    EXPECT_EQ(expression.rowEvaluations, evaluations) << "the bundle's change is ignored";
    EXPECT_EQ(ValuesOf(own), QVector<double>({ 2.0, 4.0, 6.0 }));
    // Its inputs are no longer followed: their runs going leave its data sets alone.
    input->DeleteDataSet(run1, true);
    EXPECT_EQ(calculation->GetDataSet(run1), own);
    calculation->SetExpression(nullptr, true, false);
}
