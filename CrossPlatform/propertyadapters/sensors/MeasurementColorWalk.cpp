/*
 * Reads and changes the preferred colour of the measurements behind a group of sensors. Both
 * methods walk the sensors' measurement lists and use SensorMeasurementOf to get from a hardware
 * measurement to the repository's data. Colours travel as signed 32-bit ARGB values, so opaque
 * red, 0xFFFF0000, is -65536.
 */
#include "CrossPlatform/propertyadapters/sensors/MeasurementColorWalk.h"

#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoApplyPreferredColor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/ISensor.h"
#include "hardware/measurements/IMeasurement.h"

#include <QColor>

namespace {

constexpr int ApplyColorText = 13257;
constexpr int32_t NoColor = -1;

ZSensorMeasurement* SensorMeasurementOf(Korvel::IMeasurement* measurement)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository || !measurement)
        return nullptr;
    // The EUID links the two sides. The cast gives null for an unknown EUID as well as for a
    // measurement of another type, and the callers skip both.
    return dynamic_cast<ZSensorMeasurement*>(repository->FindMeasurement(measurement->GetEUID()));
}

} // namespace

QColor MeasurementColorWalk::CommonColor(const QVector<Korvel::ISensor*>& sensors)
{
    int32_t color = NoColor;
    bool first = true;
    for (Korvel::ISensor* sensor : sensors) {
        for (Korvel::IMeasurement* measurement : sensor->GetMeasurementList(false)) {
            ZSensorMeasurement* data = SensorMeasurementOf(measurement);
            const bool atFirst = std::exchange(first, false);
            if (!data)
                continue;
            const bool hasColor = data->GetUsePreferredColor();
            if (atFirst) {
                if (hasColor)
                    color = data->GetPreferredColor();
            } else if (!hasColor || data->GetPreferredColor() != color) {
                // One measurement without a preferred colour, or with a different one, settles the
                // answer, so the walk ends at once.
                return QColor::fromRgba(QRgb(NoColor));
            }
        }
        if (color == NoColor)
            break;
    }
    return QColor::fromRgba(QRgb(color));
}

int MeasurementColorWalk::ApplyColor(
    const QVector<Korvel::ISensor*>& sensors, int macroText, const QColor& color)
{
    ZUndoStack* stack = ZUndoStack::Instance();
    if (!stack)
        return 0;
    int pushed = 0;
    for (Korvel::ISensor* sensor : sensors) {
        for (Korvel::IMeasurement* measurement : sensor->GetMeasurementList(false)) {
            ZSensorMeasurement* data = SensorMeasurementOf(measurement);
            if (!data)
                continue;
            // The macro opens at the first counted measurement, so a walk that finds none leaves
            // no empty undo step. Three counted measurements give one macro, three commands and
            // the result 3.
            if (pushed++ == 0)
                stack->BeginMacro(ZResourceManager::GetString(macroText));
            stack->Push(new ZDataUndoApplyPreferredColor(
                ZResourceManager::GetString(ApplyColorText), data, true, int32_t(color.rgba())));
        }
    }
    // Closes the macro only if the loop opened it; BeginMacro and EndMacro must stay paired.
    if (pushed)
        stack->EndMacro();
    return pushed;
}
