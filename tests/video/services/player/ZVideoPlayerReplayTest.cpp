/*
 * Replays a recorded run together with its movie on a scripted player and checks that the two stay
 * on one time axis. While a run is replayed, the player showing that run's movie becomes the
 * master time source: its position notices move the data cursor, and replay commands come back to
 * it as seeks, rate, mute and volume. The fixture records the run first, then the helper starts
 * the replay and gives the player its source and run. Time advances through a hand-driven clock,
 * so the results do not depend on the speed of the machine. The later tests cover odd range
 * bounds, taking part in the replay, and which run counts as current.
 */
#include "tests/video/services/player/PlayerFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataTimer.h"

#include <QDomDocument>

#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {
using OrvikVideo::IVideoPlayer;

// Run 1 recorded for a minute from sensor A with the camera's movie, whose offset against the run
// is that of the camera; the scripted player shows that movie while the run is replayed.
class ZVideoPlayerReplayTest : public PlayerTest
{
protected:
    // Not zero, so a conversion that forgets the offset fails the checks below.
    static constexpr double CameraOffset = 0.375;
    static constexpr qint64 RunMs = 60000;

    void SetUp() override
    {
        PlayerTest::SetUp();
        AddSensor(QStringLiteral("A"), 0.02);
        // Set before the camera is announced and the run recorded, so that the recorded movie is
        // made with this offset.
        mCamera->mSyncOffset = CameraOffset;
        mSource = AnnounceCamera();
        ASSERT_NE(mSource, nullptr);
        BeginRun(1, ZVideoSourceBase::ContinuousMode);
        // A camera without a capture file has nothing to write a movie to.
        if (!mCamera->mCaptureFile.isEmpty())
            WriteMovie();
        PollFor(RunMs);
        mRepository->FinishTimedCollection();
        mSet = mSource->GetFileSet(RunId(1));
        ASSERT_NE(mSet, nullptr);
        mControl = mRepository->GetDataReplayControl();
        // The movie lasts 61 seconds against a run of 60, so it does not run out before the data
        // do.
        mPlayer->mScriptDuration = RunMs / 1000.0 + 1.0;
    }
    void TearDown() override
    {
        // The replay ends before the base fixture takes down the player and the repository it
        // uses.
        mRepository->StopReplay();
        PlayerTest::TearDown();
    }

    // The player shows run 1's movie during its replay.
    void ShowRunDuringReplay()
    {
        // The replay has to be running when the file set is given: the last line below expects the
        // player to be master by then.
        mRepository->StartReplay(1);
        mPlayer->SetVideoDataSource(mSource);
        mPlayer->SetFileSetID(RunId(1));
        ASSERT_TRUE(mPlayer->IsReady());
        ASSERT_EQ(mControl->GetMasterTimeSync(), static_cast<ZData::IDataTimeSyncAndControl*>(mPlayer.get()));
    }

    ZVideoDataSource* mSource = nullptr;
    ZFileSet* mSet = nullptr;
    ZData::IDataReplayControl* mControl = nullptr;
};

