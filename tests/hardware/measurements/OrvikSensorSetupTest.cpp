/*
 * Builds sensors from an in-memory datasheet catalog and checks how their settings turn into
 * measurement flags, scales, inputs and published values. The fixture loads the catalog before
 * each test; Make builds a loose sensor, while Place also ties one to a channel of a
 * ScriptedInterface, which answers status reads, tares and one-off reads from its own fields. Data
 * takes the path DoubleRows, FeedDoubles, DeliverRawSamples, and ValueOf then reads what a macro
 * has computed. Tests that start a run call ResetForSampling before they feed rows, since that
 * call decides what is carried over from the last run.
 */
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikTriggerState.h"
#include "tests/hardware/measurements/MeasurementFixtures.h"

#include <QBuffer>
#include <QDomDocument>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Sensors of the set-up cases: 9201 in group 6 (gain choices), 235 a two-input sensor of group 3 with
// a raw entry per input and gain, 21131 and 1131 rotary sensors (position 7, angle 11), 9202 a group 3
// sensor limited to 100 Hz, 9203 a UK timing sensor, 9204 a sensor that reports its two inputs
// (command 64), 9205 a sensor that tares in the device, 9206 a group 22 sensor, 9207 a position with its
// velocity at 100 Hz, 9208 a rotary position that zeroes on read and on start, 9209 a group 6 voltage with a
// raw entry per gain, 9210 a group 6 voltage whose only gain entry reads the voltage. Raw entries of 8 bytes
// carry doubles.
const char SetupCatalog[] = R"(<?xml version="1.0"?>
<Datasheets Version="1">
  <SensorGroups>
    <Group ID="3" SensorIDs="235,9202"/><Group ID="6" SensorIDs="9201,9209,9210"/>
    <Group ID="22" SensorIDs="9206"/>
  </SensorGroups>
  <Sensors>
    <Sensor ID="9201" Name="Amplified" DefaultRate="10Hz" MaxRate="1000Hz" Gain="100">
      <Measurement ID="1" Name="Voltage" Type="Direct" Visible="1"/>
    </Sensor>
    <Sensor ID="235" Name="Dual" NumInputs="2" DefaultRate="10Hz" MaxRate="1000Hz">
      <Measurement ID="0" Name="Raw 1" Type="RawDigital" DataSize="8" Internal="1"/>
      <Measurement ID="1" Name="Raw 2" Type="RawDigital" DataSize="8" Internal="1"/>
      <Measurement ID="2" Name="Voltage 1" Type="UserCal" Inputs="0" Params="0,0,10,10" Visible="1"/>
      <Measurement ID="3" Name="Voltage 2" Type="UserCal" Inputs="1" Params="0,0,10,10" Visible="1"/>
      <Measurement ID="4" Name="Input 110x" Type="LinearConv" Inputs="0" Params="0.1,0" Internal="1"/>
      <Measurement ID="5" Name="Input 2100x" Type="LinearConv" Inputs="1" Params="0.01,0" Internal="1"/>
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
    <Sensor ID="9207" Name="Track" DefaultRate="100Hz" MaxRate="100Hz">
      <Measurement ID="1" Name="Position" Type="RawDigital" DataSize="8" Visible="1"/>
      <Measurement ID="2" Name="Velocity" Type="Derivative" Inputs="1" MeasType="Velocity" Visible="1"/>
    </Sensor>
    <Sensor ID="9208" Name="Wheel" DefaultRate="10Hz" ZeroOnRead="1" ZeroOnStart="1">
      <Measurement ID="1" Name="Counts" Type="RawDigital" DataSize="8" Internal="1"/>
      <Measurement ID="2" Name="Position" Type="RotaryPos" Inputs="1" Params="1,1" Visible="1"/>
    </Sensor>
    <Sensor ID="9209" Name="Amplifier" DefaultRate="10Hz">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="8" Internal="1"/>
      <Measurement ID="1" Name="Voltage" Type="LinearConv" Inputs="0" Params="1,0" Visible="1"/>
      <Measurement ID="2" Name="Raw V1X" Type="LinearConv" Inputs="0" Params="1,0" Internal="1"/>
      <Measurement ID="3" Name="Raw V10X" Type="LinearConv" Inputs="0" Params="0.1,0" Internal="1"/>
      <Measurement ID="4" Name="Raw V100X" Type="LinearConv" Inputs="0" Params="0.01,0" Internal="1"/>
    </Sensor>
    <Sensor ID="9210" Name="Looped" DefaultRate="10Hz">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="8" Internal="1"/>
      <Measurement ID="1" Name="Voltage" Type="LinearConv" Inputs="0" Params="1,0" Visible="1"/>
      <Measurement ID="2" Name="Echo V1X" Type="LinearConv" Inputs="1" Params="1,0" Internal="1"/>
    </Sensor>
  </Sensors>
