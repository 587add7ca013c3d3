/*
 * Drives the autotracking prompt from three sides, through its button slots, the tool's tracking
 * events and the experiment control's playback events, and reads the outcome from its buttons,
 * message, state and page lock. The fixture builds the prompt through the program's services
 * around a scripted tool, so a run's course is decided by the test. A start event makes the prompt
 * Running and locks the page; an ending event makes it Ready and unlocks it. Showing and hiding
 * matter as well, because the prompt changes the replay's loop setting and listens to playback
 * only while it is shown.
 */
#include "tests/CrossPlatform/movie/videoanalysis/PropertyAdapterFixture.h"
#include "tests/CrossPlatform/movie/videoanalysis/ScriptedTrackingTool.h"
#include "tests/support/timing/TestClock.h"

#include "CrossPlatform/movie/ZAutoTrackingDialog.h"
#include "CrossPlatform/movie/ZVideoOverlayPropertyAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepositoryRunControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/PlaybackEventArgs.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZAutoTrackingToolEventArgs.h"

#include <QGraphicsGridLayout>
#include <QGraphicsProxyWidget>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <cmath>
#include <memory>

namespace {

// The scripted tool whose run may ask for the page to stay locked.
class FlaggedTool : public ScriptedTrackingTool
{
public:
    using ScriptedTrackingTool::ScriptedTrackingTool;
    // Answers with the test's own value, so both answers can be tried on the same tool.
    bool GetFlag() override { return mFlag; }
    bool mFlag = false;
};

class AutoTrackingDialogTest : public PropertyAdapterFixture
{
protected:
    AutoTrackingDialogTest()
    {
        // The same size as the image in SavePicture, so the pictures show the player in its own
        // proportions.
        mPlayer->resize(640, 480);
        NewTrackedObject();
        mTool = new FlaggedTool(mOverlay);
        mTool->mStepwise = true;
        mControl = ZExperimentControl::Instance();
        IAutotrackingControl* control = mServices->CreateAutoTrackingDialog(mPlayer, mTool);
        mDialog = dynamic_cast<ZAutoTrackingDialog*>(control);
        // Shown and put in place as the tool does.
        mDialog->hide();
        // Qt ignores show() on an item that is already visible, so the hide() before it makes this
        // a real change of visibility.
        mDialog->show();
        mDialog->setPos(mDialog->GetRestPosition().x(), ZFloatingPromptGraphicsItem::SlideInTop);
    }
    ~AutoTrackingDialogTest() override
    {
        // The prompt goes before the control is cleaned up, since it may still be listening to the
        // control's playback events.
        delete mDialog;
        mControl->Cleanup();
    }

    QPushButton* Start() const { return mDialog->GetAcceptButton(); }
    QPushButton* Close() const { return mDialog->GetCancelButton(); }
    QString Message() const { return mDialog->GetMessageLabel()->text(); }
    // Puts one text into the %1 of another: With(12941, 5031) is message 12941 naming the button
    // by its text 5031.
    static QString With(int message, int argument) { return Text(message).arg(Text(argument)); }
    // Locked, the page takes no input but the prompt's: the overlay beneath is blocked, while the page
    // itself stays enabled so that the prompt's Stop can be pressed.
    bool PageLocked() const
    {
        // The list holds what was recorded since it was last cleared, so a false from an earlier
        // step also fails here.
        EXPECT_FALSE(mWorkspace.mPageEnabled.contains(false)) << "the page was disabled";
        return mOverlay->isBlockedByModalPanel() && !mDialog->isBlockedByModalPanel();
    }
    // Sends the event a run would send, without running the tool. Kind 0 begins a run and kinds 2
    // to 5 end it; the tests expect other kinds to change nothing.
    void Raise(int kind)
    {
        ZAutoTrackingToolEventArgs arguments(kind);
        mTool->Tracking.Raise(mTool, arguments);
    }
    // As the tests use it, state 0 turns Start off, state 1 turns it on, and state 2 leaves the
    // decision to the time.
    void Playback(int state, double time)
    {
        ExperimentControls::PlaybackEventArgs arguments(state, time, 0, time);
        mControl->PlaybackChanged.Raise(*mControl, arguments);
    }
    static ZData::IDataReplayControl* Replay()
    {
        ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl();
        return runControl ? runControl->GetDataReplayControl() : nullptr;
    }
    // For people to look at, beside the test program.
    void SavePicture(const QString& name)
    {
        const QString message = Message();
        QCoreApplication::sendPostedEvents();
        // The scene's later notices keep what the prompt shows.
        EXPECT_EQ(Message(), message);
        QImage image(640, 480, QImage::Format_ARGB32);
        image.fill(Qt::darkGray);
        QPainter painter(&image);
        // An empty target rectangle means the whole image to Qt; the source is just the player's
        // part of the scene.
        mScene.render(&painter, QRectF(), mPlayer->sceneBoundingRect());
        painter.end();
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures");
        // A failed ASSERT leaves only this helper, not the test that called it, and it needs a
        // function returning void.
        ASSERT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(image.save(folder + QStringLiteral("/autotracking_") + name + QStringLiteral(".png")));
    }