TEST_F(ZVideoPlayerReplayTest, TheDataFollowTheMovieAtEveryNotifyAndTheOffsetIsSaved)
{
    const double offset = mSet->GetSyncOffset();
    // With an offset of zero the saved attribute and the time checks below would pass even if the
    // offset were dropped.
    ASSERT_NE(offset, 0.0);
    const QByteArray saved = SaveSection();
    QDomDocument document;
    ASSERT_TRUE(document.setContent(saved));
    const QDomNodeList sets = document.elementsByTagName(QStringLiteral("FileSet"));
    ASSERT_EQ(sets.count(), 1);
    EXPECT_DOUBLE_EQ(
        sets.at(0).toElement().attribute(QStringLiteral("FileSetSyncOffset")).toDouble(), offset);

    ShowRunDuringReplay();
    const double framePeriod = 1.0 / mPlayer->GetPlaybackFrameRate().Value();
    EXPECT_DOUBLE_EQ(mPlayer->GetTimeStep(), framePeriod);
    // Play starts at the beginning of the data, where the movie may not have a frame yet. The loop
    // below gives the replay at most 100 ticks to reach it.
    mControl->GoToStart();
    mControl->Play();
    // The replay's own clock runs until its time reaches the movie's first frame.
    for (int tick = 0; tick < 100 && mPlayer->GetState() != IVideoPlayer::Playing; ++tick)
        ASSERT_TRUE(mClock->AdvanceMs(ZDataTimer::ReplayTickMs));
    ASSERT_EQ(mPlayer->GetState(), IVideoPlayer::Playing);

    int notices = 0;
    double worst = 0.0;
    const QMetaObject::Connection following
        = QObject::connect(mPlayer.get(), &IVideoPlayer::PositionChanged, [&](OrvikVideo::MovieTimeValue) {
              // Checked inside the signal, so the data time must already match the new position
              // when listeners hear of it. With scale 1 and an offset of 0.375, movie second 10 is
              // data second 9.625.
              const double data = mPlayer->GetDataTime();
              EXPECT_NEAR(data, mPlayer->GetPosition() / mPlayer->GetTimeScale() - offset, 1e-12);
              ++notices;
          });
    // Stops a second short of the run's length, so the end of the data and of the movie stay out
    // of the measurement.
    for (qint64 done = 0; done < RunMs - 1000; done += ScriptedVideoPlayer::NotifyIntervalMs) {
        ASSERT_TRUE(mClock->AdvanceMs(ScriptedVideoPlayer::NotifyIntervalMs));
        const double lag = std::fabs(mControl->GetReplayTime() - mPlayer->GetDataTime());
        worst = std::max(worst, lag);
        // The data cursor may trail or lead the movie by at most one frame.
        EXPECT_LE(lag, framePeriod) << "at movie second " << mPlayer->GetPosition();
    }
    QObject::disconnect(following);
    // One notice for each clock step: none is lost and none is sent twice.
    EXPECT_EQ(notices, int((RunMs - 1000) / ScriptedVideoPlayer::NotifyIntervalMs));
    // Some 59 seconds of movie less an offset well under a second leave the cursor beyond 58.
    EXPECT_GT(mControl->GetReplayTime(), 58.0);
    // The figure of the follow: the largest distance between the data cursor and the movie.
    RecordProperty("LargestReplayLagMicroseconds", int(std::lround(worst * 1e6)));
}

