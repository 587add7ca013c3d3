/*
 * Translates between media subtype GUIDs, image formats and pixel format codes, and holds small
 * helpers for comparing times and writing numbers as text. The native subtypes sit in one shared
 * list, and the slot numbers here must follow its order.
 */
#include "video/backends/MFHelper.h"

#include "framework/constants/VideoConstants.h"
#include "video/services/VideoFormat.h"
#include "video/services/VideoHelpers.h"

namespace OrvikVideo {

namespace MFHelper {

namespace {
// Each value is an index into ReaderNativeVideoSubtypes and into the Codes table of
// PixelFormatCode. A change to the order of one has to be made in all three.
enum SubtypeSlot { ARGB32Slot, RGB32Slot, RGB24Slot, YUY2Slot, YV12Slot, IYUVSlot, NV12Slot };

QUuid Subtype(SubtypeSlot slot)
{
    return ReaderVideoSubtypes::ReaderNativeVideoSubtypes.at(slot);
}
} // namespace

QUuid SubtypeARGB32()
{
    return Subtype(ARGB32Slot);
}

QUuid SubtypeRGB32()
{
    return Subtype(RGB32Slot);
}

QUuid SubtypeRGB24()
{
    return Subtype(RGB24Slot);
}

QUuid SubtypeYUY2()
{
    return Subtype(YUY2Slot);
}

QUuid SubtypeYV12()
{
    return Subtype(YV12Slot);
}

QUuid SubtypeIYUV()
{
    return Subtype(IYUVSlot);
}

QUuid SubtypeNV12()
{
    return Subtype(NV12Slot);
}

QUuid SubtypeAudioPCM()
{
    return ReaderVideoSubtypes::MediaSubtypeFromFourCC(1);
}

QImage::Format ImageFormatForSubtype(const QUuid& subtype)
{
    if (subtype == SubtypeRGB24())
        return QImage::Format_RGB888;
    if (subtype == SubtypeRGB32())
        return QImage::Format_RGB32;
    if (subtype == SubtypeARGB32())
        return QImage::Format_ARGB32;
    return QImage::Format_Invalid;
}

// Gives the size as a fraction, since NV12 takes one and a half bytes per pixel: 640 x 480 is
// 307,200 pixels, times 3 / 2 is 460,800 bytes. For other subtypes, YUY2 included, the result is
// InvalidArg and the 4 / 1 left in the outputs means nothing.
MediaResult GetBytesPerPixel(const QUuid& subtype, int& numerator, int& denominator)
{
    numerator = 4;
    denominator = 1;
    if (subtype == SubtypeRGB24()) {
        numerator = 3;
    } else if (subtype == SubtypeRGB32() || subtype == SubtypeARGB32()) {
        numerator = 4;
    } else if (subtype == SubtypeNV12()) {
        numerator = 3;
        denominator = 2;
    } else {
        return MediaResults::InvalidArg;
    }
    return MediaResults::Ok;
}

int PixelFormatCode(const QUuid& subtype)
{
    static const int Codes[] = { ZVideoFormat::ARGB32, ZVideoFormat::RGB32, ZVideoFormat::RGB24,
        ZVideoFormat::YUY2, ZVideoFormat::YV12, ZVideoFormat::YUV420P, ZVideoFormat::NV12 };
    const int slot = ReaderVideoSubtypes::ReaderNativeVideoSubtypes.indexOf(subtype);
    // A subtype outside the list has index -1 and must not reach the table.
    return slot < 0 ? ZVideoFormat::Unknown : Codes[slot];
}

bool IsConvertibleSubtype(const QUuid& subtype)
{
    return ReaderVideoSubtypes::ReaderNativeVideoSubtypes.contains(subtype);
}

QString VideoSubtypeText(const QUuid& subtype)
{
    return QStringLiteral("MFVideoFormat: %1").arg(GuidText(subtype));
}

int CompareTimesWithTolerance(qint64 a, qint64 b, qint64 tolerance)
{
    // The difference of two far-apart times does not fit 64 bits: compare without forming it.
    const bool aBelow = a < b;
    // Unsigned subtraction gives the exact distance even across zero: -5 and 3 give 8. With a
    // tolerance of 10, the times 100 and 109 compare as equal, but 100 and 110 give -1.
    const quint64 difference = aBelow ? quint64(b) - quint64(a) : quint64(a) - quint64(b);
    if (tolerance > 0 && difference < quint64(tolerance))
        return 0;
    return aBelow ? -1 : 1;
}

QString ToHexString(quint32 value)
{
    // Four digits is a minimum, not a limit: 0x1F becomes "001f" and 0x12345 stays "12345".
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0'));
}

QString ToDecimalString(quint32 value)
{
    return QString::number(value);
}

} // namespace MFHelper

} // namespace OrvikVideo
