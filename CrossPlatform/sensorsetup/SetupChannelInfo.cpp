#include "CrossPlatform/sensorsetup/SetupChannelInfo.h"

qint32 SetupChannelInfo::KindOf(const PortContents& port)
{
    if (port.mHasSensor && port.mSensorId == TimingSensorId)
        return TimingSensorKind;
    if (port.mHasUserTimers)
        return UserTimerKind;
    if (!port.mHasSensor)
        return port.mOutputEnabled ? OutputKind : NothingKind;
    if (port.mSensorPortCount > 1)
        return MultiPortSensorKind;
    if (port.mNeedsAnalogAdapter)
        return AnalogAdapterKind;
    return SensorKind;
}

SetupChannelInfo::SetupChannelInfo()
{
    mPortRect.setCoords(0, 0, 0, 0);
    mIconRect.setCoords(0, 0, 0, 0);
}
