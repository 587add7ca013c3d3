#pragma once
#include <QString>

#include <functional>

namespace OrvikVideo {

// Whether the movie players of this platform can be built: GStreamer's decoding bin is present and
// the FFmpeg frame source can read an MJPEG AVI movie. Probed once per process. Main thread.
class ZMediaSupportProbe
{
public:
    // The probe's answer; true when the players can be made.
    static bool IsSupported();
    // The Debian packages that give the players what they need, for the message a person sees.
    static QString MissingPackages();
    // Tests replace the probe (and the first answer it gave); none restores the platform's.
    static void SetProbeForTest(std::function<bool()> probe);
};

} // namespace OrvikVideo
