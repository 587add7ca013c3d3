/*
 * Sets up the hardware manager over a small catalog of its own, with two scripted interfaces and a
 * log of the hub's events, for tests that place, move and remove sensors. SetUp works in a fixed
 * order: the catalog, which declares the interfaces and sensors, then the hub, then the
 * interfaces, and last the log, which needs a hub to subscribe to. Tests act through Add or
 * through the interfaces, then read the log with Take and compare the lines in order. The two
 * refuse switches let a test play a listener that says no to a query.
 */
#pragma once
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/MeasurementAddedEventArgs.h"
#include "hardware/manager/events/MeasurementRemovedEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/manager/events/SensorQueryEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/HardwareFixture.h"
#include "tests/support/hardware/ScriptedInterface.h"

#include <QBuffer>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

// A small catalog: a sensor-bus interface (type 3, two ports), an analog one (type 10: two analog
// inputs, then three digital ones) and two universal ones (types 13 and 22, two digital inputs each); sensors
// 1001 (one input, two measurements, 1 s), 1002 (two inputs), 1005 (one input, 4 s), 3001 (behind the analog
// adapter, group 6), the probe 7001 (group 7), 1010 (two factory calibrations), 1011 (reports its two active
// inputs), the rotary 1131 (distance presets) and 1020 (groups 3 and 16: a raw entry read through a
// level, a spare raw entry, a constant, a hidden range constant, an input selector and a user
// calibration).
inline const QByteArray& PlacementTestCatalog()
{
    // The tests spell out ids, flags and parameters from this text, so an edit here changes their
    // expected values. Inputs names measurement ids of the same sensor: in 1020, Level reads entry
    // 1, Either chooses between 2 and 3, and Calibrated converts 3. The Params 0,0,1,1 of sensor
    // 1010 are what its calibrations hold until a device supplies others. The static is built on
    // the first call and shared afterwards.
    static const QByteArray catalog = R"(<?xml version="1.0"?>
<Datasheets Version="1">
  <SensorGroups>
    <Group ID="6" SensorIDs="3001"/>
    <Group ID="7" SensorIDs="7001"/>
    <Group ID="3" SensorIDs="1020"/>
    <Group ID="16" SensorIDs="1020"/>
  </SensorGroups>
  <Interfaces>
    <Interface ID="3" NameTag="Bus">
      <Channel ID="0" Type="Tolvane" NameTag="Port 1" ChannelIDTag="P1"/>
      <Channel ID="1" Type="Tolvane" NameTag="Port 2" ChannelIDTag="P2"/>
    </Interface>
    <Interface ID="10" NameTag="Analog">
      <Channel ID="0" Type="CIAnalog" NameTag="A" ChannelIDTag="A"/>
      <Channel ID="1" Type="CIAnalog" NameTag="B" ChannelIDTag="B"/>
      <Channel ID="2" Type="CIDigital" NameTag="D1" ChannelIDTag="1"/>
      <Channel ID="3" Type="CIDigital" NameTag="D2" ChannelIDTag="2"/>
      <Channel ID="4" Type="CIDigital" NameTag="D3" ChannelIDTag="3"/>
    </Interface>
    <Interface ID="13" NameTag="Universal">
      <Channel ID="0" Type="CIDigital" NameTag="D1" ChannelIDTag="1"/>
      <Channel ID="1" Type="CIDigital" NameTag="D2" ChannelIDTag="2"/>
    </Interface>
    <Interface ID="22" NameTag="Small universal">
      <Channel ID="0" Type="CIDigital" NameTag="D1" ChannelIDTag="1"/>
      <Channel ID="1" Type="CIDigital" NameTag="D2" ChannelIDTag="2"/>
    </Interface>
  </Interfaces>
  <Sensors>
    <Sensor ID="1001" Name="One" Class="1" DefaultRate="1Hz">
      <Measurement ID="1" Name="A" Type="Direct" Visible="1"/>
      <Measurement ID="2" Name="B" Type="Direct" Visible="1"/>
    </Sensor>
    <Sensor ID="1002" Name="Two" Class="1" NumInputs="2" DefaultRate="1Hz">
      <Measurement ID="1" Name="Gate" Type="Direct" Visible="1"/>
    </Sensor>
    <Sensor ID="1005" Name="Slow" Class="1" DefaultRate="4s">
      <Measurement ID="1" Name="S" Type="Direct" Visible="1"/>
    </Sensor>
    <Sensor ID="3001" Name="Adapted" Class="1" DefaultRate="1Hz">
      <Measurement ID="0" Name="Raw" Type="RawAnalog" DataSize="16" Visible="0"/>
      <Measurement ID="4" Name="Value" Type="LinearConv" Inputs="0" Params="2,1" Visible="1"/>
    </Sensor>
    <Sensor ID="7001" Name="Probe"/>
    <Sensor ID="1010" Name="Calibrated" Class="1" DefaultRate="1Hz">
      <Measurement ID="1" Name="Raw" Type="RawDigital" DataSize="8" Internal="1"/>
      <Measurement ID="2" Name="First" Type="FactoryCal" Inputs="1" Params="0,0,1,1" Visible="1"/>
      <Measurement ID="3" Name="Second" Type="FactoryCal" Inputs="1" Params="0,0,1,1" Visible="1"/>
    </Sensor>
    <Sensor ID="1011" Name="Inputs" Class="1" DefaultRate="1Hz">
      <SupportedCmd ID="64" Size="1"/>
      <Measurement ID="1" Name="Left" Type="RawDigital" DataSize="8" Visible="1"/>
      <Measurement ID="2" Name="Right" Type="RawDigital" DataSize="8" Visible="1"/>
    </Sensor>
    <Sensor ID="1020" Name="Mixed" Class="1" DefaultRate="10Hz" MaxRate="100Hz" MaxBurstRate="1000Hz" MinRate="3600s">
      <Measurement ID="1" Name="Raw" Type="RawDigital" DataSize="8" Internal="1"/>
      <Measurement ID="2" Name="Level" Type="LinearConv" Inputs="1" Params="1,0" Visible="1" IsISE="1" CanChangeSign="1" IsDefaultMeas="1"/>
      <Measurement ID="3" Name="Spare" Type="RawDigital" DataSize="4" Visible="1" IsPreferredMeas="1"/>
      <Measurement ID="4" Name="Sound" Type="Constant" Value="343" ConstType="SpeedOfSound" Visible="1"/>
      <Measurement ID="5" Name="Secret" Type="Constant" Value="1" Hidden="1" IsRange="1"/>
      <Measurement ID="6" Name="Either" Type="Select" Inputs="2,3" Visible="1"/>
      <Measurement ID="7" Name="Calibrated" Type="UserCal" Inputs="3" Params="0,0,10,10" Visible="1"/>
    </Sensor>
    <Sensor ID="1131" Name="Rotary" Class="1" DefaultRate="1Hz">
      <Measurement ID="1" Name="Angle" Type="Direct" Visible="1"/>
    </Sensor>
  </Sensors>
</Datasheets>
)";
    return catalog;
}

