#pragma once

#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikTriggerState.h"

#include <QBuffer>
#include <QDomDocument>
#include <QVector>
#include <gtest/gtest.h>

#include <memory>

// A small catalog of time and voltage units and the sensors the hardware measurement tests build:
// 9001 a direct measurement with a linear one over it (rows of 4 bytes, 0.5 s apart); 9002 a raw entry
// of a size no kind reads between two that are read; 9003 three direct entries; 9004 a position of 8-byte
// doubles at 100 Hz with its velocity.
inline const QByteArray& MeasurementTestCatalog()
{
    static const QByteArray catalog = R"(<?xml version="1.0"?>
<Datasheets Version="1">
  <GenericMeasurements>
    <GenericMeasurement ID="1" Name="Time" UnitGroup="1"/>
    <GenericMeasurement ID="4" Name="Voltage" UnitGroup="4"/>
  </GenericMeasurements>
  <Units>
    <UnitGroup ID="1" Name="Time" Default="s" USDefault="s"><Unit ID="0" Tag="s" Scale="1" Offset="0"/></UnitGroup>
    <UnitGroup ID="4" Name="Voltage" Default="V" USDefault="V">
      <Unit ID="0" Tag="V" Scale="1" Offset="0"/><Unit ID="1" Tag="mV" Scale="1000" Offset="0"/>
    </UnitGroup>
  </Units>
  <SensorGroups><Group ID="3" SensorIDs="9003"/></SensorGroups>
  <Sensors>
    <Sensor ID="9001" Name="Spine" Model="SP-1" DefaultRate="2Hz" MaxRate="100Hz" MinRate="3600s">
      <Measurement ID="1" Name="Raw" Type="Direct" MeasType="Voltage" UnitType="V" Visible="1"/>
      <Measurement ID="2" Name="Scaled" Type="LinearConv" Inputs="1" Params="2,1" MeasType="Voltage" UnitType="V" Visible="1"/>
    </Sensor>
    <Sensor ID="9002" Name="Odd" DefaultRate="2Hz">
      <Measurement ID="1" Name="First" Type="RawDigital" DataSize="2" Visible="1"/>
      <Measurement ID="2" Name="Unread" Type="RawAnalog" DataSize="3" Visible="1"/>
      <Measurement ID="3" Name="Last" Type="RawDigital" DataSize="1" Visible="1"/>
    </Sensor>
    <Sensor ID="9003" Name="Three" DefaultRate="10Hz">
      <Measurement ID="1" Name="A" Type="Direct" Visible="1"/>
      <Measurement ID="2" Name="B" Type="Direct" Visible="1"/>
      <Measurement ID="3" Name="C" Type="Direct" Visible="1"/>
    </Sensor>
    <Sensor ID="9004" Name="Track" DefaultRate="100Hz" MaxRate="100Hz">
      <Measurement ID="1" Name="Position" Type="RawDigital" DataSize="8" Visible="1"/>
      <Measurement ID="2" Name="Velocity" Type="Derivative" Inputs="1" MeasType="Velocity" Visible="1"/>
    </Sensor>
  </Sensors>
</Datasheets>
)";
    return catalog;
}

inline void LoadMeasurementTestCatalog()
{
    QBuffer buffer;
    buffer.setData(MeasurementTestCatalog());
    ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(buffer));
}

// A sensor of the test catalog, built as the hardware manager builds it; every macro's buffer takes
// the given trigger state.
inline std::unique_ptr<OrvikSensor> MakeTestSensor(int sensorId, OrvikTriggerState* trigger = nullptr)
{
    QDomElement element;
    EXPECT_TRUE(ZDatasheetCatalog::Instance().GetSensorElement(sensorId, element));
    auto sensor = std::make_unique<OrvikSensor>();
    sensor->BuildFromDatasheet(element);
    for (OrvikMeasurement* measurement : sensor->GetMeasurements(true))
        measurement->GetMacro()->GetSampleBuffer().SetTriggerState(trigger);
    return sensor;
}

// A "Measurement" element of the given attributes, in a document of its own under a "Sensor".
inline QDomElement MeasurementElement(const QVector<QPair<QString, QString>>& attributes)
{
    static QVector<QDomDocument> documents;
    documents.append(QDomDocument());
    QDomDocument& document = documents.last();
    QDomElement sensor = document.createElement(QStringLiteral("Sensor"));
    document.appendChild(sensor);
    QDomElement element = document.createElement(QStringLiteral("Measurement"));
    for (const auto& attribute : attributes)
        element.setAttribute(attribute.first, attribute.second);
    sensor.appendChild(element);
    return element;
}

// Rows of a 32-bit little-endian direct value each: whole numbers n give the bytes 00 00 n 00.
inline QByteArray DirectRows(const QVector<int>& values)
{
    QByteArray rows;
    for (int value : values) {
        const int32_t raw = value * 65536;
        for (int i = 0; i < 4; ++i)
            rows.append(static_cast<char>((raw >> (8 * i)) & 0xFF));
    }
    return rows;
}

inline const uint8_t* Bytes(const QByteArray& bytes)
{
    return reinterpret_cast<const uint8_t*>(bytes.constData());
}

// Keeps every block a measurement publishes.
class PublishedPairs : public ZEventHandlerHost
{
public:
    explicit PublishedPairs(OrvikMeasurement* measurement)
    {
        measurement->NewDataEvent.AddHandler(ZTwoArgDelegate(this, &PublishedPairs::OnNewData));
    }
    void OnNewData(Korvel::IDataStreamProvider&, Korvel::ZNewDataEventArgs& args)
    {
        mBlocks.append(args.mCount);
        for (int32_t i = 0; i < args.mCount; ++i)
            mPairs << args.TimeAt(i) << args.ValueAt(i);
    }

    QVector<double> mPairs;
    QVector<int32_t> mBlocks;
};
