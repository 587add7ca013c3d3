/*
 * Drives the bar's replay controls from both ends. In one direction the tests set the span and
 * position tags in seconds and read the slider, which counts in whole steps; in the other they
 * click, drag or press keys on the slider and read mTriggers, where the rewind, go-to-end and
 * go-to-time triggers are noted in the order they come. The remaining tests cover the run
 * selector's text and the rebuilding of the speed and run menus. The slider belongs to the bar, so
 * mSlider is valid only as long as mBar is.
 */
#include "tests/CrossPlatform/pages/PagesFixture.h"

#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/core/language/ZResourceManager.h"

#include <QMenu>
#include <QPointer>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <memory>

namespace {

using VM = ExperimentControlViewModel;

// A shown bar of no page with its replay controls on show; the test plays the view model's part by
// setting the playback tags, and no replay answers the go-to-time triggers.
class ControlBarReplayTest : public PagesTest
{
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        mBar = std::make_unique<PageControlBar>(nullptr);
        mBar->resize(1400, 90);
        mBar->show();
        // The replay container is hidden in a new bar, and the slider inside it needs to be
        // visible and laid out before mouse positions on it mean anything. The wait for exposure
        // below serves the same end.
        mBar->findChild<QWidget*>(QStringLiteral("PlaybackContainer"))->show();
        mSlider = mBar->GetTimeline();
        ASSERT_NE(mSlider, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mBar.get()));
        // The note is written while the trigger is being handled, so it holds the tag and text of
        // that moment, even if they change right afterwards.
        for (int id : { VM::PlaybackRewind, VM::PlaybackGotoEnd, VM::PlaybackGotoTime })
            QObject::connect(Action(id), &QAction::triggered, [this, id] { mTriggers << Trigger(id); });
    }
    void TearDown() override
    {
        mBar.reset();
        PagesTest::TearDown();
    }
    ViewModelAction* Action(int id) const { return mBar->GetViewModelAction(id); }
    // Rewind and go-to-end are noted by their bare id. A go-to-time note has the seconds and the
    // drag phase, and with no phase it ends in a space, as in "goto 10 ".
    QString Trigger(int id) const
    {
        if (id != VM::PlaybackGotoTime)
            return QString::number(id);
        return QStringLiteral("goto %1 %2").arg(Action(id)->GetTag().toDouble()).arg(Action(id)->GetText());
    }
    // The tags are set one after the other, so the bar briefly sees a mixed span: going from 3..3
    // to -5..-2 passes through -5..3.
    void SetSpan(double first, double last)
    {
        Action(VM::PlaybackSpanStart)->SetTag(first);
        Action(VM::PlaybackSpanEnd)->SetTag(last);
    }
    // Asks the style where the handle is for the slider's present range and value, in the slider's
    // own coordinates. The drag test needs this point, because a press in the groove makes the
    // slider jump instead of taking hold of the handle.
    QPoint HandleCentre() const
    {
        QStyleOptionSlider option;
        option.initFrom(mSlider);
        option.orientation = mSlider->orientation();
        option.minimum = mSlider->minimum();
        option.maximum = mSlider->maximum();
        option.sliderPosition = mSlider->sliderPosition();
        option.sliderValue = mSlider->value();
        option.subControls = QStyle::SC_All;
        return mSlider->style()
            ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, mSlider)
            .center();
    }
    int UndoSteps() const { return ZUndoStack::Instance()->ActiveIndex(); }

    std::unique_ptr<PageControlBar> mBar;
    QSlider* mSlider = nullptr;
    QStringList mTriggers;
};

TEST_F(ControlBarReplayTest, TheSpanTagsSetTheSliderRangeInMilliseconds)
{
    // Seconds times 1000, rounded: 12.3456 becomes 12345.6 and then 12346.
    SetSpan(0.0, 12.3456);
    EXPECT_EQ(mSlider->minimum(), 0);
    EXPECT_EQ(mSlider->maximum(), 12346);
    // The start has to go below zero first, since a slider keeps its value within its range and
    // would hold -0.0015 s at 0. With room below, -1.5 rounds to -2.
    Action(VM::PlaybackSpanStart)->SetTag(-1.0);
    Action(VM::PlaybackGotoTime)->SetTag(-0.0015);
    EXPECT_EQ(mSlider->value(), -2);
    EXPECT_DOUBLE_EQ(mBar->GetTimeScale(), 1000.0);
}

