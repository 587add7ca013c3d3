// The digital timer tool: the timer set-up wizard under its title, and the hardware changes it passes on.
#include "tests/CrossPlatform/timers/TimerSetupFixture.h"

#include "CrossPlatform/timers/DigitalTimerTool.h"
#include "CrossPlatform/timers/TimerSetupWizard.h"

#include <QLabel>

namespace {

using DigitalTimerToolTest = TimerSetupFixture;

TEST_F(DigitalTimerToolTest, HostsTheWizardAndPassesTheExperimentsAndResetsOn)
{
    DigitalTimerTool tool;
    EXPECT_EQ(tool.GetTitleLabel()->text(), ZResourceManager::GetString(17000));
    TimerSetupWizard* wizard = tool.GetWizard();
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->parent(), &tool);
    TimerSetupHelper& helper = *wizard->GetSetupHelper();
    ASSERT_EQ(helper.GetState(), TimerSetupState::NewPreconfigured);

    // An experiment opened with a timer: the tool reads the timers again and opens the newest.
    OrvikSensor* period = PlaceTimer(21006, { 4 }, QStringLiteral("Period"));
    ASSERT_NE(period, nullptr);
    tool.RefreshTool();
    EXPECT_EQ(helper.GetCurrentSensor(), period);
    EXPECT_EQ(wizard->GetCurrentId(), TimerSetupWizard::NamePage);
    // While a timer is open an added sensor changes nothing.
    tool.OnSensorAdded(period);
    EXPECT_EQ(helper.GetCurrentSensor(), period);

    bool usable = false;
    EXPECT_TRUE(tool.SwapTimerForRemovedInputs({ period }, {}, true, usable));
    EXPECT_FALSE(usable) << "no timer survives";
    EXPECT_EQ(Stack()->count(), 1);

    tool.ResetTimerSetup();
    EXPECT_EQ(helper.GetState(), TimerSetupState::None);
    EXPECT_TRUE(helper.GetCurrentTimer().IsEmpty());
}

} // namespace
