/*
 * Checks how data sets made from run and trial parameters, and aggregates of run data sets, are
 * filled, filtered, saved and loaded. The fixture prepares a repository with trials, runs and two
 * parameters, and each test creates data sets on the measurements that show them. A data set is
 * added to its measurement before its rows are read. RowsOf then compares the references as
 * stored, while IndexesOf is enough where the values are resolved or only the order of the runs
 * counts.
 */
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZAggregateDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"

#include <QDomDocument>

#include <gtest/gtest.h>

namespace {
// A row as index value and the stored reference's state word and number.
struct ParameterRow
{
    double index;
    // State and flags joined by a bitwise or, as RowsOf builds it, so one comparison covers both.
    uint32_t word;
    double number;

    bool operator==(const ParameterRow& other) const
    {
        // Exact comparison works without a tolerance because the expected indexes and numbers are
        // whole.
        return index == other.index && word == other.word && number == other.number;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParameterRow; otherwise a failure shows the row as raw bytes. Setting the stream back to
// std::dec matters because std::hex persists.
void PrintTo(const ParameterRow& row, std::ostream* out)
{
    *out << "(" << row.index << ", 0x" << std::hex << row.word << std::dec << " " << row.number << ")";
}

// Count and positions follow the filter in force, so the rows are those a reader of the data set
// gets. A null data set gives no rows.
QVector<ParameterRow> RowsOf(ZDataSet* dataSet)
{
    QVector<ParameterRow> rows;
    if (!dataSet)
        return rows;
    for (uint32_t i = 0; i < dataSet->GetCount(); ++i) {
        ZDataValue index;
        ZDataValue value;
        dataSet->GetIndependentValue(i, index);
        dataSet->GetValue(i, value);
        rows.append({ index.GetValue(), value.GetState() | value.GetFlags(), value.GetValue() });
    }
    return rows;
}

// The index values alone, of a data set whose value column resolves its references.
QVector<double> IndexesOf(ZDataSet* dataSet)
{
    QVector<double> indexes;
    // The pointer is tested in the loop condition, so a null data set gives an empty list here
    // too.
    for (uint32_t i = 0; dataSet && i < dataSet->GetCount(); ++i) {
        ZDataValue index;
        dataSet->GetIndependentValue(i, index);
        indexes.append(index.GetValue());
    }
    return indexes;
}

// In a run's row the index and the stored number are both the run's number. The placeholder of a
// trial without runs has index 0 and the trial's number instead: { 0, 0x1201, 2 } for trial 2.
const ParameterRow RunRow1 = { 1, 0x201, 1 };
const ParameterRow RunRow2 = { 2, 0x201, 2 };

// Trials 1 (runs 1 and 2) and 2 (none); a run parameter and a trial parameter, each shown by a
// measurement whose EUID is the parameter's id.
class ParameterDataSets : public ::testing::Test
{
protected:
    ParameterDataSets()
    {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        mManager = ZDataRepository::GetDataParameterManager();
        mRepository->CreateTrial(1, QStringLiteral("Trial 1"));
        mRepository->CreateTrial(2, QStringLiteral("Trial 2"));
        // CreateParameterRun puts a run into the current trial, so this has to come before the two
        // runs. Trial 2 stays without any, which the placeholder tests rely on.
        mRepository->SetCurrentTrial(1);
        mRepository->CreateParameterRun(0, 1, QStringLiteral("Run 1"));
        mRepository->CreateParameterRun(0, 2, QStringLiteral("Run 2"));
        mManager->AddRunParameter(mMassId, QStringLiteral("Mass"), 1);
        mManager->AddTrialParameter(mAngleId, QStringLiteral("Angle"), 1);
        mMass = new TestDataMeasurement(1014, mMassId);
        mAngle = new TestDataMeasurement(1015, mAngleId);
        mRepository->AddDataSource(mMass);
        mRepository->AddDataSource(mAngle);
    }
    // GoogleTest builds a new fixture for each test, so each one starts from a fresh repository
    // and no runs or data sets carry over.
    ~ParameterDataSets() override { ZDataRepository::DestroyInstance(); }

    ZDataRepository* mRepository = nullptr;
    ZDataParameterManager* mManager = nullptr;
    // Initialised before the constructor's body runs, which already passes both ids to the manager
    // and the measurements.
    const QUuid mMassId = QUuid::createUuid();
    const QUuid mAngleId = QUuid::createUuid();
    TestDataMeasurement* mMass = nullptr;
    TestDataMeasurement* mAngle = nullptr;
};
} // namespace

TEST_F(ParameterDataSets, RunParameterRowsWithAPlaceholderForATrialWithoutRuns)
{
    ZDataSet* all = mMass->CreateParameterDataSet(true, true);
    mMass->AddDataSet(all);
    EXPECT_EQ(all->GetID(), ZDataMeasurement::DataParameterDataSetId());
    EXPECT_EQ(all->GetDataGroup(), 2049);
    EXPECT_EQ(all->GetIndVarType(), 7);
    EXPECT_EQ(RowsOf(all), QVector<ParameterRow>({ RunRow1, RunRow2, { 0, 0x1201, 2 } }));

    // Makes a data set for each trial, to be looked up by the trial's row id.
    mMass->EnsureTrialDataSets();
    ZDataSet* first = mMass->GetDataSet(mManager->GetTrialRowId(1));
    ZDataSet* second = mMass->GetDataSet(mManager->GetTrialRowId(2));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetName(), "Trial 1");
    EXPECT_EQ(first->GetDataGroup(), 2048);
    EXPECT_EQ(IndexesOf(first), QVector<double>({ 1, 2 }));
    EXPECT_EQ(second->GetCount(), 0u) << "no placeholder in a trial's own data set";