inline bool LoadPlacementTestCatalog()
{
    // The buffer is handed over unopened. The catalog loaded is the shared instance that the
    // manager's tests look ids up in, not a private copy.
    QBuffer buffer;
    buffer.setData(PlacementTestCatalog());
    return ZDatasheetCatalog::Instance().LoadFrom(buffer);
}

// Writes the sensor events of the hub as "Event id" lines, and may refuse removal and add queries.
class SensorEventLog : public ZEventHandlerHost
{
public:
    explicit SensorEventLog(OrvikHardware& hub)
    {
        // The names given here are the first word of the lines that tests compare with, so
        // renaming one breaks their expected lists.
        Watch(hub.OnSensorAdded, "Added");
        Watch(hub.OnSensorRemoved, "Removed");
        Watch(hub.OnSensorConnected, "Connected");
        Watch(hub.OnSensorDisconnected, "Disconnected");
        Watch(hub.OnSensorDisplayNameChanged, "DisplayName");
        Watch(hub.OnSensorMeasurementsAdding, "MeasurementsAdding");
        Watch(hub.OnSensorMeasurementsAdded, "MeasurementsAdded");
        Watch(hub.OnSensorSampleRateReset, "SampleRateReset");
        Watch(hub.OnSensorNameChanged, "Name");
        Watch(hub.OnSensorZeroed, "Zeroed");
        Watch(hub.OnSensorZeroCleared, "ZeroCleared");
        // The measurement and query events carry other argument types than SensorEventArgs, so
        // they can't go through Watch and have handlers of their own.
        hub.OnMeasurementAdded.AddHandler(ZTwoArgDelegate(this, &SensorEventLog::OnMeasurementAdded));
        hub.OnMeasurementRemoved.AddHandler(ZTwoArgDelegate(this, &SensorEventLog::OnMeasurementRemoved));
        hub.OnSensorRemoveQuery.AddHandler(ZTwoArgDelegate(this, &SensorEventLog::OnRemoveQuery));
        hub.OnSensorAddQuery.AddHandler(ZTwoArgDelegate(this, &SensorEventLog::OnAddQuery));
    }

