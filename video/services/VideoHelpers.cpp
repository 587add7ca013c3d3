/*
 * Converts times, identifiers and angles, looks up capture kinds, audio devices and disk space,
 * and paints the bars around a picture. The functions keep no state from one call to the next. A
 * lookup that finds nothing returns a neutral value (0 or a null device info) instead of raising
 * an error, so callers have to test for it.
 */
#include "video/services/VideoHelpers.h"

#include "framework/avdevices/AVDefaults.h"
#include "framework/core/paths/ProgramPaths.h"

#include <QDebug>
#include <QDir>
#include <QPainter>
#include <QRectF>
#include <QStorageInfo>
#include <QTime>

#include <cmath>
#include <limits>

namespace OrvikVideo {

namespace {
constexpr int VideosContentKind = 3;
constexpr qint64 MillisecondsPerDay = 24 * 60 * 60 * 1000;
} // namespace

qint64 SecondsToMilliseconds(double seconds)
{
    // Adding a half before the floor rounds halves upwards on both sides of zero: 0.0625 s is 62.5
    // and gives 63, -0.0625 s gives -62.
    const double value = std::floor(seconds * 1000.0 + 0.5);
    // Not a number fails both range comparisons below, so it must be caught before the cast, which
    // is undefined for it.
    if (std::isnan(value))
        return 0;
    // As a double this literal is 2^63, one more than the largest qint64, so the equal case must
    // be held back from the cast too.
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (value <= -9223372036854775807.0)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

double MillisecondsToSeconds(qint64 milliseconds)
{
    return double(milliseconds) / 1000.0;
}

QString FormatMilliseconds(qint64 milliseconds)
{
    // The remainder takes the sign of the input, so a negative time is lifted by one day: -1
    // becomes 86399999, shown as "23:59:59:999". The result is under 86400000 and fits the int
    // below.
    qint64 ofDay = milliseconds % MillisecondsPerDay;
    if (ofDay < 0)
        ofDay += MillisecondsPerDay;
    return QTime(0, 0).addMSecs(int(ofDay)).toString(QStringLiteral("hh:mm:ss:zzz"));
}

QString GuidText(const QUuid& guid)
{
    auto hex = [](uint value, int digits) {
        return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0'));
    };
    QString text = QStringLiteral("{") + hex(guid.data1, 8) + QLatin1Char('-') + hex(guid.data2, 4)
        + QLatin1Char('-') + hex(guid.data3, 4) + QLatin1Char('-') + hex(guid.data4[0], 2)
        + hex(guid.data4[1], 2) + QLatin1Char('-');
    for (int i = 2; i < 8; ++i)
        text += hex(guid.data4[i], 2);
    return text + QLatin1Char('}');
}

QUuid GuidFromText(const QString& text)
{
    return QUuid(text);
}

bool IsQuarterTurn(int degrees)
{
    return degrees == 90 || degrees == 270;
}

void BuildRotationMatrix(int degrees, const QSize& size, QTransform& matrix)
{
    matrix.reset();
    // Other angles, 180 included, leave the identity matrix.
    if (!IsQuarterTurn(degrees))
        return;
    const QRectF frame(0.0, 0.0, size.width(), size.height());
    // Qt applies the later call to a point first: the point turns about the origin, then moves to
    // the centre, (320, 240) for 640 x 480.
    matrix.translate(frame.center().x(), frame.center().y());
    matrix.rotate(degrees);
}

int CaptureFileKind(const QString& extension)
{
    const AVDefaults* defaults = AVDefaults::Instance();
    // Starts at 1 because 0 is the answer for an unknown extension. The comparison is
    // case-sensitive.
    for (int kind = 1; kind < AVDefaults::CaptureFileKindCount; ++kind) {
        if (defaults->GetCaptureFileExtension(kind) == extension)
            return kind;
    }
    qWarning().noquote() << QStringLiteral("Unknown capture file extension! \"%1\"").arg(extension);
    return 0;
}

QAudioDeviceInfo FindAudioDeviceInfo(const QString& deviceName, QAudio::Mode mode)
{
    const QList<QAudioDeviceInfo> devices = QAudioDeviceInfo::availableDevices(mode);
    for (const QAudioDeviceInfo& device : devices) {
        if (device.deviceName() == deviceName)
            return device;
    }
    return QAudioDeviceInfo();
}

QString StagingVideosPath()
{
    return GetContentFolder(VideosContentKind).absolutePath();
}

qint64 GetDiskFreeSpace(const QString& path)
{
    const QStorageInfo storage(path);
    const qint64 available = storage.isValid() && storage.isReady() ? storage.bytesAvailable() : -1;
    if (available < 0) {
        qWarning() << "Unable to read Disk Free Space";
        return 0;
    }
    return available;
}

void PaintBarsAroundFrame(QPainter& painter, const QRectF& place, const QRectF& frame)
{
    const QBrush bars(Qt::lightGray, Qt::SolidPattern);
    // Clipping to the place keeps the four bar sizes from going negative when the frame sticks
    // out.
    const QRectF inside = frame.intersected(place);
    if (inside.isEmpty()) {
        painter.fillRect(place, bars);
        return;
    }
    // The top and bottom bars take the full width and the side bars just the height between them,
    // so no bar overlaps another. A 100 x 50 frame centred in 100 x 100 gives bars of 25 above and
    // below and side bars of zero width.
    painter.fillRect(QRectF(place.left(), place.top(), place.width(), inside.top() - place.top()), bars);
    painter.fillRect(
        QRectF(place.left(), inside.bottom(), place.width(), place.bottom() - inside.bottom()), bars);
    painter.fillRect(QRectF(place.left(), inside.top(), inside.left() - place.left(), inside.height()), bars);
    painter.fillRect(
        QRectF(inside.right(), inside.top(), place.right() - inside.right(), inside.height()), bars);
}

} // namespace OrvikVideo
