#include "framework/constants/DataModelIdentifiers.h"
#include "tests/support/LogCapture.h"
#include "tests/video/services/datasources/VideoSourceFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepositoryRunControl.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

class ZVideoDataSourceTest : public VideoSourceTest
{
};

// What the source records of runs of each mode, and what the camera is told.
TEST_F(ZVideoDataSourceTest, EachRecordingModeMakesOrSkipsTheRunsMovie)
{
    const struct
    {
        const char* mName;
        int32_t mMode;
        int32_t mFileSets;
        QStringList mCalls;
    } cases[] = {
        { "continuous", ZVideoSourceBase::ContinuousMode, 1, { "Hold 0", "PreStart off" } },
        { "fast monitor", ZVideoSourceBase::FastMonitorMode, 1, { "Hold 0", "PreStart off" } },
        { "manual", ZVideoSourceBase::ManualMode, 0, { "Hold 1" } },
        { "empty run", ZVideoSourceBase::CreateEmptyRunMode, 0, { "Hold 1" } },
    };
    ZVideoDataSource* movies = AnnounceCamera();
    ASSERT_NE(movies, nullptr);
    EXPECT_EQ(movies->GetLongName(), QStringLiteral("Cam"));
    uint32_t run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        movies->ClearAll();
        mCamera->mCalls.clear();
        RecordRun(++run, c.mMode);
        EXPECT_EQ(movies->GetFileSetCount(), c.mFileSets);
        EXPECT_EQ(mCamera->mCalls, c.mCalls);
        EXPECT_EQ(movies->GetRecordingFileSet(), nullptr);
    }
}

TEST_F(ZVideoDataSourceTest, AContinuousRunKeepsItsMovieNamedAfterTheCameraWithTheSensorsOffset)
{
    ZVideoDataSource* movies = AnnounceCamera();
    ASSERT_NE(movies, nullptr);
    mCamera->mSyncOffset = -0.125;
    FileSetEventLog events(*movies);
    RecordRun(1);

    ASSERT_EQ(movies->GetFileSetCount(), 1);
    const QUuid runId = RunId(1);
    ZFileSet* set = movies->GetFileSet(runId);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(events.mEvents, QStringList { "added" });
    EXPECT_EQ(events.mRunIds, QList<QUuid> { runId });
    const QString name
        = QStringLiteral("Cam_mID_%1_rID_%2.avi").arg(movies->GetEUID().toString(), runId.toString());
    EXPECT_EQ(set->GetStoredFileName(), QStringLiteral("videos/") + name);
    EXPECT_EQ(set->GetFileName(), VideoFile(name));
    EXPECT_EQ(mCamera->mCaptureFile, set->GetFileName());
    EXPECT_DOUBLE_EQ(set->GetSyncOffset(), -0.125);
    EXPECT_TRUE(set->IsReadOnly());
    EXPECT_EQ(set->GetDataGroupNumber(), 1u);
    EXPECT_TRUE(QFileInfo::exists(set->GetFileName()));
    QString path;
    EXPECT_TRUE(movies->GetFileName(RunChoiceId, path));
    EXPECT_EQ(path, set->GetFileName());
    EXPECT_EQ(movies->FindRunSetId(1, 1), runId);
    EXPECT_EQ(mRepository->GetDataSetId(movies->GetEUID(), 1, 1), runId);
}

// A camera records one file, under its first measurement's name whichever source begins its run last,
// and only that source lists a movie of the run: the others would name a file that never exists.
TEST_F(ZVideoDataSourceTest, ACameraOfSeveralMeasurementsRecordsUnderItsFirstMeasurementsName)
{
    ZVideoDataSource* first = AnnounceCamera();
    ASSERT_NE(first, nullptr);
    FakeSensorHardware::FakeVideoMeasurement* firstMeasurement = mMeasurement;
    ZVideoDataSource* second = AnnounceCamera();
    ASSERT_NE(second, nullptr);
    mCamera->mMeasurements = { firstMeasurement->Handle(), mMeasurement->Handle() };
    RecordRun(1);

    ZFileSet* shown = first->GetFileSet(RunId(1));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(second->GetFileSet(RunId(1)), nullptr);
    EXPECT_EQ(second->GetFileSetCount(), 0);
    EXPECT_EQ(mCamera->mCaptureFile, shown->GetFileName());
    EXPECT_TRUE(QFileInfo::exists(shown->GetFileName()));
}

