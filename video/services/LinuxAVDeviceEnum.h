#pragma once
#include "video/services/CaptureInterfaceEnumerator.h"
#include "video/services/QTMAVDeviceEnum.h"

#include <memory>

namespace OrvikVideo {

class UdevDeviceMonitor;

// The program's device enumerator here: the Qt Multimedia lists, with what the system adds to
// them: cameras and microphones that come and go (udev events through DeviceNotification), each
// camera paired with the microphone of its USB device, GStreamer's encoders as compressors, and
// neither sound monitors nor a camera's metadata nodes listed. Keeps the Qt Multimedia back-end code,
// so its hidden devices are kept under the Qt Multimedia names. Main thread only.
class LinuxAVDeviceEnum : public QTMAVDeviceEnum
{
public:
    // Over the system's lists, interfaces and udev events.
    LinuxAVDeviceEnum();
    // Over the given lister and interfaces, without a monitor; lists the devices at once.
    LinuxAVDeviceEnum(std::unique_ptr<IQtDeviceLister> lister, CaptureInterfaceEnumerator interfaces);
    ~LinuxAVDeviceEnum() override;

    // Reads the devices again without emptying the lists: devices of the experiment that are present
    // now take their place, with their ids and use counts.
    void RefreshDevices() override;
    // The base's numbering and pairing, then pairing by USB device.
    void UpdateDevices() override;
    // "add": the devices that arrived are placed, and parts of the arriving USB device that are not
    // listed yet (a microphone) are told as pending; "remove": the device of that syspath is marked
    // removed. Handled when it changed a list.
    void OnDeviceNotification(
        IAVDeviceEnumerator& sender, ZAVDeviceNotificationEventArgs& arguments) override;

    const CaptureInterfaceEnumerator& Interfaces() const { return mInterfaces; }

protected:
    QVector<ListedDevice> Listing(int kind) override;

private:
    bool PlaceArrivals();
    // Whether a capture node or sound card of the USB device (or the lone interface of that
    // syspath) is not listed.
    bool HasUnlistedParts(const QString& device);
    bool RemoveDeviceOf(const CaptureInterfaceInfo& gone, bool video);
    QString ParentOf(const AVDeviceInfo& record, int kind) const;
    void PairByParent();

    CaptureInterfaceEnumerator mInterfaces;
    std::unique_ptr<UdevDeviceMonitor> mMonitor;
};

} // namespace OrvikVideo
