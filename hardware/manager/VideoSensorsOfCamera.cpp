/*
 * Picks one camera's sensors from the hub's video sensors; both public functions share one filter
 * with opposite flags, so their results never overlap.
 */
#include "hardware/manager/VideoSensorsOfCamera.h"

#include "hardware/manager/IKorvel.h"
#include "hardware/measurements/VideoSensor.h"

namespace {

QVector<VideoSensor*> SensorsOfCamera(Korvel::IKorvel& hub, const QUuid& camera, bool external)
{
    QVector<VideoSensor*> found;
    // A null id finds nothing, even if a sensor's own camera id is null.
    if (camera.isNull())
        return found;
    for (Korvel::IVideoSensor* candidate : hub.GetVideoSensors()) {
        // Other implementations of the interface fail the cast and are skipped.
        auto* sensor = dynamic_cast<VideoSensor*>(candidate);
        if (sensor && sensor->GetCameraID() == camera && sensor->IsCameraStatusSeven() == external)
            found.append(sensor);
    }
    return found;
}

} // namespace

QVector<VideoSensor*> ExternalCameraVideoSensors(Korvel::IKorvel& hub, const QUuid& camera)
{
    return SensorsOfCamera(hub, camera, true);
}

QVector<VideoSensor*> CameraVideoSensors(Korvel::IKorvel& hub, const QUuid& camera)
{
    return SensorsOfCamera(hub, camera, false);
}
