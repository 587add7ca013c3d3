/*
 * Stateless conversions for volume, log text and frame rates, with a choice of capture format
 * built on top. SelectCaptureFormat turns the wanted rate into a frame time through
 * FrameTimeOfRate, then holds it inside the range of the matching entry. Nothing is kept between
 * calls, so the order of calls does not matter.
 */
#include "video/backends/DSHelper.h"

#include "video/backends/MFHelper.h"
#include "video/services/VideoHelpers.h"

#include <QDebug>

#include <cmath>
#include <limits>

namespace OrvikVideo {

namespace DSHelper {

qint32 PercentToVolume(int percent)
{
    if (percent <= 0)
        return -10000;
    if (percent >= 100)
        return 0;
    // 50 percent gives -602.06, rounded to -602; 1 percent gives -4000, so the last step down to
    // -10000 is a jump.
    return qint32(std::floor(std::log10(percent / 100.0) * 2000.0 + 0.5));
}

QString HResultText(qint32 result)
{
    return QStringLiteral("0x") + MFHelper::ToHexString(quint32(result));
}

QString IntText(qint32 value)
{
    return QString::number(value);
}

QString GuidText(const QUuid& guid)
{
    return OrvikVideo::GuidText(guid);
}

QString SubtypeText(const QString& subtype)
{
    return subtype.isEmpty() ? QStringLiteral("Unknown Video Format") : subtype;
}

qint64 FrameTimeOfRate(double fps)
{
    // Written as a negation so that NaN, which fails every comparison, is caught too.
    if (!(fps > 0.0) || !std::isfinite(fps))
        return 0;
    const double time = std::floor(1.0e7 / fps + 0.5);
    // Converting a double beyond the range of qint64 is undefined, so a tiny rate is capped first.
    return time >= 9.0e18 ? std::numeric_limits<qint64>::max() : qint64(time);
}

MediaResult SelectCaptureFormat(const QVector<V4l2CaptureFormat>& formats, const V4l2CaptureFormat& current,
    const QSize& size, double fps, V4l2CaptureFormat& chosen)
{
    if (formats.isEmpty()) {
        chosen = current;
        return MediaResults::Ok;
    }
    for (const V4l2CaptureFormat& entry : formats) {
        if (entry.mPixelFormat != current.mPixelFormat || entry.mSize != size)
            continue;
        const qint64 wanted = FrameTimeOfRate(fps);
        // A driver's range given upside down is read the right way round.
        const qint64 low = qMin(entry.mMinFrameTime, entry.mMaxFrameTime);
        const qint64 high = qMax(entry.mMinFrameTime, entry.mMaxFrameTime);
        // 30 fps wants 333333; a range of 400000 to 2000000 holds it to 400000, and the answer
        // becomes InvalidArg.
        const qint64 held = qBound(low, wanted, high);
        chosen = entry;
        chosen.mFrameTime = held;
        if (held != wanted) {
            qDebug().noquote() << QStringLiteral("DSHelper: frame time %1 of %2 fps held to %3 for %4x%5")
                                      .arg(wanted)
                                      .arg(fps)
                                      .arg(held)
                                      .arg(size.width())
                                      .arg(size.height());
            return MediaResults::InvalidArg;
        }
        return MediaResults::Ok;
    }
    qDebug().noquote() << QStringLiteral("DSHelper: the camera offers no %1x%2 in its current format")
                              .arg(size.width())
                              .arg(size.height());
    return MediaResults::Fail;
}

} // namespace DSHelper

} // namespace OrvikVideo
