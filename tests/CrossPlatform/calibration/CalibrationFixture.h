/*
 * Builds the simulated bench on which the calibration tests run and gives them helpers to plug
 * sensors, read calibrations and reach the undo stack. SetUp loads a datasheet catalog written
 * inline and the string table, then creates the hub, the repository and the undo stack, and then
 * adds three interfaces that share one four-port catalog entry. Plug puts a catalog sensor on a
 * port, and the sensor's measurements come from the XML in Catalog. Later steps rest on earlier
 * ones, so a derived fixture calls this SetUp first and stops if it failed. Calibration pointers
 * handed out here belong to their sensors and end with them.
 */
#pragma once
#include "tests/hardware/manager/HubRepositoryFixture.h"
#include "tests/support/calibration/MaterialsTesterDatasheet.h"
#include "tests/support/hardware/RecordingInterface.h"

#include "CrossPlatform/calibration/CalibrationHelper.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/ICalibration.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QBuffer>
#include <QFile>
#include <QUndoStack>

// An interface of the calibrating group, whose sensors keep their two-point calibration: it counts
// the calibrations written into its sensors and answers as told.
class CalibratingInterface : public RecordingInterface
{
public:
    // Has to agree with the InterfaceIDs value of the group named Calibrating in Catalog; with
    // another number the interface would no longer belong to that group.
    static constexpr int Type = 24;

    CalibratingInterface(CallJournal& journal, const QString& name)
        : RecordingInterface(journal, name, Type)
    {
    }
    // Counts before it answers, so a refused write is counted too. The arguments are ignored:
    // tests learn how often a write happened, not what was written.
    bool WriteUserCalibration(int, int, const uint8_t*) override
    {
        ++mWrites;
        return mWriteResult;
    }
    // Leaves mWrites alone, so the counter stands for writes and not for deletions.
    bool DeleteUserCalibration(int) override { return true; }

    int mWrites = 0;
    // Tests set this to false to make later writes fail; calls are still counted.
    bool mWriteResult = true;
};

// Simulated analog sensors on four-port interfaces of the real hub, beside the repository and the
// undo stack: a two-point probe (its level a user calibration over the raw input, factory points
// (0, 0) and (10, 10)), a constants source of three constants, an instrument with stored
// calibrations (the materials tester), an oxygen probe calibrated on the device, and the stress-strain
// apparatus (4000, on interface type 30) with force (250 with two force measurements, 130) and rotary
// motion (2047) sensors; the second interface keeps its sensors' calibrations in the sensors, a
// third one is not connected. The catalog also knows the sensor-bus interface (type 3) and a
// materials tester with its position and force (9306) for it.
class CalibrationFixture : public HubRepositoryFixture
{
protected:
    // The interface and sensor numbers below must match the ID attributes in Catalog, since
    // channels are built and sensors placed by these numbers. A new constant needs a matching
    // entry there.
    static constexpr int InterfaceId = 9300;
    static constexpr int ProbeSensor = 9301;
    static constexpr int ConstantsSensor = 9302;
    static constexpr int InstrumentSensor = 9303;
    static constexpr int OnDeviceSensor = 9304;
    static constexpr int SelfCalibratingSensor = 2035;
    static constexpr int FixedStandardsSensor = 2057;
    static constexpr int InterfaceCalibratedSensor = 2087;
    static constexpr int FactoryStandardsSensor = 2065;
    static constexpr int FlaggedSelfCalibratingSensor = 2084;
    static constexpr int CuvetteSensor = 2042;
    static constexpr int ManyConstantsSensor = 9305;
    // The id at which the probe has its two-point calibration. It does not hold for all sensors:
    // 2057 has its calibrated measurement at id 3, and on the tester (9303) id 1 is a linear
    // conversion with a polynomial store.
    static constexpr int LevelMeasurement = 1;
    static constexpr int ApparatusSensor = 4000;
    static constexpr int ForceSensor = 250;
    static constexpr int OtherForceSensor = 130;
    static constexpr int RotarySensor = 2047;
    static constexpr int CalibrationRunGroup = 1536;

