#pragma once
#include <QByteArray>
#include <QtEndian>

#include <functional>

// A materials tester as the catalog describes one: two 16-bit raw inputs in one 4-byte sample, a
// force (generic measurement 7) of 1 V per count over the first and a position (generic
// measurement 6) of 0.01 m per count over the second, which keeps the stored polynomial
// calibrations over the force. The graph of a calibration shows the position over the force.
namespace MaterialsTesterDatasheet {

constexpr int SensorId = 9306;
constexpr int ForceMeasurement = 2;
constexpr int PositionMeasurement = 3;
constexpr int SampleBytes = 4;

// The catalog's entries for a catalog that lacks them: the position generic measurement and its
// length units (metres are unit code 1280, the unit the calibration graph's position axis takes).
inline QByteArray GenericMeasurements()
{
    return R"(<GenericMeasurement ID="6" Name="Position" UnitGroup="5"/>)";
}
inline QByteArray LengthUnits()
{
    return R"(<UnitGroup ID="5" Name="Length" Default="m" USDefault="m"><Unit ID="0" Tag="m" Scale="1" Offset="0"/></UnitGroup>)";
}
inline QByteArray Sensor()
{
    return R"(<Sensor ID="9306" Name="MaterialsTester" DefaultRate="10Hz" MaxRate="100Hz" MinRate="3600s">
      <Measurement ID="0" Name="RawForce" Type="RawDigital" DataSize="2" Internal="1" UnitType=""/>
      <Measurement ID="1" Name="RawPosition" Type="RawDigital" DataSize="2" Internal="1" UnitType=""/>
      <Measurement ID="2" Name="Force" Type="LinearConv" Inputs="0" Params="1,0" MeasType="Force" UnitType="V" Visible="1"/>
      <Measurement ID="3" Name="Position" Type="LinearConv" Inputs="1" Params="0.01,0" UserCalType="Polynomial:2" MeasType="Position" UnitType="m" Visible="1"/>
    </Sensor>)";
}

// The stream of count samples whose force count is f(n) and whose position count is p(n), as the
// device sends them on its port: little-endian force then position.
inline QByteArray Stream(
    int count, const std::function<int(int)>& force, const std::function<int(int)>& position)
{
    QByteArray bytes(count * SampleBytes, '\0');
    for (int n = 0; n < count; ++n) {
        qToLittleEndian<quint16>(quint16(force(n)), bytes.data() + n * SampleBytes);
        qToLittleEndian<quint16>(quint16(position(n)), bytes.data() + n * SampleBytes + 2);
    }
    return bytes;
}

} // namespace MaterialsTesterDatasheet
