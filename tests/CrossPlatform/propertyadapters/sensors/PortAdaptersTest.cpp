#include "tests/CrossPlatform/propertyadapters/sensors/SensorAdaptersFixture.h"

#include "CrossPlatform/propertyadapters/sensors/PropertyDigitalInputSensorAdapter.h"
#include "CrossPlatform/propertyadapters/sensors/PropertyExpansionPortDigitalOutputAdapter.h"
#include "CrossPlatform/propertyadapters/sensors/PropertyExpansionPortSensorAdapter.h"
#include "CrossPlatform/propertyadapters/sensors/PropertyVideoSensorAdapter.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "hardware/measurements/OrvikOutput.h"
#include "hardware/measurements/VideoSensor.h"
#include "tests/support/video/ScriptedVideoServices.h"

namespace {

class PortAdapters : public SensorAdapters
{
protected:
    // The scripted camera "Camera" on the hub; the services outlive the hub.
    VideoSensor* AddCamera()
    {
        mVideo = std::make_unique<ScriptedVideoServices>(
            QStringList { QStringLiteral("Camera") }, QStringList {});
        mHub->SetVideoServices(&mVideo->Services());
        return mHub->AddVideoFileSensor(
            mVideo->Devices().IdOf(OrvikVideo::DeviceType::Video, QStringLiteral("Camera")), true, false);
    }

    std::unique_ptr<ScriptedVideoServices> mVideo;
};

} // namespace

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

TEST_F(PortAdapters, ADigitalOutputShowsItsPortAndVoltageAndRenamesTheOutputItself)
{
    OrvikInterfaceChannel* channel = UniversalChannel(FirstDigitalInput + 1);
    ASSERT_TRUE(channel);
    OrvikOutput* own = channel->GetOrvikOutput();
    channel->SetOutput(nullptr);
    PropertyExpansionPortDigitalOutputAdapter empty(channel);
    EXPECT_TRUE(empty.GetSensorName().isEmpty());
    EXPECT_TRUE(empty.GetChannelAssignment().isEmpty()) << "a channel without output names no port";

    OrvikOutput output(1);
    channel->SetOutput(&output);
    PropertyExpansionPortDigitalOutputAdapter adapter(channel);
    EXPECT_EQ(adapter.GetChannelAssignment(), Text(16520).arg(2));
    EXPECT_EQ(adapter.GetSensorID(), QString::number(FirstDigitalInput + 1));
    for (const auto& [volts, text] : { std::pair<double, const char*> { 5.0, "5.0" }, { 3.26, "3.3" } }) {
        output.SetDCVoltage(volts);
        EXPECT_EQ(adapter.GetDigitalOutputVoltage(), text);
    }
    adapter.setProperty("ChannelName", QStringLiteral("Lamp"));
    EXPECT_EQ(output.GetName(), "Lamp");
    EXPECT_EQ(Meta(adapter, "DigitalOutputVoltage", "enabled"), "false");
    channel->SetOutput(own);
}

TEST_F(PortAdapters, TheCameraSourcesOnStateIsLockedWhileARunRecords)
{
    VideoSensor* camera = AddCamera();
    ASSERT_TRUE(camera);
    PropertyVideoSensorAdapter adapter(camera);
    adapter.setProperty("SensorName", QStringLiteral("Bench camera"));
    EXPECT_EQ(camera->GetName(), "Bench camera");
    EXPECT_EQ(Meta(adapter, "SensorID", "Category"), Text(10687));
    // The camera's name and identifier explain themselves in the panel.
    for (const char* property : { "SensorName", "SensorID" }) {
        for (const char* attribute : { "displayName", "toolTip", "whatsThis" }) {
            const QString text = Meta(adapter, property, attribute);
            EXPECT_FALSE(text.isEmpty() || text.contains(QStringLiteral("bad resource ID")))
                << property << " " << attribute << ": " << text.toStdString();
        }
    }

    ExperimentControls::IExperimentSettings* settings = ZExperimentControl::Instance()->GetActiveSettings();
    ASSERT_TRUE(settings);
    const int mode = settings->GetRecordingMode();
    for (const auto& [recording, locked] :
        { std::pair<int, bool> { ExperimentControls::Continuous, true }, { ExperimentControls::Manual, true },
            { ExperimentControls::PreStart, true }, { ExperimentControls::FastMonitor, false } }) {
        settings->SetRecordingMode(recording);
        EXPECT_EQ(Meta(adapter, "SensorTurnedOn", "enabled"), locked ? "false" : "true") << recording;
    }
    settings->SetRecordingMode(mode);
}