// Spans the replay may report, good and bad: the slider never overflows and the position maps back
// within one step of the slider's scale.
TEST_F(ControlBarReplayTest, EverySpanFitsTheSliderAndThePositionMapsBack)
{
    const double nan = std::nan("");
    // At 1000 steps a second, 40 days would need 3456000000 steps, more than an int holds, so the
    // scale drops to 100 and the maximum is 345600000. For 1e9 seconds it drops to 1. The position
    // 1468800.123 s then lands on step 146880012, which is 0.003 s off and within the 0.01 s
    // allowed.
    const struct
    {
        const char* mName;
        double mFirst;
        double mLast;
        double mPosition;
        int mMinimum;
        int mMaximum;
    } cases[] = {
        { "empty", 3.0, 3.0, 3.0, 3000, 3000 },
        { "negative", -5.0, -2.0, -4.0, -5000, -2000 },
        { "not a number", nan, nan, nan, 0, 0 },
        { "1e12 ms", 0.0, 1e9, 5e8, 0, 1000000000 },
        { "40 days", 0.0, 40 * 86400.0, 17 * 86400.0 + 0.123, 0, 345600000 },
        { "back to 12.3456 s", 0.0, 12.3456, 1.5, 0, 12346 },
    };
    // One bar goes through all rows, so each starts from the span before. The row without numbers
    // must reset the range to 0, and the last row must get the fine scale back after the long
    // spans.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        SetSpan(c.mFirst, c.mLast);
        Action(VM::PlaybackGotoTime)->SetTag(c.mPosition);
        EXPECT_EQ(mSlider->minimum(), c.mMinimum);
        EXPECT_EQ(mSlider->maximum(), c.mMaximum);
        // A comparison with NaN is false, so that row checks the range alone.
        if (!std::isnan(c.mPosition))
            EXPECT_LE(
                std::fabs(mSlider->value() / mBar->GetTimeScale() - c.mPosition), 1.0 / mBar->GetTimeScale());
    }
}

TEST_F(ControlBarReplayTest, AClickInTheGrooveTriggersOnePlainGoToTime)
{
    SetSpan(0.0, 10.0);
    Action(VM::PlaybackGotoTime)->SetTag(0.0);
    mTriggers.clear();
    const int before = UndoSteps();
    QTest::mouseClick(mSlider, Qt::LeftButton, {}, QPoint(mSlider->width() * 3 / 4, mSlider->height() / 2));

    // The value jumps to the click, about three quarters along.
    EXPECT_NEAR(mSlider->value(), 7500, 500);
    // A single note without a phase: a click in the groove is no drag, although it leaves one undo
    // step just as a drag does.
    EXPECT_EQ(mTriggers, QStringList({ QStringLiteral("goto %1 ").arg(mSlider->value() / 1000.0) }));
    EXPECT_EQ(UndoSteps(), before + 1);
}

TEST_F(ControlBarReplayTest, HomeAndEndTriggerRewindAndGoToEndThenTheValueChange)
{
    SetSpan(0.0, 10.0);
    // Starting in the middle lets the first key change the value. A slider already at its end
    // reports no value change, and the go-to-time note would be missing.
    Action(VM::PlaybackGotoTime)->SetTag(5.0);
    mTriggers.clear();
    mSlider->setFocus();
    QTest::keyClick(mSlider, Qt::Key_End);
    EXPECT_EQ(mTriggers, QStringList({ "34", "goto 10 " }));
    mTriggers.clear();
    QTest::keyClick(mSlider, Qt::Key_Home);
    EXPECT_EQ(mTriggers, QStringList({ "29", "goto 0 " }));
}

