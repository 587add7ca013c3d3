/*
 * Replays recorded runs through a page's control bar and checks that the timeline, the speed and
 * run menus and the playback actions agree with the replay. The fixture records two runs, switches
 * the active settings to the playback tool and shows the window before any test touches the
 * timeline. Tests then act through slider, menu entries or actions, and compare the settings, the
 * replay and the undo stack. Times are seconds in the control but whole milliseconds on the
 * slider, and a speed is held as a power of two.
 */
#include "tests/CrossPlatform/workbook/WorkbookFixture.h"
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/hub/HubRecordingFixture.h"

#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"
#include "CrossPlatform/movie/SetPlaybackRunCommand.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "framework/core/language/ZResourceManager.h"

#include <QMenu>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <cmath>
#include <limits>

namespace {

using VM = ExperimentControlViewModel;

// Two runs of two seconds recorded from the 10 Hz probe, then the page's bar in replay mode.
class ControlBarPlaybackTest : public HubRecordingFixture, protected WorkbookHarness
{
protected:
    void SetUp() override
    {
        HubRecordingFixture::SetUp();
        // A fatal assertion inside the base SetUp only leaves that function, so without this check
        // the set-up would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(Start());
        mBar = Book().GetPage(0)->GetControlBar();
        ASSERT_NE(mBar, nullptr);
        QStringList lines;
        mFirstRun = RecordTwoSeconds(lines);
        mSecondRun = RecordTwoSeconds(lines);
        mSettings = mControl->GetActiveSettings();
        // Choosing the playback tool is what puts the control into its Playback state; the
        // assertion below stops the test early if no replay came of it.
        mSettings->SetToolMode(ExperimentControls::PlaybackTool);
        ASSERT_EQ(mControl->GetState(), int(ExperimentControls::Playback));
        // The drag test moves the handle 180 pixels to the right, so the timeline needs a wide
        // window.
        mBar->window()->resize(1400, 600);
        mBar->window()->show();
        // The handle's place is worked out from the slider's laid-out geometry, which is
        // dependable only once the window is really shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mBar->window()));
        mSlider = mBar->GetTimeline();
        ASSERT_TRUE(mSlider->isVisible());
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the workbook goes first, while the hub that
        // its pages use still exists.
        Stop();
        HubRecordingFixture::TearDown();
    }
    ViewModelAction* Action(int id) const { return mBar->GetViewModelAction(id); }
    // Asks the style where it draws the handle, in slider coordinates. The option is filled by
    // hand because QSlider's own initStyleOption is protected. A press has to land on the handle
    // to begin a drag; on the groove the slider would page or jump instead, depending on the
    // style.
    QPoint HandleCentre() const
    {
        QStyleOptionSlider option;
        option.initFrom(mSlider);
        option.orientation = mSlider->orientation();
        option.minimum = mSlider->minimum();
        option.maximum = mSlider->maximum();
        option.sliderPosition = mSlider->sliderPosition();
        option.sliderValue = mSlider->value();
        return mSlider->style()
            ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, mSlider)
            .center();
    }
    // Finds the stack by its object name among the children of the ZUndoStack instance, and yields
    // null if no child bears that name.
    static QUndoStack* MainStack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    static QString Text(int id) { return ZResourceManager::GetString(id); }
    // Emits aboutToShow first, as opening the menu would, so that tags, checks and enabled states
    // are current. The tag is the exponent of the speed: 2 means four times, 0 normal speed, -2 a
    // quarter. Gives null when no entry has that exponent.
    QAction* SpeedEntry(int exponent) const
    {
        QMenu* menu = mBar->GetPlaybackSpeedMenu();
        emit menu->aboutToShow();
        for (QAction* entry : menu->actions()) {
            if (entry->property("tag").toInt() == exponent)
                return entry;
        }
        return nullptr;
    }

    PageControlBar* mBar = nullptr;
    QSlider* mSlider = nullptr;
    ExperimentControls::IExperimentSettings* mSettings = nullptr;
    // Tests don't assume which of the two runs is being replayed; they read its number from the
    // settings and take the other one.
    int mFirstRun = 0;
    int mSecondRun = 0;
};

