#include "framework/constants/DataModelIdentifiers.h"
#include "tests/support/data/StubReplayControl.h"
#include "tests/video/services/datasources/VideoSourceFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "video/services/datasources/ZVideoSnapshotDataSource.h"
#include "video/services/datasources/ZVideoSnapshotSet.h"

#include <gtest/gtest.h>

namespace {

class ZVideoSnapshotDataSourceTest : public VideoSourceTest
{
protected:
    ZVideoSnapshotDataSource* AnnounceSnapshotCamera()
    {
        mCamera->mSnapshots = true;
        return AnnounceCamera<ZVideoSnapshotDataSource>();
    }
};

TEST_F(ZVideoSnapshotDataSourceTest, ARunsSnapshotSetIsMadeByItsModeAndJoinsAtTheEndOfAPreStart)
{
    ZVideoSnapshotDataSource* snapshots = AnnounceSnapshotCamera();
    ASSERT_NE(snapshots, nullptr);
    EXPECT_TRUE(snapshots->HasSensor());
    mCamera->mSyncOffset = -0.75;

    BeginRun(1, ZVideoSourceBase::PreStartMode);
    ZVideoSnapshotSet* held = snapshots->GetRecordingSet();
    ASSERT_NE(held, nullptr);
    held->AddSnapshot(0.5, QStringLiteral("images/a.png"));
    EXPECT_EQ(snapshots->GetSnapshotSetCount(), 0);
    mRepository->EndPreStart(0.5, 0.0);
    EXPECT_EQ(snapshots->GetSnapshotSetCount(), 1);
    PollFor(100);
    mRepository->FinishTimedCollection();
    ZVideoSnapshotSet* set = snapshots->GetSnapshotSet(RunId(1));
    ASSERT_EQ(set, held);
    EXPECT_EQ(set->GetFullCount(), 1u);
    EXPECT_DOUBLE_EQ(set->GetSyncOffset(), -0.75);
    EXPECT_EQ(mCamera->mCalls,
        (QStringList { "Hold 1", "PreStart on", "Hold 0", "BeginRecording", "PreStart off" }));

    mCamera->mCalls.clear();
    RecordRun(2, ZVideoSourceBase::ManualMode);
    EXPECT_EQ(snapshots->GetSnapshotSetCount(), 1);
    EXPECT_EQ(mCamera->mCalls, QStringList { "Hold 1" });
    RecordRun(3, ZVideoSourceBase::ContinuousMode);
    EXPECT_EQ(snapshots->GetSnapshotSetCount(), 2);
    EXPECT_TRUE(snapshots->GetSnapshotSet(RunId(3))->IsReadOnly());
}

TEST_F(ZVideoSnapshotDataSourceTest, ASourceWithoutASensorTakesNoCameraAndMakesNoSetForARun)
{
    ZVideoSnapshotDataSource* snapshots = AnnounceSnapshotCamera();
    ASSERT_NE(snapshots, nullptr);
    ZVideoSnapshotDataSource plain(QUuid::createUuid(), true);
    EXPECT_FALSE(plain.HasSensor());
    EXPECT_FALSE(plain.AttachMeasurement(mMeasurement->Handle()));
    const QUuid runId = QUuid::createUuid();
    plain.BeginRun(runId, 1, 1, ZVideoSourceBase::ContinuousMode);
    EXPECT_EQ(plain.GetRecordingSet(), nullptr);
    plain.CreateSnapshotSet(runId, 1);
    ASSERT_EQ(plain.GetSnapshotSetCount(), 1);
    EXPECT_FALSE(plain.GetSnapshotSet(runId)->IsReadOnly());
    // Nobody listens, and the name changes all the same.
    plain.SetMeasurementName(QStringLiteral("Melting camera"));
    EXPECT_EQ(plain.GetMeasurementName(), QStringLiteral("Melting camera"));
}

TEST_F(ZVideoSnapshotDataSourceTest, TheReplayedRunShowsItsPicturesUpToTheReplayTime)
{
    ZVideoSnapshotDataSource* snapshots = AnnounceSnapshotCamera();
    ASSERT_NE(snapshots, nullptr);
    AddSensor(QStringLiteral("Temperature"), 0.05);
    BeginRun(1, ZVideoSourceBase::ContinuousMode);
    ZVideoSnapshotSet* set = snapshots->GetRecordingSet();
    ASSERT_NE(set, nullptr);
    set->AddSnapshot(0.1, QStringLiteral("images/a.png"));
    set->AddSnapshot(0.4, QStringLiteral("images/b.png"));
    PollFor(500);
    mRepository->FinishTimedCollection();

    StubReplayControl replay;
    snapshots->SelectReplaySet(RunId(1), &replay);
    EXPECT_EQ(snapshots->GetReplaySet(), set);
    replay.MoveTo(0.2);
    EXPECT_EQ(set->GetCount(), 1u);
    EXPECT_EQ(snapshots->GetSnapshotSetReplayAccess(RunId(1))->GetFullCount(), 2u);
    snapshots->ClearReplaySet();
    EXPECT_EQ(set->GetCount(), 2u);
    EXPECT_EQ(snapshots->GetReplaySet(), nullptr);

    // Through the repository's replay of the run.
    mRepository->StartReplay(1);
    EXPECT_EQ(snapshots->GetReplaySet(), set);
    EXPECT_TRUE(set->IsReplayLimited());
    mRepository->StopReplay();
    EXPECT_FALSE(set->IsReplayLimited());
}

TEST_F(ZVideoSnapshotDataSourceTest, DeletingTheReplayedSetForGoodEndsItsReplayFirst)
{
    ZVideoSnapshotDataSource* snapshots = AnnounceSnapshotCamera();
    ASSERT_NE(snapshots, nullptr);
    AddSensor(QStringLiteral("Temperature"), 0.05);
    BeginRun(1, ZVideoSourceBase::ContinuousMode);
    snapshots->GetRecordingSet()->AddSnapshot(0.1, QStringLiteral("images/a.png"));
    PollFor(200);
    mRepository->FinishTimedCollection();
    mRepository->StartReplay(1);
    ASSERT_NE(snapshots->GetReplaySet(), nullptr);

    mRepository->DeleteRun(RunId(1), false, 0);
    EXPECT_EQ(snapshots->GetReplaySet(), nullptr);
    EXPECT_EQ(snapshots->GetSnapshotSetCount(), 0);
    // Under the address sanitizer a dangling replay set would be read here.
    mRepository->StopReplay();
    snapshots->ClearReplaySet();
}

TEST_F(ZVideoSnapshotDataSourceTest, DeletedSetsComeBackOnUndoAndOnlyTheSourcesOwnEventTellsOfAFinalDeletion)
{
    ZVideoSnapshotDataSource plain(QUuid::createUuid(), true);
    const QUuid runId = QUuid::createUuid();
    plain.CreateSnapshotSet(runId, 1);
    ZVideoSnapshotSet* set = plain.GetSnapshotSet(runId);
    plain.DeleteSnapshotSet(runId, true);
    plain.DeleteSnapshotSet(runId, true);
    EXPECT_EQ(plain.GetSnapshotSetCount(), 0);
    plain.UndeleteSnapshotSet(runId);
    EXPECT_EQ(plain.GetSnapshotSet(runId), set);
    plain.DeleteSnapshotSet(RunChoiceId, true);
    plain.DeleteSnapshotSet(runId, false);
    EXPECT_EQ(plain.TakeDeletedSet(runId), nullptr);
    EXPECT_TRUE(plain.GetLatestRunId().isNull());
    EXPECT_EQ(plain.GetSnapshotSet(RunChoiceId), nullptr);
}

TEST_F(ZVideoSnapshotDataSourceTest, SavedSnapshotSetsComeBackWithTheirRunsAndTheSensorFlag)
{
    ZVideoSnapshotDataSource* snapshots = AnnounceSnapshotCamera();
    ASSERT_NE(snapshots, nullptr);
    for (uint32_t run : { 1u, 2u }) {
        BeginRun(run, ZVideoSourceBase::ContinuousMode);
        snapshots->GetRecordingSet()->AddSnapshot(0.25 * run, QStringLiteral("images/%1.png").arg(run));
        mRepository->FinishTimedCollection();
    }
    snapshots->GetSnapshotSet(RunId(2))->AddSnapshot(0.75, QStringLiteral("images/../main.xml"));
    QList<QUuid> ids;
    snapshots->GetDataSetIds(ids, ZVideoSourceBase::SelectAll);
    const QByteArray section = SaveSection();
    EXPECT_TRUE(QString::fromUtf8(section).contains(QStringLiteral("VideoSnapshotHasSensor=\"TRUE\"")));

    ASSERT_TRUE(mRepository->LoadSection(section));
    QList<QUuid> loaded;
    snapshots->GetDataSetIds(loaded, ZVideoSourceBase::SelectAll);
    EXPECT_EQ(loaded, ids);
    ZData::IFullReplayDataReadAccess* second = snapshots->GetSnapshotSetReplayAccess(RunId(2));
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->GetFullCount(), 2u);
    ZTextValue text;
    EXPECT_EQ(second->GetDisplayValueFull(0, text), uint32_t(ZData::NoError));
    EXPECT_EQ(text.GetText(), QStringLiteral("images/2.png"));
    // The picture outside "images" is missing: an archive writer finds no path to pack.
    EXPECT_EQ(second->GetDisplayValueFull(1, text), uint32_t(ZData::NoError));
    EXPECT_TRUE(text.GetText().isEmpty());
    EXPECT_FALSE(QString::fromUtf8(SaveSection()).contains(QStringLiteral("main.xml")));

    // A file without the flag leaves a loaded source's flag as it is.
    ZVideoSnapshotDataSource plain(QUuid::createUuid(), true);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("DataSource"));
    plain.LoadSourceSettings(element);
    EXPECT_FALSE(plain.HasSensor());
}

} // namespace