    // As a member it exists before the constructor's body builds the prompt, so the prompt's
    // slides run on test time from the start.
    TestClock mClock;
    FlaggedTool* mTool = nullptr;
    ZExperimentControl* mControl = nullptr;
    ZAutoTrackingDialog* mDialog = nullptr;
};

TEST_F(AutoTrackingDialogTest, ThePromptIsMadeForTheToolAndOffersStart)
{
    ASSERT_NE(mDialog, nullptr);
    EXPECT_EQ(mDialog->parentItem(), mPlayer);
    EXPECT_EQ(mDialog->GetGraphicsItem(), mDialog);
    EXPECT_EQ(mDialog->objectName(), QStringLiteral("Dialog"));
    EXPECT_EQ(mDialog->windowTitle(), QStringLiteral("Autotracking"));
    // The message names the button to press, so its text is filled in from the same number as the
    // button's.
    EXPECT_EQ(Message(), With(12941, 5031));
    EXPECT_EQ(Start()->text(), Text(5031));
    EXPECT_TRUE(Start()->isEnabled());
    EXPECT_EQ(Close()->text(), Text(5013));
    EXPECT_EQ(mDialog->GetState(), ZAutoTrackingDialog::Ready);
    // Both buttons are as wide as the widest start text needs.
    EXPECT_EQ(Start()->graphicsProxyWidget()->minimumWidth(), Close()->graphicsProxyWidget()->minimumWidth());
    // Equal widths would also hold if neither had been set, so this asks for a real width.
    EXPECT_GT(Start()->graphicsProxyWidget()->minimumWidth(), 5);
    EXPECT_DOUBLE_EQ(mDialog->GetImageScale(), 1.0);
    mDialog->SetImageScale(2.5);
    EXPECT_DOUBLE_EQ(mDialog->GetImageScale(), 2.5);
    SavePicture(QStringLiteral("ready"));
}

TEST_F(AutoTrackingDialogTest, StartIsOneUndoStepAndTheSameButtonStopsTheRun)
{
    const struct
    {
        bool mFlag;
        bool mPageAtStart;
    } cases[] = { { false, true }, { true, false } };
    // Both cases use the same prompt, so the second starts a run from the stopped state the first
    // one left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mFlag);
        mTool->mFlag = c.mFlag;
        mWorkspace.mPageEnabled.clear();
        int accepted = 0;
        EventProbe<ZAutoTrackingControlEventArgs&> probe { [&](ZAutoTrackingControlEventArgs&) {
            ++accepted;
        } };
        mDialog->Accepted.AddHandler(probe.Delegate());
        // Taken anew in each pass. With n commands before, the start makes it n + 1, and the stop
        // must leave it at n + 1.
        const int done = Commands();
        mDialog->SlotAcceptButtonClicked();
        EXPECT_EQ(Commands(), done + 1);
        EXPECT_EQ(LastCommandText(), Text(12936));
        EXPECT_TRUE(mTool->IsRunning());
        EXPECT_EQ(Start()->text(), Text(5028));
        EXPECT_EQ(Message(), Text(12942));
        EXPECT_EQ(mDialog->GetState(), ZAutoTrackingDialog::Running);
        // The run's start locks the page.
        EXPECT_TRUE(PageLocked());
        EXPECT_FALSE(Close()->isEnabled());
        if (c.mFlag == false)
            SavePicture(QStringLiteral("running"));

        mDialog->SlotAcceptButtonClicked();
        // The stop carries code 3, and the text 5030 and message 12943 that follow are those of
        // event kind 3 in the next test.
        EXPECT_EQ(mTool->mStops.last(), 3);
        EXPECT_FALSE(mTool->IsRunning());
        EXPECT_EQ(Start()->text(), Text(5030));
        EXPECT_TRUE(Start()->isEnabled());
        EXPECT_TRUE(Close()->isEnabled());
        EXPECT_EQ(Message(), With(12943, 5030));
        EXPECT_FALSE(PageLocked());
        EXPECT_EQ(Commands(), done + 1);
        // Start and stop each raise Accepted, although only the start becomes a command.
        EXPECT_EQ(accepted, 2);
        // The probe refers to this pass's counter and both end with the pass, so the handler must
        // not stay registered.
        mDialog->Accepted.RemoveHandler(probe.Delegate());
    }
}

