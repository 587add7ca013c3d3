/*
 * Builds video display adapters behind the IVideoDisplayAdapter interface; the caller owns the
 * returned adapter, while the player and recorder go in by plain address.
 */
#include "CrossPlatform/propertyadapters/video/VideoDisplayAdapterFactory.h"

#include "CrossPlatform/propertyadapters/video/PropertyVideoCommonAdapter.h"
#include "CrossPlatform/propertyadapters/video/PropertyVideoRecorderAdapter.h"

VideoDisplayAdapterFactory& VideoDisplayAdapterFactory::Instance()
{
    // Built on the first call; C++ runs this initialisation once, and later calls return the same
    // object.
    static VideoDisplayAdapterFactory factory;
    return factory;
}

std::unique_ptr<IVideoDisplayAdapter> VideoDisplayAdapterFactory::MakeCommonAdapter(VNVideoPlayer& display)
{
    return std::make_unique<PropertyVideoCommonAdapter>(&display);
}

std::unique_ptr<IVideoDisplayAdapter> VideoDisplayAdapterFactory::MakeRecorderAdapter(
    OrvikVideo::IVideoRecorder& recorder, VNVideoPlayer& display)
{
    return std::make_unique<PropertyVideoRecorderAdapter>(&recorder, &display);
}
