#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/data/ImportingCalculationServices.h"
#include "tests/support/data/WeightedSumExpression.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"

#include <gtest/gtest.h>

#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/CalculationsFixture.h"
#include <functional>

// Calculations analysing their inputs again: an input keeping no data set per run that changes how
// many it keeps, runs matched to data sets typed in, and the sources an import in progress knows of.

namespace {
// A measurement in time whose data sets do not follow the runs of the experiment.
class UnfollowingMeasurement : public TestDataMeasurement
{
public:
    using TestDataMeasurement::TestDataMeasurement;
    int32_t GetKindState() const override { return 0; }
};

// v = 2*[A] + [B], whose check can find it broken.
class RecheckedSumExpression : public WeightedSumExpression
{
public:
    using WeightedSumExpression::WeightedSumExpression;
    bool IsValid(bool) override { return valid; }
    bool Recheck() override
    {
        ++rechecks;
        if (recheckBreaks)
            valid = false;
        return recheckBreaks;
    }
    // Rows by index: no time input is added.
    bool GetUsesTM() override { return byIndex; }

    int rechecks = 0;
    bool recheckBreaks = false;
    bool valid = true;
    bool byIndex = false;
};
} // namespace

TEST_F(ZDataRepositoryCalculationsTest, AnInputKeepingNoDataSetPerRunIsAnalysedAgainAtTwoDataSetsAndBackAtOne)
{
    TestDataMeasurement* sensor = RegisterInput();
    auto* other = new UnfollowingMeasurement(1000);
    mRepository->AddDataSource(other);
    ZDataSet* shared = other->Add(1, 1, sensor->FindDataSet(1, 1)->GetID());
    for (int i = 0; i < 3; ++i)
        shared->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(100.0));
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
    RecheckedSumExpression expression(sensor->GetEUID(), other->GetEUID());
    calculation->SetExpression(&expression, true, false);
    ASSERT_EQ(calculation->GetAlignmentMode(), 3) << "a time input is added";
    ASSERT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 102.0, 104.0, 106.0 }));
    // Over the same inputs by index no time input is added: the count does not matter there.
    ZCalculationMeasurement* byIndex = NewCalculation(QStringLiteral("w"));
    RecheckedSumExpression indexExpression(sensor->GetEUID(), other->GetEUID());
    indexExpression.byIndex = true;
    byIndex->SetExpression(&indexExpression, true, false);
    ASSERT_EQ(byIndex->GetAlignmentMode(), 1);

    auto services = std::make_unique<ImportingCalculationServices>();
    QUuid second;
    QUuid third;
    struct Step
    {
        const char* name;
        std::function<void()> act;
        int rechecks;
    };
    const Step steps[] = {
        { "without the calculation services nothing is checked",
            [&] {
                services.reset();
                second = other->Add(1, 2)->GetID();
            },
            0 },
        { "with them, back to one data set",
            [&] {
                services = std::make_unique<ImportingCalculationServices>();
                other->DeleteDataSet(second, true);
            },
            1 },
        { "two again by the undeletion", [&] { other->UndeleteDataSet(second); }, 2 },
        { "an undeletion while actions are batched waits for them",
            [&] {
                other->DeleteDataSet(second, true);
                calculation->BeginDeferredEvents();
                other->UndeleteDataSet(second);
                EXPECT_EQ(expression.rechecks, 3);
                EXPECT_EQ(calculation->CountPendingEvents(), 1);
                calculation->EndDeferredEvents();
            },
            4 },
        { "three data sets", [&] { third = other->Add(2, 2)->GetID(); }, 4 },
        { "back to two by a deletion", [&] { other->DeleteDataSet(third, true); }, 4 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(expression.rechecks, step.rechecks);
        EXPECT_EQ(indexExpression.rechecks, 0);
        // Built again, the run reads as before.
        EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 102.0, 104.0, 106.0 }));
    }

    // A check that finds the formula broken leaves the calculation without runs and data sets.
    expression.recheckBreaks = true;
    other->DeleteDataSet(second, true);
    EXPECT_EQ(expression.rechecks, 5);
    EXPECT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 0);
    EXPECT_EQ(calculation->GetRunRecordCount(), 0);
    EXPECT_NE(byIndex->FindDataSet(1, 1), nullptr);
}