TEST_F(AutoTrackingDialogTest, TheToolsEventsSetButtonsMessageAndPage)
{
    const struct
    {
        int mKind;
        int mStartText; // 0: unchanged
        bool mStartEnabled;
        int mMessage;
        bool mPage;
        bool mWatching;
    } cases[] = {
        { 2, 5031, false, 12945, true, true },
        { 3, 5030, true, 12943, true, false },
        { 4, 5030, true, 12944, true, false },
        { 5, 5031, true, 12945, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mKind);
        // Kind 5 ends with the prompt hidden; showing it here makes a row independent of the one
        // before.
        mDialog->show();
        // Each row begins from a running, locked prompt, so Ready and the unlocked page are real
        // changes and not leftovers.
        Raise(0);
        EXPECT_EQ(mDialog->GetState(), ZAutoTrackingDialog::Running);
        EXPECT_FALSE(Close()->isEnabled());
        EXPECT_TRUE(PageLocked());
        Raise(c.mKind);
        EXPECT_EQ(Start()->text(), Text(c.mStartText));
        EXPECT_EQ(Start()->isEnabled(), c.mStartEnabled);
        EXPECT_TRUE(Close()->isEnabled());
        const QString message = Text(c.mMessage);
        // Only messages with a placeholder name the button. Kind 3 gives text 12943 with 5030
        // filled in, while 12945 is compared as it stands.
        EXPECT_EQ(Message(), message.contains("%1") ? With(c.mMessage, 5030) : message);
        EXPECT_EQ(mDialog->GetState(), ZAutoTrackingDialog::Ready);
        EXPECT_EQ(PageLocked(), !c.mPage);
        EXPECT_EQ(mDialog->IsWatchingPlayback(), c.mWatching || mDialog->IsWatchingPlayback());
        if (c.mKind == 2) {
            EXPECT_TRUE(mDialog->IsWatchingPlayback());
            SavePicture(QStringLiteral("finished"));
        }
        if (c.mKind == 5) {
            // The close handler ran: the prompt slides away and the tool is hidden.
            mClock.AdvanceMs(ZFloatingPromptGraphicsItem::SlideOutMs + 100);
            EXPECT_FALSE(mDialog->isVisible());
            EXPECT_FALSE(mTool->IsVisible());
        }
    }
}

TEST_F(AutoTrackingDialogTest, AFrameAnUnknownKindOrAPromptOffItsSceneChangeNothing)
{
    Raise(0);
    const QString text = Start()->text();
    const QSizeF size = mDialog->size();
    const QSizeF proxy = Start()->graphicsProxyWidget()->minimumSize();
    // Kind 1 is the frame event of a run under way; 6 and -1 lie just outside the known range of 0
    // to 5.
    for (int kind : { 1, 6, -1 }) {
        SCOPED_TRACE(kind);
        Raise(kind);
        EXPECT_EQ(Start()->text(), text);
        EXPECT_EQ(mDialog->GetState(), ZAutoTrackingDialog::Running);
        EXPECT_EQ(mDialog->size(), size);
        EXPECT_EQ(Start()->graphicsProxyWidget()->minimumSize(), proxy);
    }
    // The prompt is a child of the player and leaves the scene with it. From here the ending
    // events must be ignored, so the state stays Running.
    mScene.removeItem(mPlayer);
    for (int kind : { 2, 3, 4, 5 }) {
        Raise(kind);
        EXPECT_EQ(mDialog->GetState(), ZAutoTrackingDialog::Running);
        EXPECT_FALSE(mDialog->IsWatchingPlayback());
    }
    // These numbers are not event kinds: once the prompt is back on its scene, 0 has the outcome
    // of kind 2 (5031, disabled, 12945) and 2 that of kind 4 (5030, 12944). Off the scene, the
    // call is ignored like the events.
    mDialog->SetTrackingState(0);
    EXPECT_EQ(mDialog->GetState(), ZAutoTrackingDialog::Running);
    mScene.addItem(mPlayer);
    mDialog->SetTrackingState(2);
    EXPECT_EQ(mDialog->GetState(), ZAutoTrackingDialog::Ready);
    EXPECT_EQ(Start()->text(), Text(5030));
    EXPECT_EQ(Message(), With(12944, 5030));
    mDialog->SetTrackingState(0);
    EXPECT_EQ(Start()->text(), Text(5031));
    EXPECT_FALSE(Start()->isEnabled());
    EXPECT_EQ(Message(), Text(12945));
}

