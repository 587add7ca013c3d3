/*
 * Keeps one process-wide pointer, null until the first Register; each later Register replaces it,
 * and Current returns the latest.
 */
#include "_OrvikDataCommonLib/CrossPlatform/repository/IConnectedSensors.h"

namespace {
ZData::IConnectedSensors* gConnectedSensors = nullptr;
}

namespace ZData {
IConnectedSensors* IConnectedSensors::Current()
{
    return gConnectedSensors;
}

void IConnectedSensors::Register(IConnectedSensors* sensors)
{
    gConnectedSensors = sensors;
}
} // namespace ZData
