/*
 * Builds a test catalog by editing the program's own datasheet text in memory and loading the
 * result into the shared catalog instance. Load reads the file, points an existing channel at a
 * replacement sensor, adds interfaces and sensors before the closing tags, and then sets the model
 * names that tie advertised devices to interface types. One of the sensors is generated in a loop
 * by CrowdedProbe. Tests refer to the additions by the constants, whose numbers are repeated as
 * literals in the inserted text and must be kept equal to it.
 */
#pragma once
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/transports/ble/ProccesName.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>

// The program's catalog with the wireless devices whose sensors keep user calibrations: a probe
// (1079) with two two-point calibrations, an offset and two ranges; a probe (1080) with fourteen
// two-point calibrations, more than a device record holds; a current sensor (1032) with three ranges;
// a pH sensor (1026) with three ISE measurements, the first shown;
// the voltage sensor (1031) with the range text its factory points name; a sensor-bus probe with
// factory points and a two-byte range code for the ports of 1024.
namespace UserCalibrationCatalog {

constexpr int ProbeType = 1079;
constexpr int CrowdedProbeType = 1080;
constexpr int CurrentType = 1032;
constexpr int IseType = 1026;
// A sensor id, unlike the interface types above; the inserted interfaces do not refer to it.
constexpr int PortFactoryProbeId = 21995;

// Returns one complete Sensor element. Its range measurement has ID 50, clear of the IDs 1 to 14
// that the loop hands out.
inline QByteArray CrowdedProbe()
{
    QByteArray sensor
        = R"(<Sensor ID="21994" Name="CrowdedProbe" Class="1" DefaultRate="10Hz" MaxRate="100Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" Internal="1" UnitType=""/>
      <Measurement ID="50" Name="Range" Type="Constant" Value="1" IsRange="1" Values="Low:0:High:1" Visible="1"/>)";
    // A single arg call fills both places marked %1, so id 3 gives ID="3" and Name="Point3".
    for (int id = 1; id <= 14; ++id)
        sensor += QStringLiteral(R"(<Measurement ID="%1" Name="Point%1" Type="UserCal" Inputs="0" )"
                                 R"(Params="0,0,10,10" CalFlags="0,1,0,1" UnitType="V" Visible="1"/>)")
                      .arg(id)
                      .toUtf8();
    return sensor + "</Sensor>";
}

