#pragma once
#include <QString>

namespace OrvikVideo {

// Texts of the video layer's shared enumerations, as logs and the device lists show them. Main
// thread (the back-end names are filled at start-up).

// Device kinds (DeviceType); empty for another value.
QString DeviceKindName(int kind);
// Device statuses (DeviceStatus); 4 reads "Ignored:" with its colon; empty for another value.
QString DeviceStatusName(int status);
// Recorder states (MediaRecorderState); "Error" for any other value.
QString RecorderStateName(int state);
// Recorder modes: 0 not initialised, 1 preview, 2 capture; "Error" for any other value.
QString RecorderModeName(int mode);
// Back-end codes of the device enumerators, from the texts of AVDefaults; 5 is the camera back end
// of this platform. Empty for another value.
QString BackendName(int backend);

} // namespace OrvikVideo
