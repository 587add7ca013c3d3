#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordingFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/repository/ScriptedTimeSync.h"

#include "framework/constants/HardwareNames.h"
#include "video/services/datasources/VideoRunHelpers.h"
#include "video/services/datasources/ZVideoDataSource.h"

#include <QMap>
#include <QPair>

#include <gtest/gtest.h>

namespace {
using namespace OrvikVideo;

// A movie source that holds a file set for each run the test gives it.
class MovieSourceWithSets : public ZVideoDataSource
{
public:
    MovieSourceWithSets()
        : ZVideoDataSource(QUuid::createUuid())
    {
    }
    QUuid FindRunSetId(int32_t dataGroup, int32_t runNumber) const override
    {
        return mSets.value(qMakePair(dataGroup, runNumber));
    }
    QMap<QPair<int32_t, int32_t>, QUuid> mSets;
};

class VideoRunHelpersTest : public RecordingTest
{
protected:
    void TearDown() override
    {
        ZNumberedObjectID::ResetNumberBook();
        RecordingTest::TearDown();
    }
    static ZNumberedObjectID Run(int32_t number) { return ZNumberedObjectID(number, RunNamespaceName); }
};

TEST_F(VideoRunHelpersTest, TheReplayAndItsClockAreSeenOnlyWhileARunIsReplayed)
{
    AddSensor(QStringLiteral("A"), 0.02);
    Record(1, 500);
    ScriptedTimeSync player;
    ScriptedTimeSync other;
    EXPECT_FALSE(IsReplaying());
    EXPECT_FALSE(IsReplayTimeSource(&player));

    mRepository->StartReplay(1);
    mRepository->AddTimeSync(&player);
    EXPECT_TRUE(IsReplaying());
    EXPECT_TRUE(IsReplayTimeSource(&player));
    EXPECT_FALSE(IsReplayTimeSource(&other));
    EXPECT_FALSE(IsReplayTimeSource(nullptr));

    mRepository->StopReplay();
    EXPECT_FALSE(IsReplaying());
    mRepository->RemoveTimeSync(&player);
    EXPECT_FALSE(IsReplayTimeSource(&player));

    ZDataRepository::DestroyInstance();
    EXPECT_FALSE(IsReplaying());
    EXPECT_FALSE(IsReplayTimeSource(&player));
    EXPECT_TRUE(GetFileSetIDForRun(1, nullptr).isNull());
}

// Runs 1 to 3 are numbered, run 3 was deleted and is kept for undo; the source holds a set for each.
TEST_F(VideoRunHelpersTest, FileSetsAreFoundByRunAndRunsByFileSetAmongTheListedRuns)
{
    auto* movies = new MovieSourceWithSets;
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    const QUuid deleted = QUuid::createUuid();
    movies->mSets = { { qMakePair(1, 1), first }, { qMakePair(1, 2), second }, { qMakePair(1, 3), deleted } };
    // The repository owns it.
    mRepository->AddDataSource(movies);
    for (int32_t number : { 1, 2, 3 })
        ZNumberedObjectID::AddLoadedNumber(RunNamespaceName, number);
    Run(3).Release(true);

    EXPECT_EQ(GetFileSetIDForRun(1, movies), first);
    EXPECT_EQ(GetFileSetIDForRun(Run(2), movies), second);
    EXPECT_TRUE(GetFileSetIDForRun(4, movies).isNull());
    EXPECT_TRUE(GetFileSetIDForRun(1, nullptr).isNull());

    const struct
    {
        const char* mName;
        const ZData::IDataSource* mSource;
        QUuid mFileSet;
        ZNumberedObjectID mRun;
    } cases[] = {
        { "first run", movies, first, Run(1) },
        { "second run", movies, second, Run(2) },
        { "a run no longer listed", movies, deleted, ZNumberedObjectID() },
        { "a set the source does not have", movies, QUuid::createUuid(), ZNumberedObjectID() },
        { "the null set", movies, QUuid(), ZNumberedObjectID() },
        { "no source", nullptr, first, ZNumberedObjectID() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(FileSetRunID(c.mSource, c.mFileSet), c.mRun);
    }

    EXPECT_EQ(RunIDOfNumber(1), Run(1));
    EXPECT_EQ(RunIDOfNumber(2), Run(2));
    EXPECT_EQ(RunIDOfNumber(3), ZNumberedObjectID());
    EXPECT_EQ(RunIDOfNumber(7), ZNumberedObjectID());
    Run(3).Reclaim();
    EXPECT_EQ(RunIDOfNumber(3), Run(3));
}
} // namespace
