#pragma once
#include <QString>

typedef struct _GstElement GstElement;

namespace OrvikVideo {

// Puts the recorder's compression quality (0 worst to 1 best) into a video encoder through the
// encoder's own setting: a quality scale, a constant quantiser (with the encoding pass that uses it),
// a pinned quantiser range or a quantisation parameter, each spread over the property's own range;
// failing those, its bitrate. Encoders are known by their properties, so every encoder of a kind is
// served alike. Main thread.
class GstEncoderQuality
{
public:
    // The bitrates in bit/s that the lowest and the highest quality give an encoder set by its
    // bitrate alone.
    static constexpr double LowestBitrate = 500e3;
    static constexpr double HighestBitrate = 20e6;

    // The property set, empty (logged) when the encoder has none of these settings.
    static QString Apply(GstElement* encoder, double quality);
};

} // namespace OrvikVideo
