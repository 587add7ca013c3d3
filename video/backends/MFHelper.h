#pragma once
#include "video/backends/MediaResult.h"

#include <QImage>
#include <QString>
#include <QUuid>
#include <QtGlobal>

namespace OrvikVideo {

// Pure helpers of the movie back end over media subtypes, times and numbers. Stateless, any thread.
namespace MFHelper {

// The video subtypes the program turns into images itself, in this order: ARGB32, RGB32, RGB24,
// YUY2, YV12, IYUV, NV12.
QUuid SubtypeARGB32();
QUuid SubtypeRGB32();
QUuid SubtypeRGB24();
QUuid SubtypeYUY2();
QUuid SubtypeYV12();
QUuid SubtypeIYUV();
QUuid SubtypeNV12();
// The sound subtype a movie's audio stream is delivered in.
QUuid SubtypeAudioPCM();

// RGB24, RGB32 and ARGB32 map to their QImage formats; every other subtype is Format_Invalid, which
// the callers treat as a frame they cannot show as it is.
QImage::Format ImageFormatForSubtype(const QUuid& subtype);
// Bytes per pixel as numerator / denominator: RGB24 3/1, RGB32 and ARGB32 4/1, NV12 3/2. Any other
// subtype fails with InvalidArg and leaves 4/1.
MediaResult GetBytesPerPixel(const QUuid& subtype, int& numerator, int& denominator);
// The ZVideoFormat code frame events carry; -1 for a subtype without one.
int PixelFormatCode(const QUuid& subtype);
bool IsConvertibleSubtype(const QUuid& subtype);
// "MFVideoFormat: {…}".
QString VideoSubtypeText(const QUuid& subtype);

// 0 when |a - b| is strictly less than the tolerance, else -1 when a < b and 1 when a > b.
int CompareTimesWithTolerance(qint64 a, qint64 b, qint64 tolerance);
// Lower-case hexadecimal, at least four digits ("001f").
QString ToHexString(quint32 value);
QString ToDecimalString(quint32 value);

} // namespace MFHelper

} // namespace OrvikVideo
