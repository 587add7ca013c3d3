#include "CrossPlatform/sensorsetup/SetupChannelInfo.h"

#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/measurements/IVideoSensor.h"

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

SetupChannelInfo* SetupChannelInfo::MakeVideoSensorEntry(
    Korvel::IVideoSensor& sensor, Korvel::IInterfaceChannel* channel)
{
    auto* entry = new SetupChannelInfo;
    entry->mChannel = channel;
    entry->mVideoSensor = &sensor;
    entry->mIcon = QIcon(ZHWResourceInfo::Instance().GetIconPath(sensor.GetSensorID()));
    entry->mConnected = true;
    return entry;
}

SetupChannelInfo::SetupChannelInfo()
{
    mPortRect.setCoords(0, 0, 0, 0);
    mIconRect.setCoords(0, 0, 0, 0);
}
