#pragma once
#include <QUuid>
#include <QVector>

class VideoSensor;
namespace Korvel {
class IKorvel;
}

// The hub's hardware video sensors that use a camera, in the hub's order: those whose camera the
// device enumerator lists as external (status 7), and the others. Main thread.
QVector<VideoSensor*> ExternalCameraVideoSensors(Korvel::IKorvel& hub, const QUuid& camera);
QVector<VideoSensor*> CameraVideoSensors(Korvel::IKorvel& hub, const QUuid& camera);
