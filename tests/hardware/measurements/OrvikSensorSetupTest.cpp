#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikTriggerState.h"

#include <QBuffer>
#include <QDomDocument>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Sensors of the set-up cases: 9201 in group 6 (gain choices), 235 a two-input sensor of group 3,
// 21131 and 1131 rotary sensors (position 7, angle 11), 9202 a group 3 sensor limited to 100 Hz,
// 9203 a UK timing sensor, 9204 a sensor that reports its two inputs (command 64), 9205 a sensor that
// tares in the device, 9206 a group 22 sensor.
const char SetupCatalog[] = R"(<?xml version="1.0"?>
<Datasheets Version="1">
  <SensorGroups>
    <Group ID="3" SensorIDs="235,9202"/><Group ID="6" SensorIDs="9201"/><Group ID="22" SensorIDs="9206"/>
  </SensorGroups>
  <Sensors>
    <Sensor ID="9201" Name="Amplified" DefaultRate="10Hz" MaxRate="1000Hz" Gain="100">
      <Measurement ID="1" Name="Voltage" Type="Direct" Visible="1"/>
    </Sensor>
    <Sensor ID="235" Name="Dual" NumInputs="2" DefaultRate="10Hz" MaxRate="1000Hz">
      <Measurement ID="1" Name="Voltage 1" Type="Direct" Visible="1"/>
    </Sensor>
    <Sensor ID="21131" Name="Encoder" DefaultRate="20Hz" MaxRate="100Hz">
      <Measurement ID="7" Name="Position" Type="Direct" Visible="1"/>
      <Measurement ID="11" Name="Angle" Type="Direct" Visible="1"/>
    </Sensor>
    <Sensor ID="1131" Name="Rotary" DefaultRate="20Hz" MaxRate="100Hz">
      <Measurement ID="7" Name="Position" Type="Direct" Visible="1"/>
      <Measurement ID="11" Name="Angle" Type="Direct" Visible="1"/>
    </Sensor>
    <Sensor ID="9202" Name="Limited" DefaultRate="10Hz" MaxRate="100Hz">
      <Measurement ID="1" Name="Value" Type="Direct" Visible="1"/>
    </Sensor>
    <Sensor ID="9203" Name="Gates" DefaultRate="10Hz">
      <Measurement ID="0" Name="State" Type="Direct" Visible="1"/>
      <Measurement ID="1" Name="Speed" Type="Direct" MeasType="Velocity" Internal="1" UKTimingMask="8"/>
      <Measurement ID="2" Name="Gap" Type="Direct" MeasType="Time" Visible="1" UKTimingMask="1"/>
      <Measurement ID="3" Name="Push" Type="Direct" MeasType="Acceleration" Internal="1" UKTimingMask="8"/>
    </Sensor>
    <Sensor ID="9204" Name="Inputs" DefaultRate="10Hz">
      <Measurement ID="1" Name="First" Type="RawDigital" DataSize="1" Visible="1"/>
      <Measurement ID="2" Name="Second" Type="RawDigital" DataSize="1" Visible="1"/>
      <SupportedCmd ID="64" Size="1"/>
    </Sensor>
    <Sensor ID="9205" Name="Tared" DefaultRate="10Hz" SupportsTareCmd="1">
      <Measurement ID="1" Name="Force" Type="Direct" Visible="1"/>
    </Sensor>
    <Sensor ID="9206" Name="Quiet" DefaultRate="10Hz">
      <Measurement ID="1" Name="Value" Type="Direct" Visible="1"/>
    </Sensor>
  </Sensors>
</Datasheets>
)";

