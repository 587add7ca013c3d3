#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace ExperimentControls {
// A change of a settings entry, named by its settings id.
class ZExperimentSettingsEventArgs : public ZEventArgs
{
public:
    explicit ZExperimentSettingsEventArgs(int settingsId)
        : SettingsId(settingsId)
    {
    }

    int SettingsId;
};
} // namespace ExperimentControls