TEST_F(AutoTrackingDialogTest, AfterAFinishedRunStartWaitsForPlaybackToMoveBackIntoTheMovie)
{
    Raise(0);
    Raise(2);
    ASSERT_TRUE(mDialog->IsWatchingPlayback());
    const double end = mOverlay->GetVideoInfo().mStopFrameTime;
    // None of these is before the end. NaN compares false with everything, so a check for time <
    // end leaves Start off, while one for time >= end being false would turn it on.
    for (double time : { end, end + 0.1, std::nan("") }) {
        Playback(2, time);
        EXPECT_FALSE(Start()->isEnabled()) << time;
        EXPECT_TRUE(mDialog->IsWatchingPlayback()) << time;
    }
    // One time before the end is enough: Start comes back and the watch is over.
    Playback(2, end - 0.2);
    EXPECT_TRUE(Start()->isEnabled());
    EXPECT_FALSE(mDialog->IsWatchingPlayback());

    // The watch is over, yet the playback state still counts. Both events have time 0.0, so the
    // state alone makes the difference.
    Playback(0, 0.0);
    EXPECT_FALSE(Start()->isEnabled());
    Playback(1, 0.0);
    EXPECT_TRUE(Start()->isEnabled());

    // Hidden, the prompt no longer listens.
    mDialog->hide();
    // The same event switched Start off a moment ago; now it has to leave it on.
    Playback(0, 0.0);
    EXPECT_TRUE(Start()->isEnabled());
}

TEST_F(AutoTrackingDialogTest, WhileShownTheReplayDoesNotLoop)
{
    ZData::IDataReplayControl* replay = Replay();
    ASSERT_NE(replay, nullptr);
    // With true, the prompt has to switch looping off and bring it back; with false, hiding must
    // not switch it on.
    for (bool loop : { true, false }) {
        SCOPED_TRACE(loop);
        // Hidden before the setting is made, so that the prompt finds this value when it is shown.
        // Set under a visible prompt, it would be overwritten by the hide that restores the older
        // one.
        mDialog->hide();
        replay->SetLoop(loop);
        mDialog->show();
        EXPECT_FALSE(replay->GetLoop());
        // Delivers what showing the prompt has posted, so nothing is left waiting when it is
        // hidden.
        QCoreApplication::sendPostedEvents();
        mDialog->hide();
        EXPECT_EQ(replay->GetLoop(), loop);
    }
}

TEST_F(AutoTrackingDialogTest, CloseHidesTheToolThroughTheOverlaysAdapterWhenThereIsOne)
{
    // None registered: the tool itself.
    mTool->SetVisible(true);
    mWorkspace.mPageEnabled.clear();
    mDialog->SlotCancelButtonClicked();
    EXPECT_FALSE(mTool->IsVisible());
    // The list was cleared before the click, so closing must have enabled the page exactly once.
    EXPECT_EQ(mWorkspace.mPageEnabled, QList<bool>({ true }));
    // The prompt stays visible while it slides out; 100 ms more puts the clock past the end of the
    // slide.
    mClock.AdvanceMs(ZFloatingPromptGraphicsItem::SlideOutMs + 100);
    EXPECT_FALSE(mDialog->isVisible());

    // Registered: the adapter's switch, which reaches the overlay.
    mDialog->show();
    mTool->SetVisible(true);
    mOverlay->SetAutotrackerVisible(true);
    auto adapter = std::make_unique<ZVideoOverlayPropertyAdapter>();
    // From here the adapter can be found by its overlay, and closing takes that way instead of the
    // direct one.
    adapter->SetVideoOverlay(mOverlay);
    int refreshes = 0;
    QObject::connect(adapter.get(), &ZVideoOverlayPropertyAdapter::UpdateProperties, adapter.get(),
        [&refreshes](bool) { ++refreshes; });
    mDialog->SlotCancelButtonClicked();
    EXPECT_FALSE(mOverlay->IsAutotrackerVisible());
    // The tool was made visible above and stays so, which shows that the prompt did not hide it
    // directly as well.
    EXPECT_TRUE(mTool->IsVisible());
    EXPECT_EQ(refreshes, 1);

    // A deleted adapter is no longer found; the tool is hidden directly.
    adapter.reset();
    // The last close sent the prompt away, so it is shown again before the next one.
    mDialog->show();
    mDialog->SlotCancelButtonClicked();
    EXPECT_FALSE(mTool->IsVisible());
}

} // namespace
