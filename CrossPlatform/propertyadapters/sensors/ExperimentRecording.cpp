/*
 * Answers from the active settings' recording mode, read anew at each call.
 */
#include "CrossPlatform/propertyadapters/sensors/ExperimentRecording.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"

bool ExperimentRecording::IsRecording()
{
    ExperimentControls::IExperimentSettings* settings = ZExperimentControl::Instance()->GetActiveSettings();
    if (!settings)
        return false;
    const int mode = settings->GetRecordingMode();
    // The recording modes are listed one by one, so a mode added to the enumeration counts as not
    // recording until it is named here.
    return mode == ExperimentControls::Continuous || mode == ExperimentControls::Manual
        || mode == ExperimentControls::PreStart;
}
