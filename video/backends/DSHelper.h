#pragma once
#include "video/backends/IV4l2ControlDevice.h"
#include "video/backends/MediaResult.h"

#include <QString>
#include <QUuid>
#include <QVector>

namespace OrvikVideo {

// Pure helpers of the camera recorder: the sound level, log texts and the capture format choice.
// Stateless, any thread.
namespace DSHelper {

// The level in hundredths of a decibel of a volume in percent: -10000 at or below 0, 0 at or above
// 100, else floor(log10(p / 100) × 2000 + 0.5).
qint32 PercentToVolume(int percent);
// "0x" and at least four lower-case hexadecimal digits.
QString HResultText(qint32 result);
QString IntText(qint32 value);
QString GuidText(const QUuid& guid);
// The subtype's name; "Unknown Video Format" for none.
QString SubtypeText(const QString& subtype);

// The frame time of a rate, floor(10^7 / fps + 0.5) in 100 ns units; 0 for a rate that is not
// positive and finite.
qint64 FrameTimeOfRate(double fps);

// The entry of the current pixel format with exactly that size, given the rate's frame time held
// inside the entry's range. Without entries the current format is handed out (Ok). A frame time that
// had to be held answers InvalidArg, the entry still handed out; a size (or pixel format) the list
// lacks answers Fail and leaves the choice alone.
MediaResult SelectCaptureFormat(const QVector<V4l2CaptureFormat>& formats, const V4l2CaptureFormat& current,
    const QSize& size, double fps, V4l2CaptureFormat& chosen);

} // namespace DSHelper

} // namespace OrvikVideo