TEST_F(ControlBarPlaybackTest, TheSliderSpansTheReplayedRunInMilliseconds)
{
    double first = 0.0;
    double last = 0.0;
    mControl->GetPlaybackRange(first, last);
    // An empty span would let the comparisons below pass with every value at zero.
    ASSERT_LT(first, last);
    // Seconds are rounded, not cut off, to whole milliseconds, so a product that falls just short
    // of a whole number still gives the right one.
    EXPECT_EQ(mSlider->minimum(), int(std::lround(first * 1000)));
    EXPECT_EQ(mSlider->maximum(), int(std::lround(last * 1000)));
    EXPECT_EQ(mSlider->value(), int(std::lround(mControl->GetPlaybackPosition() * 1000)));
}

// The replay follows the drag; one undo step is left, and its undo returns to the time before.
TEST_F(ControlBarPlaybackTest, ADragMovesTheReplayLiveAndUndoesInOneStep)
{
    const double before = mControl->GetPlaybackPosition();
    const int undoSteps = ZUndoStack::Instance()->ActiveIndex();
    QPoint at = HandleCentre();
    QTest::mousePress(mSlider, Qt::LeftButton, {}, at);
    for (int move = 1; move <= 3; ++move) {
        at += QPoint(60, 0);
        // A move changes no button, hence NoButton, but reports the left one as held, as in a real
        // drag. sendEvent delivers it before returning, so the checks below see the effect of this
        // very move.
        QMouseEvent event(QEvent::MouseMove, at, mSlider->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(mSlider, &event);
        // The replay's own notices leave the slider where the mouse put it.
        EXPECT_EQ(mSlider->value(), mSlider->sliderPosition());
        // The replay lands on the nearest 100 ms sample.
        EXPECT_NEAR(mControl->GetPlaybackPosition(), mSlider->value() / 1000.0, 0.0501) << "move " << move;
    }
    QTest::mouseRelease(mSlider, Qt::LeftButton, {}, at);
    const double after = mControl->GetPlaybackPosition();
    // The drag must carry the replay further than one 100 ms sample, or the undo below would prove
    // little.
    ASSERT_GT(after, before + 0.1);
    // Three live moves changed the position, yet the stack grew by one.
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), undoSteps + 1);

    Undo();
    EXPECT_DOUBLE_EQ(mControl->GetPlaybackPosition(), before);
    EXPECT_EQ(mSlider->value(), int(std::lround(before * 1000)));
    Redo();
    EXPECT_DOUBLE_EQ(mControl->GetPlaybackPosition(), after);
}

TEST_F(ControlBarPlaybackTest, TheSpeedSelectorShowsTheCurrentSpeedAndAChoiceAtOnce)
{
    QToolButton* selector = mBar->GetButton(19);
    // Exponent 0 is shown as a factor of 1.
    EXPECT_EQ(selector->text(), ZResourceManager::GetString(12975).arg(1));
    int slowest = 0;
    int fastest = 0;
    mControl->GetPlaybackSpeedRange(slowest, fastest);
    // The entry count and the label of the slowest speed below both rest on this lower end.
    ASSERT_EQ(slowest, -4);
    ASSERT_GT(fastest, 1);
    emit mBar->GetPlaybackSpeedMenu()->aboutToShow();
    // One entry for each exponent from -4 up to the fastest, both included: fastest - (-4) + 1. A
    // fastest exponent of 4 would give 9 entries.
    EXPECT_EQ(mBar->GetPlaybackSpeedMenu()->actions().size(), fastest + 5);
    // The slowest speed stands last. Its exponent -4 means one sixteenth, and the text for slow
    // speeds takes the divisor 16.
    EXPECT_EQ(
        mBar->GetPlaybackSpeedMenu()->actions().last()->text(), ZResourceManager::GetString(12976).arg(16));

    SpeedEntry(2)->trigger();
    EXPECT_EQ(selector->text(), ZResourceManager::GetString(12975).arg(4));
    EXPECT_EQ(mSettings->GetPlaybackSpeed(), 2);
    EXPECT_EQ(mControl->GetPlaybackSpeed(), 2);
    // The menu is opened again to see the new state: the current speed is checked and also
    // disabled, so it can't be chosen twice.
    QAction* current = SpeedEntry(2);
    EXPECT_TRUE(current->isChecked());
    EXPECT_FALSE(current->isEnabled());
    // A refresh rebuilds the bar's state from the settings and must arrive at the same label.
    mBar->RefreshViewModel();
    EXPECT_EQ(selector->text(), ZResourceManager::GetString(12975).arg(4));
}

