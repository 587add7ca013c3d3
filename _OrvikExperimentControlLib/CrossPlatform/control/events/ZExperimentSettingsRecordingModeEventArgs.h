#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace ExperimentControls {
// A settings entry's recording mode changed from the old to the new mode.
class ZExperimentSettingsRecordingModeEventArgs : public ZEventArgs
{
public:
    ZExperimentSettingsRecordingModeEventArgs(int settingsId, int oldRecordingMode, int newRecordingMode)
        : SettingsId(settingsId)
        , OldRecordingMode(oldRecordingMode)
        , NewRecordingMode(newRecordingMode)
    {
    }

    int SettingsId;
    int OldRecordingMode;
    int NewRecordingMode;
};
} // namespace ExperimentControls
