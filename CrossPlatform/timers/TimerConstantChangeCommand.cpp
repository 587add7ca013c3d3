#include "CrossPlatform/timers/TimerConstantChangeCommand.h"

#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/IMeasurement.h"

#include <QDebug>

namespace {

constexpr int ConstantChangeText = 17050;

} // namespace

TimerConstantChangeCommand::TimerConstantChangeCommand(
    const QUuid& sensor, int32_t constantId, double newValue)
    : mSensor(sensor)
    , mConstantId(constantId)
    , mNewValue(newValue)
{
    Korvel::IMeasurement* constant = FindConstant();
    if (constant)
        mOldValue = constant->GetConstantValue();
    setText(ZResourceManager::GetString(ConstantChangeText).arg(constant ? constant->GetName() : QString()));
}

Korvel::IMeasurement* TimerConstantChangeCommand::FindConstant() const
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    Korvel::ISensor* sensor = hub && !mSensor.isNull() ? hub->FindSensorByEuid(mSensor) : nullptr;
    if (!sensor)
        return nullptr;
    for (Korvel::IMeasurement* constant : sensor->GetConstants()) {
        if (constant && constant->GetID() == mConstantId)
            return constant;
    }
    return nullptr;
}

void TimerConstantChangeCommand::Apply(double value)
{
    if (Korvel::IMeasurement* constant = FindConstant())
        constant->SetConstantValue(value);
    else
        qDebug().noquote()
            << QStringLiteral("\"%1\": the constant %2 is gone; nothing is set").arg(text()).arg(mConstantId);
}

void TimerConstantChangeCommand::redo()
{
    Apply(mNewValue);
}

void TimerConstantChangeCommand::undo()
{
    Apply(mOldValue);
}
