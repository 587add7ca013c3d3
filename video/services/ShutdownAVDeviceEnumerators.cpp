/*
 * Ends the main enumerator before the audio one, saving while the object still exists; a null
 * holder or null audio pointer is skipped.
 */
#include "video/services/ShutdownAVDeviceEnumerators.h"

#include "video/services/ZAVDeviceEnumerator.h"

namespace OrvikVideo {

void ShutdownAVDeviceEnumerators(std::unique_ptr<ZAVDeviceEnumerator>& mainEnumerator,
    std::unique_ptr<ZAVDeviceEnumerator>* audioEnumerator)
{
    if (mainEnumerator) {
        mainEnumerator->SaveIgnoreSettings();
        mainEnumerator.reset();
    }
    if (audioEnumerator)
        audioEnumerator->reset();
}

} // namespace OrvikVideo