TEST_F(ZVideoPlayerReplayTest, ReplayCommandsMoveThePlayerAndItsOwnTimeIsNotSentBack)
{
    ShowRunDuringReplay();
    // Drops the calls made while the movie was loaded, so the first entry belongs to the replay
    // command that follows.
    mPlayer->mCalls.clear();
    mControl->GoToEnd();
    mControl->GoToStart();
    mControl->SetReplayTime(12.5);
    ZDataValue start;
    ZDataValue end;
    mControl->GetReplayRange(start, end);
    // value(0) gives an empty string for an empty list, so a missing seek fails the comparison and
    // does not stop the program.
    EXPECT_EQ(mPlayer->mCalls.value(0), QStringLiteral("seek %1").arg(end.GetValue()));
    EXPECT_TRUE(mPlayer->mCalls.contains(QStringLiteral("seek %1").arg(start.GetValue())))
        << qPrintable(mPlayer->mCalls.join(", "));
    EXPECT_EQ(mPlayer->mCalls.last(), QStringLiteral("seek 12.5"));
    // 12.5 is replay time. The movie itself stands further on by the offset, and reading the data
    // time takes the offset off again.
    EXPECT_NEAR(mPlayer->GetDataTime(), 12.5, 1e-9);

    // A seek to where it stands does nothing; a playing time source ignores the replay's seeks.
    mPlayer->mCalls.clear();
    mPlayer->SeekToTime(12.5);
    // Not a number cannot be compared with the current position, so it must be dropped before it
    // reaches the back end.
    mPlayer->SeekToTime(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(mPlayer->mCalls.isEmpty()) << qPrintable(mPlayer->mCalls.join(", "));
    // Once it plays, the player leads the time. Obeying a seek that echoes its own position would
    // make it jump while playing.
    mPlayer->play();
    mPlayer->SeekToTime(20.0);
    EXPECT_EQ(mPlayer->mCalls, QStringList { QStringLiteral("play") });
    // Sync mode blocks seeks for a paused player as well, so the pause remains the last call
    // although two seeks follow.
    mPlayer->SetSyncMode(true);
    mPlayer->pause();
    mPlayer->SeekToTime(20.0);
    mPlayer->SeekToStart();
    EXPECT_EQ(mPlayer->mCalls.last(), QStringLiteral("pause"));
    mPlayer->SetSyncMode(false);

    // Rate, muting and volume of the replay reach the player.
    mControl->SetSpeed(-2);
    // The speed is an exponent of two: -2 gives a rate of 1/4.
    EXPECT_EQ(mPlayer->GetPlaybackRate(), 0.25);
    mControl->SetMute(true);
    EXPECT_TRUE(mPlayer->IsMuted());
    mPlayer->SetVolume(47.5);
    // Volume is held as a whole number, and the half is rounded up from 47.5 to 48.
    EXPECT_EQ(mPlayer->GetVolume(), 48);
}

// The replay's range as a back end may find it: a start that is not a number.
class PlayerWithScriptedRange : public ScriptedVideoPlayer
{
public:
    // Reports success even with bounds that are not numbers, so the caller has to test the values
    // and not just the result.
    bool ReadReplayRange(double& start, double& end) override
    {
        start = mStart;
        end = mEnd;
        return true;
    }
    double mStart = std::numeric_limits<double>::quiet_NaN();
    double mEnd = std::numeric_limits<double>::quiet_NaN();
};

TEST_F(ZVideoPlayerReplayTest, ARangeBoundThatIsNotANumberSeeksToTheMoviesStartOrEnd)
{
    PlayerWithScriptedRange player;
    player.SlotSetPlaybackSource(VideoFile(QStringLiteral("clip.avi")));
    ASSERT_TRUE(player.IsReady());
    // Moves away from the start; a seek to second 0 from second 0 would be skipped and leave no
    // call to check.
    player.UpdatePosition(5.0);
    player.mCalls.clear();
    player.SlotFirstFrame();
    player.SlotLastFrame();
    EXPECT_EQ(player.mCalls,
        (QStringList { QStringLiteral("seek 0"), QStringLiteral("seek %1").arg(player.GetDuration()) }));
    EXPECT_EQ(player.GetReplayEndMovieTime(), player.GetDuration());

    // Finite bounds are used as they stand. This player has no data source, so no offset shifts
    // 1.5 or 4.
    player.mStart = 1.5;
    player.mEnd = 4.0;
    player.mCalls.clear();
    player.SlotFirstFrame();
    player.SeekToEnd();
    EXPECT_EQ(player.mCalls, (QStringList { QStringLiteral("seek 1.5"), QStringLiteral("seek 4") }));
}

TEST_F(ZVideoPlayerReplayTest, OnlyTheReplayedRunsMovieTakesPartAndTheMarkerDoesNot)
{
    // Outside a replay an offset change goes nowhere.
    mPlayer->SetVideoDataSource(mSource);
    mPlayer->SetFileSetID(RunId(1));
    int offsetNotices = 0;
    // Counts the event's deliveries. It goes through the program's own delegate type because this
    // event is not a Qt signal.
    struct OffsetCounter : ZEventHandlerHost
    {
        int* mCount;
        void On(ZData::IDataTimeSyncAndControl&, ZData::ZDataReplayTimeOffsetChangedEventArgs&) { ++*mCount; }
    } counter;
    counter.mCount = &offsetNotices;
    mPlayer->OffsetChanged.AddHandler(ZTwoArgDelegate(&counter, &OffsetCounter::On));
    mPlayer->OnReplayTimeOffsetChanged(1.0);
    EXPECT_EQ(offsetNotices, 0);

    ZDataTimer* timer = mRepository->GetTimer();
    EXPECT_TRUE(timer->GetTimeSyncs().contains(mPlayer.get()));
    // The marker resolves to the latest run, here run 1, and its movie stays loaded. The player
    // still leaves the timer's list, because a choice of "latest" is not bound to one run's data.
    mPlayer->SetFileSetID(RunChoiceId);
    EXPECT_EQ(mPlayer->GetFileSetID(), RunId(1));
    EXPECT_TRUE(mPlayer->IsReady());
    EXPECT_FALSE(timer->GetTimeSyncs().contains(mPlayer.get()));

    // Drops the file set first, so that giving run 1 again during the replay is a real change.
    mPlayer->SetFileSetID(QUuid());
    mRepository->StartReplay(1);
    mPlayer->SetFileSetID(RunId(1));
    EXPECT_TRUE(timer->GetTimeSyncs().contains(mPlayer.get()));
    EXPECT_EQ(mRepository->GetDataReplayControl()->GetMasterTimeSync(),
        static_cast<ZData::IDataTimeSyncAndControl*>(mPlayer.get()));
    offsetNotices = 0;
    // Doubling the frame rate from 30 to 60 makes the time scale 2, which shifts the data against
    // the movie. During a replay that is announced, once.
    mPlayer->SetPlaybackFrameRate(60.0);
    EXPECT_EQ(offsetNotices, 1);
    EXPECT_EQ(mPlayer->GetSyncOffset(RunId(1)), mSet->GetSyncOffset());
    double duration = 0.0;
    // Starts at 1 so that the 0 expected below must have been written by the call.
    double second = 1.0;
    mPlayer->GetTimeForId(RunId(1), duration, second);
    // At scale 2 a movie covers half its own length in data time.
    EXPECT_DOUBLE_EQ(duration, mPlayer->GetDuration() / 2.0);
    EXPECT_EQ(second, 0.0);

    mPlayer->clear();
    EXPECT_FALSE(timer->GetTimeSyncs().contains(mPlayer.get()));
    EXPECT_TRUE(mPlayer->GetFileSetID().isNull());
}
} // namespace