TEST_F(ZDataRepositoryCalculationsTest, RunsMatchedToDataTypedInRecordTheTypedDataSetOfTheirNumber)
{
    TestDataMeasurement* sensor = RegisterInput();
    // Typed values of data sets 1 and 2, none for a run.
    auto* typed = new TestDataMeasurement(1001);
    mRepository->AddDataSource(typed);
    QUuid typedSets[2];
    for (int k = 1; k <= 2; ++k) {
        ZDataSet* made = typed->Add(k, 2);
        for (int i = 0; i < 3; ++i)
            made->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(100.0 * k));
        typedSets[k - 1] = made->GetID();
    }
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
    WeightedSumExpression expression(sensor->GetEUID(), typed->GetEUID());
    calculation->SetExpression(&expression, true, false);
    ASSERT_FALSE(calculation->GetRunMapping());
    ASSERT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 0) << "no input has the runs";

    const QUuid run1 = sensor->FindDataSet(1, 1)->GetID();
    const QUuid run2 = sensor->FindDataSet(1, 2)->GetID();
    calculation->TrackUserEnteredRuns();
    EXPECT_TRUE(calculation->GetRunMapping());
    EXPECT_TRUE(calculation->IsUserDataDriven(false, true));
    // The first pending run records the typed data set of its number, the sensor's place left open.
    EXPECT_EQ(calculation->GetTrackedDataSets(run1), (QVector<QUuid> { QUuid(), typedSets[0] }));
    EXPECT_TRUE(calculation->GetTrackedDataSets(run2).isEmpty());

    // Made now, each run records what the other inputs give it and reads the typed set of its number.
    calculation->CreateAndComputeDataSet(run1, 1, 1, false);
    calculation->CreateAndComputeDataSet(run2, 1, 2, false);
    ASSERT_NE(calculation->GetDataSet(run1), nullptr);
    EXPECT_EQ(ValuesOf(calculation->GetDataSet(run1)), QVector<double>({ 102.0, 104.0, 106.0 }));
    EXPECT_EQ(calculation->GetTrackedDataSets(run1), (QVector<QUuid> { run1, typedSets[0] }));
    EXPECT_EQ(calculation->GetTrackedDataSets(run2), (QVector<QUuid> { run2, typedSets[1] }));

    // Recorded once: a second call changes nothing.
    calculation->TrackUserEnteredRuns();
    EXPECT_EQ(calculation->GetTrackedDataSets(run1), (QVector<QUuid> { run1, typedSets[0] }));

    // A data set typed in for a number the sensor has a run of is computed as a run of its own.
    ZDataSet* run3 = sensor->Add(3);
    for (int i = 0; i < 3; ++i)
        run3->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(7.0 + i));
    EXPECT_EQ(calculation->FindDataSet(1, 3), nullptr) << "the typed values of run 3 are missing";
    ZDataSet* typed3 = typed->Add(3, 2);
    for (int i = 0; i < 3; ++i)
        typed3->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(300.0));
    ZDataSet* own3 = calculation->FindDataSet(2, 3);
    ASSERT_NE(own3, nullptr);
    // Its rows arrived after it was added.
    calculation->RecomputeRun(own3->GetID());
    EXPECT_EQ(ValuesOf(own3), QVector<double>({ 314.0, 316.0, 318.0 }));
    EXPECT_EQ(
        calculation->GetTrackedDataSets(own3->GetID()), (QVector<QUuid> { run3->GetID(), typed3->GetID() }));
    EXPECT_TRUE(calculation->StopCalculations());
}

