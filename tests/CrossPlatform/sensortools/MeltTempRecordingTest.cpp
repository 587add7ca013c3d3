#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/hub/HubRecordingFixture.h"

#include "CrossPlatform/sensortools/MeltTempParameterWidget.h"
#include "CrossPlatform/sensortools/MeltTempProfile.h"
#include "CrossPlatform/sensortools/MeltTempWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberEdit.h"
#include "hardware/manager/events/MeltTempCommandEventArgs.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace {

// The melting-temperature panel beside a probe that records through the real hub and controller; the
// hub's melt-temperature events stand for the apparatus's run.
class MeltTempRecordingTest : public HubRecordingFixture
{
protected:
    void Raise(int code, int step)
    {
        Korvel::MeltTempCommandEventArgs arguments(mInterface, code, step, 0, 0.0);
        mHub->OnMeltTempCommand.Raise(*mHub, arguments);
    }
};

TEST_F(MeltTempRecordingTest, ARecordingLocksTheEditingAndTheProfilesEndStopsIt)
{
    MeltTempWidget widget;
    widget.ShowProfileText(MeltTempProfile::BuiltIn(1));
    const auto editable = [&widget] {
        return widget.GetChooseProfileButton()->isEnabled() && widget.GetStepMenuButton()->isEnabled()
            && widget.GetDeleteButton()->isEnabled()
            && widget.GetParameterRow(MeltTempWidget::TemperatureRow)->GetEdit()->isEnabled();
    };
    ASSERT_TRUE(editable());
    // The end of a profile outside a recording changes nothing.
    Raise(10, -1);
    EXPECT_EQ(mControl->GetState(), 0);

    ZNumberedObjectID run;
    MarkStart();
    ASSERT_TRUE(mControl->RecordNewRun(run));
    EXPECT_FALSE(widget.GetChooseProfileButton()->isEnabled());
    EXPECT_FALSE(widget.GetStepMenuButton()->isEnabled());
    EXPECT_FALSE(widget.GetDeleteButton()->isEnabled());
    EXPECT_FALSE(widget.GetParameterRow(MeltTempWidget::TemperatureRow)->GetEdit()->isEnabled());
    EXPECT_FALSE(widget.GetCooldownButton()->isEnabled());
    EXPECT_FALSE(widget.GetCalibrateButton()->isEnabled());
    Raise(0, 3);
    EXPECT_EQ(widget.GetRunningStep(), 3);
    Run(200);
    Raise(10, -1);
    EXPECT_EQ(mControl->GetState(), 0);
    EXPECT_TRUE(editable());
    EXPECT_EQ(widget.GetRunningStep(), -1);
    // No apparatus is connected: cool-down and calibration stay unavailable.
    EXPECT_FALSE(widget.GetCooldownButton()->isEnabled());
    EXPECT_FALSE(widget.GetCalibrateButton()->isEnabled());
}

} // namespace
