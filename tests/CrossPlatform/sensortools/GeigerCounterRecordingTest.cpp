/*
 * Checks how the counter widget follows a recording: record once stops it shortly after an event,
 * and some controls are locked while it runs. The widgets are built directly, without a tool or a
 * counter, and react to the hub and controller of the fixture. Time passes only as the tests
 * advance it, through Run or the clock.
 */
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/hub/HubRecordingFixture.h"

#include "CrossPlatform/sensortools/GeigerCounterWidget.h"
#include "CrossPlatform/sensortools/ScrollBabel.h"
#include "hardware/manager/events/InterfaceEventArgs.h"

#include <QCheckBox>
#include <QScrollBar>
#include <QToolButton>

namespace {

// The counter panel beside a probe that records through the real hub and controller; the hub's
// interface events stand for the counter's reports.
class GeigerCounterRecordingTest : public HubRecordingFixture
{
protected:
    void RaiseInterfaceEvent()
    {
        Korvel::InterfaceEventArgs arguments(mInterface);
        mHub->OnWatchedMeasurementEvent.Raise(*mHub, arguments);
    }
};

TEST_F(GeigerCounterRecordingTest, RecordOnceStopsTheRecordingOnceAfterTheNextEvent)
{
    GeigerCounterWidget widget(nullptr);
    // Record once is applied under the null id, so no counter has to be connected.
    widget.ApplyRecordOnce(QUuid(), true);
    // Not recording: no stop.
    RaiseInterfaceEvent();
    EXPECT_FALSE(widget.IsStopPending());

    ZNumberedObjectID run;
    MarkStart();
    ASSERT_TRUE(mControl->RecordNewRun(run));
    Run(200);
    RaiseInterfaceEvent();
    EXPECT_TRUE(widget.IsStopPending());
    mClock->AdvanceMs(3);
    // A second event while the stop is pending neither adds a timer nor puts the stop off.
    RaiseInterfaceEvent();
    // Five milliseconds have now passed since the first event. A timer restarted by the second
    // event would have run for only two, and the stop would still be pending.
    mClock->AdvanceMs(2);
    EXPECT_FALSE(widget.IsStopPending());
    EXPECT_TRUE(mControl->IsIdle());
}

TEST_F(GeigerCounterRecordingTest, ARecordingLocksTheProfileTheSweepAndTheStopOptions)
{
    GeigerCounterWidget widget(nullptr);
    ScrollBabel* fixed = widget.GetScroller(GeigerCounterWidget::FixedVoltage);
    ScrollBabel* initial = widget.GetScroller(GeigerCounterWidget::InitialVoltage);
    ScrollBabel* final = widget.GetScroller(GeigerCounterWidget::FinalVoltage);
    // The beeps box and the fixed voltage are left out because they stay usable during a
    // recording.
    const auto unlocked = [&] {
        return widget.GetProfileButton()->isEnabled() && widget.GetStopBox()->isEnabled()
            && widget.GetRecordOnceBox()->isEnabled() && initial->GetScrollBar()->isEnabled()
            && final->GetScrollBar()->isEnabled();
    };
    ASSERT_TRUE(unlocked());

    ZNumberedObjectID run;
    MarkStart();
    ASSERT_TRUE(mControl->RecordNewRun(run));
    // Each control is checked by itself, since unlocked() turns false as soon as one of them is
    // disabled.
    EXPECT_FALSE(widget.GetProfileButton()->isEnabled());
    EXPECT_FALSE(widget.GetStopBox()->isEnabled());
    EXPECT_FALSE(widget.GetRecordOnceBox()->isEnabled());
    EXPECT_FALSE(initial->GetScrollBar()->isEnabled());
    EXPECT_FALSE(final->GetScrollBar()->isEnabled());
    EXPECT_TRUE(widget.GetBeepsBox()->isEnabled());
    EXPECT_TRUE(fixed->GetScrollBar()->isEnabled());
    // The fixed voltage must not only look enabled: a move during the recording has to reach the
    // stored settings.
    fixed->GetScrollBar()->setValue(12);
    EXPECT_DOUBLE_EQ(widget.GetSettings(widget.GetSelectedEUID()).DCValue, ScrollBabel::VoltsAt(12));

    Run(200);
    mControl->Stop();
    EXPECT_TRUE(unlocked());
}

} // namespace