namespace {
TEST_F(ZVideoPlayerReplayTest, TheCurrentRunIsTheOneRecordedOrReplayedAndOtherwiseTheUsers)
{
    // Run 2 becomes the latest run, so it can be told apart from run 1 of the fixture.
    RecordRun(2);
    mPlayer->SetVideoDataSource(mSource);
    // Without the experiment controller's answer the latest run stands in.
    EXPECT_TRUE(mPlayer->IsCurrentRunFileSet(RunId(2)));

    // A fast monitor collects into a run of its own.
    mRepository->BeginTimedCollection(1, -4, QStringLiteral("Monitor"), 3, 0.0, false, NoStop);
    EXPECT_TRUE(mPlayer->IsCurrentRunFileSet(RunId(2)));
    mRepository->FinishTimedCollection();

    // The number source is static and shared by the players. It outranks the latest run, so run 1
    // becomes current although run 2 is newer.
    OrvikVideo::ZVideoPlayer::SetCurrentRunNumberSource([] { return int32_t(1); });
    EXPECT_TRUE(mPlayer->IsCurrentRunFileSet(RunId(1)));
    mRepository->StartReplay(2);
    // A replayed run in turn outranks the source, which still answers 1.
    EXPECT_TRUE(mPlayer->IsCurrentRunFileSet(RunId(2)));
    mRepository->StopReplay();
    // Without this reset the fixed answer would stay in force for tests that run later in the
    // process.
    OrvikVideo::ZVideoPlayer::SetCurrentRunNumberSource(nullptr);

    // A player without a data source has no runs to compare with.
    ScriptedVideoPlayer plain;
    EXPECT_FALSE(plain.IsCurrentRunFileSet(RunId(2)));
}
} // namespace