    // A run joins trial 2: ensuring again refills, the placeholder gives way.
    mRepository->SetCurrentTrial(2);
    mRepository->CreateParameterRun(0, 3, QStringLiteral("Run 3"));
    // The pointer second is read again below without a new lookup, so this call has to refill the
    // existing data set, not put another in its place.
    mMass->EnsureTrialDataSets();
    // The data set over all runs is refilled by a call of its own. Run 3 now gives { 3, 0x201, 3 }
    // where { 0, 0x1201, 2 } stood.
    mMass->FillDataParameterDataSet(*all);
    EXPECT_EQ(IndexesOf(second), QVector<double>({ 3 }));
    EXPECT_EQ(RowsOf(all), QVector<ParameterRow>({ RunRow1, RunRow2, { 3, 0x201, 3 } }));

    EXPECT_EQ(mAngle->CreateTrialDataSet(mManager->GetTrialRowId(1), 1, false), nullptr)
        << "trial parameters have no trial data sets";
}

TEST_F(ParameterDataSets, TrialParameterRowsRepeatPerRunInTheAllRunsDataSet)
{
    // After these lines trial 1 has runs 1, 2 and 3 and trial 2 has run 4. Only trial 1 gets a
    // value for the angle, so trial 2 adds no row to either data set in spite of its run.
    mRepository->SetCurrentTrial(1);
    mRepository->CreateParameterRun(0, 3, QStringLiteral("Run 3"));
    mRepository->SetCurrentTrial(2);
    mRepository->CreateParameterRun(0, 4, QStringLiteral("Run 4"));
    mManager->SetTrialParameterValue(1, mAngleId, 30);
    // The first argument chooses the kind of row: true repeats trial 1 for each of its three runs,
    // false lists it once, with 8 as the type of the independent variable.
    ZDataSet* allRuns = mAngle->CreateParameterDataSet(true, true);
    ZDataSet* allTrials = mAngle->CreateParameterDataSet(false, true);
    mAngle->AddDataSet(allRuns);
    mAngle->AddDataSet(allTrials);
    const ParameterRow trial1 = { 1, 0x201, 1 };
    EXPECT_EQ(RowsOf(allRuns), QVector<ParameterRow>({ trial1, trial1, trial1 }));
    EXPECT_EQ(allTrials->GetIndVarType(), 8);
    EXPECT_EQ(RowsOf(allTrials), QVector<ParameterRow>({ trial1 }));
    // The value column resolves the reference into the trial's value.
    ZDataSet* resolved = mAngle->CreateParameterDataSetWithId(QUuid::createUuid(), false, false);
    mAngle->AddDataSet(resolved);
    ZDataValue value;
    ASSERT_EQ(resolved->GetValue(0, value), uint32_t(ZData::NoError));
    // The row that reads as number 1, the trial's own, in allTrials gives the parameter's value 30
    // here.
    EXPECT_EQ(value.GetValue(), 30.0);
}

TEST_F(ParameterDataSets, AnActiveTrialFilterLimitsTheRowsAndFilteringAllEmptiesThem)
{
    ZDataSet* all = mMass->CreateParameterDataSet(true, true);
    mMass->AddDataSet(all);
    struct Case
    {
        const char* name;
        QVector<int> filter;
        QVector<ParameterRow> rows;
    };
    // The filter lists trial numbers, and its order is the order of the rows: { 2, 1 } puts the
    // placeholder of trial 2 ahead of runs 1 and 2. No trial has number 9, and a filter that
    // matches nothing must give no rows, not all of them.
    const QVector<Case> cases = {
        { "the filter's order", { 2, 1 }, { { 0, 0x1201, 2 }, RunRow1, RunRow2 } },
        { "one trial", { 1 }, { RunRow1, RunRow2 } },
        { "every trial filtered out", { 9 }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        all->SetFilterVector(1, c.filter);
        EXPECT_EQ(RowsOf(all), c.rows);
    }
    // With the filter gone and the rows refilled, the two runs and the placeholder are back.
    all->ClearFilter();
    mMass->RefillDataSet(all->GetID());
    EXPECT_EQ(all->GetCount(), 3u);
}

TEST_F(ParameterDataSets, AggregatesGetFreshIdsAndOnlyThoseToBeSavedAreWritten)
{
    // A null id asks for a fresh one, while a given id is kept, as the second aggregate shows.
    ZAggregateDataSet* made = mMass->CreateAggregateDataSet(QUuid(), 5, false);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->GetID().isNull());
    EXPECT_EQ(made->GetDataGroup(), 13);
    EXPECT_EQ(made->GetAggregateDataSet(), made);
    EXPECT_TRUE(made->IsSavable()) << "the flag clear takes part in creation";
    const QUuid given = QUuid::createUuid();
    ZAggregateDataSet* second = mMass->CreateAggregateDataSet(given, 2, true);
    ZAggregateDataSet* hidden = mMass->CreateAggregateDataSet(QUuid(), 3, true);
    EXPECT_EQ(second->GetID(), given);
    EXPECT_FALSE(second->IsSavable());
    // Only this flag keeps an aggregate out of the document. The second one is written although
    // its IsSavable is false, so the expected numbers are 2 and 5.
    hidden->SetExcludedFromSave(true);
    for (ZAggregateDataSet* aggregate : { made, second, hidden })
        mMass->AddDataSet(aggregate);

    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("DataSource"));
    document.appendChild(root);
    mMass->SaveAggregateDataSets(root);
    QStringList numbers;
    for (QDomElement child = root.firstChildElement(QStringLiteral("DataSet")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("DataSet")))
        numbers << child.attribute(QStringLiteral("DataGroupNumber"));
    EXPECT_EQ(numbers, QStringList({ "2", "5" })) << "ascending, the excluded one left out";
}

