/*
 * Plays recorded runs back through the experiment controller and checks its states, positions,
 * notices and saved choices. The fixture records two runs through the repository and makes the
 * controller know them. Tests then start playback either directly or by putting the active
 * settings into the playback tool, and move replay time by advancing a test clock. The position
 * lives in two places, the running replay and a stored value per run in the settings, and much of
 * what is checked is when one is copied to the other.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordingFixture.h"
#include "tests/support/LogCapture.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDomDocument>
#include <QStringList>

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

using namespace ExperimentControls;

namespace {
QString Seconds(double t)
{
    // The six significant digits of %g hide rounding left by adding up ticks, so a position that
    // is not quite 1.9 is still logged as 1.9.
    return QString::asprintf("%g", t);
}

// The controller's state and playback notices, one line each; time updates are counted apart.
class PlaybackLog : public ZEventHandlerHost
{
public:
    // Listening starts with construction, so earlier notices are not in the log. Tests build it
    // just before the stretch they want to see.
    explicit PlaybackLog(ZExperimentControl& control)
    {
        control.StateChanged.AddHandler(ZTwoArgDelegate(this, &PlaybackLog::OnState));
        control.PlaybackChanged.AddHandler(ZTwoArgDelegate(this, &PlaybackLog::OnPlayback));
    }
    QStringList mLines;
    int mTimeUpdates = 0;
    double mLastTime = std::nan("");

private:
    void OnState(IExperimentControl& control, ZExperimentControlEventArgs& args)
    {
        // The position is read from the controller while the notice is being delivered, so the
        // line shows whether the replay had already moved when the state was announced. The cast
        // holds because the log only attaches to a ZExperimentControl.
        mLines << QStringLiteral("StateChanged %1->%2 at %3")
                      .arg(args.OldState)
                      .arg(args.NewState)
                      .arg(Seconds(static_cast<ZExperimentControl&>(control).GetPlaybackPosition()));
    }
    // In these tests state 0 comes with playing on, 1 with a pause or the end of the range, and 2
    // with a time update. The number of updates depends on ticks, so a stretch of them becomes one
    // line and the logs can be compared exactly.
    void OnPlayback(IExperimentControl&, PlaybackEventArgs& args)
    {
        // The count is tested first so that last() is not called on an empty list at the very
        // first update. After a test clears mLines, some other notice has to come before the next
        // update, since the count is then no longer 0.
        if (args.mState == 2) {
            // One line for a stretch of time updates.
            if (mTimeUpdates++ == 0 || !mLines.last().startsWith(QLatin1String("PlaybackChanged 2")))
                mLines << QStringLiteral("PlaybackChanged 2");
            mLastTime = args.mTime;
            return;
        }
        mLines << QStringLiteral("PlaybackChanged %1 at %2").arg(args.mState).arg(Seconds(args.mTime));
    }
};

// Two runs of 2 s from one sensor at 10 Hz, recorded through the repository, and the controller
// that knows them as runs 1 and 2.
class PlaybackTest : public RecordingTest
{
protected:
    void SetUp() override
    {
        RecordingTest::SetUp();
        // The number book starts afresh so that the two runs created below get the numbers 1 and
        // 2, which Run(1) and Run(2) rely on throughout.
        ZNumberedObjectID::ResetNumberBook();
        mControl = ZExperimentControl::Instance();
        mControl->Initialize();
        AddSensor(QStringLiteral("A"), 0.1);
        for (int i = 0; i < 2; ++i) {
            const ZNumberedObjectID run = ZNumberedObjectID::Create(RunNamespaceName);
            // The run's data are recorded under its number before the controller is told of the
            // run. After the loop run 2 is the current one.
            Record(uint32_t(run.GetNumber()), 2000);
            mControl->SetCurrentRun(run);
        }
        mControl->GetActiveSettings()->SetPlaybackRun(Run(2), false);
    }
    void TearDown() override
    {
        // The controller is cleaned up while the recording fixture's repository still stands.
        mControl->Cleanup();
        ZNumberedObjectID::ResetNumberBook();
        RecordingTest::TearDown();
    }
    static ZNumberedObjectID Run(int number) { return ZNumberedObjectID(number, RunNamespaceName); }
    ZData::IDataReplayControl& Replay() { return *ZExperimentControl::ReplayControl(); }
    // Ticks the replay until the condition holds; false after a minute of replay.
    bool TickUntil(const std::function<bool()>& done)
    {
        // The condition is tested before each tick, so one that already holds costs no replay
        // time. A clock that cannot advance ends the wait at once, and the limit keeps a replay
        // that has stopped from looping for ever.
        for (int i = 0; i < 1200 && !done(); ++i) {
            if (!mClock->AdvanceMs(ZDataTimer::ReplayTickMs))
                return false;
        }
        // Asked once more so that a condition met by the very last tick still counts.
        return done();
    }

    ZExperimentControl* mControl = nullptr;
};
} // namespace

TEST_F(PlaybackTest, PlayPauseAndPlayAgainAnnounceInOrder)
{
    PlaybackLog log(*mControl);
    ASSERT_TRUE(mControl->CanStartPlayback());
    // Starting only enters Playback and sets the replay to the range start. Time begins to run
    // with ResumePlayback.
    ASSERT_TRUE(mControl->StartPlayback());
    EXPECT_EQ(mControl->GetState(), int(Playback));
    double first = 0.0;
    double last = 0.0;
    mControl->GetPlaybackRange(first, last);
    // The range opens one sample period of 0.1 s before zero and ends at 1.9, which makes 2.0 s in
    // all.
    EXPECT_NEAR(first, -0.1, 1e-9);
    EXPECT_NEAR(last, 1.9, 1e-9);
    EXPECT_TRUE(mControl->IsAtPlaybackStart());

    ASSERT_TRUE(mControl->ResumePlayback());
    ASSERT_TRUE(TickUntil([this] { return mControl->GetPlaybackPosition() >= 1.0; }));
    const int updatesWhilePlaying = log.mTimeUpdates;
    EXPECT_GT(updatesWhilePlaying, 5);
    ASSERT_TRUE(mControl->PausePlayback());
    // A second pause has nothing to pause and answers false, and it must not add a line to the
    // log.
    EXPECT_FALSE(mControl->PausePlayback());
    // Copied here because the position set next raises a notice of its own, which belongs to
    // neither half of the comparison.
    const QStringList firstPart = log.mLines;
    mControl->SetPlaybackPosition(1.0);
    log.mLines.clear();

    ASSERT_TRUE(mControl->ResumePlayback());
    // Nobody pauses this time: the replay stops by itself at the end of the range.
    ASSERT_TRUE(TickUntil([this] { return !mControl->IsPlaying(); }));
    EXPECT_TRUE(mControl->IsAtPlaybackEnd());

    // The start moves the replay to the range start before it announces the state.
    EXPECT_EQ(firstPart,
        (QStringList { QStringLiteral("PlaybackChanged 2"), QStringLiteral("StateChanged 0->3 at -0.1"),
            QStringLiteral("PlaybackChanged 0 at -0.1"), QStringLiteral("PlaybackChanged 2"),
            QStringLiteral("PlaybackChanged 1 at 1") }));
    // Reaching the end is announced like a pause, with state 1, at the end position of 1.9.
    EXPECT_EQ(log.mLines,
        (QStringList { QStringLiteral("PlaybackChanged 0 at 1"), QStringLiteral("PlaybackChanged 2"),
            QStringLiteral("PlaybackChanged 1 at 1.9") }));
    // Every time update stored the position reached in run 2.
    EXPECT_NEAR(mControl->GetInUseSettings()->GetPlaybackPosition(2), 1.9, 1e-9);

    mControl->StopPlayback();
    EXPECT_EQ(mControl->GetState(), int(Idle));
    EXPECT_FALSE(ZExperimentControl::ReplayControl()->IsReplayAttached());
}

TEST_F(PlaybackTest, PositionsAreClampedAndBadRequestsMoveNothing)
{
    ASSERT_TRUE(mControl->StartPlayback());
    // The cases build on each other, because each starts where the one before left the position.
    // The refused requests expect the 0.5 set by "inside", so they have to stay behind it. Skip
    // kinds run from 0 to 5, and 6 and -1 are the nearest values outside.
    const struct
    {
        const char* mName;
        std::function<void()> mRequest;
        double mPosition;
    } cases[] = {
        { "beyond the end", [this] { mControl->SetPlaybackPosition(50.0); }, 1.9 },
        { "before the start", [this] { mControl->SetPlaybackPosition(-3.0); }, -0.1 },
        { "inside", [this] { mControl->SetPlaybackPosition(0.5); }, 0.5 },
        { "not a number", [this] { mControl->SetPlaybackPosition(std::nan("")); }, 0.5 },
        { "unknown skip", [this] { mControl->PlaybackSkip(6); }, 0.5 },
        { "negative skip", [this] { mControl->PlaybackSkip(-1); }, 0.5 },
        { "skip to the end", [this] { mControl->PlaybackSkip(5); }, 1.9 },
        { "skip to the start", [this] { mControl->PlaybackSkip(0); }, -0.1 },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        testCase.mRequest();
        EXPECT_NEAR(mControl->GetPlaybackPosition(), testCase.mPosition, 1e-9);
    }
    // Both back kinds, and both forward kinds, move alike.
    mControl->SetPlaybackPosition(1.0);
    mControl->PlaybackSkip(1);
    const double backOne = mControl->GetPlaybackPosition();
    mControl->SetPlaybackPosition(1.0);
    mControl->PlaybackSkip(2);
    // Compared exactly, since both kinds start from 1.0 and should take the very same step.
    EXPECT_EQ(mControl->GetPlaybackPosition(), backOne);
    EXPECT_LT(backOne, 1.0);
    // Starts from backOne, where the skip before it ended. The other forward kind is put back
    // there first, so the two share a starting point.
    mControl->PlaybackSkip(3);
    const double forwardOne = mControl->GetPlaybackPosition();
    mControl->SetPlaybackPosition(backOne);
    mControl->PlaybackSkip(4);
    EXPECT_EQ(mControl->GetPlaybackPosition(), forwardOne);

    int slowest = 0;
    int fastest = 0;
    mControl->GetPlaybackSpeedRange(slowest, fastest);
    EXPECT_EQ(slowest, -4);
    EXPECT_GT(fastest, 0);
    // At the lower end of the range the speed can only go up.
    mControl->SetPlaybackSpeed(-4);
    EXPECT_FALSE(mControl->CanDecreasePlaybackSpeed());
    EXPECT_TRUE(mControl->CanIncreasePlaybackSpeed());

    LogCapture log;
    mControl->PlaybackFrameForward();
    EXPECT_TRUE(log.Contains("\"NotImplemented\"")) << log.Lines().join('\n').toStdString();
    mControl->StopPlayback();
}

TEST_F(PlaybackTest, NoCurrentRunRefusesPlayback)
{
    // With the runs gone there is no current run. The start then answers false, leaves the state
    // Idle and gives the reason in the log.
    mControl->DeleteAllRuns(false, 1);
    EXPECT_FALSE(mControl->CanStartPlayback());
    LogCapture log;
    EXPECT_FALSE(mControl->StartPlayback());
    EXPECT_EQ(mControl->GetState(), int(Idle));
    EXPECT_TRUE(log.Contains("\"NoCurrentRun\"")) << log.Lines().join('\n').toStdString();
}

TEST_F(PlaybackTest, DeletingThePlayedRunRebindsAndItsRestorePlaysItAgain)
{
    IExperimentSettings* settings = mControl->CreateSettings(1, true);
    mControl->SetActiveSettings(1);
    // The run is chosen before the tool mode, because switching to the playback tool enters
    // Playback at once on the run chosen by then.
    settings->SetPlaybackRun(Run(2), false);
    settings->SetToolMode(PlaybackTool);
    ASSERT_EQ(mControl->GetState(), int(Playback));
    mControl->SetPlaybackPosition(1.5);
    // The id has to be fetched while the run still exists. The restore needs it together with the
    // key the deletion was made under.
    const QUuid runUid = mControl->GetRunUid(Run(2));
    const QUuid undoKey = QUuid::createUuid();

    mControl->DeleteRun(Run(2), true, 1, undoKey);
    EXPECT_EQ(mControl->GetState(), int(Playback));
    // With run 2 gone the settings fall back to run 1 and the replay stays attached, so Playback
    // goes on without passing through Idle.
    EXPECT_EQ(settings->GetPlaybackRun(), Run(1));
    EXPECT_TRUE(Replay().IsReplayAttached());
    double first = 0.0;
    double last = 0.0;
    mControl->GetPlaybackRange(first, last);
    EXPECT_NEAR(last, 1.9, 1e-9);

    // The replay left meanwhile; the restore enters Playback again on the restored run.
    mControl->StopPlayback();
    mControl->RestoreRun(2, runUid, undoKey);
    EXPECT_EQ(settings->GetPlaybackRun(), Run(2));
    EXPECT_EQ(mControl->GetState(), int(Playback));
    EXPECT_TRUE(Replay().IsReplayAttached());
    // The 1.5 was reached before the deletion, so the position stored for run 2 has outlived both
    // the deletion and the restore.
    EXPECT_NEAR(mControl->GetPlaybackPosition(), 1.5, 1e-9);

    mControl->DeleteAllRuns(false, 1);
    EXPECT_EQ(mControl->GetState(), int(Idle));
    // With no run left to play, the settings also leave the playback tool and go back to
    // recording.
    EXPECT_EQ(settings->GetToolMode(), int(ExperimentControls::Record));
    EXPECT_FALSE(Replay().IsReplayAttached());
}

TEST_F(PlaybackTest, RebindingToTheNextRunResumesAtItsStoredPosition)
{
    IExperimentSettings* settings = mControl->CreateSettings(1, true);
    mControl->SetActiveSettings(1);
    // Stored for run 1 while run 2 is the one to be played. After the rebind the position must be
    // this 0.7, not run 2's 1.5 and not the range start of -0.1.
    settings->SetPlaybackPosition(1, 0.7);
    settings->SetPlaybackRun(Run(2), false);
    settings->SetToolMode(PlaybackTool);
    ASSERT_EQ(mControl->GetState(), int(Playback));
    mControl->SetPlaybackPosition(1.5);

    mControl->DeleteRun(Run(2), true, 1, QUuid::createUuid());
    ASSERT_EQ(settings->GetPlaybackRun(), Run(1));
    EXPECT_NEAR(mControl->GetPlaybackPosition(), 0.7, 1e-9);
    mControl->StopPlayback();
}

TEST_F(PlaybackTest, PlaybackChoicesSaveAndLoadEqual)
{
    ZExperimentSettings saved(1);
    saved.SetPlaybackRun(Run(2), false);
    saved.SetPlaybackSpeed(2);
    saved.SetPlaybackRepeat(true);
    saved.SetPlaybackPosition(1, 0.75);
    // Infinity has no ordinary decimal form, so it tests that the text "inf" survives both ways.
    // It also compares equal to itself, which the comparison of all positions below needs.
    saved.SetPlaybackPosition(2, std::numeric_limits<double>::infinity());
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("ExperimentSettings"));
    document.appendChild(element);
    saved.Save(element);
    // One element carries both things: its Value is the number of the playback run, and its
    // children hold the positions, with run 2's last.
    const QDomElement runs = element.firstChildElement(ZExperimentSettings::PlaybackRunsElement);
    EXPECT_EQ(runs.attribute(QStringLiteral("Value")), QStringLiteral("2"));
    EXPECT_EQ(runs.lastChildElement().attribute(QStringLiteral("Position")), QStringLiteral("inf"));
    EXPECT_EQ(runs.nextSiblingElement().tagName(), ZExperimentSettings::PlaybackSpeedElement);

    // Loaded under another settings number, into an object that shares nothing with the saved one,
    // so equal values can only come from the element.
    ZExperimentSettings loaded(2);
    loaded.Load(element);
    EXPECT_EQ(loaded.GetPlaybackRun(), Run(2));
    EXPECT_EQ(loaded.GetPlaybackSpeed(), 2);
    EXPECT_TRUE(loaded.GetPlaybackRepeat());
    EXPECT_EQ(loaded.GetPlaybackPositions(), saved.GetPlaybackPositions());

    // Without a playback run the last run plays back.
    element.removeChild(element.firstChildElement(ZExperimentSettings::PlaybackRunsElement));
    ZExperimentSettings defaulted(3);
    defaulted.Load(element);
    EXPECT_EQ(defaulted.GetPlaybackRun(), Run(2));
}

TEST_F(PlaybackTest, LeavingTheActiveSettingsWhilePlayingKeepsThePositionAndLetsGoOfTheReplay)
{
    IExperimentSettings* playing = mControl->CreateSettings(1, true);
    mControl->CreateSettings(2, true);
    mControl->SetActiveSettings(1);
    playing->SetPlaybackRun(Run(2), false);
    playing->SetToolMode(PlaybackTool);
    ASSERT_EQ(mControl->GetState(), int(Playback));
    mControl->SetPlaybackPosition(1.5);
    // Whatever was stored before, the position reached is what counts.
    playing->SetPlaybackPosition(2, 0.2);

    PlaybackLog log(*mControl);
    // Switching the active settings ends playback. The position reached, 1.5, replaces the 0.2
    // stored by hand, while the settings left behind keep their playback tool. The single log line
    // shows that the position is still readable when the state is announced.
    mControl->SetActiveSettings(2);
    EXPECT_EQ(mControl->GetState(), int(Idle));
    EXPECT_NEAR(playing->GetPlaybackPosition(2), 1.5, 1e-9);
    EXPECT_EQ(playing->GetToolMode(), int(PlaybackTool));
    EXPECT_EQ(log.mLines, QStringList { QStringLiteral("StateChanged 3->0 at 1.5") });

    // The replay's notices no longer reach the controller's listeners.
    log.mLines.clear();
    // Binds the replay directly, without the controller entering Playback. The replay really runs
    // from 0.3 to 0.6 here, so a handler still connected would fill the log.
    ZExperimentControl::BindReplay(1);
    Replay().SetReplayTime(0.3);
    Replay().Play();
    ASSERT_TRUE(TickUntil([this] { return Replay().GetTime() >= 0.6; }));
    Replay().Pause();
    EXPECT_TRUE(log.mLines.isEmpty()) << log.mLines.join('\n').toStdString();
    EXPECT_EQ(log.mTimeUpdates, 0);
    // The binding was made by this test and not by the controller, so the test has to undo it.
    ZExperimentControl::UnbindReplay();
}

TEST_F(PlaybackTest, TheCommonRateDoesNotStepWhileItsSettingsPlayBack)
{
    IExperimentSettings* settings = mControl->CreateSettings(1, true);
    mControl->SetActiveSettings(1);
    const SamplingRate before = settings->GetCommonSamplingRate();
    ASSERT_TRUE(mControl->StartPlayback());
    // The refusal below concerns settings that are in use, so this has to hold for the test to
    // mean anything.
    ASSERT_EQ(mControl->GetInUseSettings(), settings);
    settings->StepCommonSamplingRateFaster();
    EXPECT_DOUBLE_EQ(settings->GetCommonSamplingRate().GetValue(), before.GetValue());
    mControl->StopPlayback();
    // The same step works once playback has stopped. This rules out that it failed before because
    // the rate was already the fastest.
    settings->StepCommonSamplingRateFaster();
    EXPECT_NE(settings->GetCommonSamplingRate().GetValue(), before.GetValue());
}
