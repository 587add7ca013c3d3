#pragma once
#include "framework/core/video/VideoParameters.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

typedef struct _GstCaps GstCaps;
typedef struct _GstStructure GstStructure;
typedef struct _GError GError;

namespace OrvikVideo {

// What the camera recorder reads from a camera's caps: the subtype it captures, the frame sizes
// with their rates, the fixed caps for a requested size and rate, and the texts and values its logs
// and the volume element take. Caps from a driver are outside input: sizes above 8192 and rates that
// are not positive and finite are dropped, open ranges are clamped, at most 64 formats are kept, each
// pass with one log line. Any thread.
class GstCapsFormats
{
public:
    static constexpr int MaxFormats = 64;
    // The lowest rate an open rate range keeps.
    static constexpr double LowestRangeRate = 1.0;
    // Subtype names: the raw formats by their GStreamer name, the JPEG stream as "MJPG".
    static const QString I420;
    static const QString YUY2;
    static const QString RGB24;
    static const QString MJPEG;

    enum class FindResult {
        Found,
        // The size is offered, the rate is not: the caps hold the nearest rate.
        RateOutOfRange,
        // The size is not offered: the caps hold the subtype's nearest size.
        NoSuchSize,
        // No caps, or none of the subtype.
        NoCaps
    };

    // I420, YUY2, RGB24, then MJPEG.
    static QStringList PreferredSubtypes();
    // The first preferred subtype that offers the size at the rate, else the first one offered;
    // empty when the caps offer none of them.
    static QString ChooseSubtype(const GstCaps* caps, const QSize& size, double rate);
    // JPEG frames pass a decoder before the tee.
    static bool NeedsDecoder(const QString& subtype) { return subtype == MJPEG; }
    // A stream that carries its own sound (DV, an MPEG system stream).
    static bool IsMuxedStream(const GstCaps* caps);
    // One record per frame size of the subtype, in the order the caps give them: a rate range gives
    // the lowest and highest rate, discrete rates their list.
    static QList<VideoParameters> ReadFormats(const GstCaps* caps, const QString& subtype);
    // The caps of the subtype fixed at the size and rate, or at the nearest ones offered; the caller
    // unrefs them. Null only with NoCaps.
    static FindResult FindStreamCapsFormat(
        const GstCaps* offered, const QString& subtype, const QSize& size, double rate, GstCaps** found);
    // The number of structures; 0 without caps.
    static int CountStreamCaps(const GstCaps* caps);
    // The fixed width and height; an invalid size with a log line otherwise.
    static QSize MediaTypeFrameSize(const GstStructure* structure);
    // The fixed rate; 30 with a log line otherwise.
    static double MediaTypeFrameRate(const GstStructure* structure);
    // The raw format's name or the stream's FourCC; "Unknown Video Format" when unmapped.
    static QString MediaSubtypeName(const GstStructure* structure);
    // "<domain> <code>: <message>"; "no error" without one.
    static QString GstErrorText(const GError* error);
    // The volume element's factor of a volume in percent: 0 at or below 0, 1 at or above 100.
    static double VolumeFactor(int volume);
};

} // namespace OrvikVideo