// An entry whose exponent lies outside the replay's range sets the nearest speed the replay has.
TEST_F(ControlBarPlaybackTest, SpeedsOutsideTheRangeAreClampedToIt)
{
    int slowest = 0;
    int fastest = 0;
    mControl->GetPlaybackSpeedRange(slowest, fastest);
    // The two integer limits catch a clamp that adds to or negates the exponent before comparing,
    // which would overflow. The last two rows lie inside the range and must come through
    // unchanged.
    const struct
    {
        int mExponent;
        int mSpeed;
    } cases[] = { { fastest + 1, fastest }, { 99, fastest }, { std::numeric_limits<int>::max(), fastest },
        { -5, -4 }, { -100, -4 }, { std::numeric_limits<int>::min(), -4 }, { -4, -4 }, { 0, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mExponent);
        // Any entry would serve, as its tag is replaced below. Later rounds ask for exponent 0
        // again after earlier ones overwrote that tag, so opening the menu has to put the proper
        // tags back.
        QAction* entry = SpeedEntry(0);
        ASSERT_NE(entry, nullptr);
        static_cast<ViewModelAction*>(entry)->SetTag(c.mExponent);
        // The entry of the current speed is disabled, and QAction ignores trigger() while
        // disabled. In the first round the speed is still 0, so the borrowed entry is just that
        // one.
        entry->setEnabled(true);
        entry->trigger();
        EXPECT_EQ(mSettings->GetPlaybackSpeed(), c.mSpeed);
        EXPECT_EQ(mControl->GetPlaybackSpeed(), c.mSpeed);
        EXPECT_NE(SpeedEntry(c.mSpeed), nullptr);
        EXPECT_TRUE(SpeedEntry(c.mSpeed)->isChecked());
    }
}

TEST_F(ControlBarPlaybackTest, ChoosingAnotherRunShowsItsNameOnTheRunSelector)
{
    const int replayed = mSettings->GetPlaybackRun().GetNumber();
    const int other = replayed == mFirstRun ? mSecondRun : mFirstRun;
    QMenu* menu = mBar->GetPlaybackRunMenu();
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 2);
    QAction* choice = nullptr;
    for (QAction* entry : menu->actions()) {
        const bool isReplayed = entry->property("tag").toInt() == replayed;
        EXPECT_EQ(entry->isChecked(), isReplayed);
        // As in the speed menu, the current choice is checked but can't be chosen again.
        EXPECT_EQ(entry->isEnabled(), !isReplayed);
        if (entry->property("tag").toInt() == other)
            choice = entry;
    }
    ASSERT_NE(choice, nullptr);
    choice->trigger();
    EXPECT_EQ(mSettings->GetPlaybackRun().GetNumber(), other);
    EXPECT_EQ(mBar->GetButton(6)->text(), mControl->GetRunNameByNumber(other));
    // A default action would lend the button its own text, and the run's name would no longer be
    // the button's to keep.
    EXPECT_EQ(mBar->GetButton(6)->defaultAction(), nullptr);
}

// A bar made while a run is replayed from a later time takes its span and position without a
// go-to-time of its own.
TEST_F(ControlBarPlaybackTest, ABarMadeDuringAReplayPushesNothing)
{
    // A time well inside the two-second run, so a new bar that merely started at zero would be
    // noticed.
    mControl->SetPlaybackPosition(1.2);
    const int undoSteps = ZUndoStack::Instance()->ActiveIndex();
    const double position = mControl->GetPlaybackPosition();
    PageControlBar bar(nullptr);
    EXPECT_EQ(bar.GetTimeline()->maximum(), mSlider->maximum());
    EXPECT_EQ(bar.GetTimeline()->value(), int(std::lround(position * 1000)));
    // Giving a slider its range and value emits valueChanged, the same signal a user's change
    // gives. While the bar is being built this must not count as a go-to-time.
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), undoSteps);
    EXPECT_DOUBLE_EQ(mControl->GetPlaybackPosition(), position);
}

// A playing replay would fight the slider: its go-to-time triggers change nothing until it pauses.
TEST_F(ControlBarPlaybackTest, GoToTimeIsIgnoredWhileTheReplayPlays)
{
    ASSERT_TRUE(mControl->ResumePlayback());
    ASSERT_TRUE(mControl->IsPlaying());
    const int undoSteps = ZUndoStack::Instance()->ActiveIndex();
    const double position = mControl->GetPlaybackPosition();
    // Both ways of asking for a time are tried during play: a plain change of value here, and a
    // change between the begin and end of a drag below.
    mSlider->setValue(mSlider->value() + 1000);
    mBar->slotTimelineDragBegin();
    mSlider->setValue(mSlider->value() + 100);
    mBar->slotTimelineDragEnd();
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), undoSteps);
    EXPECT_DOUBLE_EQ(mControl->GetPlaybackPosition(), position);

    ASSERT_TRUE(mControl->PausePlayback());
    // Counted from the saved position, because the ignored changes may have left the slider
    // elsewhere. It also has to differ from the slider's present value, since setValue emits
    // nothing when the value stays the same.
    mSlider->setValue(int(std::lround(position * 1000)) + 1000);
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), undoSteps + 1);
    // Half of the 100 ms between samples is 0.05 s, the furthest a nearest sample can be; the
    // small excess allows for floating-point rounding.
    EXPECT_NEAR(mControl->GetPlaybackPosition(), position + 1.0, 0.0501);
}