TEST_F(ParameterDataSets, AnAggregateKeepsItsRunsInOrderAndRoundTrips)
{
    mRepository->SetCurrentTrial(2);
    mRepository->CreateParameterRun(0, 3, QStringLiteral("Run 3"));
    // The run data sets it contains: runs 3, 1 and 2, and a run without a trial.
    QList<QUuid> runs;
    // The runs come out of order on purpose, to show that the aggregate sorts them. Run 7 was
    // never created in the repository and so belongs to no trial. Later lines pick by position:
    // runs.at(1) is run 1 and runs.at(3) is run 7.
    for (const int32_t run : { 3, 1, 2, 7 })
        runs << mMass->Add(run, 1)->GetID();
    ZAggregateDataSet* aggregate = mMass->CreateAggregateDataSet(QUuid(), 1, false);
    mMass->AddDataSet(aggregate);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(aggregate->AddContainedDataSet(runs.at(i)), uint32_t(ZData::NoError));
    EXPECT_EQ(IndexesOf(aggregate), QVector<double>({ 1, 2, 3 }));
    // Adding a data set twice is no error and adds no rows; an id unknown to the measurement gives
    // 15. The count of 3 below confirms that neither call changed anything.
    EXPECT_EQ(aggregate->AddContainedDataSet(runs.at(1)), uint32_t(ZData::NoError)) << "already contained";
    EXPECT_EQ(aggregate->AddContainedDataSet(QUuid::createUuid()), 15u) << "the owner has no such data set";
    EXPECT_EQ(aggregate->GetCount(), 3u);

    // A run without a trial has no row while expanded per trial, one otherwise.
    aggregate->AddContainedDataSet(runs.at(3));
    EXPECT_EQ(IndexesOf(aggregate), QVector<double>({ 1, 2, 3 }));
    aggregate->SetExpandPerTrial(false);
    EXPECT_EQ(IndexesOf(aggregate), QVector<double>({ 1, 2, 3, 7 }));
    aggregate->SetExpandPerTrial(true);

    EXPECT_EQ(aggregate->RemoveContainedDataSet(runs.at(1), true), uint32_t(ZData::NoError));
    EXPECT_EQ(IndexesOf(aggregate), QVector<double>({ 2, 3 }));
    EXPECT_EQ(aggregate->RemoveContainedDataSet(runs.at(1), true), 15u) << "no longer contained";
    // Runs 2 and 3 have one row each and run 7 has none at the moment, so there is one row before
    // the second position and one after the first.
    EXPECT_EQ(aggregate->RowsBefore(1), 1u);
    EXPECT_EQ(aggregate->RowsAfter(0), 1u);
    // Run 1 comes back in its place ahead of run 2, not at the end. A second attempt finds nothing
    // left to restore.
    EXPECT_EQ(aggregate->RestoreContainedDataSet(runs.at(1)), uint32_t(ZData::NoError));
    EXPECT_EQ(aggregate->RestoreContainedDataSet(runs.at(1)), 15u) << "restored once";
    EXPECT_EQ(IndexesOf(aggregate), QVector<double>({ 1, 2, 3 }));

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("DataSet"));
    document.appendChild(element);
    // Saved, and the ids copied, before ClearAll empties both the rows and the list of contained
    // data sets.
    aggregate->Save(element);
    const QList<QUuid> saved = aggregate->GetContainedIds();
    EXPECT_EQ(aggregate->ClearAll(), uint32_t(ZData::NoError));
    EXPECT_EQ(aggregate->GetCount(), 0u);
    EXPECT_TRUE(aggregate->GetContainedIds().isEmpty());

    // Loading takes the saved id: the one saved goes first.
    mMass->DeleteDataSet(aggregate->GetID(), false);
    ZAggregateDataSet* loaded = mMass->CreateAggregateDataSet(QUuid(), 2, false);
    // Load runs before AddDataSet, so the aggregate already carries the saved id when the
    // measurement takes it. The null id and the number 2 given at creation are only a start.
    loaded->Load(element);
    mMass->AddDataSet(loaded);
    EXPECT_EQ(loaded->GetContainedIds(), saved);
    EXPECT_EQ(IndexesOf(loaded), QVector<double>({ 1, 2, 3 }));
}

