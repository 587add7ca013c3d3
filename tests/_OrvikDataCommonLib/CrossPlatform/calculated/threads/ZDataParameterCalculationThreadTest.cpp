/*
 * Checks calculations that reduce sensor data to one value per run or per trial and keep it as a
 * parameter in the repository's parameter manager. The fixture sets up three runs in two trials
 * and a sensor, and registers each calculation under the id of its parameter. Setting an
 * expression starts the computing on threads, so tests wait while handing out events before they
 * read results. The expressions are locals of the tests and the calculations work on them
 * directly, so a test clears the formula or deletes the calculation before its expression goes out
 * of scope.
 */
#include "tests/support/Waiting.h"
#include "tests/support/data/DeletionNoticeListener.h"
#include "tests/support/data/DoublingExpression.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationDataReader.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataParameterBaseAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/ZDataTransactionHolder.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/ZDataTransactionRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/ZOffsetTransaction.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"
#include "tests/support/data/DataSetValues.h"
#include "tests/support/data/TwoTrialsOfThreeRuns.h"

#include <QDomDocument>

#include <atomic>
#include <memory>

#include <gtest/gtest.h>

namespace {
// Trial 1 with runs 1 and 2, trial 2 with run 3; a sensor with one row per run: 2, 4, 6.
class ParameterCalculationThreads : public ::testing::Test
{
protected:
    // The trials and runs are made before the sensor gets its data, so each sensor run already has
    // its counterpart in the parameter manager.
    ParameterCalculationThreads()
    {
        mMainQueue.Attach(QThread::currentThread());
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        mManager = ZDataRepository::GetDataParameterManager();
        MakeTwoTrialsOfThreeRuns(*mRepository);
        mSensor = new TestDataMeasurement(1000);
        mRepository->AddDataSource(mSensor);
        for (int32_t run = 1; run <= 3; ++run)
            mSensor->Add(run)->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(2.0 * run));
    }
    ~ParameterCalculationThreads() override { ZDataRepository::DestroyInstance(); }

    // The parameter and the calculation share one id, which is why a value can be read from the
    // manager with the calculation's GetEUID. The parameter is registered first, so it is there
    // when the calculation is built. The repository is handed the calculation, and the returned
    // pointer is only for use, not for deleting.
    ZDataParameterCalculationMeasurement* Make(bool ofRuns)
    {
        const QUuid id = QUuid::createUuid();
        if (ofRuns)
            mManager->AddRunParameter(id, QStringLiteral("Doubled"), 1);
        else
            mManager->AddTrialParameter(id, QStringLiteral("Per trial"), 1);
        auto* calculation = new ZDataParameterCalculationMeasurement(id, ofRuns);
        mRepository->AddDataSource(calculation);
        return calculation;
    }

    QVariant RunValue(uint32_t run, const QUuid& id)
    {
        QVariant value;
        mManager->GetParameterValue(value, mManager->GetRunRowId(run), id);
        return value;
    }

    // Whether runs 1 to 3 came to hold twice the sensor's 2, 4 and 6; each run computes on a thread of
    // its own, so they finish in any order.
    bool RunsDoubled(ZDataParameterCalculationMeasurement& doubled)
    {
        return WaitHandingOutEvents([&] {
            for (uint32_t run = 1; run <= 3; ++run) {
                // The sensor holds 2 * run and the expression doubles it: run 3 has 6 and must
                // reach 12. These whole numbers are exact in a double, so a plain comparison will
                // do.
                if (RunValue(run, doubled.GetEUID()).toDouble() != 4.0 * run)
                    return false;
            }
            return true;
        });
    }

    // Declared ahead of the pointers and destroyed after the destructor's body, so the clock and
    // the queue outlast the repository.
    TestClock mClock;
    WinThreadWithMessageQueue mMainQueue;
    ZDataRepository* mRepository = nullptr;
    ZDataParameterManager* mManager = nullptr;
    TestDataMeasurement* mSensor = nullptr;
};
} // namespace

