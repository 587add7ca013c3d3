#pragma once
#include <QString>

namespace OrvikVideo {

// One capture interface the system reports: a camera's video node or a sound card. Plain value.
struct CaptureInterfaceInfo
{
    // The card's udev id ("usb-046d_Cam_1234-02") or, without one, its name.
    QString mDescription;
    // A video node's device file ("/dev/video0"); a sound card's syspath.
    QString mInterfacePath;
    // The syspath of the USB device the interface belongs to; empty for none.
    QString mParentInstance;
    QString mSysPath;
    // A video node that delivers frames (not a metadata node).
    bool mCanCapture = true;
};

} // namespace OrvikVideo