TEST_F(ParameterDataSets, AnAggregateRebuiltFromRunsTwiceKeepsOneBlockPerRun)
{
    ZAggregateDataSet* aggregate = mMass->CreateAggregateDataSet(QUuid(), 1, false);
    mMass->AddDataSet(aggregate);
    EXPECT_EQ(aggregate->RebuildFromRuns(), uint32_t(ZData::NoError));
    const QList<QUuid> ids = aggregate->GetContainedIds();
    EXPECT_EQ(IndexesOf(aggregate), QVector<double>({ 1, 2 }));
    // A second rebuild has to arrive at the same ids as well as the same rows; a block made anew
    // for each run would show as a changed or longer list.
    EXPECT_EQ(aggregate->RebuildFromRuns(), uint32_t(ZData::NoError));
    EXPECT_EQ(aggregate->GetContainedIds(), ids);
    EXPECT_EQ(IndexesOf(aggregate), QVector<double>({ 1, 2 }));
    // Code 15 covers two cases: a contained data set whose rows need no update, and an id that is
    // not contained.
    EXPECT_EQ(aggregate->UpdateContainedDataSet(ids.first()), 15u) << "its rows are those of now";
    EXPECT_EQ(aggregate->UpdateContainedDataSet(QUuid::createUuid()), 15u) << "not contained";

    // A file naming runs that do not exist loads what it can.
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("DataSet"));
    aggregate->Save(element);
    QDomElement missing = document.createElement(QStringLiteral("ContainedDataSetID"));
    missing.setAttribute(QStringLiteral("DataSetID"), QUuid::createUuid().toString());
    // One bad entry goes ahead of the valid ones and the other after them, so loading has to skip
    // an unknown id to reach the runs and then also get past text that is no id.
    element.insertBefore(missing, element.firstChildElement(QStringLiteral("ContainedDataSetID")));
    QDomElement garbled = document.createElement(QStringLiteral("ContainedDataSetID"));
    garbled.setAttribute(QStringLiteral("DataSetID"), QStringLiteral("not an id"));
    element.appendChild(garbled);
    mMass->DeleteDataSet(aggregate->GetID(), false);
    ZAggregateDataSet* loaded = mMass->CreateAggregateDataSet(QUuid(), 2, false);
    loaded->Load(element);
    mMass->AddDataSet(loaded);
    EXPECT_EQ(loaded->GetContainedIds(), ids);
    EXPECT_EQ(IndexesOf(loaded), QVector<double>({ 1, 2 }));
}