// Follows one calculation per run through its states: computed, hidden, shown again, and then
// joined by a trial and a run that come later.
TEST_F(ParameterCalculationThreads, ARunCalculationPublishesEachRunsValueAsItsParameter)
{
    ZDataParameterCalculationMeasurement* doubled = Make(true);
    DoublingExpression expression(mSensor->GetEUID());
    doubled->SetExpression(&expression, true, false);
    ASSERT_TRUE(RunsDoubled(*doubled));
    // One row per run in the order of the run numbers.
    EXPECT_EQ(ValuesOf(doubled->GetAllRunsDataSet()), QVector<double>({ 4, 8, 12 }));
    EXPECT_EQ(doubled->GetDataSet(mManager->GetRunRowId(2))->GetDataGroupNumber(), 2u)
        << "a computed run carries the run's id";
    ZDataValue value;
    EXPECT_EQ(doubled->GetRunValue(2, value), uint32_t(ZData::NoError));
    EXPECT_EQ(value.GetValue(), 8.0);
    EXPECT_EQ(doubled->GetRunInfos().Count(), 3);

    // Hidden, the all-runs data set keeps the references; shown, it reads the values again.
    doubled->SetHidden(true);
    // The reference mode is 2 while hidden and 1 while shown, and a hidden calculation is not
    // persistent either.
    EXPECT_EQ(doubled->ReferenceMode(), 2);
    EXPECT_FALSE(doubled->IsPersistent());
    doubled->GetAllRunsDataSet()->GetValue(1, value);
    EXPECT_EQ(value.GetState() | value.GetFlags(), uint32_t(0x201));
    // Row 1 belongs to run 2. While hidden it holds the run's number, 2, and not the computed 8.
    EXPECT_EQ(value.GetValue(), 2.0);
    doubled->SetHidden(false);
    EXPECT_EQ(doubled->ReferenceMode(), 1);
    EXPECT_EQ(ValuesOf(doubled->GetAllRunsDataSet()), QVector<double>({ 4, 8, 12 }));

    // A new trial gets its data set; a new run joins it and the all-runs data set.
    const QUuid trial = mRepository->CreateTrial(3, QStringLiteral("Trial 3"));
    ASSERT_NE(doubled->GetDataSet(trial), nullptr);
    // Taken after the trial was made and before the run is, so the later comparison sees only what
    // the run changes.
    const int before = doubled->CountDataSets(ZData::IDataMeasurement::SelectAll);
    // The trial has to be current before the run is created, as that is how run 4 comes to be
    // counted in trial 3.
    mRepository->SetCurrentTrial(3);
    mRepository->CreateParameterRun(0, 4, QStringLiteral("Run 4"));
    EXPECT_EQ(doubled->GetDataSet(trial)->GetCount(), 1u);
    // The sensor has no run 4, yet the run gets its row.
    EXPECT_EQ(doubled->GetAllRunsDataSet()->GetCount(), 4u);
    EXPECT_EQ(doubled->CountDataSets(ZData::IDataMeasurement::SelectAll), before) << "no data set of its own";
    // The calculation lives until the fixture's destructor and the expression only until the end
    // of this body, so the formula has to be taken away here.
    doubled->SetExpression(nullptr, false, true);
}

// No expression is used: the value is put into the manager by hand, which is enough for the
// calculation to report it.
TEST_F(ParameterCalculationThreads, ATrialCalculationReportsItsTrialsValueForARunAndReopens)
{
    ZDataParameterCalculationMeasurement* perTrial = Make(false);
    ASSERT_NE(perTrial->GetAllTrialsDataSet(), nullptr);
    mManager->SetTrialParameterValue(2, perTrial->GetEUID(), 7.5);
    ZDataValue value;
    // A run answers with the value of its trial. Run 3 is in trial 2 and reads 7.5; run 1 is in
    // trial 1, which has no value, and so gets an error code instead of a number.
    EXPECT_EQ(perTrial->GetRunValue(3, value), uint32_t(ZData::NoError));
    EXPECT_EQ(value.GetValue(), 7.5);
    EXPECT_EQ(perTrial->GetRunValue(1, value), uint32_t(ZData::NoDataConnection));
    EXPECT_EQ(perTrial->GetTrialValue(2, value), uint32_t(ZData::NoError));

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("DataSource"));
    document.appendChild(element);
    perTrial->SaveSourceSettings(element);
    // The saved type tells the two kinds apart: 1017 for a calculation per trial, 1016 for one per
    // run.
    EXPECT_EQ(element.attribute(QStringLiteral("DataMeasSourceType")), "1017");
    // Built with a null id and not added to the repository, so the id compared below can only have
    // come from the saved element.
    ZDataParameterCalculationMeasurement reopened(QUuid(), false);
    reopened.LoadSourceSettings(element);
    EXPECT_EQ(reopened.GetEUID(), perTrial->GetEUID());
    ASSERT_NE(reopened.GetAllRunsDataSet(), nullptr);
    ASSERT_NE(reopened.GetAllTrialsDataSet(), nullptr);
    EXPECT_EQ(reopened.GetAllTrialsDataSet()->GetName(), "All Trials");
    EXPECT_EQ(reopened.GetTrialInfos().Count(), 1) << "trial 2 has a value";
}

// Covers both kinds, since they differ in the records that the listener finds on the deletion.
TEST_F(ParameterCalculationThreads, ListenersHearTheDeletionAfterTheRunsStoppedWhileTheTrialFaceStands)
{
    for (const bool ofRuns : { true, false }) {
        SCOPED_TRACE(ofRuns ? "1016" : "1017");
        ZDataParameterCalculationMeasurement* calculation = Make(ofRuns);
        DoublingExpression expression(mSensor->GetEUID());
        calculation->SetExpression(&expression, true, false);
        // Only a trial calculation keeps trial records, and a trial gets one once it has a value.
        // Without this line the count of 1 expected below would be 0.
        if (!ofRuns)
            mManager->SetTrialParameterValue(2, calculation->GetEUID(), 7.5);
        // Waits for the records of the three runs and not for their values, so the deletion can
        // meet threads still at work.
        ASSERT_TRUE(WaitHandingOutEvents([&] { return calculation->GetRunRecordCount() == 3; }));
        DeletionNoticeListener listener;
        listener.Watch(*calculation);
        // Deleted at once, while its runs' threads may still be computing.
        ASSERT_TRUE(mRepository->DeleteDataSource(calculation->GetEUID(), false));
        // Exactly one notice per deletion, whatever number of runs was being computed.
        EXPECT_EQ(listener.mNotices, 1);
        EXPECT_EQ(listener.mSourceType, ofRuns ? 1016 : 1017);
        EXPECT_TRUE(listener.mSameTrialFace);
        EXPECT_EQ(listener.mTrialRecords, ofRuns ? 0 : 1);
        // When the notice arrives the data sets are already gone, so a listener must not count on
        // reading them.
        EXPECT_EQ(listener.mDataSetsLeft, 0);
    }
}

