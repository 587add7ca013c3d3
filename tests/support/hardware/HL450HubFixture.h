#pragma once
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "tests/support/hardware/HardwareFixture.h"

#include <QBuffer>
#include <QByteArray>

// The HL450 with its output, the sensor groups its channels offer, the dual-range sensor, the paired
// sensor of channel 3, the timer and a sensor of no group.
inline const QByteArray& HL450TestCatalog()
{
    static const QByteArray catalog = R"(<?xml version="1.0"?>
<Datasheets Version="1">
  <SensorGroups>
    <Group ID="6" NameTag="Analog" SensorIDs="5001,20129"/>
    <Group ID="8" NameTag="Digital" SensorIDs="21130"/>
  </SensorGroups>
  <Interfaces>
    <Interface ID="9" NameTag="HL450">
      <Channel ID="0" Type="CIAnalog" NameTag="A"/>
      <Channel ID="1" Type="CIAnalog" NameTag="B"/>
      <Channel ID="2" Type="CIAnalog" NameTag="C"/>
      <Channel ID="3" Type="CIAnalog" NameTag="D"/>
      <Channel ID="4" Type="CIAnalog" NameTag="E"/>
      <Channel ID="5" Type="CIDigital" NameTag="1"/>
      <Channel ID="6" Type="CIDigital" NameTag="2"/>
      <Channel ID="7" Type="CIDigital" NameTag="3"/>
      <Channel ID="8" Type="CIDigital" NameTag="4"/>
      <Channel ID="9" Type="Output" NameTag="Out" OutputType="9"/>
    </Interface>
  </Interfaces>
  <Outputs>
    <Output ID="9" NameTag="Generator" MaxFrequency="1000000">
      <VoltageLimit Default="5" Min="-5" Max="5"/>
    </Output>
  </Outputs>
  <Sensors>
    <Sensor ID="5001" NameTag="Voltage" Class="1" DefaultRate="100Hz" MaxRate="100000Hz" MinRate="3600s">
      <Measurement ID="0" NameTag="Voltage" Type="RawDigital" DataSize="8" MeasType="Voltage" UnitType="V" Visible="1" IsDefaultMeas="1"/>
    </Sensor>
    <Sensor ID="5002" NameTag="Other" Class="1" DefaultRate="100Hz" MaxRate="100000Hz" MinRate="3600s">
      <Measurement ID="0" NameTag="Other" Type="RawDigital" DataSize="8" Visible="1"/>
    </Sensor>
    <Sensor ID="20129" NameTag="DualRange" Class="1" DefaultRate="100Hz" MaxRate="100000Hz" MinRate="3600s">
      <Measurement ID="0" NameTag="Wide" Type="RawDigital" DataSize="8" Visible="1"/>
      <Measurement ID="1" NameTag="Narrow" Type="RawDigital" DataSize="8" Visible="1"/>
    </Sensor>
    <Sensor ID="20302" NameTag="Paired" Class="1" DefaultRate="100Hz" MaxRate="100000Hz" MinRate="3600s">
      <Measurement ID="0" NameTag="First" Type="RawDigital" DataSize="8" Visible="1"/>
      <Measurement ID="1" NameTag="Second" Type="RawDigital" DataSize="8" Visible="1"/>
    </Sensor>
    <Sensor ID="21130" NameTag="Timer" Class="1" DefaultRate="20Hz" MaxRate="1000Hz" MinRate="3600s">
      <Measurement ID="0" NameTag="Time" Type="RawDigital" DataSize="4" Visible="1"/>
    </Sensor>
  </Sensors>
</Datasheets>
)";
    return catalog;
}

// The hardware manager over the HL450's small catalog.
class HL450HubFixture : public HardwareFixture
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        QBuffer buffer;
        buffer.setData(HL450TestCatalog());
        ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(buffer));
        mHub = &CreateHardware();
    }

    OrvikHardware* mHub = nullptr;
};