// Press, three moves, release: the phases reach the view model once per position, the playback
// time's feedback leaves the slider alone until the release, and one undo step is left.
TEST_F(ControlBarReplayTest, ADragIsOneUndoStepAndFreezesTheSliderUntilRelease)
{
    SetSpan(0.0, 10.0);
    Action(VM::PlaybackGotoTime)->SetTag(0.0);
    mTriggers.clear();
    const int before = UndoSteps();
    QPoint at = HandleCentre();
    QTest::mousePress(mSlider, Qt::LeftButton, {}, at);
    ASSERT_TRUE(mBar->IsDragging());
    QList<int> positions;
    for (int move = 1; move <= 3; ++move) {
        at += QPoint(40, 0);
        // A move is caused by no button, so NoButton is given as the cause and the left one as
        // held. sendEvent delivers at once, and the new value can be read on the next line.
        QMouseEvent event(QEvent::MouseMove, at, mSlider->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(mSlider, &event);
        positions << mSlider->value();
    }
    // The expected notes below count on distinct positions; if the handle had not moved, there
    // would be fewer of them.
    ASSERT_GT(positions.at(0), 0);
    ASSERT_GT(positions.at(2), positions.at(1));

    // The replay's own time while dragging does not move the slider.
    Action(VM::PlaybackGotoTime)->SetTag(1.0);
    EXPECT_EQ(mSlider->value(), positions.at(2));

    QTest::mouseRelease(mSlider, Qt::LeftButton, {}, at);
    EXPECT_FALSE(mBar->IsDragging());
    const auto seconds = [](int steps) { return QString::number(steps / 1000.0); };
    // The press notes dragBegin at 0, the first move repeats dragBegin at its new position before
    // its dragging note, the two further moves add one each, and the release ends at the last
    // position.
    EXPECT_EQ(mTriggers,
        QStringList({ "goto 0 dragBegin", "goto " + seconds(positions.at(0)) + " dragBegin",
            "goto " + seconds(positions.at(0)) + " dragging",
            "goto " + seconds(positions.at(1)) + " dragging",
            "goto " + seconds(positions.at(2)) + " dragging",
            "goto " + seconds(positions.at(2)) + " dragEnd" }));
    // The phase text has to be gone after the release, or the next plain go-to-time would carry
    // it.
    EXPECT_TRUE(Action(VM::PlaybackGotoTime)->GetText().isEmpty());
    EXPECT_EQ(UndoSteps(), before + 1);

    // The playback time moves the slider again once the drag is over.
    Action(VM::PlaybackGotoTime)->SetTag(2.5);
    EXPECT_EQ(mSlider->value(), 2500);
}

TEST_F(ControlBarReplayTest, TheRunSelectorShowsTheRunNameWithoutCarryingItsAction)
{
    QToolButton* selector = mBar->GetButton(6);
    EXPECT_EQ(selector->text(), ZResourceManager::GetString(12142));
    EXPECT_EQ(selector->toolTip(), ZResourceManager::GetString(12143));
    EXPECT_EQ(selector->menu(), mBar->GetPlaybackRunMenu());
    // A default action would hand the button its own text and tooltip and be triggered by a click,
    // so the selector takes the text alone, markup characters included.
    EXPECT_EQ(selector->defaultAction(), nullptr);
    for (const QString& name : { QStringLiteral("Run 7"), QStringLiteral("<i>Cooling</i>") }) {
        Action(VM::PlaybackRun)->SetText(name);
        EXPECT_EQ(selector->text(), name);
    }
    // A refresh must not attach the action either.
    mBar->RefreshViewModel();
    EXPECT_EQ(selector->defaultAction(), nullptr);
}

// Each opening rebuilds the menu; the entries of the opening before are deleted, and those an update
// asks for are gone before it returns.
TEST_F(ControlBarReplayTest, TheSpeedAndRunMenusHoldOnlyTheirLastOpeningsEntries)
{
    // Gives the run menu an entry, since the loop needs both menus filled.
    ZExperimentControl::Instance()->CreateEmptyRun();
    for (QMenu* menu : { mBar->GetPlaybackSpeedMenu(), mBar->GetPlaybackRunMenu() }) {
        // Emitting the signal rebuilds the menu without opening a popup. No events are processed
        // before the pointer is read, so the old entries must be deleted directly and not later.
        emit menu->aboutToShow();
        ASSERT_FALSE(menu->actions().isEmpty());
        const QPointer<QAction> first = menu->actions().first();
        const int entries = menu->actions().size();
        emit menu->aboutToShow();
        EXPECT_TRUE(first.isNull());
        EXPECT_EQ(menu->actions().size(), entries);
    }
    // The search takes in nested children, so an action left behind by the refresh anywhere under
    // the bar would raise the count.
    const int children = mBar->findChildren<QAction*>().size();
    mBar->RefreshViewModel();
    EXPECT_EQ(mBar->findChildren<QAction*>().size(), children);
    ZExperimentControl::Instance()->DeleteAllRuns(false, 0);
}

} // namespace
