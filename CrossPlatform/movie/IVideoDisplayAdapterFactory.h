#pragma once
#include <memory>

class IVideoDisplayAdapter;
class VNVideoPlayer;

namespace OrvikVideo {
class IVideoRecorder;
}

// Makes the movie display's property-panel objects, which live above the displays' library: the
// application installs its factory at start-up. Without one, and from a factory that makes none, a
// display has no such objects and every caller copes with none. Main thread only.
class IVideoDisplayAdapterFactory
{
public:
    virtual ~IVideoDisplayAdapterFactory() = default;

    // The common video settings of the display.
    virtual std::unique_ptr<IVideoDisplayAdapter> MakeCommonAdapter(VNVideoPlayer& display) = 0;
    // The settings of the display's camera recorder.
    virtual std::unique_ptr<IVideoDisplayAdapter> MakeRecorderAdapter(
        OrvikVideo::IVideoRecorder& recorder, VNVideoPlayer& display)
        = 0;

    // Not owned; null uninstalls.
    static void Install(IVideoDisplayAdapterFactory* factory);
    static IVideoDisplayAdapterFactory* Installed();
};
