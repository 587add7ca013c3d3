/*
 * Checks which data sets of its inputs a calculation computes its runs from, when the inputs are
 * recorded runs, user-entered tables or data sets pinned in the formula. The tests fill sensors
 * and tables with numbers that reveal their origin, bind an expression with SetExpression, and
 * compare the computed values with ones worked out from run and table numbers. Most then change an
 * input, by adding, deleting, undeleting, renaming or recording again, and check what the runs
 * read afterwards. Where a change takes several calls, BeginUpdate and EndUpdate on the
 * calculation bracket it, and the two have to be paired.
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

// Calculations beside tables: data sets matched by number, runs following a table's latest data sets,
// pinned inputs.

TEST_F(ZDataRepositoryCalculationsTest, AnUntrackedTableGivesEachRunItsDataSetOfTheRunsNumberOrTheNewestBelow)
{
    // Run r holds 10r + i, so run 2 is 20, 21, 22. Table values are in the thousands, which makes
    // both sources readable from one computed number.
    auto* sensor = new TestDataMeasurement(1000);
    mRepository->AddDataSource(sensor);
    for (int run = 1; run <= 3; ++run) {
        ZDataSet* recorded = sensor->Add(run);
        for (int i = 0; i < 3; ++i)
            recorded->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(run * 10.0 + i));
    }
    // The false makes it a table that keeps no data set per run; the runs must then be matched to
    // its data sets by number.
    auto* table = new ZUserEnteredDataMeasurement(QUuid::createUuid(), 1, 2, false, true);
    table->SetLongName(QStringLiteral("Table"));
    mRepository->AddDataSource(table);
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
    // Table data set k holds k*1000, k*1000 + 1, k*1000 + 2, pasted at once.
    auto addTable = [&] {
        // Holds the calculation back while the rows are appended, so that it meets the new data
        // set with its three rows in place.
        calculation->BeginUpdate();
        QUuid id;
        table->CreateDataSet(id, QStringLiteral("Set %1"));
        ZDataSet* made = table->GetDataSet(id);
        // If the data set was not made, the loop is skipped and the comparisons that follow fail,
        // instead of the test crashing here.
        for (int i = 0; made && i < 3; ++i)
            made->AppendValue(
                ZDataValue::MakeSet(i), ZDataValue::MakeSet(made->GetDataGroupNumber() * 1000.0 + i));
        calculation->EndUpdate();
        return id;
    };
    // Run r computed from table data set k: 2*(10r + i) + 1000k + i.
    auto expected = [](int run, int set) {
        // For run 3 and set 1 this gives 1060, 1063, 1066: twice 30, 31, 32 plus 1000, 1001, 1002.
        QVector<double> values;
        for (int i = 0; i < 3; ++i)
            values << 2 * (run * 10.0 + i) + set * 1000.0 + i;
        return values;
    };
    WeightedSumExpression expression(sensor->GetEUID(), table->GetEUID(), QUuid(), false);
    addTable();
    // With one data set in the table there is nothing to match by number, so runs 2 and 3 read set
    // 1 too.
    calculation->SetExpression(&expression, true, false);
    for (int run = 1; run <= 3; ++run)
        EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, run)), expected(run, 1)) << "one table for every run";

    // Added outside the steps because its id is needed to delete and undelete it; the first step
    // therefore has nothing to do but check.
    const QUuid second = addTable();
    struct Case
    {
        const char* step;
        std::function<void()> act;
        // Entry r - 1 is the number of the table data set that run r is expected to read.
        int sets[3];
    };
    // A run reads the newest table data set numbered at most its own number. With set 2 deleted,
    // sets 1 and 3 remain, so run 2 drops to set 1 and run 3 stays with set 3.
    const Case cases[] = {
        { "a second table: run 1 reads set 1, runs 2 and 3 set 2", [] {}, { 1, 2, 2 } },
        { "a third table takes run 3", [&] { addTable(); }, { 1, 2, 3 } },
        { "set 2 deleted: run 2 falls back to set 1", [&] { table->DeleteDataSet(second, true); },
            { 1, 1, 3 } },
        { "and comes back with its undeletion", [&] { table->UndeleteDataSet(second); }, { 1, 2, 3 } },
    };
    // The steps build on each other: each starts from the table as the one before left it, so they
    // cannot be reordered.
    for (const Case& step : cases) {
        SCOPED_TRACE(step.step);
        step.act();
        for (int run = 1; run <= 3; ++run)
            EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, run)), expected(run, step.sets[run - 1])) << run;
    }
    // Moving to another table data set updates the record of a run; it must not leave an extra
    // record behind.
    EXPECT_EQ(calculation->GetRunRecordCount(), 3);
}

namespace {
// Counts the changes (clearing included) of the data sets it watches, by data set.
class DataChangeCounter : public ZEventHandlerHost
{
public:
    // The data set must outlive this counter, because the destructor goes back to it to remove the
    // handlers.
    void Watch(ZDataSet* dataSet)
    {
        dataSet->DataChanged.AddHandler(ZTwoArgDelegate(this, &DataChangeCounter::OnChanged));
        dataSet->DataCleared.AddHandler(ZTwoArgDelegate(this, &DataChangeCounter::OnCleared));
        mWatched.append(dataSet);
    }
    // Takes off both handlers that Watch added. Left in place, a later change would call into a
    // destroyed counter.
    ~DataChangeCounter() override
    {
        for (ZDataSet* dataSet : qAsConst(mWatched)) {
            // The delegate is built anew, so removal relies on one for the same object and method
            // matching the one that was added.
            dataSet->DataChanged.RemoveHandler(ZTwoArgDelegate(this, &DataChangeCounter::OnChanged));
            dataSet->DataCleared.RemoveHandler(ZTwoArgDelegate(this, &DataChangeCounter::OnCleared));
        }
    }
    void OnChanged(ZData::IDataRead& reader, ZData::ZDataChangedEventArgs&) { ++mCounts[&reader]; }
    void OnCleared(ZDataSet& dataSet, ZData::ZDataChangedEventArgs&)
    {
        // Counts are keyed by the address of the IDataRead part. Under multiple inheritance it can
        // differ from the address of the ZDataSet, so clearing and lookup convert the pointer
        // before using it as a key.
        ++mCounts[static_cast<ZData::IDataRead*>(&dataSet)];
    }
    // A data set that has not changed, or is not watched, counts as 0, and asking adds no entry.
    int Of(ZDataSet* dataSet) const { return mCounts.value(static_cast<ZData::IDataRead*>(dataSet)); }

    QList<ZDataSet*> mWatched;
    QHash<ZData::IDataRead*, int> mCounts;
};
} // namespace

// Goes beyond the values: a change to the table must reach just the runs whose match changes,
// refill their existing data sets instead of replacing them, and update what they have on record.
TEST_F(ZDataRepositoryCalculationsTest, RunsFollowingATablesLatestDataSetsMoveOnAloneAsItChanges)
{
    auto* sensor = new TestDataMeasurement(1000);
    mRepository->AddDataSource(sensor);
    for (int run = 1; run <= 3; ++run) {
        ZDataSet* recorded = sensor->Add(run);
        for (int i = 0; i < 3; ++i)
            recorded->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(run * 10.0 + i));
    }
    auto* table = new ZUserEnteredDataMeasurement(QUuid::createUuid(), 1, 2, false, true);
    mRepository->AddDataSource(table);
    // Table data set k holds 1000k + i.
    const auto addTable = [&] {
        // Nothing is batched in here, unlike the helper of the test above. Once the calculation
        // exists, the caller has to bracket the call.
        QUuid id;
        table->CreateDataSet(id, QStringLiteral("Set %1"));
        ZDataSet* made = table->GetDataSet(id);
        for (int i = 0; made && i < 3; ++i)
            made->AppendValue(
                ZDataValue::MakeSet(i), ZDataValue::MakeSet(made->GetDataGroupNumber() * 1000.0 + i));
        return id;
    };
    // Both sets exist before the calculation does, so their rows can be appended without holding
    // anything back.
    const QUuid set1 = addTable();
    const QUuid set2 = addTable();
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
    WeightedSumExpression expression(sensor->GetEUID(), table->GetEUID(), QUuid(), false);
    calculation->SetExpression(&expression, true, false);
    // For run 2 and set 2 this gives 2040, 2043, 2046.
    const auto expected = [](int run, int set) {
        QVector<double> values;
        for (int i = 0; i < 3; ++i)
            values << 2 * (run * 10.0 + i) + set * 1000.0 + i;
        return values;
    };
    // Runs follow the latest data sets because the table has more than one. The end of the test
    // shows the switch going off when a single one is left.
    ASSERT_TRUE(calculation->GetFollowsLatestDataSets());
    EXPECT_EQ(calculation->GetFollowedDataSet(table->GetEUID()), set2);
    // These pointers are kept for the whole test on purpose: reading through them later shows that
    // the runs keep their data sets.
    ZDataSet* own[3]
        = { calculation->FindDataSet(1, 1), calculation->FindDataSet(1, 2), calculation->FindDataSet(1, 3) };
    ASSERT_TRUE(own[0] && own[1] && own[2]);
    // The record lists one id per input in the order of the formula, sensor first and table
    // second. The steps below rely on that order when they take entry 1.
    EXPECT_EQ(calculation->GetTrackedDataSets(own[0]->GetID()),
        (QVector<QUuid> { sensor->FindDataSet(1, 1)->GetID(), set1 }));
    // There is no set 3 yet, so run 3 has set 2 on record, the newest below its number.
    EXPECT_EQ(calculation->GetTrackedDataSets(own[2]->GetID()),
        (QVector<QUuid> { sensor->FindDataSet(1, 3)->GetID(), set2 }));

    // A third data set, pasted whole.
    calculation->BeginUpdate();
    // Run 3 moves from set 2 to set 3, and its first value from 2060 to 3060.
    const QUuid set3 = addTable();
    calculation->EndUpdate();
    EXPECT_EQ(ValuesOf(own[2]), expected(3, 3));

    // Attached only now, so that the computing done so far does not count.
    DataChangeCounter changes;
    for (ZDataSet* dataSet : own)
        changes.Watch(dataSet);
    struct Step
    {
        const char* name;
        std::function<void()> act;
        // As before, entry r - 1 holds the set that run r should read after the step.
        int sets[3];
        // Which runs moved on to another table data set.
        bool moved[3];
    };
    // In the last step set 3 still exists, so run 3 must not be touched although a data set below
    // it goes away.
    const Step steps[] = {
        { "set 3 deleted: run 3 takes the newest below", [&] { table->DeleteDataSet(set3, true); },
            { 1, 2, 2 }, { false, false, true } },
        { "its undeletion takes run 3 again", [&] { table->UndeleteDataSet(set3); }, { 1, 2, 3 },
            { false, false, true } },
        { "set 2 deleted: run 2 falls back on set 1", [&] { table->DeleteDataSet(set2, true); }, { 1, 1, 3 },
            { false, true, false } },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Starts each step from zero, so that a count says whether the run changed in this step.
        changes.mCounts.clear();
        step.act();
        for (int run = 1; run <= 3; ++run) {
            EXPECT_EQ(ValuesOf(own[run - 1]), expected(run, step.sets[run - 1])) << run;
            // Compared with zero and not with an exact number, since computing a run again may
            // raise several events, such as a clearing followed by changes.
            EXPECT_EQ(changes.Of(own[run - 1]) > 0, step.moved[run - 1]) << run;
            // The record has to move together with the values: a run reading set 1 while naming
            // set 2 would pass the value check and fail here.
            EXPECT_EQ(calculation->GetTrackedDataSets(own[run - 1]->GetID()).value(1),
                table->FindDataSet(2, step.sets[run - 1])->GetID())
                << run;
        }
        EXPECT_EQ(calculation->FindDataSet(1, 3), own[2]) << "the run keeps its data set";
    }
    // Set 2 is still deleted from the last step, but the followed data set is the newest one, and
    // that is set 3.
    EXPECT_EQ(calculation->GetFollowedDataSet(table->GetEUID()), set3);
    // A new run of the sensor records what it reads: the newest table data set below its number.
    ZDataSet* run4 = sensor->Add(4);
    // No row has been added to the new run, yet the calculation already has a data set for it with
    // its inputs on record.
    ZDataSet* own4 = calculation->FindDataSet(1, 4);
    ASSERT_NE(own4, nullptr);
    // Set 3 is chosen because it is the newest numbered at most 4.
    EXPECT_EQ(calculation->GetTrackedDataSets(own4->GetID()), (QVector<QUuid> { run4->GetID(), set3 }));

    // Down to one data set, the table gives it to every run: no run follows the latest any more.
    table->DeleteDataSet(set3, false);
    // Set 2 was deleted in the last step and set 3 has now gone for good, so set 1 alone remains.
    EXPECT_FALSE(calculation->GetFollowsLatestDataSets());
    // Looked up afresh here. Run 3 goes from 3060 back to 1060 for its first value.
    for (int run = 1; run <= 3; ++run)
        EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, run)), expected(run, 1)) << run;
}

namespace {
// Doubling a sensor sampled by hand.
class SampledDoublingExpression : public DoublingExpression
{
public:
    using DoublingExpression::DoublingExpression;
    // The one difference from the base class, so a change in the input's use count can be put down
    // to this switch and not to another formula.
    bool ReferencesSensorData() override { return true; }
};
} // namespace

// Two calculations read the same input, one sampling it by hand and one not. The sampling one must
// add exactly one to the use count, however often either is rebuilt or given a formula again.
TEST_F(ZDataRepositoryCalculationsTest, SamplingByHandHoldsItsSensorsUseCountOnceWhateverTheRebuilds)
{
    TestDataMeasurement* input = RegisterInput();
    ZCalculationMeasurement* sampled = NewCalculation(QStringLiteral("Sampled"));
    ZCalculationMeasurement* plain = NewCalculation(QStringLiteral("Plain"));
    SampledDoublingExpression sampling(input->GetEUID());
    DoublingExpression doubling(input->GetEUID());
    // Both begin with the plain formula, so the count taken next already includes what ordinary
    // reading holds.
    sampled->SetExpression(&doubling, true, false);
    plain->SetExpression(&doubling, true, false);
    // The run bundles reading the sensor hold it too.
    const int32_t reading = input->GetUseCount();
    sampled->SetExpression(&sampling, true, false);
    EXPECT_EQ(input->GetUseCount(), reading + 1);
    // Ten rounds make a drift visible: a rebuild that raised without lowering would leave the
    // count ten too high, and a plain one that lowered without having raised would pull it down.
    for (int rebuild = 0; rebuild < 10; ++rebuild) {
        sampled->Rebuild();
        plain->Rebuild();
    }
    EXPECT_EQ(input->GetUseCount(), reading + 1) << "each rebuild lowers what the one before raised";
    // Clearing the formula and setting it back must end at the same count, which catches a release
    // that this calculation has no right to make.
    plain->SetExpression(nullptr, true, false);
    plain->SetExpression(&doubling, true, false);
    EXPECT_EQ(input->GetUseCount(), reading + 1) << "a calculation that raised nothing lowers nothing";
    sampled->SetExpression(&doubling, true, false);
    EXPECT_EQ(input->GetUseCount(), reading) << "a formula that no longer samples by hand lets go";
    // Both formulas double, so the values stay the same; just the hold on the sensor has changed.
    EXPECT_EQ(ValuesOf(sampled->FindDataSet(1, 1)), QVector<double>({ 2.0, 4.0, 6.0 }));
}

// Takes one calculation through three formulas: one input pinned, both pinned, and one pinned
// again. The number of its data sets and the group they are in must follow the formula.
TEST_F(ZDataRepositoryCalculationsTest, PinnedInputsReadTheirDataSetInEveryRun)
{
    TestDataMeasurement* input = RegisterInput();
    TestDataMeasurement* other = RegisterOtherWithRunsOfItsOwn();
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("Sum"));
    // Input run 1 pinned, the other input's runs followed.
    PinnedSumExpression followingOther(
        input->GetEUID(), input->FindDataSet(1, 1)->GetID(), other->GetEUID(), QUuid());
    // In both runs the first input gives 1, 2, 3 from its run 1. The other input gives the
    // hundreds, 100 for run 1 and 200 for run 2, so a pin that did not hold in run 2 would show in
    // the last digits.
    calculation->SetExpression(&followingOther, true, false);
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 101.0, 102.0, 103.0 }));
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 2)), QVector<double>({ 201.0, 202.0, 203.0 }));

    // One input still follows its runs, so the results stay in the group of the runs.
    EXPECT_EQ(calculation->GetDataGroup(), 1);

    // Both pinned: exactly one data set, number 1, in the group of a formula over named data sets,
    // which keeps its id across rebuilds.
    PinnedSumExpression allPinned(input->GetEUID(), input->FindDataSet(1, 1)->GetID(), other->GetEUID(),
        other->FindDataSet(1, 2)->GetID());
    // Has to be set before the expression is handed over, as the calculation takes its data group
    // from it then.
    allPinned.category = ZCalculationMeasurement::MixedDataGroup;
    calculation->SetExpression(&allPinned, true, false);
    EXPECT_EQ(calculation->GetDataGroup(), ZCalculationMeasurement::MixedDataGroup);
    EXPECT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 1);
    ZDataSet* single = calculation->FindDataSet(ZCalculationMeasurement::MixedDataGroup, 1);
    ASSERT_NE(single, nullptr);
    const QUuid singleId = single->GetID();
    // Run 1 of the first input plus run 2 of the other: 1, 2, 3 and 200.
    EXPECT_EQ(ValuesOf(single), QVector<double>({ 201.0, 202.0, 203.0 }));
    EXPECT_EQ(single->GetName(), QStringLiteral("!Set!"));
    // The data set is fetched again by id afterwards, because it is the id that must last through
    // a rebuild and not the pointer.
    calculation->Rebuild();
    EXPECT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 1);
    ASSERT_NE(calculation->GetDataSet(singleId), nullptr);
    EXPECT_EQ(ValuesOf(calculation->GetDataSet(singleId)), QVector<double>({ 201.0, 202.0, 203.0 }));

    // Back to a formula over runs: the runs again, the data set of the named ones gone with it.
    calculation->SetExpression(&followingOther, true, false);
    EXPECT_EQ(calculation->GetDataGroup(), 1);
    EXPECT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 2);
    // The count of two alone would not show whether the single data set had been replaced or had
    // merely changed its place.
    EXPECT_EQ(calculation->GetDataSet(singleId), nullptr);
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 2)), QVector<double>({ 201.0, 202.0, 203.0 }));
}

// Checks the values and also the bundle behind each run, which has to tell a calculation over
// user-entered data from one over a sensor alone.
TEST_F(ZDataRepositoryCalculationsTest, ATableOfTwoDataSetsBesideASensorGivesEachRunItsDataSetOfThatNumber)
{
    struct Case
    {
        const char* name;
        bool table;
        // Handed to the table's constructor. The expected numbers do not depend on it, so both
        // kinds of table must be matched to the runs alike.
        bool followRuns;
        bool userData;
    };
    const Case cases[] = {
        { "a table keeping no data set per run", true, false, true },
        { "a table keeping a data set per run", true, true, true },
        { "the sensor alone", false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case makes its own sources and deletes them at its end, so that no case reads what
        // another left behind.
        auto* sensor = new TestDataMeasurement(1000);
        mRepository->AddDataSource(sensor);
        for (int run = 1; run <= 2; ++run) {
            ZDataSet* recorded = sensor->Add(run);
            for (int i = 0; i < 3; ++i)
                recorded->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(run * 10.0 + i));
        }
        ZUserEnteredDataMeasurement* table = nullptr;
        if (c.table) {
            table = new ZUserEnteredDataMeasurement(QUuid::createUuid(), 1, 2, c.followRuns, true);
            mRepository->AddDataSource(table);
            // Data set k holds 1000k, 1000k + 1, 1000k + 2.
            for (int k = 1; k <= 2; ++k) {
                QUuid id;
                table->CreateDataSet(id, QStringLiteral("Set %1"));
                ZDataSet* made = table->GetDataSet(id);
                ASSERT_NE(made, nullptr);
                // The expected values take the data set's number to be k, so a different numbering
                // has to stop the test here.
                ASSERT_EQ(int(made->GetDataGroupNumber()), k);
                // A table following runs starts a data set as a copy of the one before.
                made->Clear();
                for (int i = 0; i < 3; ++i)
                    made->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(k * 1000.0 + i));
            }
        }
        ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
        ASSERT_NE(calculation, nullptr);
        // Without a table the second input reads the sensor too: 3 (10r + i).
        WeightedSumExpression expression(
            sensor->GetEUID(), table ? table->GetEUID() : sensor->GetEUID(), QUuid(), false);
        calculation->SetExpression(&expression, true, false);
        for (int run = 1; run <= 2; ++run) {
            // Run 2 gives 2040, 2043, 2046 with a table, since it reads set 2, and 60, 63, 66
            // without one.
            QVector<double> expected;
            for (int i = 0; i < 3; ++i)
                expected << 2 * (run * 10.0 + i) + (table ? run * 1000.0 + i : run * 10.0 + i);
            ZDataSet* computed = calculation->FindDataSet(1, run);
            ASSERT_NE(computed, nullptr) << run;
            EXPECT_EQ(ValuesOf(computed), expected) << run;
            ZData::IDataBundlenD* bundle = calculation->GetRunBundle(computed->GetID());
            ASSERT_NE(bundle, nullptr) << run;
            // Preset to false and 0, the values expected for the sensor alone; the two table cases
            // show that the call really fills them in.
            bool userData = false;
            bool followEdits = false;
            int count = 0;
            bundle->GetUserDataSwitches(userData, followEdits, count);
            EXPECT_TRUE(bundle->IsCalculationBundle());
            EXPECT_EQ(bundle->GetAllInputTrackingMode(), 0) << "columns locked on their data sets";
            EXPECT_EQ(userData, c.userData);
            EXPECT_EQ(count, c.userData ? 1 : 0);
        }
        // The calculation as a whole must give the same answer as the bundles of its runs.
        EXPECT_EQ(calculation->IsUserDataDriven(false, true), c.userData);
        // The calculation goes first, so that it no longer reads the table and the sensor when
        // they are deleted.
        mRepository->DeleteDataSource(calculation->GetEUID(), false);
        if (table)
            mRepository->DeleteDataSource(table->GetEUID(), false);
        mRepository->DeleteDataSource(sensor->GetEUID(), false);
    }
}

// Covers the start of a run from three sides: whether it can be computed, when it is computed if
// actions are batched, and whether it concerns the calculation at all.
TEST_F(
    ZDataRepositoryCalculationsTest, ARunThatStartsIsComputedWhenItsInputsHaveItAndNotWhileActionsAreBatched)
{
    TestDataMeasurement* input = RegisterInput();
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
    DoublingExpression expression(input->GetEUID());
    calculation->SetExpression(&expression, true, false);
    const QUuid run1 = input->FindDataSet(1, 1)->GetID();

    struct Resolve
    {
        const char* name;
        QUuid run;
        int32_t number;
        bool ready;
        // How many inputs still lack a data set for the run; 0 goes with a run that is ready.
        int32_t waiting;
    };
    const Resolve resolves[] = {
        { "a run the input has", run1, 1, true, 0 },
        { "a run the input does not have yet", QUuid::createUuid(), 7, false, 1 },
    };
    for (const Resolve& r : resolves) {
        // Starts at -1, which is no valid count, so a call that leaves it alone is noticed.
        int32_t waiting = -1;
        QUuid id;
        EXPECT_EQ(calculation->ResolveRunDataSets(r.run, 1, r.number, waiting, id), r.ready) << r.name;
        EXPECT_EQ(waiting, r.waiting) << r.name;
        // The run's own id comes back even when the run is not ready, so the result says under
        // which id it will be computed.
        EXPECT_EQ(id, r.run) << r.name;
    }

    // Own run 1 gone for good: only the run's start brings it back.
    ASSERT_NE(calculation->FindDataSet(1, 1), nullptr);
    // The input still has its run 1; just the computed data set is deleted, and with false it
    // cannot be undeleted.
    calculation->DeleteDataSet(calculation->FindDataSet(1, 1)->GetID(), false);
    ASSERT_EQ(calculation->FindDataSet(1, 1), nullptr);
    const double none = std::numeric_limits<double>::max();
    // Until EndDeferredEvents the starts are queued and not acted on. The two calls have to be
    // paired, or the run would stay uncomputed.
    calculation->BeginDeferredEvents();
    calculation->StartCollection(run1, 1, 1, 1, 0.0, false, none, false);
    calculation->StartCollection(run1, 1, 1, 1, 0.0, false, none, false);
    EXPECT_EQ(calculation->CountPendingEvents(), 1) << "the same start twice is one action";
    EXPECT_EQ(calculation->FindDataSet(1, 1), nullptr) << "nothing while actions are batched";
    // Here the single pending start is carried out, and run 1 is computed again from the input as
    // 2, 4, 6.
    calculation->EndDeferredEvents();
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), (QVector<double> { 2, 4, 6 }));
    calculation->StopCollection(0.0);

    // Over a table alone the runs of the experiment are not followed.
    auto* table = new ZUserEnteredDataMeasurement(QUuid::createUuid(), 1, 2, false, true);
    mRepository->AddDataSource(table);
    QUuid tableSet;
    table->CreateDataSet(tableSet, QStringLiteral("Set"));
    ZCalculationMeasurement* overTable = NewCalculation(QStringLiteral("w"));
    DoublingExpression overTableExpression(table->GetEUID());
    overTable->SetExpression(&overTableExpression, true, false);
    // A precondition for the next step: the table keeps no data set per run, so neither does the
    // formula reading it.
    ASSERT_FALSE(overTable->GetDataSetsTrackRuns());
    overTable->BeginDeferredEvents();
    overTable->StartCollection(QUuid::createUuid(), 1, 5, 1, 0.0, false, none, false);
    // The start is dropped at once instead of being queued and ignored later.
    EXPECT_EQ(overTable->CountPendingEvents(), 0);
    overTable->EndDeferredEvents();
    EXPECT_EQ(overTable->FindDataSet(1, 5), nullptr);
    // The table keeping a data set per run or not, the formula's data sets follow suit.
    for (bool track : { true, false }) {
        // Tried in both directions, without setting the formula again: the calculation has to take
        // up the table's switch as it changes.
        table->SetDataSetsTrackRuns(track);
        EXPECT_EQ(overTable->GetDataSetsTrackRuns(), track);
    }
}

// With tables alone there are no recorded runs to go by, so data sets are matched by number across
// the inputs, and the match gets an id of its own that later questions have to lead back to.
TEST_F(ZDataRepositoryCalculationsTest, RunsMatchedToTablesByNumberRecordTheDataSetsTheyAreComputedFrom)
{
    // Each number begins a data set and its position gives the data set's number, so tSets.at(1)
    // is the id of T's data set 2.
    const auto [t, tSets] = NewTable({ 1000.0, 2000.0 });
    const auto [u, uSets] = NewTable({ 5.0 });
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
    WeightedSumExpression expression(t->GetEUID(), u->GetEUID(), QUuid(), false);
    calculation->SetExpression(&expression, true, false);
    // Results over tables are kept in group 2, under the number they were matched by.
    ZDataSet* second = calculation->FindDataSet(2, 2);
    ASSERT_NE(second, nullptr);

    // U's one data set serves every number; T has no data set 3.
    EXPECT_EQ(calculation->TrackDataSets(2, 2), second->GetID());
    EXPECT_EQ(
        calculation->GetTrackedDataSets(second->GetID()), (QVector<QUuid> { tSets.at(1), uSets.at(0) }));
    // Here there is no falling back on the newest below, as there is beside a sensor: without a T
    // data set 3 there is no match, and a null id says so.
    EXPECT_TRUE(calculation->TrackDataSets(2, 3).isNull());

    // A run of the experiment numbered 2 is computed under the id of the match.
    int32_t waiting = -1;
    QUuid id;
    // The run's own id is new and matches nothing, so the number 2 decides and the id handed back
    // is that of the match, not of the run.
    EXPECT_TRUE(calculation->ResolveRunDataSets(QUuid::createUuid(), 1, 2, waiting, id));
    EXPECT_EQ(waiting, 0);
    EXPECT_EQ(id, second->GetID());
    // Nor does T have a data set for a run numbered 0: it waits for one.
    EXPECT_FALSE(calculation->ResolveRunDataSets(QUuid::createUuid(), 1, 0, waiting, id));
    // One and not two, because U's single data set serves number 0 as well.
    EXPECT_EQ(waiting, 1);
    // A data set recorded for a run names that run whatever number it is asked with.
    EXPECT_TRUE(calculation->ResolveRunDataSets(tSets.at(1), 1, 0, waiting, id));
    // The id of T's data set 2 is on record for the match and takes precedence over the number 0,
    // which on its own would have to wait.
    EXPECT_EQ(id, second->GetID());
}

// Data sets matched to a table's by number are named after them, also after a rename, once computed
// again under their ids.
TEST_F(ZDataRepositoryCalculationsTest, DataSetsMatchedToATableTakeTheNamesOfItsDataSetsWhenComputedAgain)
{
    // The second data set holds 10, 11, 12, which doubled gives the values expected at the end.
    const auto [table, tableSets] = NewTable({ 1.0, 10.0 });
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
    DoublingExpression expression(table->GetEUID());
    calculation->SetExpression(&expression, true, false);
    ZDataSet* second = calculation->FindDataSet(2, 2);
    ASSERT_NE(second, nullptr);
    const QUuid secondId = second->GetID();
    EXPECT_EQ(second->GetName(), table->GetDataSet(tableSets.at(1))->GetName());

    // Renames the source and not the result; the result must pick the name up when it is computed
    // again.
    table->GetDataSet(tableSets.at(1))->SetName(QStringLiteral("Heated"));
    calculation->Recalculate(false);
    ASSERT_NE(calculation->FindDataSet(2, 2), nullptr);
    // Computing again must fill the data set under its old id, or whatever refers to it by that id
    // would lose it.
    EXPECT_EQ(calculation->FindDataSet(2, 2)->GetID(), secondId);
    EXPECT_EQ(calculation->FindDataSet(2, 2)->GetName(), QStringLiteral("Heated"));
    // The data set beside it keeps the name of its own source, so the new name went to the right
    // one.
    EXPECT_EQ(calculation->FindDataSet(2, 1)->GetName(), table->GetDataSet(tableSets.at(0))->GetName());
    EXPECT_EQ(calculation->GetTrackedDataSets(secondId), QVector<QUuid> { tableSets.at(1) });
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(2, 2)), QVector<double>({ 20.0, 22.0, 24.0 }));
    EXPECT_TRUE(calculation->StopCalculations());
}

// Beside a table whose latest data sets runs follow, a run found computable records at once what it
// reads: the table's newest data set numbered at most the run's.
TEST_F(ZDataRepositoryCalculationsTest, ARunResolvedBesideAFollowedTableRecordsWhatItReads)
{
    // One row per run is enough here, since the test is about the record and not about the values.
    auto* sensor = new TestDataMeasurement(1000);
    mRepository->AddDataSource(sensor);
    sensor->Add(1)->AppendValue(ZDataValue::MakeSet(0), ZDataValue::MakeSet(1.0));
    const auto [table, tableSets] = NewTable({ 1000.0, 2000.0 });
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("v"));
    WeightedSumExpression expression(sensor->GetEUID(), table->GetEUID(), QUuid(), false);
    calculation->SetExpression(&expression, true, false);
    // A precondition: with a single table data set nothing would be followed and the record would
    // prove nothing.
    ASSERT_TRUE(calculation->GetFollowsLatestDataSets());

    // Inside an update the new run is not computed yet.
    calculation->BeginUpdate();
    // Made here so that the same id can be given to the sensor's run and to the question about it.
    const QUuid run4 = QUuid::createUuid();
    sensor->Add(4, 1, run4)->AppendValue(ZDataValue::MakeSet(0), ZDataValue::MakeSet(4.0));
    int32_t waiting = -1;
    QUuid id;
    EXPECT_TRUE(calculation->ResolveRunDataSets(run4, 1, 4, waiting, id));
    EXPECT_EQ(id, run4);
    // The record exists before a single value is computed. It names the run itself and table data
    // set 2, the newest one numbered at most 4.
    EXPECT_EQ(calculation->GetTrackedDataSets(run4), (QVector<QUuid> { run4, tableSets.at(1) }));
    // Resolving it again finds the record.
    EXPECT_TRUE(calculation->ResolveRunDataSets(run4, 1, 4, waiting, id));
    EXPECT_EQ(id, run4);
    // Ending the update lets the run be computed, and from the inputs recorded above.
    calculation->EndUpdate();
    ASSERT_NE(calculation->GetDataSet(run4), nullptr);
    // The first row of table data set 2 is 2000, so the one value is 2008.
    EXPECT_EQ(ValuesOf(calculation->GetDataSet(run4)), QVector<double>({ 2 * 4.0 + 2000.0 }));
    EXPECT_TRUE(calculation->StopCalculations());
}

// A run pinned in the formula and recorded again under its number: the formula reads the new run.
TEST_F(ZDataRepositoryCalculationsTest, APinnedRunRecordedAgainIsReadInsteadOfTheOneBefore)
{
    // The pinned run holds 1, 2, 3 and the other input 100 throughout, so the last digits of a sum
    // tell which recording was read.
    auto* input = new TestDataMeasurement(1001);
    mRepository->AddDataSource(input);
    TestDataMeasurement* other = Register(1000, QStringLiteral("Other"));
    ZDataSet* before = input->Add(1);
    ZDataSet* otherRun = other->Add(1);
    for (int i = 0; i < 3; ++i) {
        before->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(1.0 + i));
        otherRun->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(100.0));
    }
    const QUuid beforeId = before->GetID();
    ZCalculationMeasurement* calculation = NewCalculation(QStringLiteral("Sum"));
    // Both inputs are pinned, so the formula has one data set and not one per run, as the count at
    // the end confirms.
    PinnedSumExpression expression(input->GetEUID(), beforeId, other->GetEUID(), otherRun->GetID());
    calculation->SetExpression(&expression, true, false);
    ASSERT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 101.0, 102.0, 103.0 }));

    // Another data set of that number alone leaves the formula as it was.
    input->Add(2)->AppendValue(ZDataValue::MakeSet(0), ZDataValue::MakeSet(50.0));
    // Bindings come in the order of the inputs, so the first belongs to the pinned run and the
    // second to the other input.
    QList<ZCalcSymbolBinding> bindings;
    expression.GetSymbolBindings(bindings);
    // Run 2 does not share the pinned run's number, so the pin must stay where it is.
    EXPECT_EQ(bindings.first().dataSetId, beforeId);

    // Recorded whole while the calculation batches its updates.
    calculation->BeginUpdate();
    // The same number as the pinned run but a new data set with an id of its own. This is what
    // moves the pin.
    ZDataSet* again = input->Add(1);
    for (int i = 0; i < 3; ++i)
        again->AppendValue(ZDataValue::MakeSet(i), ZDataValue::MakeSet(7.0 + i));
    calculation->EndUpdate();
    // Read from the expression itself: the pin is changed in the formula, not just in what the
    // calculation happens to read.
    expression.GetSymbolBindings(bindings);
    EXPECT_EQ(bindings.first().dataSetId, again->GetID());
    EXPECT_EQ(bindings.at(1).dataSetId, otherRun->GetID()) << "the other input stays pinned";
    // 7, 8, 9 from the new recording plus 100. The old recording would still give 101, 102, 103.
    EXPECT_EQ(ValuesOf(calculation->FindDataSet(1, 1)), QVector<double>({ 107.0, 108.0, 109.0 }));
    // Repinning must reuse the single result and not add one for the new recording.
    EXPECT_EQ(calculation->CountDataSets(ZData::IDataMeasurement::SelectAll), 1);
    EXPECT_TRUE(calculation->StopCalculations());
}
