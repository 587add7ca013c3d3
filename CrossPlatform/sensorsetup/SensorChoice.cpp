#include "CrossPlatform/sensorsetup/SensorChoice.h"

#include "hardware/measurements/OrvikInterfaceChannel.h"

Korvel::IInterfaceChannel* SensorChoice::CurrentChannel() const
{
    if (mChannelIdentity.IsNull())
        return mChannel;
    return mChannelIdentity.Find();
}