</Datasheets>
)";

// An interface of four ready channels whose device reports a scripted input mask and records tares.
class ScriptedInterface : public OrvikInterface
{
public:
    // The channels are numbered 0 to 3 in the order they are appended, so Channel(n) hands back
    // the channel whose number is n. The tare test relies on this when it places a sensor on
    // Channel(2) and expects a tare of channel 2. The type is what the gain tests vary.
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
    // The sensor is ignored, so the mask applies to whichever sensor asks. Tests change mInputs
    // between calls to play a new state of the device.
    int ReadSensorStatus(OrvikSensor*) override { return mInputs; }
    // A one-off read hands the sensor a row of the next single value.
    double ReadSingleSample(OrvikMeasurement* measurement) override
    {
        OrvikSensor* sensor = measurement->GetOrvikSensor();
        // The address and size of the double are passed as one 8-byte row, which fits sensors with
        // a single raw entry of DataSize 8, such as 9208. The last argument is true here, where
        // FeedDoubles passes false for the rows of a run. The row must go in before the macro is
        // asked for its value, or the value would be that of an earlier row.
        sensor->DeliverRawSamples(reinterpret_cast<const uint8_t*>(&mSingleValue), sizeof mSingleValue, true);
        return measurement->GetMacro()->GetValue();
    }
    bool ZeroSensor(int channel) override
    {
        // The channel is kept and success is reported without touching any value, so a test can
        // tell a tare sent to the device from one worked out in the host.
        mTared.append(channel);
        return true;
    }
    OrvikInterfaceChannel* Channel(int index) const { return GetOrvikChannels()[index]; }

    // Bit 0 is the first input and bit 1 the second; -1 plays a failed read. As a plain mask -1
    // would have every bit set, so it has to be told apart before the bits are looked at.
    int mInputs = -1;
    // Channel numbers in the order the tares came in, so a repeated tare would show as a second
    // entry.
    QVector<int> mTared;
    // Has to stay an 8-byte double, because its bytes are delivered as they lie in memory.
    double mSingleValue = 0.0;
};

class SensorSetup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QBuffer buffer;
        buffer.setData(QByteArray(SetupCatalog));
        // The catalog is one shared instance, so loading it here gives each test the same
        // datasheets whichever test ran before. A failed load ends the test at once, as no sensor
        // could be built.
        ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(buffer));
    }

    static std::unique_ptr<OrvikSensor> Make(int sensorId)
    {
        QDomElement element;
        // EXPECT is used because the ASSERT macros return without a value and so can't stand in a
        // function that returns a pointer. An unknown ID is therefore reported, but a sensor is
        // still built, from an empty element.
        EXPECT_TRUE(ZDatasheetCatalog::Instance().GetSensorElement(sensorId, element));
        auto sensor = std::make_unique<OrvikSensor>();
        sensor->BuildFromDatasheet(element);
        return sensor;
    }

    // Puts a sensor on a channel of the interface, as the interfaces place one.
    static OrvikSensor* Place(ScriptedInterface& iface, int sensorId, int channel)
    {
        // The unique_ptr gives up the sensor here, so callers get a plain pointer and must not
        // delete it.
        OrvikSensor* sensor = Make(sensorId).release();
        // The link is made from both sides: the channel learns its sensor and the sensor learns
        // its channels. With one side missing, lookups such as GetOrvikSensor on the channel and
        // GetOrvikChannels on the sensor would disagree.
        iface.Channel(channel)->SetSensor(sensor);
        sensor->SetChannels({ iface.Channel(channel) });
        return sensor;
    }
};

