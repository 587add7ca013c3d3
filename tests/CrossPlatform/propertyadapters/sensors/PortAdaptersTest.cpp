#include "tests/CrossPlatform/propertyadapters/sensors/SensorAdaptersFixture.h"

#include "CrossPlatform/propertyadapters/sensors/PropertyDigitalInputSensorAdapter.h"
#include "CrossPlatform/propertyadapters/sensors/PropertyExpansionPortSensorAdapter.h"

using PortAdapters = SensorAdapters;

TEST_F(PortAdapters, ADigitalInputNamesItsPortCountedFromTheFirstExpansionChannel)
{
    OrvikSensor* sensor = AddToUniversal(FirstDigitalInput + 1, PlainSensor);
    ASSERT_TRUE(sensor);
    PropertyDigitalInputSensorAdapter adapter(sensor);
    EXPECT_EQ(adapter.GetChannelAssignment(), Text(16520).arg(2));
    adapter.setProperty("SensorName", QStringLiteral("Gate"));
    EXPECT_EQ(sensor->GetName(), "Gate");
    EXPECT_EQ(Meta(adapter, "Other", "facing"), "1");
    EXPECT_EQ(Meta(adapter, "Other", "level"), "7");
    EXPECT_TRUE(Meta(adapter, "Other", "enabled").isEmpty());
    EXPECT_EQ(Meta(adapter, "ChannelAssignment", "enabled"), "false");

    // A sensor on no channel, or no sensor at all, names no port.
    OrvikSensor loose;
    EXPECT_TRUE(PropertyDigitalInputSensorAdapter(&loose).GetChannelAssignment().isEmpty());
    EXPECT_TRUE(PropertyDigitalInputSensorAdapter(nullptr).GetChannelAssignment().isEmpty());
}

TEST_F(PortAdapters, AnExpansionPortSensorWithoutInterfaceShowsNoVoltage)
{
    OrvikSensor* sensor = AddToUniversal(FirstDigitalInput + 2, ExpansionSensor);
    ASSERT_TRUE(sensor);
    PropertyExpansionPortSensorAdapter adapter(sensor);
    EXPECT_EQ(adapter.GetCatalogName(), ZHWResourceInfo::Instance().GetSensorName(ExpansionSensor));
    EXPECT_EQ(adapter.GetSensorID(), "33002");
    // The scripted interface enables no output.
    EXPECT_DOUBLE_EQ(adapter.GetOutputVoltage(), 0);
    OrvikSensor loose;
    EXPECT_DOUBLE_EQ(PropertyExpansionPortSensorAdapter(&loose).GetOutputVoltage(), 0);
}
