#pragma once
#include <QString>

namespace OrvikVideo {

class IAVDeviceEnumerator;
class ZVideoExposure;

// The exposure controls of the camera with that device string, for a recorder to own: with the
// enumerator that names the cameras' nodes, the camera node's controls; the null controls without.
ZVideoExposure* CreateCameraExposure(const QString& deviceString, IAVDeviceEnumerator* enumerator = nullptr);

} // namespace OrvikVideo
