#include "tests/support/video/ScriptedDeviceEnumerator.h"

ScriptedDeviceEnumerator::ScriptedDeviceEnumerator(const QStringList& cameras, const QStringList& microphones)
    : mCameras(cameras)
    , mMicrophones(microphones)
{
    EnumerateDevices(false);
}

void ScriptedDeviceEnumerator::EnumerateDevices(bool)
{
    ClearDevices(OrvikVideo::DeviceType::Video);
    ClearDevices(OrvikVideo::DeviceType::Audio);
    for (const QString& name : qAsConst(mCameras))
        List(OrvikVideo::DeviceType::Video).append(MakeConnectedRecord(name, name));
    for (const QString& name : qAsConst(mMicrophones))
        List(OrvikVideo::DeviceType::Audio).append(MakeConnectedRecord(name, name));
    UpdateDevices();
}

QUuid ScriptedDeviceEnumerator::IdOf(int kind, const QString& name)
{
    for (const AVDeviceInfo& record : GetDeviceList(kind, true)) {
        if (record.GetName() == name)
            return record.GetUID();
    }
    return QUuid();
}
