/*
 * Finds out whether movies can be played here by trying GStreamer first and then FFmpeg, and keeps
 * the first answer for later calls. The answer and an optional replacement probe live in
 * function-local statics, so both exist from their first use on. Replacing the probe also drops
 * the kept answer, so the next question probes again.
 */
#include "video/backends/ZMediaSupportProbe.h"

#include "video/services/GStreamerRuntime.h"

#include <QDebug>

#include <gst/gst.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <optional>

namespace OrvikVideo {

namespace {

bool ProbePlatform()
{
    if (!StartGStreamer()) {
        qWarning() << "Media support: GStreamer does not start";
        return false;
    }
    GstElementFactory* decodebin = gst_element_factory_find("decodebin");
    if (!decodebin) {
        qWarning() << "Media support: GStreamer has no decodebin";
        return false;
    }
    // The find call hands its caller a reference of its own, which has to be given back.
    gst_object_unref(decodebin);
    // What the frame source needs to read the program's own movies.
    if (!av_find_input_format("avi") || !avcodec_find_decoder(AV_CODEC_ID_MJPEG)) {
        qWarning() << "Media support: FFmpeg cannot read MJPEG AVI movies";
        return false;
    }
    return true;
}

std::function<bool()>& TestProbe()
{
    static std::function<bool()> probe;
    return probe;
}

std::optional<bool>& Answer()
{
    static std::optional<bool> answer;
    return answer;
}

} // namespace

bool ZMediaSupportProbe::IsSupported()
{
    // A false answer is kept as well: the optional is empty only until a probe has run, so a
    // failed probe is not repeated.
    if (!Answer())
        Answer() = TestProbe() ? TestProbe()() : ProbePlatform();
    return *Answer();
}

QString ZMediaSupportProbe::MissingPackages()
{
    return QStringLiteral("gstreamer1.0-plugins-good, gstreamer1.0-libav, libopencv-videoio406");
}

void ZMediaSupportProbe::SetProbeForTest(std::function<bool()> probe)
{
    TestProbe() = std::move(probe);
    Answer().reset();
}

} // namespace OrvikVideo
