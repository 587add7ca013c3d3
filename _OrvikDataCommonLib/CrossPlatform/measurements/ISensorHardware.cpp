/*
 * Keeps a single file-local pointer: a later Register displaces the earlier one, and Current reads
 * the latest.
 */
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorHardware.h"

namespace {
ZData::ISensorHardware* gSensorHardware = nullptr;
}

namespace ZData {
ISensorHardware* ISensorHardware::Current()
{
    return gSensorHardware;
}

void ISensorHardware::Register(ISensorHardware* hardware)
{
    gSensorHardware = hardware;
}
} // namespace ZData
