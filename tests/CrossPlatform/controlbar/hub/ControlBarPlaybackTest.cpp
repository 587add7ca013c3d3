#include "tests/CrossPlatform/workbook/WorkbookFixture.h"
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/hub/HubRecordingFixture.h"

#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"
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
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(Start());
        mBar = Book().GetPage(0)->GetControlBar();
        ASSERT_NE(mBar, nullptr);
        QStringList lines;
        mFirstRun = RecordTwoSeconds(lines);
        mSecondRun = RecordTwoSeconds(lines);
        mSettings = mControl->GetActiveSettings();
        mSettings->SetToolMode(ExperimentControls::PlaybackTool);
        ASSERT_EQ(mControl->GetState(), int(ExperimentControls::Playback));
        mBar->window()->resize(1400, 600);
        mBar->window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mBar->window()));
        mSlider = mBar->GetTimeline();
        ASSERT_TRUE(mSlider->isVisible());
    }
    void TearDown() override
    {
        Stop();
        HubRecordingFixture::TearDown();
    }
    ViewModelAction* Action(int id) const { return mBar->GetViewModelAction(id); }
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
    int mFirstRun = 0;
    int mSecondRun = 0;
};

TEST_F(ControlBarPlaybackTest, TheSliderSpansTheReplayedRunInMilliseconds)
{
    double first = 0.0;
    double last = 0.0;
    mControl->GetPlaybackRange(first, last);
    ASSERT_LT(first, last);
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
        QMouseEvent event(QEvent::MouseMove, at, mSlider->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(mSlider, &event);
        // The replay's own notices leave the slider where the mouse put it.
        EXPECT_EQ(mSlider->value(), mSlider->sliderPosition());
        // The replay lands on the nearest 100 ms sample.
        EXPECT_NEAR(mControl->GetPlaybackPosition(), mSlider->value() / 1000.0, 0.0501) << "move " << move;
    }
    QTest::mouseRelease(mSlider, Qt::LeftButton, {}, at);
    const double after = mControl->GetPlaybackPosition();
    ASSERT_GT(after, before + 0.1);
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
    EXPECT_EQ(selector->text(), ZResourceManager::GetString(12975).arg(1));
    int slowest = 0;
    int fastest = 0;
    mControl->GetPlaybackSpeedRange(slowest, fastest);
    ASSERT_EQ(slowest, -4);
    ASSERT_GT(fastest, 1);
    emit mBar->GetPlaybackSpeedMenu()->aboutToShow();
    EXPECT_EQ(mBar->GetPlaybackSpeedMenu()->actions().size(), fastest + 5);
    EXPECT_EQ(
        mBar->GetPlaybackSpeedMenu()->actions().last()->text(), ZResourceManager::GetString(12976).arg(16));

    SpeedEntry(2)->trigger();
    EXPECT_EQ(selector->text(), ZResourceManager::GetString(12975).arg(4));
    EXPECT_EQ(mSettings->GetPlaybackSpeed(), 2);
    EXPECT_EQ(mControl->GetPlaybackSpeed(), 2);
    QAction* current = SpeedEntry(2);
    EXPECT_TRUE(current->isChecked());
    EXPECT_FALSE(current->isEnabled());
    mBar->RefreshViewModel();
    EXPECT_EQ(selector->text(), ZResourceManager::GetString(12975).arg(4));
}

// An entry whose exponent lies outside the replay's range sets the nearest speed the replay has.
TEST_F(ControlBarPlaybackTest, SpeedsOutsideTheRangeAreClampedToIt)
{
    int slowest = 0;
    int fastest = 0;
    mControl->GetPlaybackSpeedRange(slowest, fastest);
    const struct
    {
        int mExponent;
        int mSpeed;
    } cases[] = { { fastest + 1, fastest }, { 99, fastest }, { std::numeric_limits<int>::max(), fastest },
        { -5, -4 }, { -100, -4 }, { std::numeric_limits<int>::min(), -4 }, { -4, -4 }, { 0, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mExponent);
        QAction* entry = SpeedEntry(0);
        ASSERT_NE(entry, nullptr);
        static_cast<ViewModelAction*>(entry)->SetTag(c.mExponent);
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
        EXPECT_EQ(entry->isEnabled(), !isReplayed);
        if (entry->property("tag").toInt() == other)
            choice = entry;
    }
    ASSERT_NE(choice, nullptr);
    choice->trigger();
    EXPECT_EQ(mSettings->GetPlaybackRun().GetNumber(), other);
    EXPECT_EQ(mBar->GetButton(6)->text(), mControl->GetRunNameByNumber(other));
    EXPECT_EQ(mBar->GetButton(6)->defaultAction(), nullptr);
}

// A bar made while a run is replayed from a later time takes its span and position without a
// go-to-time of its own.
TEST_F(ControlBarPlaybackTest, ABarMadeDuringAReplayPushesNothing)
{
    mControl->SetPlaybackPosition(1.2);
    const int undoSteps = ZUndoStack::Instance()->ActiveIndex();
    const double position = mControl->GetPlaybackPosition();
    PageControlBar bar(nullptr);
    EXPECT_EQ(bar.GetTimeline()->maximum(), mSlider->maximum());
    EXPECT_EQ(bar.GetTimeline()->value(), int(std::lround(position * 1000)));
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
    mSlider->setValue(mSlider->value() + 1000);
    mBar->slotTimelineDragBegin();
    mSlider->setValue(mSlider->value() + 100);
    mBar->slotTimelineDragEnd();
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), undoSteps);
    EXPECT_DOUBLE_EQ(mControl->GetPlaybackPosition(), position);

    ASSERT_TRUE(mControl->PausePlayback());
    mSlider->setValue(int(std::lround(position * 1000)) + 1000);
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), undoSteps + 1);
    EXPECT_NEAR(mControl->GetPlaybackPosition(), position + 1.0, 0.0501);
}

} // namespace