TEST_F(ParameterCalculationThreads, BothAllSetsOfATrialCalculationFollowHidingAndANewTrialGetsItsRecord)
{
    ZDataParameterCalculationMeasurement* perTrial = Make(false);
    mManager->SetTrialParameterValue(1, perTrial->GetEUID(), 2.5);
    mManager->SetTrialParameterValue(2, perTrial->GetEUID(), 7.5);
    // The values were set in the manager by hand, so the all sets are asked to read them anew.
    perTrial->RefillAllDataSets();
    EXPECT_EQ(ValuesOf(perTrial->GetAllTrialsDataSet()), QVector<double>({ 2.5, 7.5 }));
    // One row per run with its trial's value: runs 1 and 2 share trial 1 and so repeat 2.5, run 3
    // has the 7.5 of trial 2.
    EXPECT_EQ(ValuesOf(perTrial->GetAllRunsDataSet()), QVector<double>({ 2.5, 2.5, 7.5 }));

    // Hidden, both keep the references marked as such: trial numbers, also for the runs.
    perTrial->SetHidden(true);
    struct Case
    {
        const char* name;
        ZDataSet* dataSet;
        uint32_t row;
        // The trial number expected in that row. Row 2 of the all-runs set is run 3, which lies in
        // trial 2; row 1 of the all-trials set is trial 2 itself.
        double number;
    };
    const QVector<Case> cases = {
        { "all runs", perTrial->GetAllRunsDataSet(), 2, 2 },
        { "all trials", perTrial->GetAllTrialsDataSet(), 1, 2 },
    };
    for (const Case& c : cases) {
        ZDataValue value;
        ASSERT_EQ(c.dataSet->GetValue(c.row, value), uint32_t(ZData::NoError)) << c.name;
        EXPECT_EQ(value.GetState() | value.GetFlags(), uint32_t(0x201)) << c.name;
        EXPECT_EQ(value.GetValue(), c.number) << c.name;
    }
    // Showing it again must bring back the values, so hiding may not lose them.
    perTrial->SetHidden(false);
    EXPECT_EQ(ValuesOf(perTrial->GetAllTrialsDataSet()), QVector<double>({ 2.5, 7.5 }));
    EXPECT_EQ(ValuesOf(perTrial->GetAllRunsDataSet()), QVector<double>({ 2.5, 2.5, 7.5 }));

    // The repository's trial notice reaches it: the trial gets its record and a row.
    QList<ZData::ITrialInfo*> before;
    // Listed before and after, so the check is on the growth by one and not on a fixed number of
    // trials.
    perTrial->GetTrialInfos(before);
    const QUuid trial = mRepository->CreateTrial(3, QStringLiteral("Trial 3"));
    EXPECT_NE(perTrial->GetTrialInfo(trial), nullptr);
    QList<ZData::ITrialInfo*> after;
    perTrial->GetTrialInfos(after);
    EXPECT_EQ(after.size(), before.size() + 1);
    // Trial 3 has no value yet and still takes up a row.
    EXPECT_EQ(perTrial->GetAllTrialsDataSet()->GetCount(), 3u);
}

// Saves a finished calculation, loads the settings into a second object and compares what that one
// offers.
TEST_F(ParameterCalculationThreads, AReopenedRunCalculationHasItsAllSetAndADataSetPerTrial)
{
    ZDataParameterCalculationMeasurement* doubled = Make(true);
    DoublingExpression expression(mSensor->GetEUID());
    doubled->SetExpression(&expression, true, false);
    ASSERT_TRUE(RunsDoubled(*doubled));
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("DataSource"));
    document.appendChild(element);
    doubled->SaveSourceSettings(element);
    // The settings are already in the element, so the formula can go before the reopened
    // calculation is built.
    doubled->SetExpression(nullptr, false, true);
    EXPECT_EQ(element.attribute(QStringLiteral("MeasurementIndVarType")),
        QString::number(doubled->GetMeasurementIndVarType()));
    // Overwritten with another number, so that the reopened calculation passes only by taking the
    // attribute and not by working the type out again.
    element.setAttribute(QStringLiteral("MeasurementIndVarType"), 5);

    ZDataParameterCalculationMeasurement reopened(QUuid(), true);
    reopened.LoadSourceSettings(element);
    EXPECT_EQ(reopened.GetMeasurementIndVarType(), 5) << "as saved";
    ASSERT_NE(reopened.GetAllRunsDataSet(), nullptr);
    // A calculation per run has no all-trials set, so callers must expect null here.
    EXPECT_EQ(reopened.GetAllTrialsDataSet(), nullptr);
    EXPECT_EQ(ValuesOf(reopened.GetAllRunsDataSet()), QVector<double>({ 4, 8, 12 }));
    struct Case
    {
        uint32_t trial;
        QVector<double> values;
    };
    // Runs 1 and 2 belong to trial 1 and give 4 and 8; run 3 alone makes up trial 2 with 12.
    for (const Case& c : { Case { 1, { 4, 8 } }, Case { 2, { 12 } } })
        EXPECT_EQ(ValuesOf(reopened.GetDataSet(mManager->GetTrialRowId(c.trial))), c.values)
            << "trial " << c.trial;
    EXPECT_EQ(reopened.GetRunInfos().Count(), 3);
}

