/*
 * Checks that a measurement's deletion and undeletion notices carry a run's record, through one
 * shared sequence run against two kinds of measurement. The fixture builds the repository with its
 * runs and values, a test obtains a measurement from it, and CheckRunRecordNotices then deletes,
 * restores and finally deletes run 2 through the repository. A recorder hooked to the measurement
 * copies what each notice carries while the handler runs, and the checks consume those copies one
 * at a time. The steps depend on each other: the run has to be restored before it can be deleted
 * for good.
 */
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/data/TemporaryStaging.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "tests/support/data/TwoTrialsOfThreeRuns.h"

#include <QList>

#include <gtest/gtest.h>

namespace {
// What a listener of a measurement's data-set notices sees, read while the handler runs.
struct RunRecordDeletion
{
    QUuid id;
    ZData::IDataInfo* info = nullptr;
    ZDataSet* dataSet = nullptr;
    bool recoverable = false;
    // Read through the info pointer inside the handler and stored by value, because after a
    // deletion for good the pointer may be compared but no longer followed.
    QUuid infoId;
    uint32_t infoNumber = 0;
};

// Appends one entry per notice. The checks empty the lists with takeFirst, so a later size of 1
// counts what the latest step raised and nothing older.
class DataSetNoticeRecorder : public ZEventHandlerHost
{
public:
    explicit DataSetNoticeRecorder(ZData::IDataMeasurement& measurement)
    {
        measurement.DataSetDeleted.AddHandler(ZTwoArgDelegate(this, &DataSetNoticeRecorder::OnDeleted));
        measurement.DataSetUndeleted.AddHandler(ZTwoArgDelegate(this, &DataSetNoticeRecorder::OnUndeleted));
    }
    void OnDeleted(ZData::IDataMeasurement&, ZData::ZDataSetDeletedEventArgs& args)
    {
        RunRecordDeletion notice;
        notice.id = args.mDataSetID;
        notice.info = args.mDataInfo;
        notice.dataSet = args.mDataSet;
        notice.recoverable = args.mRecoverable;
        // Without an info the id stays null and the number 0, so a notice lacking its record fails
        // the checks instead of crashing the handler.
        if (args.mDataInfo) {
            notice.infoId = args.mDataInfo->GetID();
            notice.infoNumber = args.mDataInfo->GetDataGroupNumber();
        }
        mDeleted << notice;
    }
    void OnUndeleted(ZData::IDataMeasurement&, ZData::ZDataSetUndeletedEventArgs& args)
    {
        mUndeleted << args.mDataSet;
    }
    QList<RunRecordDeletion> mDeleted;
    QList<ZData::IDataInfo*> mUndeleted;
};

// Trial 1 with runs 1 and 2, trial 2 with run 3; a user run parameter "Mass" with a value per run.
class RunRecordNotices : public ::testing::Test
{
protected:
    // The order matters: the instance has to exist before its manager is fetched, and the runs
    // before they get values. Runs 1, 2 and 3 receive 1.5, 3.0 and 4.5.
    RunRecordNotices()
    {
        TemporaryStaging();
        UseEnglishNumberTexts();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        mManager = ZDataRepository::GetDataParameterManager();
        MakeTwoTrialsOfThreeRuns(*mRepository);
        mManager->AddRunParameter(mMassId, QStringLiteral("Mass"), 1);
        for (uint32_t run = 1; run <= 3; ++run)
            mManager->SetRunParameterValue(run, mMassId, 1.5 * run);
    }
    ~RunRecordNotices() override { ZDataRepository::DestroyInstance(); }

