#include "_OrvikExperimentControlLib/CrossPlatform/control/SensorSettingsCollection.h"

namespace ExperimentControls {

// ---- Not built yet: no sensor settings can be made, so every collection stays empty. Saving and
// loading write and read nothing, the debug text is empty and clearing has nothing to delete.

void SensorSettingsCollection::Save(QDomElement&)
{
}

void SensorSettingsCollection::Load(QDomElement&)
{
}

QString SensorSettingsCollection::ToDebugString()
{
    return QString();
}

void SensorSettingsCollection::Clear()
{
    clear();
}

// ---- End of not built yet.

} // namespace ExperimentControls
