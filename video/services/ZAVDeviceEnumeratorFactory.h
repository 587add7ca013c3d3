#pragma once
#include "video/services/IQtDeviceLister.h"

#include <functional>
#include <memory>

namespace OrvikVideo {

class ZAVDeviceEnumerator;

// The process-wide device enumerators: the main one, made on first request (here the Linux one
// whatever back end the settings name, or the null one when Qt Multimedia cannot list devices), and
// a plain Qt Multimedia one for sound recording. Both live until ShutdownAVDeviceEnumerators. Main
// thread.
class ZAVDeviceEnumeratorFactory
{
public:
    using ListerMaker = std::function<std::unique_ptr<IQtDeviceLister>()>;

    // Never null.
    static ZAVDeviceEnumerator* GetAVDeviceEnumerator();
    // Whether the main one exists, without making it.
    static bool HasAVDeviceEnumerator();
    static ZAVDeviceEnumerator* GetQtMultimediaDeviceEnumerator();
    // The main one saves its ignored-device settings; both are deleted and forgotten. Harmless twice.
    static void ShutdownAVDeviceEnumerators();
    // The lister the next enumerators are made over; an empty maker restores the system's (tests).
    static void SetListerMaker(ListerMaker maker);
};

} // namespace OrvikVideo