    // Hands over the lines gathered since the last call and starts afresh. Tests often call it
    // just to drop the events of their preparation.
    QStringList Take()
    {
        QStringList lines = mLines;
        mLines.clear();
        return lines;
    }
    // Unlike Take, counting leaves the lines in place.
    int Count(const QString& line) const { return mLines.count(line); }
    // A refusal stays in force until it is switched off again, not just for the next query.
    void RefuseRemoval(bool refuse) { mRefuseRemoval = refuse; }
    void RefuseAdding(bool refuse) { mRefuseAdding = refuse; }

private:
    // A handler is told the sender and the sensor but not which event was raised. So there is one
    // watcher per event, carrying the name to write.
    class Watcher : public ZEventHandlerHost
    {
    public:
        Watcher(SensorEventLog& log, const char* name)
            : mLog(log)
            , mName(QString::fromLatin1(name))
        {
        }
        void On(Korvel::IKorvel&, Korvel::SensorEventArgs& arguments)
        {
            // Gives lines such as "Added 1001". As a nested class, the watcher may reach the
            // private list of the log.
            mLog.mLines.append(QStringLiteral("%1 %2").arg(mName).arg(arguments.mSensor->GetSensorID()));
        }
        // The watcher refers back to its log, so the log must stay at one address for its whole
        // life. The fixture builds it in place for that reason.
        SensorEventLog& mLog;
        QString mName;
    };

    void Watch(Korvel::IKorvel::HubEvent<Korvel::SensorEventArgs>& event, const char* name)
    {
        // The event keeps a plain pointer to the watcher. Holding the watchers by unique_ptr keeps
        // that pointer valid when the vector grows and moves its elements.
        mWatchers.push_back(std::make_unique<Watcher>(*this, name));
        event.AddHandler(ZTwoArgDelegate(mWatchers.back().get(), &Watcher::On));
    }
    void OnMeasurementAdded(Korvel::IKorvel&, Korvel::MeasurementAddedEventArgs&)
    {
        // No id is written, so tests tell these lines apart only by number and position: placing
        // sensor 1001 gives two of them.
        mLines.append(QStringLiteral("MeasurementAdded"));
    }
    void OnMeasurementRemoved(Korvel::IKorvel&, Korvel::MeasurementRemovedEventArgs&)
    {
        mLines.append(QStringLiteral("MeasurementRemoved"));
    }
    void OnRemoveQuery(Korvel::IKorvel&, Korvel::SensorQueryEventArgs& query)
    {
        // The answer is only ever turned to no. Otherwise it is left as it came, so a refusal by
        // another listener would stand. Unlike the add query, this one writes no line.
        if (mRefuseRemoval)
            query.mAllowed = false;
    }
    void OnAddQuery(Korvel::IKorvel&, Korvel::SensorQueryEventArgs& query)
    {
        // Written before the refusal, so a test can see that the question was asked even when the
        // sensor is then turned away.
        mLines.append(QStringLiteral("AddQuery %1").arg(query.mSensor->GetSensorID()));
        if (mRefuseAdding)
            query.mAllowed = false;
    }

    QStringList mLines;
    std::vector<std::unique_ptr<Watcher>> mWatchers;
    bool mRefuseRemoval = false;
    bool mRefuseAdding = false;
};

// The manager over the small catalog, with a sensor-bus and an analog scripted interface listed.
class SensorPlacement : public HardwareFixture
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        // A fatal failure here ends SetUp and the test body is skipped. TearDown still runs, and
        // resetting a log that was never made does nothing.
        ASSERT_TRUE(LoadPlacementTestCatalog());
        mHub = &CreateHardware();
        // Both interfaces are created with new and handed to the hub; the fixture never deletes
        // them.
        mBus = new ScriptedInterface(3);
        mHub->AppendInterface(mBus);
        mAnalog = new ScriptedInterface(10);
        mHub->AppendInterface(mAnalog);
        mLog.emplace(*mHub);
    }
    void TearDown() override
    {
        // The log goes first, while the hub it subscribed to still stands, because the base
        // fixture that made the hub cleans up next.
        mLog.reset();
        HardwareFixture::TearDown();
    }

    // The index isn't checked, so callers keep to the catalog: 0 and 1 on the bus, 0 to 4 on the
    // analog interface.
    static Korvel::IInterfaceChannel* ChannelOf(ScriptedInterface* iface, int index)
    {
        return iface->GetOrvikChannels()[index];
    }
    static OrvikSensor* SensorOn(ScriptedInterface* iface, int index)
    {
        // Null when the channel is empty, which tests use to check that a sensor has let go of it.
        return iface->GetOrvikChannels()[index]->GetOrvikSensor();
    }
    // Places a sensor as a user would, without a device reporting it. The result can be null, and
    // with the last argument left false it may be an unconnected sensor of that id taken back
    // instead of a new one.
    OrvikSensor* Add(ScriptedInterface* iface, int index, int sensorId, bool unconnected = false)
    {
        return iface->AddSensorToChannel(ChannelOf(iface, index), sensorId, unconnected);
    }

    OrvikHardware* mHub = nullptr;
    ScriptedInterface* mBus = nullptr;
    // A test that makes the hub drop one of these interfaces has to clear the pointer, as it is
    // not updated by itself.
    ScriptedInterface* mAnalog = nullptr;
    // Optional, so that it can be made after the hub and destroyed before it.
    std::optional<SensorEventLog> mLog;
};