TEST_F(ZVideoDataSourceTest, APreStartMovieJoinsItsRunOnlyWhenThePreStartEnds)
{
    ZVideoDataSource* movies = AnnounceCamera();
    ASSERT_NE(movies, nullptr);
    BeginRun(1, ZVideoSourceBase::PreStartMode);
    WriteMovie();
    EXPECT_EQ(movies->GetFileSetCount(), 0);
    ASSERT_NE(movies->GetRecordingFileSet(), nullptr);
    EXPECT_EQ(mCamera->mCalls, (QStringList { "Hold 1", "PreStart on" }));
    mRepository->EndPreStart(0.5, 0.0);
    EXPECT_EQ(movies->GetFileSetCount(), 1);
    EXPECT_EQ(mCamera->mCalls, (QStringList { "Hold 1", "PreStart on", "Hold 0", "BeginRecording" }));
    PollFor(100);
    mRepository->FinishTimedCollection();
    ZFileSet* set = movies->GetFileSet(RunId(1));
    ASSERT_NE(set, nullptr);
    EXPECT_DOUBLE_EQ(set->GetSyncOffset(), mCamera->mSyncOffset);
    EXPECT_TRUE(QFileInfo::exists(set->GetFileName()));
}

TEST_F(ZVideoDataSourceTest, APreStartThatNeverStartsLeavesNoMovieBehind)
{
    ZVideoDataSource* movies = AnnounceCamera();
    ASSERT_NE(movies, nullptr);
    BeginRun(1, ZVideoSourceBase::PreStartMode);
    WriteMovie();
    const QString movie = mCamera->mCaptureFile;
    mRepository->FinishTimedCollection();
    EXPECT_EQ(movies->GetFileSetCount(), 0);
    EXPECT_EQ(movies->GetRecordingFileSet(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(movie));
    EXPECT_EQ(mCamera->mCalls.last(), QStringLiteral("PreStart off"));

    // The next run's BeginRun drops a held-back movie just the same.
    BeginRun(2, ZVideoSourceBase::PreStartMode);
    WriteMovie();
    const QString held = mCamera->mCaptureFile;
    movies->BeginRun(RunId(2), 1, 3, ZVideoSourceBase::ManualMode);
    EXPECT_FALSE(QFileInfo::exists(held));
    EXPECT_EQ(movies->GetRecordingFileSet(), nullptr);
    mRepository->FinishTimedCollection();
}

TEST_F(ZVideoDataSourceTest, ACameraThatCannotRecordGetsNoMovie)
{
    ZVideoDataSource* movies = AnnounceCamera();
    ASSERT_NE(movies, nullptr);
    mCamera->mActive = false;
    RecordRun(1);
    EXPECT_TRUE(mCamera->mCalls.isEmpty());
    mCamera->mActive = true;
    mCamera->mCanRecord = false;
    RecordRun(2);
    EXPECT_EQ(mCamera->mCalls, QStringList { "Hold 0" });
    EXPECT_EQ(movies->GetFileSetCount(), 0);

    // Without a camera the source still takes the movies the user gives runs.
    ZVideoDataSource plain(QUuid::createUuid());
    plain.BeginRun(RunId(1), 1, 1, ZVideoSourceBase::ContinuousMode);
    EXPECT_EQ(plain.GetRecordingFileSet(), nullptr);
    plain.CreateFileSet(RunId(1), 1);
    ZFileSet* given = plain.GetFileSet(RunId(1));
    ASSERT_NE(given, nullptr);
    EXPECT_FALSE(given->IsReadOnly());
    EXPECT_EQ(given->GetStoredFileName(), QStringLiteral("videos/TempFname"));
}

TEST_F(ZVideoDataSourceTest, DeletingARunKeepsItsMovieForUndoOrDeletesItForGood)
{
    ZVideoDataSource* movies = AnnounceCamera();
    ASSERT_NE(movies, nullptr);
    RecordRun(1);
    const QUuid runId = RunId(1);
    ZFileSet* set = movies->GetFileSet(runId);
    ASSERT_NE(set, nullptr);
    const QString movie = set->GetFileName();
    FileSetEventLog events(*movies);

    mRepository->DeleteRun(runId, true, 0);
    EXPECT_EQ(movies->GetFileSetCount(), 0);
    EXPECT_TRUE(QFileInfo::exists(movie));
    // Deleting again for undo does nothing while only the kept set has the run.
    movies->DeleteFileSet(runId, true);
    mRepository->UndeleteRun(runId);
    EXPECT_EQ(movies->GetFileSet(runId), set);
    EXPECT_TRUE(QFileInfo::exists(movie));
    EXPECT_EQ(events.mEvents, (QStringList { "deleted kept", "undeleted" }));
    EXPECT_EQ(events.mRunIds, (QList<QUuid> { runId, runId }));
    EXPECT_EQ(events.mSets, (QList<ZData::IDataInfo*> { set, set }));

    mRepository->DeleteRun(runId, false, 0);
    EXPECT_EQ(movies->GetFileSetCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(movie));

    // A set kept for undo and then deleted for good takes its movie too.
    RecordRun(2);
    const QString second = movies->GetFileSet(RunId(2))->GetFileName();
    events.mEvents.clear();
    movies->DeleteFileSet(RunId(2), true);
    movies->DeleteFileSet(RunId(2), false);
    EXPECT_FALSE(QFileInfo::exists(second));
    EXPECT_EQ(events.mEvents, (QStringList { "deleted kept", "deleted for good" }));
}

TEST_F(ZVideoDataSourceTest, DeletingTheRunBeingRecordedEndsItsMovieQuietly)
{
    ZVideoDataSource* movies = AnnounceCamera();
    ASSERT_NE(movies, nullptr);
    mCamera->mSyncOffset = -2.0;
    BeginRun(1, ZVideoSourceBase::ContinuousMode);
    movies->DeleteFileSet(RunId(1), true);
    EXPECT_EQ(movies->GetRecordingFileSet(), nullptr);
    mRepository->FinishTimedCollection();
    movies->UndeleteFileSet(RunId(1));
    ASSERT_NE(movies->GetFileSet(RunId(1)), nullptr);
    EXPECT_EQ(movies->GetFileSet(RunId(1))->GetSyncOffset(), 0.0);
}

TEST_F(ZVideoDataSourceTest, ACameraThatGoesAwayDuringARunEndsItsMovieFirst)
{
    ZVideoDataSource* movies = AnnounceCamera();
    ASSERT_NE(movies, nullptr);
    mCamera->mSyncOffset = -0.5;
    BeginRun(1, ZVideoSourceBase::ContinuousMode);
    mRepository->OnVideoMeasurementRemoved(mMeasurement->Handle(), true);
    EXPECT_EQ(movies->GetVideoSensor(), nullptr);
    EXPECT_EQ(movies->GetRecordingFileSet(), nullptr);
    ZFileSet* set = movies->GetFileSet(RunId(1));
    ASSERT_NE(set, nullptr);
    EXPECT_DOUBLE_EQ(set->GetSyncOffset(), -0.5);
    EXPECT_EQ(mCamera->mCalls.last(), QStringLiteral("PreStart off"));
    mRepository->FinishTimedCollection();

    // The camera comes back to the same source, which kept its movies.
    mRepository->OnVideoMeasurementReattached(mMeasurement->Handle());
    EXPECT_EQ(movies->GetVideoSensor(), mCamera.get());
    EXPECT_EQ(movies->GetFileSetCount(), 1);
}

TEST_F(ZVideoDataSourceTest, TheLatestRunAndTheListingsFollowTheRunNumbers)
{
    ZVideoDataSource movies(QUuid::createUuid());
    EXPECT_TRUE(movies.GetLatestRunId().isNull());
    EXPECT_EQ(movies.GetFileSet(RunChoiceId), nullptr);
    const QUuid third = QUuid::createUuid();
    const QUuid first = QUuid::createUuid();
    movies.CreateFileSet(third, 3);
    movies.CreateFileSet(first, 1);
    movies.CreateFileSet(AutoRunDataSetId, 2);
    // A second set for a run is not taken.
    movies.CreateFileSet(first, 7);
    EXPECT_EQ(movies.GetFileSetCount(), 3);
    EXPECT_EQ(movies.GetLatestRunId(), third);
    EXPECT_EQ(movies.GetFileSet(RunChoiceId), movies.GetFileSet(third));
    EXPECT_EQ(movies.GetFileSet(QUuid()), nullptr);

    QList<QUuid> ids;
    movies.GetDataSetIds(ids, 1);
    EXPECT_EQ(ids, (QList<QUuid> { first, third }));
    movies.GetDataSetIds(ids, 8);
    EXPECT_EQ(ids, QList<QUuid> { AutoRunDataSetId });
    movies.GetDataSetIds(ids, 13);
    EXPECT_EQ(ids, (QList<QUuid> { first, AutoRunDataSetId, third }));
    QList<ZData::IDataInfo*> sets;
    movies.GetAllDataSets(sets);
    ASSERT_EQ(sets.size(), 3);
    EXPECT_EQ(sets.at(0)->GetDataGroupNumber(), 1u);
    EXPECT_EQ(sets.at(2)->GetDataGroupNumber(), 3u);
}

TEST_F(ZVideoDataSourceTest, SavedMoviesComeBackWithTheirRunsAndStayOnDiskWhenReopenedTwice)
{
    ZVideoDataSource* movies = AnnounceCamera();
    ASSERT_NE(movies, nullptr);
    mCamera->mSyncOffset = -0.5;
    RecordRun(1);
    mCamera->mSyncOffset = 0.0;
    RecordRun(2);
    struct Saved
    {
        QUuid mId;
        QString mFile;
        ZDataSymbol mSymbol;
        double mOffset;
    };
    QList<Saved> saved;
    for (uint32_t run : { 1u, 2u }) {
        ZFileSet* set = movies->GetFileSet(RunId(run));
        ASSERT_NE(set, nullptr);
        saved.append({ set->GetID(), set->GetFileName(), set->GetSymbol(), set->GetSyncOffset() });
    }
    const QByteArray section = SaveSection();

    // The section in a text viewer: one element per run, its movie and, where it has one, its offset.
    const QString text = QString::fromUtf8(section);
    EXPECT_EQ(text.count(QStringLiteral("<FileSet ")), 2);
    EXPECT_TRUE(text.contains(QStringLiteral("FileName=\"videos/Cam_mID_")));
    EXPECT_EQ(text.count(QStringLiteral("FileSetSyncOffset=\"-0.5\"")), 1);
    EXPECT_EQ(text.count(QStringLiteral("FileSetSyncOffset=")), 1);

    for (int reopen = 0; reopen < 2; ++reopen) {
        SCOPED_TRACE(reopen);
        ASSERT_TRUE(mRepository->LoadSection(section));
        ASSERT_EQ(movies->GetFileSetCount(), 2);
        for (const Saved& s : qAsConst(saved)) {
            ZFileSet* set = movies->GetFileSet(s.mId);
            ASSERT_NE(set, nullptr);
            EXPECT_EQ(set->GetFileName(), s.mFile);
            EXPECT_TRUE(set->GetSymbol() == s.mSymbol);
            EXPECT_DOUBLE_EQ(set->GetSyncOffset(), s.mOffset);
            EXPECT_TRUE(QFileInfo::exists(s.mFile));
        }
    }
    // Saved again, the section names the same movies once each.
    const QString again = QString::fromUtf8(SaveSection());
    EXPECT_EQ(again.count(QStringLiteral("<FileSet ")), 2);
}

// The movie source's element of an experiment file, with the file sets given.
QByteArray SectionWith(const QUuid& euid, const QString& fileSets)
{
    return QStringLiteral("<DataRepository><DataSource DataMeasSourceType=\"200\" EUID=\"%1\">%2</DataSource>"
                          "</DataRepository>")
        .arg(euid.toString(), fileSets)
        .toUtf8();
}

TEST_F(ZVideoDataSourceTest, ASectionNamingAFileOutsideVideosLoadsAsAMissingMovieAndNeverDeletesIt)
{
    RecordRun(1);
    const QUuid runId = RunId(1);
    WriteFile(DataFile(QStringLiteral("x.cache")), QByteArrayLiteral("values"));
    const QUuid euid = QUuid::createUuid();
    LogCapture log;
    ASSERT_TRUE(mRepository->LoadSection(SectionWith(euid,
        QStringLiteral(
            "<FileSet FileSetID=\"%1\" FileSetDataGroupNumber=\"1\" FileName=\"videos/../data/x.cache\"/>")
            .arg(runId.toString()))));
    auto* movies = dynamic_cast<ZVideoDataSource*>(mRepository->GetDataSource(euid));
    ASSERT_NE(movies, nullptr);
    ZFileSet* set = movies->GetFileSet(runId);
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(set->IsMovieMissing());
    EXPECT_TRUE(log.Contains(QStringLiteral("videos/../data/x.cache")));
    // Saved again, the section names no file for it.
    EXPECT_FALSE(QString::fromUtf8(SaveSection()).contains(QStringLiteral("x.cache")));
    ZDataRepository::DestroyInstance();
    EXPECT_TRUE(QFileInfo::exists(DataFile(QStringLiteral("x.cache"))));
}

TEST_F(ZVideoDataSourceTest, SavedMoviesOfUnknownRunsOrOfARunTwiceAreNotRead)
{
    RecordRun(1);
    RecordRun(2);
    const QUuid euid = QUuid::createUuid();
    WriteFile(VideoFile(QStringLiteral("a.avi")), "a");
    WriteFile(VideoFile(QStringLiteral("b.avi")), "b");
    WriteFile(VideoFile(QStringLiteral("c.avi")), "c");
    const QString entry
        = QStringLiteral("<FileSet FileSetID=\"%1\" FileSetDataGroupNumber=\"%2\" FileName=\"%3\"/>");
    LogCapture log;
    ASSERT_TRUE(mRepository->LoadSection(SectionWith(euid,
        entry.arg(RunId(1).toString(), "1", "videos\\a.avi")
            + entry.arg(RunId(1).toString(), "1", "videos/b.avi")
            + entry.arg(RunId(2).toString(), "9", "videos/c.avi")
            + entry.arg(QUuid::createUuid().toString(), "1", "videos/c.avi"))));
    auto* movies = dynamic_cast<ZVideoDataSource*>(mRepository->GetDataSource(euid));
    ASSERT_NE(movies, nullptr);
    ASSERT_EQ(movies->GetFileSetCount(), 1);
    EXPECT_EQ(movies->GetFileSet(RunId(1))->GetFileName(), VideoFile(QStringLiteral("a.avi")));
    EXPECT_EQ(log.Count(QStringLiteral("belongs to no run")), 2);
    EXPECT_EQ(log.Count(QStringLiteral("second movie")), 1);
    // The sets not read leave their files alone; the one read owns its movie.
    for (const char* name : { "b.avi", "c.avi" })
        EXPECT_TRUE(QFileInfo::exists(VideoFile(QString::fromLatin1(name)))) << name;
    ZDataRepository::DestroyInstance();
    EXPECT_FALSE(QFileInfo::exists(VideoFile(QStringLiteral("a.avi"))));
}

TEST_F(ZVideoDataSourceTest, ReopeningDeletesOnlyTheMoviesTheNewSectionDoesNotName)
{
    ZVideoDataSource* movies = AnnounceCamera();
    ASSERT_NE(movies, nullptr);
    RecordRun(1);
    RecordRun(2);
    const QString kept = movies->GetFileSet(RunId(1))->GetFileName();
    const QString dropped = movies->GetFileSet(RunId(2))->GetFileName();
    const QString entry
        = QStringLiteral("<FileSet FileSetID=\"%1\" FileSetDataGroupNumber=\"1\" FileName=\"videos/%2\"/>");
    ASSERT_TRUE(mRepository->LoadSection(
        SectionWith(movies->GetEUID(), entry.arg(RunId(1).toString(), QFileInfo(kept).fileName()))));
    EXPECT_EQ(movies->GetFileSetCount(), 1);
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_FALSE(QFileInfo::exists(dropped));
}

} // namespace