// Goes through both ways of deleting: with undo, where the record is only put aside, and for good,
// where a later undo has to make a new one.
TEST_F(ParameterCalculationThreads, ARunsRecordGoesWithItsRunAndTheSameRecordComesBackWithTheUndo)
{
    ZDataParameterCalculationMeasurement* doubled = Make(true);
    DoublingExpression expression(mSensor->GetEUID());
    doubled->SetExpression(&expression, true, false);
    ASSERT_TRUE(RunsDoubled(*doubled));
    // Kept as a bare pointer for comparing addresses after the undo. It must not be used once the
    // run is deleted for good.
    ZData::IDataInfo* record = doubled->GetRunInfo(2);
    ASSERT_NE(record, nullptr);
    const QUuid run2 = mManager->GetRunRowId(2);
    doubled->DeleteDataSet(run2, true);
    // Put aside for undo, the run can no longer be found, neither by its record nor by its data
    // set.
    EXPECT_EQ(doubled->GetRunInfo(2), nullptr);
    EXPECT_EQ(doubled->GetDataSet(run2), nullptr);
    doubled->UndeleteDataSet(run2);
    // The very same object has to return, so that pointers held elsewhere stay valid across delete
    // and undo.
    EXPECT_EQ(doubled->GetRunInfo(2), record);
    EXPECT_NE(doubled->GetDataSet(run2), nullptr);
    // For good: record and data set go.
    doubled->DeleteDataSet(run2, false);
    EXPECT_EQ(doubled->GetRunInfo(2), nullptr);
    doubled->UndeleteDataSet(run2);
    // Compared with null only: the old record is gone, so its address would prove nothing.
    EXPECT_NE(doubled->GetRunInfo(2), nullptr) << "a run still in the manager gets a new record";
    doubled->SetExpression(nullptr, false, true);
}

