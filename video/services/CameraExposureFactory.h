#pragma once
#include <QString>

namespace OrvikVideo {

class ZVideoExposure;

// The exposure controls of the camera with that device string, for a recorder to own; the null
// controls while no camera interface is built in.
ZVideoExposure* CreateCameraExposure(const QString& deviceString);

} // namespace OrvikVideo
