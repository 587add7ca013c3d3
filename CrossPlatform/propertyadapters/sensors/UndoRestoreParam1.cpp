#include "CrossPlatform/propertyadapters/sensors/UndoRestoreParam1.h"

#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/IMeasurement.h"

namespace {
constexpr int RestoreText = 13110;
}

UndoRestoreParam1::UndoRestoreParam1(Korvel::ISensor* sensor)
    : mSensor(sensor ? sensor->GetEUID() : QUuid())
{
    setText(ZResourceManager::GetString(RestoreText));
    if (Korvel::IMeasurement* constant = FirstConstant())
        mSaved = constant->GetConstantValue();
}

Korvel::IMeasurement* UndoRestoreParam1::FirstConstant() const
{
    OrvikHardware* hub = OrvikHardware::Instance();
    Korvel::ISensor* sensor = hub && !mSensor.isNull() ? hub->FindSensorByEuid(mSensor) : nullptr;
    return sensor ? sensor->GetConstants().value(0, nullptr) : nullptr;
}

void UndoRestoreParam1::redo()
{
    if (Korvel::IMeasurement* constant = FirstConstant())
        constant->ResetConstantToDatasheet();
}

void UndoRestoreParam1::undo()
{
    if (Korvel::IMeasurement* constant = FirstConstant())
        constant->SetConstantValue(mSaved);
}