// Each skip is one undo step whose undo returns to the time before it, also where the skip could
// not move a whole step because the span ended; rewind at the start and go-to-end at the end push
// nothing.
TEST_F(ControlBarPlaybackTest, EverySkipUndoesToTheTimeBeforeItAtTheStartMiddleAndEnd)
{
    double first = 0.0;
    double last = 0.0;
    mControl->GetPlaybackRange(first, last);
    // The middle place is fixed at 1.0 s, so the span has to be longer than a second for it to
    // stand apart from the end.
    ASSERT_GT(last - first, 1.0);
    const struct
    {
        const char* mName;
        int mAction;
        int mText;
    } skips[] = {
        { "step forward", VM::PlaybackStepForward, 10109 },
        { "page forward", VM::PlaybackPageForward, 10110 },
        { "step back", VM::PlaybackStepBack, 10108 },
        { "page back", VM::PlaybackPageBack, 10107 },
        { "go to end", VM::PlaybackGotoEnd, 10111 },
        { "rewind", VM::PlaybackRewind, 10106 },
    };
    const struct
    {
        const char* mName;
        double mTime;
    } places[] = { { "start", first }, { "middle", 1.0 }, { "end", last } };
    for (const auto& skip : skips) {
        for (const auto& place : places) {
            SCOPED_TRACE(std::string(skip.mName) + " at the " + place.mName);
            mControl->SetPlaybackPosition(place.mTime);
            // Read back instead of taken from the table, because the replay may settle on a sample
            // near the requested time.
            const double before = mControl->GetPlaybackPosition();
            const int count = MainStack()->count();
            const int index = MainStack()->index();
            Action(skip.mAction)->trigger();
            // Two of the 18 pairs are idle. Comparing doubles exactly is sound here, since the
            // table's times are plain copies of first and last.
            const bool idle = (skip.mAction == VM::PlaybackRewind && place.mTime == first)
                || (skip.mAction == VM::PlaybackGotoEnd && place.mTime == last);
            if (idle) {
                EXPECT_EQ(MainStack()->index(), index);
                continue;
            }
            // The index counts the steps that are done, so the newest one sits at index - 1, where
            // its text is read next.
            ASSERT_EQ(MainStack()->index(), index + 1);
            EXPECT_EQ(MainStack()->text(MainStack()->index() - 1), Text(skip.mText));
            const double after = mControl->GetPlaybackPosition();
            if (skip.mAction == VM::PlaybackGotoEnd)
                EXPECT_DOUBLE_EQ(after, last);
            if (skip.mAction == VM::PlaybackRewind)
                EXPECT_DOUBLE_EQ(after, first);
            Undo();
            EXPECT_DOUBLE_EQ(mControl->GetPlaybackPosition(), before);
            Redo();
            EXPECT_DOUBLE_EQ(mControl->GetPlaybackPosition(), after);
            // An upper bound, not an equality, because a push discards steps that were undone
            // before it and the count may then grow less or even shrink.
            EXPECT_LE(MainStack()->count(), count + 1);
        }
    }
}

TEST_F(ControlBarPlaybackTest, ASpeedChoiceIsOneUndoStepForTheSettingsAndTheReplay)
{
    ASSERT_EQ(mSettings->GetPlaybackSpeed(), 0);
    const int index = MainStack()->index();
    SpeedEntry(-2)->trigger();
    ASSERT_EQ(MainStack()->index(), index + 1);
    // The old index is where the new step landed. Exponent -2 is a quarter, so the selector at the
    // end shows the slow-speed text with 4.
    EXPECT_EQ(MainStack()->text(index), Text(12233));
    EXPECT_EQ(mControl->GetPlaybackSpeed(), -2);
    // A single undo has to bring back the settings and the running replay together; both are read
    // to show that neither lags behind.
    Undo();
    EXPECT_EQ(mSettings->GetPlaybackSpeed(), 0);
    EXPECT_EQ(mControl->GetPlaybackSpeed(), 0);
    EXPECT_TRUE(SpeedEntry(0)->isChecked());
    EXPECT_FALSE(SpeedEntry(0)->isEnabled());
    Redo();
    EXPECT_EQ(mSettings->GetPlaybackSpeed(), -2);
    EXPECT_EQ(mBar->GetButton(19)->text(), Text(12976).arg(4));
}