// One run id can name two things, the record of the run and the data set computed for it. This
// test settles which of them each way of reading and listing gives.
TEST_F(ParameterCalculationThreads, RecordsStandForTheRunsOrTrialsWhenReadAndListed)
{
    ZDataParameterCalculationMeasurement* doubled = Make(true);
    DoublingExpression expression(mSensor->GetEUID());
    doubled->SetExpression(&expression, true, false);
    // Records are all this test needs, so it waits for their number and not for the values.
    ASSERT_TRUE(WaitHandingOutEvents([&] { return doubled->GetRunInfos().Count() == 3; }));
    ZDataParameterCalculationMeasurement* perTrial = Make(false);
    mManager->SetTrialParameterValue(2, perTrial->GetEUID(), 7.5);
    const QList<QUuid> runs
        = { mManager->GetRunRowId(1), mManager->GetRunRowId(2), mManager->GetRunRowId(3) };
    const QList<QUuid> trials = { mManager->GetTrialRowId(1), mManager->GetTrialRowId(2) };
    const QUuid allTrials = perTrial->GetAllTrialsDataSet()->GetID();

    // Reading: a run's id reads its record, not the data set computed for it.
    ZDataSet* computed = doubled->LookupDataSet(runs.at(1));
    ASSERT_NE(computed, nullptr);
    EXPECT_EQ(doubled->GetDataRead(runs.at(1)), doubled->GetRunInfo(2)->GetDataRead());
    // The cast to the common interface makes the two pointers comparable; they must be different
    // readers.
    EXPECT_NE(doubled->GetDataRead(runs.at(1)), static_cast<ZData::IDataRead*>(computed));
    // The last reader is that of the highest run, 3; for the trial calculation it is that of trial
    // 2.
    EXPECT_EQ(doubled->GetLastDataRead(1), doubled->GetRunInfo(3)->GetDataRead());
    EXPECT_EQ(perTrial->GetDataRead(trials.at(1)), perTrial->GetTrialInfo(2)->GetDataRead());
    EXPECT_EQ(perTrial->GetLastDataRead(1), perTrial->GetTrialInfo(2)->GetDataRead());
    // The id belongs to the other calculation's set, so it finds no reader here.
    EXPECT_EQ(doubled->GetDataRead(allTrials), nullptr);

    struct Case
    {
        const char* name;
        ZDataParameterCalculationMeasurement* calculation;
        // Chooses what is listed: 0x10000 asks for trials, 1 for records.
        int32_t flags;
        QList<QUuid> ids;
        // The records listed: a trial calculation keeps no data set per trial.
        QList<QUuid> infos;
    };
    // The two kinds answer the trial flag differently: the run calculation names a data set for
    // each trial, the other only its all-trials set and no records with it. Trial 1 has no value,
    // so it is missing from the last case.
    const QVector<Case> cases = {
        { "1016 trials: its per-trial data sets", doubled, 0x10000, trials, trials },
        { "1016 records: the runs", doubled, 1, runs, runs },
        { "1017 trials: the all-trials data set", perTrial, 0x10000, { allTrials }, {} },
        { "1017 records: the trials with a value", perTrial, 1, { trials.at(1) }, { trials.at(1) } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<QUuid> ids;
        c.calculation->GetDataSetIds(ids, c.flags);
        EXPECT_EQ(ids, c.ids);
        QList<ZData::IDataInfo*> infos;
        c.calculation->ListDataInfos(infos, c.flags);
        QList<QUuid> infoIds;
        // qAsConst keeps the loop from detaching, and so copying, the Qt list.
        for (ZData::IDataInfo* info : qAsConst(infos))
            infoIds.append(info->GetID());
        EXPECT_EQ(infoIds, c.infos);
        // The count is compared for the trial flag only; for records the ids alone are checked.
        if (c.flags & 0x10000)
            EXPECT_EQ(c.calculation->CountDataSets(c.flags), c.ids.size());
    }
    // Hidden, a run calculation lists the manager's runs it holds a data set for.
    doubled->SetHidden(true);
    QList<QUuid> hidden;
    doubled->GetDataSetIds(hidden, 1);
    EXPECT_EQ(hidden, runs);
    doubled->SetHidden(false);

    const QUuid allRuns = doubled->GetAllRunsDataSet()->GetID();
    // 2049 is 1 with the bit 2048 added, and that bit turns the answer from the last run into the
    // all-runs set.
    EXPECT_EQ(doubled->GetLastDataSetId(2049), allRuns);
    EXPECT_EQ(doubled->GetLastDataSetId(1), runs.at(2));
    // A null id although trial 2 has a record: this lookup does not fall back on trial records.
    EXPECT_EQ(perTrial->GetLastDataSetId(1), QUuid());
    // Starts as a real id, so finding it null below shows that the calls have cleared it.
    QUuid source = QUuid::createUuid();
    EXPECT_EQ(doubled->GetNaturalIndependentVariable(source), 7);
    EXPECT_EQ(perTrial->GetNaturalIndependentVariable(source), 8);
    // The kind follows from the id: 7 for the all-runs set, 8 for an all-trials set and 2 for a
    // single run. The all-trials id is the other calculation's and is still recognised.
    for (const auto& [id, kind] :
        { std::make_pair(allRuns, 7), std::make_pair(allTrials, 8), std::make_pair(runs.at(0), 2) }) {
        EXPECT_EQ(doubled->GetDataSetNaturalIndependentVariable(id, source), kind);
        EXPECT_TRUE(source.isNull());
    }

    // Computing again matches the runs the records stand for: same data sets, same records.
    ZData::IDataInfo* record = doubled->GetRunInfo(2);
    doubled->RaiseCalculationSourceChanged();
    EXPECT_EQ(doubled->LookupDataSet(runs.at(1)), computed);
    EXPECT_EQ(doubled->GetRunInfo(2), record);
    // Nothing was put aside for undo either, so the runs were matched and not replaced.
    EXPECT_EQ(doubled->CountDeletedDataSets(), 0);
    doubled->SetExpression(nullptr, false, true);
}

namespace {
// Derives from ZEventHandlerHost so that its method can be bound as a handler. It counts the calls
// and keeps the trial number of the latest one, which is enough to tell a missing notice from a
// doubled one.
class TrialRunCounter : public ZEventHandlerHost
{
public:
    void OnRunAdded(ZData::ITrialMeasurement&, ZData::TrialEventArgs& args)
    {
        ++mCount;
        mTrial = args.mTrialNumber;
    }
    int mCount = 0;
    int32_t mTrial = 0;
};
} // namespace

// Notices held back must not get lost or come twice, and must still name the right trial when they
// are let through.
TEST_F(ParameterCalculationThreads, ARunStartedWhileNoticesAreHeldBackJoinsTheCurrentTrialWhenTheyFlow)
{
    ZDataParameterCalculationMeasurement* doubled = Make(true);
    DoublingExpression expression(mSensor->GetEUID());
    doubled->SetExpression(&expression, true, false);
    ASSERT_TRUE(WaitHandingOutEvents([&] { return doubled->GetRunInfos().Count() == 3; }));
    TrialRunCounter counter;
    // The handler is in place before notices are held back, so a count of 0 is due to the holding
    // back and not to a late start.
    doubled->TrialRunAdded.AddHandler(ZTwoArgDelegate(&counter, &TrialRunCounter::OnRunAdded));
    doubled->BeginDeferredEvents();
    doubled->StartCollection(QUuid::createUuid(), 1, 4, 1, 0.0, false, 0.0, false);
    EXPECT_EQ(counter.mCount, 0) << "nothing while notices are held back";
    doubled->EndDeferredEvents();
    // One run, one notice, handed over by the time EndDeferredEvents returns.
    EXPECT_EQ(counter.mCount, 1);
    // The test makes no trial current itself; 2 is what the fixture's setup leaves.
    EXPECT_EQ(counter.mTrial, 2) << "the current trial";
    doubled->StopCollection(0.0);
    // A second delegate with the same object and method takes the first one off. The counter is a
    // local, so it may not stay registered with a calculation that lives longer.
    doubled->TrialRunAdded.RemoveHandler(ZTwoArgDelegate(&counter, &TrialRunCounter::OnRunAdded));
    doubled->SetExpression(nullptr, false, true);
}

// Looks up the same kinds of ids twice: first as info objects, then as adapters that read values.
TEST_F(ParameterCalculationThreads, RunAndTrialIdsNameTheRecordsAndReadersOutsideTheOwnDataSets)
{
    ZDataParameterCalculationMeasurement* doubled = Make(true);
    DoublingExpression expression(mSensor->GetEUID());
    doubled->SetExpression(&expression, true, false);
    ASSERT_TRUE(RunsDoubled(*doubled));
    ZDataParameterCalculationMeasurement* perTrial = Make(false);
    mManager->SetTrialParameterValue(2, perTrial->GetEUID(), 7.5);
    // A run of the experiment the sensor has no data for: no data set computed for it.
    mRepository->CreateParameterRun(0, 4, QStringLiteral("Run 4"));
    const QUuid run2 = mManager->GetRunRowId(2);
    const QUuid run4 = mManager->GetRunRowId(4);
    const QUuid trial1 = mManager->GetTrialRowId(1);
    const QUuid trial2 = mManager->GetTrialRowId(2);
    const QUuid allRuns = doubled->GetAllRunsDataSet()->GetID();
    // A null of the right pointer type, for the case that is expected to find nothing.
    ZData::IDataInfo* none = nullptr;

    struct InfoCase
    {
        const char* name;
        ZData::IDataInfo* found;
        ZData::IDataInfo* expected;
    };
    // For a run the record is preferred to the data set. A trial gives its record if it has a
    // value, otherwise its data set, and a run asked of a trial calculation gives nothing.
    const QVector<InfoCase> infos = {
        { "a computed run: its record", doubled->GetDataInfoById(run2), doubled->GetRunInfo(2) },
        { "a trial: its data set", doubled->GetDataInfoById(trial1), doubled->GetDataSet(trial1) },
        { "the all-runs id", doubled->GetDataInfoById(allRuns), doubled->GetAllRunsDataSet() },
        { "a run by group and number", doubled->GetDataInfoByGroup(1, 2), doubled->GetRunInfo(2) },
        { "a trial with a value", perTrial->GetDataInfoById(trial2), perTrial->GetTrialInfo(2) },
        { "a trial without one", perTrial->GetDataInfoById(trial1), perTrial->GetDataSet(trial1) },
        { "a run of a trial calculation", perTrial->GetDataInfoById(run2), none },
    };
    for (const InfoCase& c : infos)
        EXPECT_EQ(c.found, c.expected) << c.name;
    ASSERT_NE(doubled->GetRunInfo(2), nullptr);
    // Makes sure that the first case above means something: record and data set of run 2 are
    // different objects.
    EXPECT_NE(static_cast<ZData::IDataInfo*>(doubled->GetDataSet(run2)), doubled->GetRunInfo(2));

    struct AdapterCase
    {
        const char* name;
        ZDataParameterCalculationMeasurement* calculation;
        QUuid id;
        // 0: none; 1: a reader of the run's or trial's value; 2: a reader of an own data set.
        int kind;
        // The code expected from reading row 0; the value beside it is looked at only when this is
        // NoError.
        uint32_t code;
        double value;
    };
    // Row 0 is read each time: run 2 gives 4 doubled, 8, and the all-runs set starts with run 1, 2
    // doubled, 4. Run 4 has no computed data set, so its adapter reads the run's value and reports
    // that there is none.
    const QVector<AdapterCase> adapters = {
        { "a computed run reads its data set", doubled, run2, 2, ZData::NoError, 8 },
        { "a run without one reads its value", doubled, run4, 1, ZData::NoDataConnection, 0 },
        { "the all-runs data set", doubled, allRuns, 2, ZData::NoError, 4 },
        { "an unknown id", doubled, QUuid::createUuid(), 0, 0, 0 },
        { "a run of a trial calculation", perTrial, run4, 0, 0, 0 },
    };
    for (const AdapterCase& c : adapters) {
        SCOPED_TRACE(c.name);
        // The caller owns the adapter it gets, which may be null for an id the calculation does
        // not know.
        std::unique_ptr<ZDataAdapter> adapter(c.calculation->CreateDataSetAdapter(c.id));
        ASSERT_EQ(adapter != nullptr, c.kind != 0);
        if (!adapter)
            continue;
        // The type of the adapter shows where it reads: only one for a run's or trial's value
        // derives from ZDataParameterBaseAdapter.
        EXPECT_EQ(dynamic_cast<ZDataParameterBaseAdapter*>(adapter.get()) != nullptr, c.kind == 1);
        ZDataValue value;
        EXPECT_EQ(adapter->GetValue(0, value), c.code);
        if (c.code == ZData::NoError)
            EXPECT_EQ(value.GetValue(), c.value);
    }
    // A trial that is not an own data set reads the trial's value.
    ZDataSet* kept = perTrial->GetDataSet(trial2);
    // An own data set would be chosen first, so it is deleted for good to reach the other way of
    // reading.
    if (kept)
        perTrial->DeleteDataSet(trial2, false);
    ASSERT_EQ(perTrial->GetDataSet(trial2), nullptr);
    std::unique_ptr<ZDataAdapter> trial(perTrial->CreateDataSetAdapter(trial2));
    ASSERT_NE(dynamic_cast<ZDataParameterBaseAdapter*>(trial.get()), nullptr);
    ZDataValue value;
    EXPECT_EQ(trial->GetValue(0, value), uint32_t(ZData::NoError));
    EXPECT_EQ(value.GetValue(), 7.5);
    // The adapter still leads to the trial's record, which does not go with the data set.
    EXPECT_EQ(trial->GetDataInfo(), perTrial->GetTrialInfo(2));
    doubled->SetExpression(nullptr, false, true);
}

// Edits on the all sets belong to the values shown, so they go with the formula; a hidden
// calculation keeps them.
TEST_F(ParameterCalculationThreads, ClearingTheFormulaDropsTheAllSetsEditsUnlessHidden)
{
    // Each round makes its own calculation, so edits from the first cannot reach the second.
    for (const bool hidden : { false, true }) {
        SCOPED_TRACE(hidden ? "hidden" : "shown");
        ZDataParameterCalculationMeasurement* perTrial = Make(false);
        DoublingExpression expression(mSensor->GetEUID());
        perTrial->SetExpression(&expression, true, false);
        perTrial->SetHidden(hidden);
        for (ZDataSet* all : { perTrial->GetAllRunsDataSet(), perTrial->GetAllTrialsDataSet() }) {
            ZDataTransactionHolder::Records records;
            records.push_back(std::make_unique<ZDataTransactionRecord>(
                QUuid::createUuid(), std::make_unique<ZOffsetTransaction>(true, 1.0, 0.0)));
            ZDataTransactionHolder edits;
            // The holder takes over the records, which own their transactions through unique_ptr
            // and so have to be moved.
            edits.SetRecords(std::move(records));
            all->ApplyTransactions(edits);
            // Without edits in place beforehand, the shown case would pass even if clearing did
            // nothing.
            ASSERT_TRUE(all->HasTransactions());
        }
        // An invalid formula clears the calculation.
        perTrial->SetExpression(nullptr, true, false);
        for (ZDataSet* all : { perTrial->GetAllRunsDataSet(), perTrial->GetAllTrialsDataSet() }) {
            ASSERT_NE(all, nullptr) << "the all sets stay";
            // The flag doubles as the expected result: false when shown, true when hidden.
            EXPECT_EQ(all->HasTransactions(), hidden);
        }
    }
}

namespace {
// A trial calculation whose wanted runs can be read.
class ListingTrialCalculation : public ZDataParameterCalculationMeasurement
{
public:
    using ZDataParameterCalculationMeasurement::ZDataParameterCalculationMeasurement;
    // Keeps the order in which the base class lists the data sets, so a comparison checks order as
    // well as content.
    QList<int32_t> PendingRuns()
    {
        QList<int32_t> runs;
        for (const PendingDataSet& pending : PendingDataSets())
            runs.append(pending.mDataGroupNumber);
        return runs;
    }
};
} // namespace

// The runs wanted by the outer calculation depend on whether its input, itself a calculation, is
// hidden.
TEST_F(ParameterCalculationThreads, ATrialCalculationOverAHiddenOneWantsEveryRunOfTheExperiment)
{
    ZDataParameterCalculationMeasurement* inner = Make(false);
    DoublingExpression innerExpression(mSensor->GetEUID());
    inner->SetExpression(&innerExpression, true, false);
    // A run the sensor has no data for.
    mRepository->CreateParameterRun(0, 4, QStringLiteral("Run 4"));
    struct Case
    {
        const char* name;
        bool hidden;
        QList<int32_t> runs;
    };
    // Run 4 makes the difference: it is in the experiment but not in the sensor's data, so only
    // the hidden case may ask for it.
    const QVector<Case> cases = {
        { "hidden: every run of the experiment", true, { 1, 2, 3, 4 } },
        { "shown: the input's runs", false, { 1, 2, 3 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the outer calculation gets its formula, so that the wanted runs are worked
        // out for this state.
        inner->SetHidden(c.hidden);
        const QUuid id = QUuid::createUuid();
        mManager->AddTrialParameter(id, QStringLiteral("Outer"), 1);
        auto* outer = new ListingTrialCalculation(id, false);
        mRepository->AddDataSource(outer);
        // Refers to the inner calculation and not to the sensor, which is what makes one
        // calculation the input of the other.
        DoublingExpression expression(inner->GetEUID());
        outer->SetExpression(&expression, true, false);
        // Read straight after setting the formula, so no computing has to finish first.
        EXPECT_EQ(outer->PendingRuns(), c.runs);
        // The formula goes while its expression still exists, and then the calculation, so the
        // next case meets only the inner one.
        outer->SetExpression(nullptr, false, true);
        mRepository->DeleteDataSource(id, false);
    }
    inner->SetExpression(nullptr, false, true);
}

namespace {
// v = f*[A], with a factor that may change between computations.
class ScalingExpression : public DoublingExpression
{
public:
    using DoublingExpression::DoublingExpression;
    // Lets the base class read the input and double it, then undoes the doubling and applies the
    // factor: an input of 2 comes back as 4, and 4 / 2 * 3 = 6. A result with another status than
    // 0 is passed on untouched.
    int EvaluateAtIndex(const QUuid& id, int index, CalculationDataReader* reader,
        const QVector<ZDataValue>* constants, bool flag, ZDataValue result[2]) override
    {
        const int status = DoublingExpression::EvaluateAtIndex(id, index, reader, constants, flag, result);
        if (status == 0)
            result[1] = ZDataValue::MakeSet(result[1].GetValue() / 2 * mFactor.load());
        return status;
    }
    // Atomic because the test's thread writes it while the calculation's threads may be reading.
    // At 2.0 the result equals plain doubling.
    std::atomic<double> mFactor { 2.0 };
};
} // namespace

// The number of rows computed again follows the runs of the trial, not the rows of the run. Five
// rows against two runs keep these apart.
TEST_F(ParameterCalculationThreads, RecomputingARunOfATrialCalculationReadsARowPerRunOfItsTrial)
{
    // Run 1 has five rows of 2; its trial, two runs.
    ZDataSet* run1 = mSensor->FindDataSet(1, 1);
    ASSERT_NE(run1, nullptr);
    // Starts at 1 because the fixture has already given the run its row at time 0.
    for (int row = 1; row < 5; ++row)
        run1->AppendValue(ZDataValue::MakeSet(row), ZDataValue::MakeSet(2.0));
    ZDataParameterCalculationMeasurement* perTrial = Make(false);
    ScalingExpression expression(mSensor->GetEUID());
    perTrial->SetExpression(&expression, true, false);
    ZDataSet* own = perTrial->GetDataSet(mManager->GetRunRowId(1));
    ASSERT_NE(own, nullptr);
    // The first pass has to be complete, with 4 in all five rows, before the factor changes;
    // otherwise rows of the first pass could already use the new one.
    ASSERT_TRUE(WaitHandingOutEvents([&] { return ValuesOf(own).size() == 5; }));
    ASSERT_TRUE(perTrial->GetDataSetsTrackRuns());

    expression.mFactor = 3.0;
    perTrial->RecomputeRun(own->GetID());
    // value(1) gives 0 when there is no such row, so the check holds up while the data set is
    // being refilled. Row 1 is the last one expected to change.
    ASSERT_TRUE(WaitHandingOutEvents([&] { return ValuesOf(own).value(1) == 6.0; }));
    // Trial 1 has two runs, so rows 0 and 1 become 2 * 3 = 6 and the other three keep the 4 of the
    // first pass.
    EXPECT_EQ(ValuesOf(own), QVector<double>({ 6, 6, 4, 4, 4 }));
    perTrial->SetExpression(nullptr, false, true);
}

// Runs are added to the repository silently, and only an event at the input makes the all-runs set
// catch up. Each silent run thus serves as a marker that the event after it had its effect.
TEST_F(ParameterCalculationThreads, AnInputsRunsComingAndGoingBringTheAllRunsDataSetUpToDate)
{
    ZDataParameterCalculationMeasurement* doubled = Make(true);
    DoublingExpression expression(mSensor->GetEUID());
    doubled->SetExpression(&expression, true, false);
    ASSERT_TRUE(RunsDoubled(*doubled));
    ZDataSet* all = doubled->GetAllRunsDataSet();
    ASSERT_EQ(all->GetCount(), 3u);

    // The independent value of a row in the all-runs set is the run number, so this lists which
    // runs have a row.
    const auto runsOf = [](ZDataSet* dataSet) {
        QVector<double> runs;
        for (uint32_t i = 0; i < dataSet->GetCount(); ++i) {
            ZDataValue run;
            dataSet->GetIndependentValue(i, run);
            runs.append(run.GetValue());
        }
        return runs;
    };
    // Runs the parameter manager gained without telling the calculation; the input has data for one.
    mRepository->AddRun(QUuid::createUuid(), 4, QStringLiteral("Run 4"));
    mRepository->AddRun(QUuid::createUuid(), 5, QStringLiteral("Run 5"));
    // Shows that adding the runs has not updated the set by itself.
    EXPECT_EQ(runsOf(all), QVector<double>({ 1, 2, 3 }));
    ZDataSet* input = mSensor->Add(4);
    // Run 5 appears too, though the sensor got only run 4: the set is brought in line with the
    // manager's whole list.
    EXPECT_EQ(runsOf(all), QVector<double>({ 1, 2, 3, 4, 5 })) << "at once, with the input's new run";
    input->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(8.0));
    // The clock moves on within the wait, so a further tick comes on every try until the new row
    // has been taken in.
    ASSERT_TRUE(WaitHandingOutEvents([&] {
        // The bundle takes in what arrived at its next tick.
        mClock.AdvanceMs(50);
        return RunValue(4, doubled->GetEUID()).toDouble() == 16.0;
    }));
    // Cut to four rows because run 5 has no input and no value to compare.
    EXPECT_EQ(ValuesOf(all).mid(0, 4), QVector<double>({ 4, 8, 12, 16 }));

    // The input's run going and coming back brings the all set up to date as well.
    mRepository->AddRun(QUuid::createUuid(), 6, QStringLiteral("Run 6"));
    mSensor->DeleteDataSet(input->GetID(), true);
    // Run 4 keeps its row although its input was deleted, since the run itself is still in the
    // manager; run 6 shows that the deletion triggered the update.
    EXPECT_EQ(runsOf(all), QVector<double>({ 1, 2, 3, 4, 5, 6 }));
    mRepository->AddRun(QUuid::createUuid(), 7, QStringLiteral("Run 7"));
    mSensor->UndeleteDataSet(input->GetID());
    // The same proof for the undo, with run 7 as the marker.
    EXPECT_EQ(runsOf(all), QVector<double>({ 1, 2, 3, 4, 5, 6, 7 }));
    doubled->SetExpression(nullptr, false, true);
}