// Returns false when the datasheet file cannot be opened or the edited text is not accepted; the
// model names are then left as they were.
inline bool Load()
{
    QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/datasheets.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray text = file.readAll();
    // The search text has to match the file character for character, since replace leaves the
    // bytes unchanged, without an error, when it finds nothing. The same holds for the closing
    // tags below.
    text.replace(R"(<Channel ID="0" NameTag="WirelessChannel" SensorID="20031"/>)",
        R"(<Channel ID="0" NameTag="WirelessChannel" SensorID="21993"/>)");
    // The closing tag is replaced by the new interfaces followed by the same tag, which keeps the
    // document well formed. The sensor ids named here have to exist among the sensors inserted
    // next.
    text.replace("</Interfaces>", R"(<Interface ID="1079" NameTag="CalProbe" ListNameTag="CalProbe">
      <Channel ID="0" NameTag="WirelessChannel" SensorID="21990"/>
    </Interface>
    <Interface ID="1080" NameTag="CrowdedProbe" ListNameTag="CrowdedProbe">
      <Channel ID="0" NameTag="WirelessChannel" SensorID="21994"/>
    </Interface>
    <Interface ID="1026" NameTag="NimboPh" ListNameTag="NimboPh">
      <Channel ID="0" NameTag="WirelessChannel" SensorID="21996"/>
    </Interface>
    <Interface ID="1032" NameTag="NimboCurrent" ListNameTag="NimboCurrent">
      <Channel ID="0" NameTag="WirelessChannel" SensorID="21991"/>
    </Interface>
  </Interfaces>)");
    // The Volts factor 0.000457763671875 is 15 / 32768, which fits a signed two-byte raw value to
    // the pm15v range. The three IsISE measurements share one raw input but have factors 1, 2 and
    // 3, so their results can be told apart. CrowdedProbe() is joined on before the closing tag.
    text.replace("</Sensors>",
        R"xml(<Sensor ID="21990" Name="CalibratedProbe" Class="1" DefaultRate="10Hz" MaxRate="100Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" Internal="1" UnitType=""/>
      <Measurement ID="1" Name="Level" Type="UserCal" Inputs="0" Params="0,0,10,10" CalFlags="0,1,0,1" UnitType="V" Visible="1"/>
      <Measurement ID="2" Name="Depth" Type="UserCal" Inputs="0" Params="0,0,1,2" CalFlags="0,1,0,1" UnitType="V" Visible="1"/>
      <Measurement ID="3" Name="Pressure" Type="LinearConv" Inputs="0" Params="1,0" OffsetZero="1" UnitType="V" Visible="1"/>
      <Measurement ID="5" Name="Range" Type="Constant" Value="0" IsRange="1" Values="Low:0:High:1" Visible="1"/>
    </Sensor>
    <Sensor ID="21991" Name="CurrentProbe" Class="1" DefaultRate="10Hz" MaxRate="100Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" UnitType="A" Visible="1"/>
      <Measurement ID="5" Name="Range" Type="Constant" Value="0" IsRange="1" Values="Low:0:Mid:1:High:2" Visible="1"/>
    </Sensor>
    <Sensor ID="21993" Name="RangedVoltage" Class="1" DefaultRate="20Hz" MaxRate="10000Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" TwosComp="1" Internal="1" UnitType=""/>
      <Measurement ID="1" Name="Volts" Type="LinearConv" Inputs="0" Params="0.000457763671875,0" UnitType="V" Visible="1"/>
      <Measurement ID="100" Name="Span" Type="Constant" Value="0" IsRange="1" Values="pm15v:0:wide:1" Visible="1"/>
    </Sensor>
    <Sensor ID="21996" Name="IseProbe" Class="1" DefaultRate="10Hz" MaxRate="100Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" Internal="1" UnitType=""/>
      <Measurement ID="10" Name="Nitrate" Type="LinearConv" Inputs="0" Params="1,0" IsISE="1" UnitType="mg/L" Visible="1"/>
      <Measurement ID="11" Name="Calcium" Type="LinearConv" Inputs="0" Params="2,0" IsISE="1" UnitType="mg/L" Internal="1"/>
      <Measurement ID="12" Name="Ammonium" Type="LinearConv" Inputs="0" Params="3,0" IsISE="1" UnitType="mg/L" Internal="1"/>
    </Sensor>
    <Sensor ID="21995" Name="PortFactoryProbe" Class="1" DefaultRate="10Hz" MaxRate="1000Hz" MinRate="3600s">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="2" Internal="1" UnitType=""/>
      <Measurement ID="1" Name="Force" Type="FactoryCal" Inputs="0" Params="0,0,1,1" CalFlags="0,1,0,1" UnitType="N" Visible="1"/>
      <SupportedCmd ID="64" Size="2"/>
    </Sensor>
    )xml" + CrowdedProbe()
            + "</Sensors>");
    // The buffer works on text itself and not on a copy, so text has to stay alive and unchanged
    // until LoadFrom is done.
    QBuffer buffer(&text);
    if (!buffer.open(QIODevice::ReadOnly) || !ZDatasheetCatalog::Instance().LoadFrom(buffer))
        return false;
    // Set only once the catalog has loaded, so a name does not lead to a type whose datasheet
    // entry was never added.
    SetBLEModelNames({ { QStringLiteral("Skerrit3"), 1024 }, { QStringLiteral("NimboVoltage"), 1031 },
        { QStringLiteral("NimboCurrent"), CurrentType }, { QStringLiteral("NimboPh"), IseType },
        { QStringLiteral("CalProbe"), ProbeType }, { QStringLiteral("CrowdedProbe"), CrowdedProbeType } });
    return true;
}

} // namespace UserCalibrationCatalog
