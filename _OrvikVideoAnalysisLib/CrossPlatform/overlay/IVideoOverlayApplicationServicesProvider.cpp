/*
 * Keeps one process-wide provider pointer that installing swaps and lookups read, without locking.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlayApplicationServicesProvider.h"

namespace {
IVideoOverlayApplicationServicesProvider* gProvider = nullptr;
}

IVideoOverlayApplicationServicesProvider* GetVideoAnalysisServices()
{
    return gProvider;
}

IVideoOverlayApplicationServicesProvider* InstallVideoAnalysisServices(
    IVideoOverlayApplicationServicesProvider* provider)
{
    // Saved before the overwrite, so that a caller can reinstall it later.
    IVideoOverlayApplicationServicesProvider* previous = gProvider;
    gProvider = provider;
    return previous;
}
