#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/timers/DigitalTimerTool.h"

#include <gtest/gtest.h>

TEST(PageToolManagerTools, TheDigitalTimerToolIsMadeOnFirstUseAndSharedUntilTheManagerGoes)
{
    PageToolManager::Create();
    PageToolManager* manager = PageToolManager::Instance();
    ASSERT_NE(manager, nullptr);
    DigitalTimerTool* tool = manager->GetDigitalTimerTool();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(manager->GetDigitalTimerTool(), tool);
    EXPECT_TRUE(tool->GetReportedSensors().isEmpty());
    tool->OnSensorAdded(nullptr);
    EXPECT_TRUE(tool->GetReportedSensors().isEmpty());
    PageToolManager::Destroy();
    EXPECT_EQ(PageToolManager::Instance(), nullptr);
}