// The same sensor 9201 is placed on two interface types: type 13 adds 1000 to the choices 1, 10
// and 100. Sensor 235 gets the same choices as 9201 but another gain kind, as it has two inputs.
// Sensor 9202 shares group 3 with 235 and still gets no choices, so the group alone doesn't
// decide.
TEST_F(SensorSetup, GainChoicesFollowTheSensorAndTheInterface)
{
    struct Case
    {
        int sensorId;
        int interfaceType;
        // Gain factors in index order: the setting stores the index, so 100 in { 1, 10, 100 } is
        // set as 2.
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
        // A new interface for each case keeps the type and the placed sensor of one case out of
        // the next.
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

// On interface type 10 the channel decides the choices, so even 9202, which has none on type 0,
// gets some. Channel 1, set to kind 2, offers 1 and 10, while channel 2 keeps its initial kind and
// offers only 1.
TEST_F(SensorSetup, TheHl300OffersGainsByChannel)
{
    ScriptedInterface iface(10);
    iface.Channel(1)->SetKind(2);
    OrvikSensor* analog = Place(iface, 9202, 1);
    // Set beyond the choices on purpose. ApplyModelDefaults brings index 3 down to 1, the last
    // index of { 1, 10 }; in the second half index 2 comes down to 0, the only index of { 1 }.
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

// The position scale is the distance per turn divided by the resolution, and the angle scale is
// 360 degrees divided by the resolution. Sensor 21131 has a resolution setting, while 1131 has
// none and takes the whole distance of 0.15 as its position scale.
TEST_F(SensorSetup, RotaryDistanceAndResolutionRescaleTheirMeasurements)
{
    auto encoder = Make(21131);
    encoder->ApplyModelDefaults();
    EXPECT_TRUE(encoder->HasResolutionSetting());
    EXPECT_EQ(encoder->GetResolution(), 360);
    EXPECT_EQ(encoder->GetRotationPresetIndex(), 3);
    OrvikMeasurementMacro* position = encoder->GetMeasurementList().FindById(7);
    OrvikMeasurementMacro* angle = encoder->GetMeasurementList().FindById(11);
    // The defaults are a distance of 0.15 and 360 counts, so one count moves the position by 0.15
    // / 360, about 0.000417.
    EXPECT_DOUBLE_EQ(position->GetParam(0), 0.15 / 360);

    // Pairs of distance and expected preset index. The index is a place in a list and doesn't grow
    // with the distance: 0.175 is 4 while the smaller 0.1 is 5.
    const QVector<QPair<double, int32_t>> presets = { { 0.09, 2 }, { 0.0789, 0 }, { 0.1, 5 }, { 0.175, 4 } };
    for (const auto& preset : presets) {
        encoder->SetRotationDistance(preset.first);
        EXPECT_EQ(encoder->GetRotationPresetIndex(), preset.second) << preset.first;
    }
    encoder->SetResolution(1440);
    // 360 / 1440 gives 0.25 degrees per count.
    EXPECT_DOUBLE_EQ(angle->GetParam(0), 0.25);

    auto rotary = Make(1131);
    rotary->ApplyModelDefaults();
    EXPECT_FALSE(rotary->HasResolutionSetting());
    EXPECT_DOUBLE_EQ(rotary->GetMeasurementList().FindById(7)->GetParam(0), 0.15);
    // Read before the resolution is set, so the last check can show that the request left the
    // scale as it was. The resolution likewise stays 0 instead of taking 1440.
    const double angleScale = rotary->GetMeasurementList().FindById(11)->GetParam(0);
    rotary->SetResolution(1440);
    EXPECT_EQ(rotary->GetResolution(), 0);
    EXPECT_DOUBLE_EQ(rotary->GetMeasurementList().FindById(11)->GetParam(0), angleScale);
}

TEST_F(SensorSetup, UKTimingShowsTheKindsTheMaskAsksFor)
{
    auto sensor = Make(9203);
    sensor->SetUKTimingConfiguration(3, 2);
    // Passing true brings in the internal entries as well, so in this catalog the index equals the
    // measurement ID: 1 is Speed, 2 is Gap and 3 is Push. Without them the indexes below would
    // point at other entries.
    const QVector<OrvikMeasurement*> all = sensor->GetMeasurements(true);
    // Velocity carries bit 3 and the mask asks for speeds; acceleration is not asked for; the time
    // entry lacks bit 3 and is hidden.
    EXPECT_FALSE(all[1]->IsInternal());
    EXPECT_TRUE(all[1]->IsVisible());
    EXPECT_TRUE(all[3]->IsInternal());
    EXPECT_TRUE(all[2]->IsInternal());
    EXPECT_FALSE(all[2]->IsVisible());
    // State has no timing mask and no measurement type in the catalog, and the timing choice
    // leaves it shown.
    EXPECT_FALSE(all[0]->IsInternal());
    EXPECT_EQ(sensor->GetUKTimingType(), 3);
    EXPECT_EQ(sensor->GetUKTimingMask(), 2);
}

// The two calls pass opposite flags and expect opposite results, so both flags are seen to change
// in both directions and neither check can pass on an initial value alone. An ID the sensor lacks,
// here 42, returns false.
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

// Input bits map to measurements in order: bit 0 to ID 1 and bit 1 to ID 2. Before the first read
// neither measurement is active, because a sensor with command 64 waits for the device to tell
// which inputs are there.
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
    // Both bits change in this one step, so the update has to hide the first measurement as well
    // as show the second.
    iface.mInputs = 0b10;
    sensor->UpdateInputStatus();
    EXPECT_FALSE(first->IsActive());
    EXPECT_FALSE(first->IsVisible());
    EXPECT_TRUE(second->IsActive());
    // A read that fails changes nothing.
    iface.mInputs = -1;
    sensor->UpdateInputStatus();
    EXPECT_TRUE(second->IsActive());
    // The stored mask is still that of the last good read. Had -1 been stored, the next good read
    // would be compared with a mask that the device never sent.
    EXPECT_EQ(sensor->GetLastInputMask(), 0b10);
}

// A move takes the sensor, its channel list and the probe type together, and leaves the old
// channel empty with probe type 0. If the probe type stayed behind, channel 0 would still name a
// probe that is no longer there.
TEST_F(SensorSetup, ReassigningMovesTheSensorAndItsProbe)
{
    ScriptedInterface iface;
    OrvikSensor* sensor = Place(iface, 9202, 0);
    iface.Channel(0)->SetProbeType(9202);
    const QVector<Korvel::IInterfaceChannel*> from = { iface.Channel(0) };
    const QVector<Korvel::IInterfaceChannel*> to = { iface.Channel(2) };
    EXPECT_FALSE(sensor->ReassignChannels({}, {}));
    // The lists have to pair up one to one, so one source with two targets is refused, as are two
    // empty lists. The check below shows that a refused move leaves the sensor on channel 0.
    EXPECT_FALSE(sensor->ReassignChannels(from, { iface.Channel(2), iface.Channel(3) }));
    EXPECT_EQ(sensor->GetOrvikChannels().first(), iface.Channel(0));

    ASSERT_TRUE(sensor->ReassignChannels(from, to));
    EXPECT_EQ(sensor->GetOrvikChannels(), QVector<OrvikInterfaceChannel*> { iface.Channel(2) });
    EXPECT_EQ(iface.Channel(2)->GetOrvikSensor(), sensor);
    EXPECT_EQ(iface.Channel(2)->GetProbeType(), 9202);
    EXPECT_EQ(iface.Channel(0)->GetOrvikSensor(), nullptr);
    EXPECT_EQ(iface.Channel(0)->GetProbeType(), 0);
    EXPECT_TRUE(sensor->IsConnected());
}

TEST_F(SensorSetup, OrderOnTheInterfaceFollowsDisplayOrderOrPosition)
{
    // The sensors sit on channels 1 and 3 with channel 0 empty. The one on channel 1 still counts
    // as first, because empty channels are skipped.
    ScriptedInterface iface;
    OrvikSensor* later = Place(iface, 9202, 1);
    OrvikSensor* earlier = Place(iface, 9205, 3);
    // Without display orders the position among the occupied channels decides.
    EXPECT_EQ(later->GetDisplayOrder(), -1);
    EXPECT_TRUE(later->IsFirstOnInterface());
    EXPECT_FALSE(earlier->IsFirstOnInterface());
    // The orders run against the channel numbers, 0 on channel 3 and 1 on channel 1, so the
    // answers can only swap if the display order outranks the position.
    iface.Channel(3)->SetSensorDisplayOrder(0);
    iface.Channel(1)->SetSensorDisplayOrder(1);
    EXPECT_TRUE(earlier->IsFirstOnInterface());
    EXPECT_FALSE(later->IsFirstOnInterface());
    // A sensor without channels has no interface to be first on, so the answer is false.
    EXPECT_FALSE(OrvikSensor().IsFirstOnInterface());
    EXPECT_TRUE(later->IsPrimaryOnWirelessDevice());
}

TEST_F(SensorSetup, ZeroingTaresInTheDeviceAndNeedsAnInterface)
{
    // The sensor supports the tare command, but without an interface there is nothing to send it
    // through, so Zero reports failure.
    EXPECT_FALSE(Make(9205)->Zero());
    ScriptedInterface iface;
    OrvikSensor* sensor = Place(iface, 9205, 2);
    EXPECT_TRUE(sensor->Zero());
    // Exactly one tare went out and it carried the channel number, so the device did the zeroing.
    EXPECT_EQ(iface.mTared, QVector<int> { 2 });
    EXPECT_TRUE(sensor->Unzero());
}

TEST_F(SensorSetup, SamplePeriodRequestsKeepToTheLimits)
{
    auto limited = Make(9202);
    // 0.001 s would be 1000 Hz, above the 100 Hz limit of 9202. The request is not refused: it
    // returns 0 and the period becomes 1 / 100 = 0.01 s.
    EXPECT_EQ(limited->SetSamplePeriod(0.001), 0);
    EXPECT_DOUBLE_EQ(limited->GetSamplePeriod(false), 0.01);
    EXPECT_DOUBLE_EQ(limited->GetSamplePeriod(true), 0.01);

    // The trigger settings hand their rate to every sensor given.
    auto quiet = Make(9206);
    EXPECT_FALSE(quiet->IsUserTurnedOn());
    OrvikTriggerState trigger;
    // The value is a period in seconds, as the checks below read it back. The null entry in the
    // middle of the list has to be passed over without ending the loop, since the sensor after it
    // must get its period too, and the sensor that the user hasn't turned on gets it as well.
    trigger.SetSampleRate({ quiet.get(), nullptr, limited.get() }, 0.5);
    EXPECT_DOUBLE_EQ(quiet->GetSamplePeriod(true), 0.5);
    EXPECT_DOUBLE_EQ(limited->GetSamplePeriod(true), 0.5);
}

// Rows of 8-byte doubles, one value per row.
QByteArray DoubleRows(const QVector<double>& values)
{
    // The doubles are copied as they lie in memory, without any byte swapping. How many make a row
    // is up to the sensor: for 235, with two raw entries of 8 bytes, { 10, 20 } is a single row.
    QByteArray rows;
    for (double value : values)
        rows.append(reinterpret_cast<const char*>(&value), sizeof value);
    return rows;
}

bool FeedDoubles(OrvikSensor& sensor, const QVector<double>& values)
{
    // Held in a local so that the bytes outlive the call that reads them through the pointer.
    const QByteArray rows = DoubleRows(values);
    return sensor.DeliverRawSamples(reinterpret_cast<const uint8_t*>(rows.constData()), rows.size(), false);
}

double ValueOf(OrvikSensor& sensor, int32_t id)
{
    // Gives the macro's current value, that of the last row fed. The ID has to exist on the
    // sensor, since the result of the lookup is used without a check.
    return sensor.FindMeasurementById(id)->GetMacro()->GetValue();
}

// While the list holds, computed values stay unpublished. The stop must first let the held rows go
// and then drain the derivative, which needs later rows and so lags behind; the other way round
// would publish a later time before earlier ones.
TEST_F(SensorSetup, StoppingOnTheInterfaceDeliversTheHeldRowsAndThenTheDrainedDerivatives)
{
    ScriptedInterface iface;
    OrvikSensor* sensor = Place(iface, 9207, 0);
    OrvikMeasurement* velocity = sensor->FindMeasurementById(2);
    // Internal entries get a buffer too, with room for 64 values, well above the ten rows fed
    // here.
    for (OrvikMeasurement* measurement : sensor->GetMeasurements(true))
        measurement->GetMacro()->SetBuffer(64, true);
    sensor->ResetForSampling();
    sensor->SetBuffered(true);
    // Attached before the first row, so a value that slipped past the hold would be recorded and
    // fail the check for an empty list.
    PublishedPairs published(velocity);

    // x = 3t over ten rows; the hold keeps every value back.
    QVector<double> positions;
    for (int i = 0; i < 10; ++i)
        positions.append(3.0 * (i * 0.01));
    ASSERT_TRUE(FeedDoubles(*sensor, positions));
    EXPECT_TRUE(published.mPairs.isEmpty());

    ASSERT_TRUE(iface.StopSampling());
    // Seven values of the run and the one the derivative owed the last rows, in time order.
    EXPECT_EQ(published.mBlocks, QVector<int32_t> { 8 });
    // Times and values alternate in one flat list, so 8 pairs make 16 numbers: the time of pair i
    // is at 2 * i and its value right after it.
    ASSERT_EQ(published.mPairs.size(), 16);
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(published.mPairs[2 * i], 0.01 * (i + 1), 1e-12) << "time " << i;
        EXPECT_NEAR(published.mPairs[2 * i + 1], 3.0, 1e-9) << "value " << i;
    }
    EXPECT_TRUE(sensor->GetMeasurementList().IsHeld()) << "the next run holds again";
    // A second stop owes nothing more.
    ASSERT_TRUE(iface.StopSampling());
    // Still the single block of 8: the drained derivative is not published twice.
    EXPECT_EQ(published.mBlocks, QVector<int32_t> { 8 });
}

// The position is a running sum of the counts, and ResetForSampling clears it only while zeroing
// on start is set. The expected values therefore depend on the rows fed in earlier steps, and the
// steps can't be reordered.
TEST_F(SensorSetup, TheRotaryPositionRestartsAtEveryRunOnlyWhenZeroingOnStart)
{
    ScriptedInterface iface;
    OrvikSensor* wheel = Place(iface, 9208, 0);
    wheel->ResetForSampling();
    ASSERT_TRUE(FeedDoubles(*wheel, { 5, 3 }));
    // 5 + 3 = 8. After the next reset the single row of 2 gives 2, where a kept sum would give 10.
    EXPECT_DOUBLE_EQ(ValueOf(*wheel, 2), 8);
    wheel->ResetForSampling();
    ASSERT_TRUE(FeedDoubles(*wheel, { 2 }));
    EXPECT_DOUBLE_EQ(ValueOf(*wheel, 2), 2) << "zero on start";

    wheel->SetZeroOnStart(false);
    wheel->ResetForSampling();
    EXPECT_FALSE(wheel->GetMeasurementList().GetRotaryResetsPosition());
    ASSERT_TRUE(FeedDoubles(*wheel, { 4 }));
    // The 2 of the last run plus 4.
    EXPECT_DOUBLE_EQ(ValueOf(*wheel, 2), 6) << "the position goes on from the last run";

    // Zeroing the position restarts it once, then the sensor keeps its choice.
    iface.mSingleValue = 7;
    EXPECT_TRUE(wheel->ZeroPosition());
    EXPECT_FALSE(wheel->GetMeasurementList().GetRotaryResetsPosition());
    ASSERT_TRUE(FeedDoubles(*wheel, { 1 }));
    EXPECT_DOUBLE_EQ(ValueOf(*wheel, 2), 1);
    wheel->ResetForSampling();
    ASSERT_TRUE(FeedDoubles(*wheel, { 1 }));
    // The following run carries on from 1 and gives 1 + 1 = 2, so zeroing once didn't turn zeroing
    // on start back on.
    EXPECT_DOUBLE_EQ(ValueOf(*wheel, 2), 2);

    EXPECT_FALSE(Make(9208)->ZeroPosition()) << "no interface";
}

// RelinkGainInputs points a voltage at the internal entry whose name carries its gain, so the
// factor of that entry does the scaling. Gain index 0 means 1x, 1 means 10x and 2 means 100x. For
// 235 the names put the input number before the gain: "Input 110x" is input 1 at 10x and "Input
// 2100x" is input 2 at 100x.
TEST_F(SensorSetup, TheVoltagesReadTheRawEntryOfTheirGainWhenSamplingStarts)
{
    struct Case
    {
        int sensorId;
        int32_t gain;
        int32_t gain2;
        QVector<double> row;
        // Pairs of measurement ID and expected value. For 235 with gains 1 and 2, the row { 10, 20
        // } gives 10 * 0.1 = 1 for ID 2 and 20 * 0.01 = 0.2 for ID 3.
        QVector<QPair<int32_t, double>> values;
    };
    const Case cases[] = {
        { 9209, 0, 0, { 10 }, { { 1, 10 } } },
        { 9209, 1, 0, { 10 }, { { 1, 1 } } },
        { 9209, 2, 0, { 10 }, { { 1, 0.1 } } },
        // The one gain entry reads the voltage: taking it as the voltage's input would be a circle.
        { 9210, 0, 0, { 10 }, { { 1, 10 } } },
        // Each input by its own gain; the 1x entries are missing, so those inputs stay raw.
        { 235, 1, 2, { 10, 20 }, { { 2, 1 }, { 3, 0.2 } } },
        { 235, 0, 2, { 10, 20 }, { { 2, 10 }, { 3, 0.2 } } },
        { 235, 0, 0, { 10, 20 }, { { 2, 10 }, { 3, 20 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sensorId << " gains " << c.gain << ", " << c.gain2);
        auto sensor = Make(c.sensorId);
        sensor->SetGain(c.gain);
        sensor->SetGain2(c.gain2);
        // Runs after both gains are set, because it picks the entries by the gains of that moment.
        // It also returns true where no entry fits and the voltage keeps its raw input.
        EXPECT_TRUE(sensor->RelinkGainInputs());
        sensor->ResetForSampling();
        ASSERT_TRUE(FeedDoubles(*sensor, c.row));
        for (const auto& expected : c.values)
            EXPECT_NEAR(ValueOf(*sensor, expected.first), expected.second, 1e-12) << "id " << expected.first;
    }
    // The gain changes between runs.
    auto amplifier = Make(9209);
    amplifier->SetGain(1);
    amplifier->RelinkGainInputs();
    amplifier->SetGain(0);
    amplifier->RelinkGainInputs();
    // Linking at gain 1 and again at gain 0 must lead back to the 1x entry. The second search
    // can't rely on the voltage still reading the raw entry, since the first call has already
    // changed its input. A link stuck on the 10x entry would turn 4 into 0.4.
    EXPECT_EQ(amplifier->GetMeasurementList().FindById(1)->GetInputs().first(),
        amplifier->GetMeasurementList().FindById(2));
    ASSERT_TRUE(FeedDoubles(*amplifier, { 4 }));
    EXPECT_DOUBLE_EQ(ValueOf(*amplifier, 1), 4);
}

} // namespace