    // A run's record is handed to the listeners while it lives: kept for undo it comes back as the
    // same object, deleted for good it is held nowhere after the notice (the leak check sees that it
    // was destroyed). An own data set's deletion still names the data set.
    template <class Measurement> void CheckRunRecordNotices(Measurement& measurement)
    {
        // Hooked up here rather than in the fixture, so notices raised while the measurement was
        // being set up are not counted.
        DataSetNoticeRecorder notices(*measurement.GetDataMeasurement());
        ZDataParameterDataInfo* record = measurement.GetRunInfos().Find(2);
        ASSERT_NE(record, nullptr);
        // Taken while the run exists, since the id is still needed to restore the run and to check
        // notices after its deletion.
        const QUuid run2 = mManager->GetRunRowId(2);

        mRepository->DeleteRun(run2, true, 0);
        ASSERT_EQ(notices.mDeleted.size(), 1);
        const RunRecordDeletion kept = notices.mDeleted.takeFirst();
        EXPECT_EQ(kept.id, run2);
        // Compares addresses, not contents: an equal copy of the record would fail here.
        EXPECT_EQ(kept.info, record);
        EXPECT_EQ(kept.dataSet, nullptr) << "a record is no data set";
        EXPECT_TRUE(kept.recoverable);
        EXPECT_EQ(kept.infoId, run2);
        EXPECT_EQ(kept.infoNumber, 2u);
        EXPECT_EQ(measurement.GetRunInfo(2), nullptr);

        mRepository->UndeleteRun(run2);
        ASSERT_EQ(notices.mUndeleted.size(), 1);
        EXPECT_EQ(notices.mUndeleted.takeFirst(), record) << "the same record comes back";
        EXPECT_EQ(measurement.GetRunInfo(2), record);

        // Works on the record just restored; the second argument is now false, which the notice
        // reports as not recoverable.
        mRepository->DeleteRun(run2, false, 0);
        ASSERT_EQ(notices.mDeleted.size(), 1);
        const RunRecordDeletion gone = notices.mDeleted.takeFirst();
        EXPECT_EQ(gone.info, record);
        EXPECT_FALSE(gone.recoverable);
        EXPECT_EQ(gone.infoId, run2) << "alive while the listeners hear of it";
        EXPECT_FALSE(measurement.GetRunInfos().Contains(2));
        EXPECT_EQ(measurement.GetRunInfos().TakeDeleted(2), nullptr) << "not kept";

        ZDataToken token;
        // The counter-case: here the deleted object is itself a data set, so the notice fills both
        // dataSet and info. The call writes the new set's id into the token, which then serves for
        // lookup and deletion.
        ASSERT_EQ(measurement.CreateAggregateDataSet(token, QUuid(), false), uint32_t(ZData::NoError));
        ZDataSet* aggregate = measurement.GetDataSet(token.GetDataSetID());
        ASSERT_NE(aggregate, nullptr);
        ASSERT_EQ(measurement.DeleteAggregateDataSet(token.GetDataSetID()), uint32_t(ZData::NoError));
        ASSERT_EQ(notices.mDeleted.size(), 1);
        const RunRecordDeletion own = notices.mDeleted.takeFirst();
        EXPECT_EQ(own.dataSet, aggregate);
        // The cast turns the pointer into its info base, giving both sides the same type even if
        // that base lies at another address within the object.
        EXPECT_EQ(own.info, static_cast<ZData::IDataInfo*>(aggregate));
        EXPECT_EQ(own.infoId, token.GetDataSetID());
    }

    ZDataRepository* mRepository = nullptr;
    ZDataParameterManager* mManager = nullptr;
    const QUuid mMassId = QUuid::createUuid();
};
} // namespace

TEST_F(RunRecordNotices, ARunParameterHandsItsRunRecordsToTheDataSetNotices)
{
    const ZDataToken token = mRepository->CreateDataParameterMeasurement(mMassId);
    // The cast yields null if the source is missing or of another type, and the assertion then
    // ends the test before the pointer is used.
    auto* mass = dynamic_cast<ZDataParameterMeasurement*>(mRepository->GetDataSource(token.GetEUID()));
    ASSERT_NE(mass, nullptr);
    CheckRunRecordNotices(*mass);
}

TEST_F(RunRecordNotices, ARunCalculationHandsTheRecordsOfRunsItDidNotComputeToTheDataSetNotices)
{
    const QUuid id = QUuid::createUuid();
    mManager->AddRunParameter(id, QStringLiteral("Doubled"), 1);
    // Gives 3, 6 and 9, twice the masses of 1.5, 3 and 4.5, but stored directly: no formula is run
    // in this test.
    for (uint32_t run = 1; run <= 3; ++run)
        mManager->SetRunParameterValue(run, id, 3.0 * run);
    auto* doubled = new ZDataParameterCalculationMeasurement(id, true);
    mRepository->AddDataSource(doubled);
    // Values were set before the measurement was added, so a record for each of the three runs is
    // expected at once; the shared check needs the one of run 2.
    ASSERT_EQ(doubled->GetRunInfos().Count(), 3);
    CheckRunRecordNotices(*doubled);
}