TEST_F(ParameterDataSets, ARunReferenceDataSetListsRunsOnlyForAMeasurementThatFollowsRuns)
{
    // A measurement kind that takes no part in the runs of the experiment.
    class Standalone : public TestDataMeasurement
    {
    public:
        // The only difference from TestDataMeasurement, so the two cases below differ in nothing
        // else.
        int32_t GetKindState() const override { return 0; }
    };
    TestDataMeasurement* follows = new TestDataMeasurement();
    Standalone* standalone = new Standalone();
    mRepository->AddDataSource(follows);
    mRepository->AddDataSource(standalone);
    struct Case
    {
        const char* name;
        TestDataMeasurement* measurement;
        QVector<double> indexes;
    };
    // Runs 1 and 2 are followed by 0, the placeholder of trial 2. The measurement that takes no
    // part still gets its data set, but without rows.
    const QVector<Case> cases = {
        { "follows runs", follows, { 1, 2, 0 } },
        { "takes no part", standalone, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QUuid id = QUuid::createUuid();
        // Unlike the create calls in the other tests, this one also adds the data set to the
        // measurement, where it is found by the id passed in.
        c.measurement->CreateDataParameterDataSet(1, 3, id);
        ZDataSet* made = c.measurement->GetDataSet(id);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetIndVarType(), 7);
        EXPECT_EQ(made->GetDataGroupNumber(), 3u);
        EXPECT_EQ(IndexesOf(made), c.indexes);
        // Refilled later, it stays as its measurement's part in the runs says.
        c.measurement->FillDataParameterDataSet(*made);
        EXPECT_EQ(IndexesOf(made), c.indexes);
    }
}