// An interface of four ready channels whose device reports a scripted input mask and records tares.
class ScriptedInterface : public OrvikInterface
{
public:
    explicit ScriptedInterface(int type = 0)
    {
        SetType(type);
        for (int number = 0; number < 4; ++number) {
            auto* channel = new OrvikInterfaceChannel;
            channel->SetChannelNumber(number);
            AppendChannel(channel);
        }
    }
    ~ScriptedInterface() override { ClearChannels(); }
    bool IsConnected() override { return true; }
    bool IsChannelEnabled(OrvikInterfaceChannel*) override { return true; }
    int ReadSensorStatus(OrvikSensor*) override { return mInputs; }
    bool ZeroSensor(int channel) override
    {
        mTared.append(channel);
        return true;
    }
    OrvikInterfaceChannel* Channel(int index) const { return GetOrvikChannels()[index]; }

    int mInputs = -1;
    QVector<int> mTared;
};

class SensorSetup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QBuffer buffer;
        buffer.setData(QByteArray(SetupCatalog));
        ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(buffer));
    }

    static std::unique_ptr<OrvikSensor> Make(int sensorId)
    {
        QDomElement element;
        EXPECT_TRUE(ZDatasheetCatalog::Instance().GetSensorElement(sensorId, element));
        auto sensor = std::make_unique<OrvikSensor>();
        sensor->BuildFromDatasheet(element);
        return sensor;
    }

    // Puts a sensor on a channel of the interface, as the interfaces place one.
    static OrvikSensor* Place(ScriptedInterface& iface, int sensorId, int channel)
    {
        OrvikSensor* sensor = Make(sensorId).release();
        iface.Channel(channel)->SetSensor(sensor);
        sensor->SetChannels({ iface.Channel(channel) });
        return sensor;
    }
};

TEST_F(SensorSetup, GainChoicesFollowTheSensorAndTheInterface)
{
    struct Case
    {
        int sensorId;
        int interfaceType;
        QVector<int32_t> values;
        int32_t maxGain;
        int32_t kind;
    };
    const Case cases[] = {
        { 9201, 0, { 1, 10, 100 }, 100, 1 },
        { 9201, 13, { 1, 10, 100, 1000 }, 1000, 1 },
        { 235, 0, { 1, 10, 100 }, 100, 2 },
        { 9202, 0, {}, 0, 0 },
    };
    for (const Case& c : cases) {
        ScriptedInterface iface(c.interfaceType);
        OrvikSensor* sensor = Place(iface, c.sensorId, 0);
        sensor->ApplyModelDefaults();
        EXPECT_EQ(sensor->GetGainValues(), c.values) << c.sensorId << " on " << c.interfaceType;
        EXPECT_EQ(sensor->GetMaxGain(), c.maxGain) << c.sensorId;
        EXPECT_EQ(sensor->GetGainKind(), c.kind) << c.sensorId;
        EXPECT_EQ(sensor->HasGainSetting(), !c.values.isEmpty()) << c.sensorId;
    }
    // The datasheet's gain of 100 is gain index 2.
    EXPECT_EQ(Make(9201)->GetGain(), 2);
}

TEST_F(SensorSetup, TheHl300OffersGainsByChannel)
{
    ScriptedInterface iface(10);
    iface.Channel(1)->SetKind(2);
    OrvikSensor* analog = Place(iface, 9202, 1);
    analog->SetGain(3);
    analog->ApplyModelDefaults();
    EXPECT_EQ(analog->GetGainValues(), (QVector<int32_t> { 1, 10 }));
    EXPECT_EQ(analog->GetGain(), 1);
    OrvikSensor* third = Place(iface, 9202, 2);
    third->SetGain(2);
    third->ApplyModelDefaults();
    EXPECT_EQ(third->GetGainValues(), (QVector<int32_t> { 1 }));
    EXPECT_EQ(third->GetGain(), 0);
}

