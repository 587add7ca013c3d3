#pragma once
#include "framework/core/events/ZTwoArgDelegate.h"
#include "video/services/ZAVDeviceAddRemoveEventArgs.h"
#include "video/services/ZAVDeviceEnumerator.h"

#include <QStringList>
#include <QUuid>
#include <QVector>

// Notes a device enumerator's added, removed and renamed events as "added 0" (event and kind), with
// the ids in the same order.
class DeviceEventLog : public ZEventHandlerHost
{
public:
    explicit DeviceEventLog(OrvikVideo::IAVDeviceEnumerator& devices)
    {
        devices.DeviceAdded.AddHandler(ZTwoArgDelegate(this, &DeviceEventLog::OnAdded));
        devices.DeviceRemoved.AddHandler(ZTwoArgDelegate(this, &DeviceEventLog::OnRemoved));
        devices.DeviceNameChanged.AddHandler(ZTwoArgDelegate(this, &DeviceEventLog::OnRenamed));
    }

    QStringList mLines;
    QVector<QUuid> mDevices;

private:
    void Add(const char* what, const OrvikVideo::ZAVDeviceAddRemoveEventArgs& arguments)
    {
        mLines.append(QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(arguments.mDeviceType));
        mDevices.append(arguments.mDeviceID);
    }
    void OnAdded(OrvikVideo::IAVDeviceEnumerator&, OrvikVideo::ZAVDeviceAddRemoveEventArgs& a)
    {
        Add("added", a);
    }
    void OnRemoved(OrvikVideo::IAVDeviceEnumerator&, OrvikVideo::ZAVDeviceAddRemoveEventArgs& a)
    {
        Add("removed", a);
    }
    void OnRenamed(OrvikVideo::IAVDeviceEnumerator&, OrvikVideo::ZAVDeviceAddRemoveEventArgs& a)
    {
        Add("renamed", a);
    }
};