TEST_F(ControlBarPlaybackTest, EachRepeatPressIsOneUndoStepNamedForWhatItTurnsOn)
{
    ASSERT_FALSE(mSettings->GetPlaybackRepeat());
    const int index = MainStack()->index();
    Action(VM::PlaybackRepeat)->trigger();
    EXPECT_TRUE(mSettings->GetPlaybackRepeat());
    Action(VM::PlaybackRepeat)->trigger();
    EXPECT_FALSE(mSettings->GetPlaybackRepeat());
    // Two presses in a row stay two steps and don't merge, though together they change nothing.
    ASSERT_EQ(MainStack()->index(), index + 2);
    EXPECT_EQ(MainStack()->text(index), Text(12847));
    EXPECT_EQ(MainStack()->text(index + 1), Text(12846));
    Undo();
    EXPECT_TRUE(mSettings->GetPlaybackRepeat());
    // The action's tag carries the on or off state that the bar shows, so it must follow an undo
    // too.
    EXPECT_TRUE(Action(VM::PlaybackRepeat)->GetTag().toBool());
    Undo();
    EXPECT_FALSE(mSettings->GetPlaybackRepeat());
}

// A run chosen in the menu is one macro holding one run change; undo replays the old run again.
TEST_F(ControlBarPlaybackTest, ARunChoiceIsOneMacroAndUndoReplaysTheOldRun)
{
    const int replayed = mSettings->GetPlaybackRun().GetNumber();
    const int other = replayed == mFirstRun ? mSecondRun : mFirstRun;
    QMenu* menu = mBar->GetPlaybackRunMenu();
    emit menu->aboutToShow();
    QAction* choice = nullptr;
    for (QAction* entry : menu->actions()) {
        if (entry->property("tag").toInt() == other)
            choice = entry;
    }
    ASSERT_NE(choice, nullptr);
    const int index = MainStack()->index();
    choice->trigger();
    ASSERT_EQ(MainStack()->index(), index + 1);
    // The stack owns the command and hands it out as const; it is only looked at here, before undo
    // and redo run it.
    const QUndoCommand* macro = MainStack()->command(index);
    EXPECT_EQ(macro->text(), Text(12143));
    ASSERT_EQ(macro->childCount(), 1);
    // The macro bears a general text, while its single child names the chosen run. The cast shows
    // that the child is the run change itself.
    const auto* change = dynamic_cast<const SetPlaybackRunCommand*>(macro->child(0));
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->text(), Text(12230).arg(mControl->GetRunNameByNumber(other)));
    Undo();
    EXPECT_EQ(mSettings->GetPlaybackRun().GetNumber(), replayed);
    EXPECT_EQ(mBar->GetButton(6)->text(), mControl->GetRunNameByNumber(replayed));
    Redo();
    EXPECT_EQ(mSettings->GetPlaybackRun().GetNumber(), other);
}

// The run action replays the run of its tag at once; mute turns the replay's sound off and on.
TEST_F(ControlBarPlaybackTest, TheRunActionAndMuteActWithoutUndo)
{
    const int replayed = mSettings->GetPlaybackRun().GetNumber();
    const int other = replayed == mFirstRun ? mSecondRun : mFirstRun;
    const int index = MainStack()->index();
    Action(VM::PlaybackRun)->SetTag(uint(other));
    // The action may be disabled at this point, and a disabled action would swallow the trigger.
    Action(VM::PlaybackRun)->setEnabled(true);
    Action(VM::PlaybackRun)->trigger();
    EXPECT_EQ(mSettings->GetPlaybackRun().GetNumber(), other);
    const bool muted = mControl->IsPlaybackMuted();
    Action(VM::PlaybackMute)->trigger();
    EXPECT_EQ(mControl->IsPlaybackMuted(), !muted);
    Action(VM::PlaybackMute)->trigger();
    EXPECT_EQ(mControl->IsPlaybackMuted(), muted);
    // Covers all three triggers: the run change and both presses of mute left the stack as it was.
    EXPECT_EQ(MainStack()->index(), index);
}

} // namespace
