// The sensor's calibration block: the polynomial records of sensor slots 0 to 3 and, for one sensor
// type, the two-point calibration of its measurement 4.
#include "hardware/macros/OrvikMacroSimpleCal.h"
#include "hardware/macros/OrvikPolynomialCalSet.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/SensorCalibrationBlock.h"

namespace {
constexpr int BlockTwoPointSensor = 263;
constexpr int32_t BlockTwoPointMeasurement = 4;
} // namespace

bool OrvikMeasurement::WriteCalibrationToSensor()
{
    OrvikPolynomialCalSet* set = CalibrationSet();
    int channel = 0;
    OrvikInterface* iface = SensorInterface(channel);
    if (!set || !iface)
        return false;
    SensorCalibrationBlock::Slots records;
    for (int32_t id = 0; id < SensorCalibrationBlock::SlotCount; ++id) {
        if (const OrvikPolynomialCalRecord* record = set->Find(id))
            records[static_cast<std::size_t>(id)] = *record;
    }
    SensorCalibrationBlock::TwoPoint twoPoint {};
    if (mSensor->GetSensorID() == BlockTwoPointSensor) {
        OrvikMeasurement* measurement = mSensor->FindMeasurementById(BlockTwoPointMeasurement);
        if (const OrvikMacroSimpleCal* macro = measurement ? measurement->TwoPointMacro() : nullptr) {
            macro->GetPoint(1, twoPoint[0], twoPoint[1]);
            macro->GetPoint(2, twoPoint[2], twoPoint[3]);
        }
    }
    const QByteArray block = SensorCalibrationBlock::Encode(records, twoPoint);
    return iface->WriteUserCalibration(
        channel, block.size(), reinterpret_cast<const uint8_t*>(block.constData()));
}

bool OrvikMeasurement::ReadCalibrationFromSensor()
{
    OrvikPolynomialCalSet* set = CalibrationSet();
    int channel = 0;
    OrvikInterface* iface = SensorInterface(channel);
    if (!set || !iface)
        return false;
    uint8_t block[SensorCalibrationBlock::Size] = {};
    if (!iface->ReadUserCalibration(channel, SensorCalibrationBlock::Size, block))
        return false;
    SensorCalibrationBlock::Slots records;
    SensorCalibrationBlock::TwoPoint twoPoint {};
    if (!SensorCalibrationBlock::Decode(block, SensorCalibrationBlock::Size, records, twoPoint))
        return true;
    for (int32_t id = 0; id < SensorCalibrationBlock::SlotCount; ++id) {
        if (const std::optional<OrvikPolynomialCalRecord>& record = records[static_cast<std::size_t>(id)])
            set->Set(id, *record);
    }
    if (mSensor->GetSensorID() == BlockTwoPointSensor) {
        OrvikMeasurement* measurement = mSensor->FindMeasurementById(BlockTwoPointMeasurement);
        if (OrvikMacroSimpleCal* macro = measurement ? measurement->TwoPointMacro() : nullptr) {
            macro->SetPoint(1, twoPoint[0], twoPoint[1]);
            macro->SetPoint(2, twoPoint[2], twoPoint[3]);
        }
    }
    return true;
}
