// A sensor's calibration block as the sensor answers it: decoded into the four slot records, kept as
// polynomial calibrations, saved into an experiment element and encoded again. A decoded record holds
// 1 to 8 coefficients and at most 16 name units, and its block decodes to the same records.
#include "hardware/macros/OrvikPolynomialCalSet.h"
#include "hardware/measurements/SensorCalibrationBlock.h"

#include <QDomDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SensorCalibrationBlock::Slots records;
    SensorCalibrationBlock::TwoPoint twoPoint {};
    if (!SensorCalibrationBlock::Decode(data, static_cast<int>(size), records, twoPoint))
        return 0;
    OrvikPolynomialCalSet set;
    for (int32_t id = 0; id < SensorCalibrationBlock::SlotCount; ++id) {
        const std::optional<OrvikPolynomialCalRecord>& record = records[static_cast<std::size_t>(id)];
        if (!record)
            continue;
        if (record->mCoefficients.isEmpty()
            || record->mCoefficients.size() > SensorCalibrationBlock::MaxCoefficients
            || record->mName.size() > SensorCalibrationBlock::MaxNameUnits)
            __builtin_trap();
        set.Set(id, *record);
        // Kept above the sensor slots too, so that the saved element carries the slot's texts.
        set.Set(id + 10, *record);
    }
    set.Activate(10);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Measurement"));
    set.Save(element);
    OrvikPolynomialCalSet loaded;
    loaded.Load(element);

    const QByteArray again = SensorCalibrationBlock::Encode(records, twoPoint);
    SensorCalibrationBlock::Slots decoded;
    SensorCalibrationBlock::TwoPoint decodedPoints {};
    if (!SensorCalibrationBlock::Decode(
            reinterpret_cast<const uint8_t*>(again.constData()), again.size(), decoded, decodedPoints))
        __builtin_trap();
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].has_value() != decoded[i].has_value())
            __builtin_trap();
        if (records[i]
            && (records[i]->mName != decoded[i]->mName
                || records[i]->mCoefficients.size() != decoded[i]->mCoefficients.size()))
            __builtin_trap();
    }
    return 0;
}
