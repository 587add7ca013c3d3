#include "video/services/CameraExposureFactory.h"

#include "video/services/NullVideoExposure.h"

namespace OrvikVideo {

ZVideoExposure* CreateCameraExposure(const QString& deviceString)
{
    // Camera exposure back ends: the one place that picks the controls for a camera.
    Q_UNUSED(deviceString);
    return new NullVideoExposure();
    // End of camera exposure back ends.
}

} // namespace OrvikVideo
