#include "video/services/CameraExposureFactory.h"

#include "video/backends/V4l2ControlDevice.h"
#include "video/backends/V4l2VideoExposure.h"
#include "video/services/NullVideoExposure.h"

namespace OrvikVideo {

ZVideoExposure* CreateCameraExposure(const QString& deviceString, IAVDeviceEnumerator* enumerator)
{
    // Camera exposure back ends: the one place that picks the controls for a camera.
    // The node is looked up afresh for each camera the recorder is given.
    Q_UNUSED(deviceString);
    if (enumerator)
        return new V4l2VideoExposure(enumerator, std::make_shared<V4l2ControlDevice>());
    return new NullVideoExposure();
    // End of camera exposure back ends.
}

} // namespace OrvikVideo
