#pragma once
#include "hardware/catalog/ZDatasheetCatalog.h"

#include <QBuffer>
#include <QByteArray>
#include <QVector>

#include <cstdint>

// The catalog of the sampling tests and benchmark: interface 9200 with four sensor-bus ports, and
// sensors of one 16-bit raw input with a linear measurement over it (2 × raw + 1 volts): 9201 at
// 100 Hz (five frames per 50 ms poll) and 9202 at the fastest stream, 204,800 Hz (10,240 frames per
// poll); 9203 and 9204 differ from 9201 only by their default rates, 10 Hz and one sample in 2 s.
namespace SamplingCatalog {

constexpr int InterfaceId = 9200;
constexpr int SlowSensor = 9201;
constexpr int FastSensor = 9202;
constexpr int TenHertzDefaultSensor = 9203;
constexpr int TwoSecondDefaultSensor = 9204;
constexpr int RawMeasurement = 0;
constexpr int VoltsMeasurement = 1;

inline const QByteArray& Text()
{
    static const QByteArray catalog = R"(<?xml version="1.0"?>
<Datasheets Version="1">
  <GenericMeasurements>
    <GenericMeasurement ID="1" Name="Time" UnitGroup="1"/>
    <GenericMeasurement ID="4" Name="Voltage" UnitGroup="4"/>
  </GenericMeasurements>
  <Units>
    <UnitGroup ID="1" Name="Time" Default="s" USDefault="s"><Unit ID="0" Tag="s" Scale="1" Offset="0"/></UnitGroup>
    <UnitGroup ID="4" Name="Voltage" Default="V" USDefault="V"><Unit ID="0" Tag="V" Scale="1" Offset="0"/><Unit ID="1" Tag="mV" Scale="1000" Offset="0"/></UnitGroup>
  </Units>
  <SensorGroups><Group ID="3" SensorIDs="1"/><Group ID="25" SensorIDs="1"/></SensorGroups>
  <Interfaces>
    <Interface ID="9200" NameTag="Bench">
      <Channel ID="0" Type="Tolvane" NameTag="PortN" Ordinal="1" ChannelIDTag="P1"/>
      <Channel ID="1" Type="Tolvane" NameTag="PortN" Ordinal="2" ChannelIDTag="P2"/>
      <Channel ID="2" Type="Tolvane" NameTag="PortN" Ordinal="3" ChannelIDTag="P3"/>
      <Channel ID="3" Type="Tolvane" NameTag="PortN" Ordinal="4" ChannelIDTag="P4"/>
    </Interface>
  </Interfaces>
  <Sensors>
    <Sensor ID="9201" Name="Probe" DefaultRate="100Hz" MaxRate="1000Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" Internal="1" MeasType="Voltage" UnitType="V"/>
      <Measurement ID="1" Name="Volts" Type="LinearConv" Inputs="0" Params="2,1" MeasType="Voltage" UnitType="V" Visible="1"/>
    </Sensor>
    <Sensor ID="9202" Name="Fast" DefaultRate="204800Hz" MaxRate="204800Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" Internal="1" MeasType="Voltage" UnitType="V"/>
      <Measurement ID="1" Name="Volts" Type="LinearConv" Inputs="0" Params="2,1" MeasType="Voltage" UnitType="V" Visible="1"/>
    </Sensor>
    <Sensor ID="9203" Name="Tenth" DefaultRate="10Hz" MaxRate="1000Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" Internal="1" MeasType="Voltage" UnitType="V"/>
      <Measurement ID="1" Name="Volts" Type="LinearConv" Inputs="0" Params="2,1" MeasType="Voltage" UnitType="V" Visible="1"/>
    </Sensor>
    <Sensor ID="9204" Name="Patient" DefaultRate="2s" MaxRate="1000Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" Internal="1" MeasType="Voltage" UnitType="V"/>
      <Measurement ID="1" Name="Volts" Type="LinearConv" Inputs="0" Params="2,1" MeasType="Voltage" UnitType="V" Visible="1"/>
    </Sensor>
  </Sensors>
</Datasheets>
)";
    return catalog;
}

inline bool Load()
{
    QBuffer buffer;
    buffer.setData(Text());
    return ZDatasheetCatalog::Instance().LoadFrom(buffer);
}

// Frames of one 16-bit little-endian raw value each.
inline QByteArray Frames(const QVector<int>& raws)
{
    QByteArray frames;
    for (int raw : raws) {
        frames.append(static_cast<char>(raw & 0xFF));
        frames.append(static_cast<char>((raw >> 8) & 0xFF));
    }
    return frames;
}

} // namespace SamplingCatalog