TEST_F(SensorSetup, RotaryDistanceAndResolutionRescaleTheirMeasurements)
{
    auto encoder = Make(21131);
    encoder->ApplyModelDefaults();
    EXPECT_TRUE(encoder->HasResolutionSetting());
    EXPECT_EQ(encoder->GetResolution(), 360);
    EXPECT_EQ(encoder->GetRotationPresetIndex(), 3);
    OrvikMeasurementMacro* position = encoder->GetMeasurementList().FindById(7);
    OrvikMeasurementMacro* angle = encoder->GetMeasurementList().FindById(11);
    EXPECT_DOUBLE_EQ(position->GetParam(0), 0.15 / 360);

    const QVector<QPair<double, int32_t>> presets = { { 0.09, 2 }, { 0.0789, 0 }, { 0.1, 5 }, { 0.175, 4 } };
    for (const auto& preset : presets) {
        encoder->SetRotationDistance(preset.first);
        EXPECT_EQ(encoder->GetRotationPresetIndex(), preset.second) << preset.first;
    }
    encoder->SetResolution(1440);
    EXPECT_DOUBLE_EQ(angle->GetParam(0), 0.25);

    auto rotary = Make(1131);
    rotary->ApplyModelDefaults();
    EXPECT_FALSE(rotary->HasResolutionSetting());
    EXPECT_DOUBLE_EQ(rotary->GetMeasurementList().FindById(7)->GetParam(0), 0.15);
    const double angleScale = rotary->GetMeasurementList().FindById(11)->GetParam(0);
    rotary->SetResolution(1440);
    EXPECT_EQ(rotary->GetResolution(), 0);
    EXPECT_DOUBLE_EQ(rotary->GetMeasurementList().FindById(11)->GetParam(0), angleScale);
}

TEST_F(SensorSetup, UKTimingShowsTheKindsTheMaskAsksFor)
{
    auto sensor = Make(9203);
    sensor->SetUKTimingConfiguration(3, 2);
    const QVector<OrvikMeasurement*> all = sensor->GetMeasurements(true);
    // Velocity carries bit 3 and the mask asks for speeds; acceleration is not asked for; the time
    // entry lacks bit 3 and is hidden.
    EXPECT_FALSE(all[1]->IsInternal());
    EXPECT_TRUE(all[1]->IsVisible());
    EXPECT_TRUE(all[3]->IsInternal());
    EXPECT_TRUE(all[2]->IsInternal());
    EXPECT_FALSE(all[2]->IsVisible());
    EXPECT_FALSE(all[0]->IsInternal());
    EXPECT_EQ(sensor->GetUKTimingType(), 3);
    EXPECT_EQ(sensor->GetUKTimingMask(), 2);
}

TEST_F(SensorSetup, ConfiguringAMeasurementSetsItsFlags)
{
    auto sensor = Make(9202);
    OrvikMeasurement* value = sensor->FindMeasurementById(1);
    EXPECT_TRUE(sensor->ConfigureMeasurement(1, false, false, false, true));
    EXPECT_TRUE(value->IsInternal());
    EXPECT_FALSE(value->IsNotSuppressed());
    EXPECT_TRUE(sensor->ConfigureMeasurement(1, true, true, true, false));
    EXPECT_FALSE(value->IsInternal());
    EXPECT_TRUE(value->IsNotSuppressed());
    EXPECT_FALSE(sensor->ConfigureMeasurement(42, true, true, false, false));
}

TEST_F(SensorSetup, ReportedInputsShowTheirMeasurements)
{
    ScriptedInterface iface;
    OrvikSensor* sensor = Place(iface, 9204, 0);
    OrvikMeasurement* first = sensor->FindMeasurementById(1);
    OrvikMeasurement* second = sensor->FindMeasurementById(2);
    EXPECT_FALSE(first->IsActive());
    EXPECT_FALSE(second->IsActive());

    // The first read takes every input as changed.
    iface.mInputs = 0b01;
    sensor->RefreshInputStatus();
    EXPECT_TRUE(first->IsActive());
    EXPECT_FALSE(second->IsActive());
    iface.mInputs = 0b10;
    sensor->UpdateInputStatus();
    EXPECT_FALSE(first->IsActive());
    EXPECT_FALSE(first->IsVisible());
    EXPECT_TRUE(second->IsActive());
    // A read that fails changes nothing.
    iface.mInputs = -1;
    sensor->UpdateInputStatus();
    EXPECT_TRUE(second->IsActive());
    EXPECT_EQ(sensor->GetLastInputMask(), 0b10);
}

