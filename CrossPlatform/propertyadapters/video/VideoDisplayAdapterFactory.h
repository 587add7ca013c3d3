#pragma once
#include "CrossPlatform/movie/IVideoDisplayAdapterFactory.h"

// Makes the movie display's common and recorder property adapters; the application installs the
// one instance at start-up. Main thread only.
class VideoDisplayAdapterFactory final : public IVideoDisplayAdapterFactory
{
public:
    static VideoDisplayAdapterFactory& Instance();

    std::unique_ptr<IVideoDisplayAdapter> MakeCommonAdapter(VNVideoPlayer& display) override;
    std::unique_ptr<IVideoDisplayAdapter> MakeRecorderAdapter(
        OrvikVideo::IVideoRecorder& recorder, VNVideoPlayer& display) override;
};
