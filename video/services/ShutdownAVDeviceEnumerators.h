#pragma once
#include <memory>

namespace OrvikVideo {

class ZAVDeviceEnumerator;

// The end of the device enumerators at shut-down: the main one writes its ignored-device settings,
// then it and the audio one (when the caller keeps one) are deleted and their holders left empty,
// so that a second call does nothing. Main thread.
void ShutdownAVDeviceEnumerators(std::unique_ptr<ZAVDeviceEnumerator>& mainEnumerator,
    std::unique_ptr<ZAVDeviceEnumerator>* audioEnumerator);

} // namespace OrvikVideo