TEST_F(SensorSetup, ReassigningMovesTheSensorAndItsProbe)
{
    ScriptedInterface iface;
    OrvikSensor* sensor = Place(iface, 9202, 0);
    iface.Channel(0)->SetProbeType(9202);
    const QVector<Korvel::IInterfaceChannel*> from = { iface.Channel(0) };
    const QVector<Korvel::IInterfaceChannel*> to = { iface.Channel(2) };
    EXPECT_FALSE(sensor->ReassignChannels({}, {}));
    EXPECT_FALSE(sensor->ReassignChannels(from, { iface.Channel(2), iface.Channel(3) }));
    EXPECT_EQ(sensor->GetChannels().first(), iface.Channel(0));

    ASSERT_TRUE(sensor->ReassignChannels(from, to));
    EXPECT_EQ(sensor->GetChannels(), QVector<OrvikInterfaceChannel*> { iface.Channel(2) });
    EXPECT_EQ(iface.Channel(2)->GetOrvikSensor(), sensor);
    EXPECT_EQ(iface.Channel(2)->GetProbeType(), 9202);
    EXPECT_EQ(iface.Channel(0)->GetOrvikSensor(), nullptr);
    EXPECT_EQ(iface.Channel(0)->GetProbeType(), 0);
    EXPECT_TRUE(sensor->IsConnected());
}

TEST_F(SensorSetup, OrderOnTheInterfaceFollowsDisplayOrderOrPosition)
{
    ScriptedInterface iface;
    OrvikSensor* later = Place(iface, 9202, 1);
    OrvikSensor* earlier = Place(iface, 9205, 3);
    // Without display orders the position among the occupied channels decides.
    EXPECT_EQ(later->GetDisplayOrder(), -1);
    EXPECT_TRUE(later->IsFirstOnInterface());
    EXPECT_FALSE(earlier->IsFirstOnInterface());
    iface.Channel(3)->SetSensorDisplayOrder(0);
    iface.Channel(1)->SetSensorDisplayOrder(1);
    EXPECT_TRUE(earlier->IsFirstOnInterface());
    EXPECT_FALSE(later->IsFirstOnInterface());
    EXPECT_FALSE(OrvikSensor().IsFirstOnInterface());
    EXPECT_TRUE(later->IsPrimaryOnWirelessDevice());
}

TEST_F(SensorSetup, ZeroingTaresInTheDeviceAndNeedsAnInterface)
{
    EXPECT_FALSE(Make(9205)->Zero());
    ScriptedInterface iface;
    OrvikSensor* sensor = Place(iface, 9205, 2);
    EXPECT_TRUE(sensor->Zero());
    EXPECT_EQ(iface.mTared, QVector<int> { 2 });
    EXPECT_TRUE(sensor->Unzero());
}

TEST_F(SensorSetup, SamplePeriodRequestsKeepToTheLimits)
{
    auto limited = Make(9202);
    EXPECT_EQ(limited->SetSamplePeriod(0.001), 0);
    EXPECT_DOUBLE_EQ(limited->GetSamplePeriod(false), 0.01);
    EXPECT_DOUBLE_EQ(limited->GetSamplePeriod(true), 0.01);

    // The trigger settings hand their rate to every sensor given.
    auto quiet = Make(9206);
    EXPECT_FALSE(quiet->IsUserTurnedOn());
    OrvikTriggerState trigger;
    trigger.SetSampleRate({ quiet.get(), nullptr, limited.get() }, 0.5);
    EXPECT_DOUBLE_EQ(quiet->GetSamplePeriod(true), 0.5);
    EXPECT_DOUBLE_EQ(limited->GetSamplePeriod(true), 0.5);
}

} // namespace
