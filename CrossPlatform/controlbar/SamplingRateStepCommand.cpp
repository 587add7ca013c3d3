#include "CrossPlatform/controlbar/SamplingRateStepCommand.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ISensorSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SensorSettingsCollection.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/ISensor.h"

using namespace ExperimentControls;

SamplingRateStepCommand::SamplingRateStepCommand(int settingsId, const QUuid& sensor, bool faster)
    : mSettingsId(settingsId)
    , mSensor(sensor)
    , mFaster(faster)
{
    UpdateText();
}

void SamplingRateStepCommand::redo()
{
    for (int i = 0; i < mCount; ++i)
        Step(mFaster);
}

void SamplingRateStepCommand::undo()
{
    for (int i = 0; i < mCount; ++i)
        Step(!mFaster);
}

bool SamplingRateStepCommand::mergeWith(const QUndoCommand* other)
{
    // Steps on another settings entry or sensor are their own entry, or undo would step the wrong one.
    const auto* step = dynamic_cast<const SamplingRateStepCommand*>(other);
    if (step == nullptr || other->id() != id() || step->mSettingsId != mSettingsId
        || step->mSensor != mSensor)
        return false;
    mCount += step->mCount;
    UpdateText();
    return true;
}

void SamplingRateStepCommand::Step(bool faster)
{
    IExperimentSettings* settings = ZExperimentControl::Instance()->FindSettings(mSettingsId);
    if (settings == nullptr)
        return;
    if (mSensor.isNull()) {
        if (faster)
            settings->StepCommonSamplingRateFaster();
        else
            settings->StepCommonSamplingRateSlower();
        return;
    }
    ISensorSettings* sensor = settings->GetSensorSettingsCollection().value(mSensor, nullptr);
    if (sensor == nullptr)
        return;
    if (faster)
        sensor->IncreaseSamplingRate();
    else
        sensor->DecreaseSamplingRate();
}

void SamplingRateStepCommand::UpdateText()
{
    const QString count = QString::number(mCount);
    if (mSensor.isNull()) {
        SetText(ZResourceManager::GetString(mFaster ? 12226 : 12227).arg(count));
        return;
    }
    QString name;
    if (IExperimentSettings* settings = ZExperimentControl::Instance()->FindSettings(mSettingsId)) {
        ISensorSettings* sensor = settings->GetSensorSettingsCollection().value(mSensor, nullptr);
        if (sensor != nullptr && sensor->GetSensor() != nullptr)
            name = sensor->GetSensor()->GetName();
    }
    SetText(ZResourceManager::GetString(mFaster ? 12228 : 12229).arg(name, count));
}
