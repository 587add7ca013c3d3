#include "CrossPlatform/calibration/CalibrateConstantsCommand.h"

#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/IMeasurement.h"

#include <algorithm>

namespace {

constexpr int ConstantsChangedText = 12794;
constexpr int ConstantChangedText = 12795;

Korvel::ISensor* FindSensor(const QUuid& sensor)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    return hub ? hub->FindSensorByEuid(sensor) : nullptr;
}

} // namespace

CalibrateConstantsCommand::CalibrateConstantsCommand(
    const QUuid& sensor, const QVector<QUuid>& constants, const QVector<double>& newValues)
    : mSensor(sensor)
    , mConstants(constants)
    , mNewValues(newValues)
{
    Korvel::ISensor* found = FindSensor(sensor);
    if (!found)
        return;
    setText(ZResourceManager::GetString(newValues.size() > 1 ? ConstantsChangedText : ConstantChangedText)
                .arg(found->GetName()));
    const QVector<Korvel::IMeasurement*> present = found->GetConstantMeasurements();
    for (int i = 0; i < constants.size() && i < present.size(); ++i) {
        // Callers pass the identifiers in the sensor's order; a position out of step keeps nothing, and
        // every later position goes with it, so that old and new values stay paired.
        if (present.at(i)->GetEUID() != constants.at(i))
            break;
        mOldValues.append(present.at(i)->GetConstantValue());
    }
}

CalibrateConstantsCommand::~CalibrateConstantsCommand() = default;

void CalibrateConstantsCommand::undo()
{
    Apply(mOldValues);
}

void CalibrateConstantsCommand::redo()
{
    Apply(mNewValues);
}

void CalibrateConstantsCommand::Apply(const QVector<double>& values)
{
    Korvel::ISensor* sensor = FindSensor(mSensor);
    if (!sensor)
        return;
    const QVector<Korvel::IMeasurement*> present = sensor->GetConstantMeasurements();
    const int count = std::min({ int(mOldValues.size()), int(present.size()), int(mNewValues.size()) });
    for (int i = 0; i < count; ++i) {
        // Written as "not equal" so that NaN on either side counts as a change.
        if (!(mOldValues.at(i) != mNewValues.at(i)))
            continue;
        Korvel::IMeasurement* constant
            = present.at(i)->GetEUID() == mConstants.at(i) ? present.at(i) : nullptr;
        for (int j = 0; !constant && j < count; ++j) {
            if (present.at(j)->GetEUID() == mConstants.at(i))
                constant = present.at(j);
        }
        if (constant)
            constant->SetConstantValue(values.at(i));
    }
}