    // An assertion that fails here returns from this function alone, so derived fixtures ask
    // HasFatalFailure before they go on.
    void SetUp() override
    {
        HubRepositoryFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The catalog comes first because the interfaces below build their channels from it and
        // Plug takes its sensors from it. The buffer lets the inline XML be read like a file.
        QBuffer buffer;
        buffer.setData(Catalog());
        ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(buffer));
        // The strings come from the source tree, so the environment variable has to be set.
        // Without it the path begins at /resources and the open is expected to fail. Tests compare
        // command texts such as Calibrate Voltage, which need this table.
        QFile shipped(qEnvironmentVariable("VELMARIN_SOURCE_DIR")
            + QStringLiteral("/resources/Strings/Velmarin_enu.txt"));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        ASSERT_TRUE(ZResourceManager::LoadStrings(shipped));
        mHub = &CreateHardware();
        ZDataRepository::CreateInstance();
        ZUndoStack::Initialize(true);
        // The second argument is the interface type, while the ports come from the catalog entry
        // InterfaceId. The two are independent, which is why three interfaces of different types
        // can all have the same four ports.
        mInterface = AddInterface(QStringLiteral("A"), 4);
        mInterface->SetConnected(true);
        ASSERT_TRUE(mInterface->BuildChannels(InterfaceId));
        // Created by hand because it has to be the subclass that counts writes; AppendInterface
        // then makes it known to the hub.
        mKeeping = new CalibratingInterface(mJournal, QStringLiteral("K"));
        mHub->AppendInterface(mKeeping);
        mKeeping->SetConnected(true);
        ASSERT_TRUE(mKeeping->BuildChannels(InterfaceId));
        // SetConnected is left out on purpose of the bench: the interface is on the hub and has
        // its channels, but is not switched to connected.
        mOffline = new RecordingInterface(mJournal, QStringLiteral("D"), 4);
        mHub->AppendInterface(mOffline);
        ASSERT_TRUE(mOffline->BuildChannels(InterfaceId));
    }
    void TearDown() override
    {
        // Commands on the stack refer to measurements of the hub and count uses of repository
        // sources, so the stack is destroyed before the base fixture takes its own part down.
        ZUndoStack::DestroyInstance();
        HubRepositoryFixture::TearDown();
    }

    // Ports count from 1 and channels from 0, so port 4 becomes channel 3. Without an interface
    // given, the sensor goes on the plain interface A. The name is set before Announce, so whoever
    // reacts to the announcement can already read it. Returns null when the sensor could not be
    // placed.
    OrvikSensor* Plug(
        int port, const QString& name, int sensorId = ProbeSensor, RecordingInterface* on = nullptr)
    {
        OrvikSensor* sensor = (on ? on : mInterface)->PlaceSensor(sensorId, port - 1);
        if (!sensor)
            return nullptr;
        sensor->SetName(name);
        sensor->Announce();
        return sensor;
    }
    // Finds the stack by its Qt object name among the children of the singleton, so it works just
    // between Initialize and DestroyInstance. findChild gives null when no child has that name.
    static QUndoStack* MainStack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    // Passes a null sensor through as a null result, so a call to Plug can be nested in it and the
    // caller checks one pointer.
    static Korvel::ICalibration* LevelOf(OrvikSensor* sensor)
    {
        OrvikMeasurement* level = sensor ? sensor->FindMeasurementById(LevelMeasurement) : nullptr;
        return level ? level->GetCalibration() : nullptr;
    }
    // The materials tester's calibration, which keeps the stored polynomial calibrations.
    static Korvel::ICalibration* StoreOf(OrvikSensor* sensor, int measurement = 1)
    {
        // With the default id this takes the same path as LevelOf. The parameter serves sensors
        // that keep their store elsewhere, such as the apparatus (4000), whose polynomial store is
        // at measurement 2.
        OrvikMeasurement* found = sensor ? sensor->FindMeasurementById(measurement) : nullptr;
        return found ? found->GetCalibration() : nullptr;
    }
    // A short recording of every available measurement, as a calibration page records one.
    static void Record(int dataGroup, int number)
    {
        // Starts and finishes the run with nothing in between, so this helper itself supplies no
        // samples. The number also makes the name: 3 gives Run 3.
        ZData::IRepositoryRunControl* control = ZDataRepository::RunControl();
        control->BeginCollection(dataGroup, number, QStringLiteral("Run %1").arg(number), 1);
        control->FinishCollection();
    }
    // Goes from the calibration to the id of its measurement and from there to the repository's
    // data. A measurement the repository does not know gives an empty list. There is one entry for
    // each data set, in the order delivered, so two data sets in one group list that group twice.
    // The calibration must not be null.
    static QList<int> GroupsOf(Korvel::ICalibration* calibration)
    {
        QList<int> groups;
        ZData::IDataMeasurement* data
            = ZDataRepository::Instance()->GetMeasurement(calibration->GetMeasurement()->GetEUID());
        QList<ZDataSet*> dataSets;
        if (data)
            data->GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
        // qAsConst keeps the loop from detaching the shared list.
        for (ZDataSet* dataSet : qAsConst(dataSets))
            groups.append(dataSet->GetDataGroup());
        return groups;
    }
    // Copies both points out, so the result keeps the former values when the calibration changes
    // later; the undo checks depend on that. The calibration must not be null.
    static CalibrationPoints PointsOf(Korvel::ICalibration* calibration)
    {
        CalibrationPoints points;
        calibration->GetCalibrationPoint1(points.mMeasured1, points.mStandard1);
        calibration->GetCalibrationPoint2(points.mMeasured2, points.mStandard2);
        return points;
    }

    // Joins literal XML with pieces from MaterialsTesterDatasheet, so the pieces have to form one
    // well-formed document together. Within a sensor, Inputs names the id of the measurement that
    // a calculated one reads, so ids must stay consistent inside the sensor. Params holds the
    // numbers of the calculation: 0,0,10,10 puts the factory line through (0, 0) and (10, 10), so
    // a raw 4 gives a level of 4, and 1,0 in a linear conversion passes the input on unchanged.
    static QByteArray Catalog()
    {
        return QByteArray(R"(<?xml version="1.0"?>
<Datasheets Version="1">
  <GenericMeasurements>
    <GenericMeasurement ID="1" Name="Time" UnitGroup="1"/>
    <GenericMeasurement ID="4" Name="Voltage" UnitGroup="4"/>
    <GenericMeasurement ID="7" Name="Force" UnitGroup="4"/>
    <GenericMeasurement ID="14" Name="Angle" UnitGroup="4"/>
    )") + MaterialsTesterDatasheet::GenericMeasurements()
            + R"(
  </GenericMeasurements>
  <Units>
    <UnitGroup ID="1" Name="Time" Default="s" USDefault="s"><Unit ID="0" Tag="s" Scale="1" Offset="0"/></UnitGroup>
    <UnitGroup ID="4" Name="Voltage" Default="V" USDefault="V"><Unit ID="0" Tag="V" Scale="1" Offset="0"/></UnitGroup>
    )" + MaterialsTesterDatasheet::LengthUnits()
            + R"(
  </Units>
  <SensorGroups><Group ID="3" SensorIDs="1"/><Group ID="25" SensorIDs="1"/></SensorGroups>
  <InterfaceGroups><Group ID="1" NameTag="Calibrating" InterfaceIDs="24"/></InterfaceGroups>
  <Interfaces>
    <Interface ID="9300" NameTag="Bench">
      <Channel ID="0" Type="Tolvane" NameTag="PortN" Ordinal="1" ChannelIDTag="P1"/>
      <Channel ID="1" Type="Tolvane" NameTag="PortN" Ordinal="2" ChannelIDTag="P2"/>
      <Channel ID="2" Type="Tolvane" NameTag="PortN" Ordinal="3" ChannelIDTag="P3"/>
      <Channel ID="3" Type="Tolvane" NameTag="PortN" Ordinal="4" ChannelIDTag="P4"/>
    </Interface>
    <Interface ID="3" NameTag="SensorBus">
      <Channel ID="0" Type="Tolvane" NameTag="PortN" Ordinal="1" ChannelIDTag="P1" PlugDetect="1"/>
      <Channel ID="1" Type="Tolvane" NameTag="PortN" Ordinal="2" ChannelIDTag="P2" PlugDetect="1"/>
    </Interface>
    <Interface ID="30" NameTag="Apparatus">
      <Channel ID="0" NameTag="ApparatusChannel" SensorID="4000"/>
    </Interface>
  </Interfaces>
  <Sensors>
    <Sensor ID="9301" Name="Probe" DefaultRate="10Hz" MaxRate="100Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" Internal="1" MeasType="Voltage" UnitType="V"/>
      <Measurement ID="1" Name="Level" Type="UserCal" Inputs="0" Params="0,0,10,10" CalFlags="0,1,0,1" MeasType="Voltage" UnitType="V" Visible="1"/>
    </Sensor>
    <Sensor ID="2035" Name="SelfCalibrating" DefaultRate="10Hz" MaxRate="100Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" Internal="1" MeasType="Voltage" UnitType="V"/>
      <Measurement ID="1" Name="Level" Type="UserCal" Inputs="0" Params="0,0,10,10" CalFlags="0,1,0,1" MeasType="Voltage" UnitType="V" Visible="1"/>
    </Sensor>
    <Sensor ID="2057" Name="Conductivity" DefaultRate="10Hz" MaxRate="100Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" Internal="1" MeasType="Voltage" UnitType="V"/>
      <Measurement ID="3" Name="Conductance" Type="UserCal" Inputs="0" Params="0,0,10,10" CalFlags="0,1,0,1" MeasType="Voltage" UnitType="V" Visible="1"/>
    </Sensor>
    <Sensor ID="2084" Name="FlaggedSelfCalibrating" DefaultRate="10Hz" MaxRate="100Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" Internal="1" MeasType="Voltage" UnitType="V"/>
      <Measurement ID="1" Name="Level" Type="UserCal" Inputs="0" Params="0,0,10,10" CalFlags="0,1,0,1" MeasType="Voltage" UnitType="V" Visible="1"/>
    </Sensor>
    <Sensor ID="2065" Name="FactoryStandards" DefaultRate="10Hz" MaxRate="100Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" Internal="1" MeasType="Voltage" UnitType="V"/>
      <Measurement ID="1" Name="Level" Type="UserCal" Inputs="0" Params="0,1,10,20" CalFlags="0,1,0,1" MeasType="Voltage" UnitType="V" Visible="1"/>
    </Sensor>
    <Sensor ID="2087" Name="InterfaceCalibrated" DefaultRate="10Hz" MaxRate="100Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" Internal="1" MeasType="Voltage" UnitType="V"/>
      <Measurement ID="1" Name="Level" Type="UserCal" Inputs="0" Params="0,0,10,10" CalFlags="0,1,0,1" MeasType="Voltage" UnitType="V" Visible="1"/>
    </Sensor>
    <Sensor ID="2042" Name="Colorimeter" DefaultRate="10Hz" MaxRate="100Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" Internal="1" UnitType="V"/>
      <Measurement ID="1" Name="Absorbance" Type="LinearConv" Inputs="0" Params="1,0" UserCalType="Polynomial:0" UnitType="V" Visible="1"/>
    </Sensor>
    <Sensor ID="9305" Name="ManyConstants" DefaultRate="10Hz" MaxRate="100Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" Internal="1" UnitType="V"/>
      <Measurement ID="1" Name="Level" Type="UserCal" Inputs="0" Params="0,0,10,10" CalFlags="0,1,0,1" UnitType="V" Visible="1"/>
      <Measurement ID="5" Name="C1" Type="Constant" Value="1" UserCalType="Constant" Visible="1"/>
      <Measurement ID="6" Name="C2" Type="Constant" Value="2" UserCalType="Constant" Visible="1"/>
      <Measurement ID="7" Name="C3" Type="Constant" Value="3" UserCalType="Constant" Visible="1"/>
      <Measurement ID="8" Name="C4" Type="Constant" Value="4" UserCalType="Constant" Visible="1"/>
      <Measurement ID="9" Name="C5" Type="Constant" Value="5" UserCalType="Constant" Visible="1"/>
    </Sensor>
    <Sensor ID="9302" Name="Constants" DefaultRate="10Hz" MaxRate="100Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" Internal="1" UnitType="V"/>
      <Measurement ID="1" Name="Level" Type="UserCal" Inputs="0" Params="0,0,10,10" CalFlags="0,1,0,1" UnitType="V" Visible="1"/>
      <Measurement ID="5" Name="Gain" Type="Constant" Value="1" UserCalType="Constant" Visible="1"/>
      <Measurement ID="6" Name="Span" Type="Constant" Value="2" UserCalType="Constant" Visible="1"/>
      <Measurement ID="7" Name="Shift" Type="Constant" Value="3" UserCalType="Constant" Visible="1"/>
    </Sensor>
    <Sensor ID="9303" Name="Tester" DefaultRate="10Hz" MaxRate="100Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" Internal="1" UnitType="V"/>
      <Measurement ID="1" Name="Force" Type="LinearConv" Inputs="0" Params="1,0" UserCalType="Polynomial:0" UnitType="V" Visible="1"/>
    </Sensor>
    <Sensor ID="9304" Name="Oxygen" DefaultRate="10Hz" MaxRate="100Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" Internal="1" UnitType="V"/>
      <Measurement ID="1" Name="Dissolved" Type="LinearConv" Inputs="0" Params="1,0" UserCalType="Ysi" MeasType="Voltage" UnitType="V" Visible="1"/>
    </Sensor>
    <Sensor ID="4000" Name="StressStrain" DefaultRate="10Hz" MaxRate="100Hz" MinRate="3600s">
      <Measurement ID="0" Name="Load" Type="RawDigital" DataSize="8" MeasType="Force" UnitType="V" Visible="1"/>
      <Measurement ID="1" Name="Turn" Type="RawDigital" DataSize="8" MeasType="Angle" UnitType="V" Visible="1"/>
      <Measurement ID="2" Name="Stress" Type="LinearConv" Inputs="0" Params="1,0" UserCalType="Polynomial:1" UnitType="V" Visible="1"/>
    </Sensor>
    <Sensor ID="250" Name="Dynamometer" DefaultRate="10Hz" MaxRate="100Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" Internal="1" UnitType="V"/>
      <Measurement ID="1" Name="Push" Type="LinearConv" Inputs="0" Params="1,0" MeasType="Force" UnitType="V" Visible="1"/>
      <Measurement ID="2" Name="Pull" Type="LinearConv" Inputs="0" Params="-1,0" MeasType="Force" UnitType="V" Visible="1"/>
    </Sensor>
    <Sensor ID="130" Name="Gauge" DefaultRate="10Hz" MaxRate="100Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" Internal="1" UnitType="V"/>
      <Measurement ID="1" Name="Load" Type="LinearConv" Inputs="0" Params="1,0" MeasType="Force" UnitType="V" Visible="1"/>
    </Sensor>
    <Sensor ID="2047" Name="Rotary" DefaultRate="10Hz" MaxRate="100Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" Internal="1" UnitType="V"/>
      <Measurement ID="1" Name="Angle" Type="LinearConv" Inputs="0" Params="1,0" MeasType="Angle" UnitType="V" Visible="1"/>
    </Sensor>
    )" + MaterialsTesterDatasheet::Sensor()
            + R"(
  </Sensors>
</Datasheets>
)";
    }

    // These are null until SetUp reaches the matching step, and this fixture deletes none of them.
    OrvikHardware* mHub = nullptr;
    RecordingInterface* mInterface = nullptr;
    // Kept with its own type so that tests can read mWrites and set mWriteResult.
    CalibratingInterface* mKeeping = nullptr;
    RecordingInterface* mOffline = nullptr;
};
