#pragma once
#include <QString>

typedef struct _GstElement GstElement;

namespace OrvikVideo {

// Puts the recorder's compression quality (0 worst to 1 best) into a video encoder through the
// encoder's own setting: a quality scale, a constant quantiser (with the encoding pass that uses it),
// a pinned quantiser range or a quantisation parameter, each spread over the property's own range.
// Encoders are known by their properties, so every encoder of a kind is served alike. Main thread.
class GstEncoderQuality
{
public:
    // The property set, empty (logged) when the encoder has none of these settings.
    static QString Apply(GstElement* encoder, double quality);
};

} // namespace OrvikVideo
