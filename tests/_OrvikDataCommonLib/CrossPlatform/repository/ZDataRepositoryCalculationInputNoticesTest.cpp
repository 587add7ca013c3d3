#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/data/SquareModelExpression.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"

#include <gtest/gtest.h>

#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/CalculationsFixture.h"
#include <algorithm>
#include <functional>

// What the inputs' data sets going and coming back do to a calculation's runs: a data set every run
// reads, a hidden calculation's runs, and data sets of an input that are no run of it.

TEST_F(ZDataRepositoryCalculationsTest, ADataSetEveryRunReadsTakesTheRunsAndItsReturnBuildsThemAgain)
{
    TestDataMeasurement* input = RegisterInput();
    TestDataMeasurement* other = RegisterOtherWithRunsOfItsOwn();
    auto* single = new TestDataMeasurement(1001);
    mRepository->AddDataSource(single);
    ZDataSet* range = single->Add(1);
    for (int i = 0; i < 3; ++i)
        range->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(i + 1.0));
    const QUuid rangeId = range->GetID();
    const QUuid pinnedId = input->FindDataSet(1, 1)->GetID();

    // Input run 1 pinned beside the other input's runs; a model over the one data set of its input.
    PinnedSumExpression pinned(input->GetEUID(), pinnedId, other->GetEUID(), QUuid());
    SquareModelExpression model(single->GetEUID());
    struct Case
    {
        const char* name;
        ZCalculationSupport::ICalculationExpression* expression;
        TestDataMeasurement* owner;
        QUuid read;
        QList<QVector<double>> values;
    };
    const Case cases[] = {
        { "a pinned run", &pinned, input, pinnedId, { { 101, 102, 103 }, { 201, 202, 203 } } },
        { "a model's range", &model, single, rangeId, { { 1, 4, 9 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
        calculation->SetExpression(c.expression, true, false);
        const auto values = [calculation] {
            QList<ZDataSet*> own;
            calculation->GetDataSets(own, ZData::IDataMeasurement::SelectAll);
            std::sort(own.begin(), own.end(), [](const ZDataSet* a, const ZDataSet* b) {
                return a->GetDataGroupNumber() < b->GetDataGroupNumber();
            });
            QList<QVector<double>> all;
            for (ZDataSet* dataSet : qAsConst(own))
                all.append(ValuesOf(dataSet));
            return all;
        };
        ASSERT_EQ(values(), c.values);
        QList<QUuid> ids;
        calculation->GetDataSetIds(ids, ZData::IDataMeasurement::SelectAll);

        c.owner->DeleteDataSet(c.read, true);
        EXPECT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 0)
            << "no run is left that could be computed";
        EXPECT_EQ(calculation->GetRunRecordCount(), 0);

        c.owner->UndeleteDataSet(c.read);
        EXPECT_EQ(values(), c.values);
        EXPECT_EQ(calculation->GetRunRecordCount(), c.values.size());
        QList<QUuid> back;
        calculation->GetDataSetIds(back, ZData::IDataMeasurement::SelectAll);
        std::sort(ids.begin(), ids.end());
        std::sort(back.begin(), back.end());
        EXPECT_EQ(back, ids) << "the runs and the model come back under their ids";
        EXPECT_TRUE(calculation->StopCalculations());
        calculation->SetExpression(nullptr, true, false);
        mRepository->DeleteDataSource(calculation->GetEUID(), false);
    }
}

// A hidden calculation is part of the formula that reads it: the reading runs wait for it, empty, and
// are computed again once it has its runs again.
TEST_F(ZDataRepositoryCalculationsTest, AHiddenCalculationsRunsGoingEmptyTheRunsReadingThem)
{
    TestDataMeasurement* input = RegisterInput();
    ZCalculationMeasurement* hidden = NewCalculation(QStringLiteral("h"));
    hidden->SetHidden(true);
    DoublingExpression doubled(input->GetEUID());
    hidden->SetExpression(&doubled, true, false);
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
    DoublingExpression twiceDoubled(hidden->GetEUID());
    calculation->SetExpression(&twiceDoubled, true, false);
    ZDataSet* own = calculation->FindDataSet(1, 1);
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(ValuesOf(own), QVector<double>({ 4.0, 8.0, 12.0 }));
    ASSERT_EQ(calculation->GetRunRecordCount(), 2);

    // The input's run goes, and the hidden calculation's with it.
    const QUuid run1 = input->FindDataSet(1, 1)->GetID();
    input->DeleteDataSet(run1, true);
    ASSERT_EQ(hidden->FindDataSet(1, 1), nullptr);
    EXPECT_EQ(calculation->FindDataSet(1, 1), own) << "it stays";
    EXPECT_EQ(own->GetCount(), 0u) << "emptied";
    EXPECT_EQ(calculation->GetRunRecordCount(), 1) << "its run no longer computes";
    EXPECT_NE(calculation->FindDataSet(1, 2), nullptr) << "the other run is left alone";

    input->UndeleteDataSet(run1);
    EXPECT_EQ(calculation->FindDataSet(1, 1), own);
    EXPECT_EQ(ValuesOf(own), QVector<double>({ 4.0, 8.0, 12.0 }));
    EXPECT_EQ(calculation->GetRunRecordCount(), 2);

    // The hidden calculation itself goes: every run stays, empty, until it is back.
    ASSERT_TRUE(mRepository->DeleteDataSource(hidden->GetEUID(), true));
    EXPECT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 2);
    EXPECT_EQ(calculation->FindDataSet(1, 1), own);
    EXPECT_EQ(own->GetCount(), 0u);
    EXPECT_EQ(calculation->GetRunRecordCount(), 0);
    ASSERT_TRUE(mRepository->UndeleteDataSource(hidden->GetEUID()));
    EXPECT_EQ(calculation->FindDataSet(1, 1), own);
    EXPECT_EQ(ValuesOf(own), QVector<double>({ 4.0, 8.0, 12.0 }));
    EXPECT_TRUE(calculation->StopCalculations());
}

// The mean and deviation over an input's runs are kept among its data sets; they are no run of it,
// also while runs are matched to data sets typed in by number.
TEST_F(ZDataRepositoryCalculationsTest, AnInputsCrossRunDataSetsNeverGiveTheCalculationADataSet)
{
    const struct
    {
        const char* name;
        int32_t group;
        bool computed;
    } cases[] = {
        { "cross-run mean", ZDataMeasurement::DataGroupCrossRunMean, false },
        { "cross-run deviation", ZDataMeasurement::DataGroupCrossRunDeviation, false },
        { "typed in", 2, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestDataMeasurement* input = RegisterInput();
        ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
        DoublingExpression expression(input->GetEUID());
        calculation->SetExpression(&expression, true, false);
        calculation->TrackUserEnteredRuns();
        ASSERT_TRUE(calculation->GetRunMapping());
        const int before = calculation->CountDataSets(ZData::IDataMeasurement::SelectAll);

        ZDataSet* added = input->Add(1, c.group);
        for (int i = 0; i < 3; ++i)
            added->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(5.0));
        EXPECT_EQ(calculation->FindDataSet(c.group, 1) != nullptr, c.computed);
        EXPECT_EQ(
            calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), before + (c.computed ? 1 : 0));
        EXPECT_TRUE(calculation->StopCalculations());
        calculation->SetExpression(nullptr, true, false);
        mRepository->DeleteDataSource(calculation->GetEUID(), false);
    }
}