TEST_F(ZDataRepositoryCalculationsTest, SourcesAnImportKnowsOfDecideTheRunsAsItsAnswerSays)
{
    TestDataMeasurement* sensor = RegisterInput();
    ImportingCalculationServices services;
    const QUuid imported = QUuid::createUuid();
    struct Case
    {
        const char* name;
        bool importedFirst;
        bool known;
        ImportingCalculationServices::KnownSource answer;
        bool tracksRuns;
        int dataSets;
    };
    const Case cases[] = {
        { "unknown to the import", false, false, {}, true, 2 },
        { "one data set", false, true, { 1000, 1, false }, true, 2 },
        { "several data sets, after a sensor", false, true, { 1000, 3, false }, false, 0 },
        { "a table typed in, after a sensor", false, true, { 1001, 3, false }, true, 2 },
        { "a table typed in, first", true, true, { 1001, 3, false }, false, 0 },
        { "following runs, after a sensor", false, true, { 1000, 2, true }, true, 2 },
        // Its runs are not there yet: none is computed.
        { "following runs, first", true, true, { 1000, 2, true }, true, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.known.clear();
        if (c.known)
            services.known.insert(imported, c.answer);
        ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
        WeightedSumExpression expression(c.importedFirst ? imported : sensor->GetEUID(),
            c.importedFirst ? sensor->GetEUID() : imported, QUuid(), false);
        calculation->SetExpression(&expression, true, false);
        EXPECT_EQ(calculation->GetDataSetsTrackRuns(), c.tracksRuns);
        EXPECT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), c.dataSets);
        mRepository->DeleteDataSource(calculation->GetEUID(), false);
    }

    // An import holding the calculation back brings its data sets: none are matched to runs meanwhile.
    services.known.clear();
    ZCalculationMeasurement* held = NewCalculation(QStringLiteral("Held"));
    services.heldBack.insert(held->GetEUID());
    DoublingExpression doubling(sensor->GetEUID());
    held->SetExpression(&doubling, true, false);
    EXPECT_EQ(held->CountDataSets(ZData::IDataMeasurement::SelectAll), 0);
    EXPECT_EQ(held->GetRunRecordCount(), 0);
    services.heldBack.clear();
    held->Rebuild();
    EXPECT_EQ(ValuesOf(held->FindDataSet(1, 1)), QVector<double>({ 2.0, 4.0, 6.0 }));
    EXPECT_EQ(held->GetRunRecordCount(), 2);
}

// A table of one data set gives it to the formula's one data set; at two it decides the data sets,
// one per table data set of the same number, and at one again it gives its data set to one again.
TEST_F(ZDataRepositoryCalculationsTest, ATableGrowingToTwoDataSetsIsAnalysedAgain)
{
    auto [table, tableSets] = NewTable({ 1.0 });
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
    DoublingExpression expression(table->GetEUID());
    calculation->SetExpression(&expression, true, false);
    ASSERT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 1);
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 2.0, 4.0, 6.0 }));

    // Pasted at once.
    calculation->BeginUpdate();
    QUuid second;
    table->CreateDataSet(second, QStringLiteral("Set %1"));
    for (int i = 0; i < 3; ++i)
        table->GetDataSet(second)->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(10.0 + i));
    calculation->EndUpdate();
    EXPECT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 2);
    EXPECT_EQ(calculation->FindDataSet(1, 1), nullptr);
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(2, 1)), QVector<double>({ 2.0, 4.0, 6.0 }));
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(2, 2)), QVector<double>({ 20.0, 22.0, 24.0 }));
    EXPECT_TRUE(calculation->GetRunMapping());

    table->DeleteDataSet(second, true);
    EXPECT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 1);
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 2.0, 4.0, 6.0 }));
    EXPECT_FALSE(calculation->GetRunMapping());
    EXPECT_TRUE(calculation->StopCalculations());
}
