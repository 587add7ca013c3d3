/*
 * Takes decoded frames from Qt Multimedia, copies their pixels into a byte array of its own and
 * posts them to the player as an event, so conversion happens later in the player's thread. Each
 * present maps the frame, checks and packs its planes, posts the result and unmaps again. The
 * mutex guards the player pointer and the frame counter, which the presenting thread shares with
 * callers of the setter and getter. A player must be set before frames are delivered; without one
 * they are counted and refused.
 */
#include "video/services/player/QTMVideoSurface.h"

#include "video/services/VideoFormat.h"
#include "video/services/ZVideoFrameEvent.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QMutexLocker>
#include <QVideoSurfaceFormat>

#include <cstring>
#include <limits>

namespace OrvikVideo {

namespace {
// Size of one plane's real content, without the padding that a stride may add.
struct PlaneShape
{
    qint64 mRows = 0;
    qint64 mRowBytes = 0;
};

// Rows and used bytes per row of each plane; no planes for a format the player does not take.
int PlaneShapes(int formatCode, const QSize& size, PlaneShape (&shapes)[2])
{
    const qint64 width = size.width();
    const qint64 height = size.height();
    switch (formatCode) {
    case ZVideoFormat::ARGB32:
    case ZVideoFormat::RGB32:
        shapes[0] = { height, width * 4 };
        return 1;
    case ZVideoFormat::RGB24:
        shapes[0] = { height, width * 3 };
        return 1;
    case ZVideoFormat::NV12:
        shapes[0] = { height, width };
        // The interleaved chroma plane has half the rows and one byte pair per two pixels, both
        // rounded up: a 5 x 5 frame gives 3 rows of 6 bytes.
        shapes[1] = { (height + 1) / 2, (width + 1) / 2 * 2 };
        return 2;
    default:
        return 0;
    }
}
} // namespace

QTMVideoSurface::QTMVideoSurface(QObject* parent)
    : QAbstractVideoSurface(parent)
{
    setObjectName(QStringLiteral("QtMMVideoSurface"));
}

QTMVideoSurface::~QTMVideoSurface()
{
    QMutexLocker lock(&mMutex);
    mPlayer = nullptr;
}

// Waits for a present in progress, so once this returns with null no further event is posted to
// the old player.
void QTMVideoSurface::SetPlayer(QObject* player)
{
    QMutexLocker lock(&mMutex);
    mPlayer = player;
}

qint32 QTMVideoSurface::GetFrameCount()
{
    QMutexLocker lock(&mMutex);
    return mFrameCount;
}

QList<QVideoFrame::PixelFormat> QTMVideoSurface::supportedPixelFormats(QAbstractVideoBuffer::HandleType) const
{
    // Only formats the player converts, so that every presented frame gets its conversion.
    return { QVideoFrame::Format_NV12, QVideoFrame::Format_ARGB32, QVideoFrame::Format_RGB24,
        QVideoFrame::Format_RGB32 };
}

// Returns the planes back to back, each row at the first plane's stride, or an empty array with
// the reason filled in. The frame must already be mapped.
QByteArray QTMVideoSurface::PackFrame(
    const QVideoFrame& frame, int formatCode, bool bottomUpSource, QString* reason)
{
    PlaneShape shapes[2];
    const int planes = PlaneShapes(formatCode, frame.size(), shapes);
    const qint64 stride = frame.bytesPerLine(0);
    const qint64 mapped = frame.mappedBytes();
    const uchar* base = frame.bits(0);
    const auto refuse = [&](const QString& why) {
        if (reason)
            *reason = why;
        return QByteArray();
    };
    if (planes == 0 || planes > frame.planeCount() || !base || frame.width() <= 0 || frame.height() <= 0)
        return refuse(QStringLiteral("no planes of a known format"));
    qint64 total = 0;
    for (int p = 0; p < planes; ++p) {
        const qint64 planeStride = frame.bytesPerLine(p);
        const qint64 offset = frame.bits(p) - base;
        // The last row needs just its used bytes, since a mapping may end without that row's
        // padding. The first plane's stride must hold every plane's row because all are packed at
        // it.
        if (!frame.bits(p) || planeStride < shapes[p].mRowBytes || stride < shapes[p].mRowBytes || offset < 0
            || offset + (shapes[p].mRows - 1) * planeStride + shapes[p].mRowBytes > mapped)
            return refuse(QStringLiteral("plane %1 needs more than the %2 mapped bytes").arg(p).arg(mapped));
        // For NV12 at 1920 x 1080 with stride 2048 this sums to 2048 * (1080 + 540) = 3317760
        // bytes.
        total += stride * shapes[p].mRows;
    }
    if (total > std::numeric_limits<int>::max())
        return refuse(QStringLiteral("a frame of %1 bytes").arg(total));
    QByteArray buffer(int(total), Qt::Uninitialized);
    uchar* out = reinterpret_cast<uchar*>(buffer.data());
    // RGB24 leaves here bottom-up and the other formats top-down, so rows are reversed when the
    // source runs the other way.
    const bool reverse = bottomUpSource != (formatCode == ZVideoFormat::RGB24);
    for (int p = 0; p < planes; ++p) {
        const qint64 planeStride = frame.bytesPerLine(p);
        const uchar* in = frame.bits(p);
        const qint64 rows = shapes[p].mRows;
        const qint64 wanted = qMin(stride, planeStride);
        for (qint64 row = 0; row < rows; ++row) {
            const qint64 start = (in - base) + row * planeStride;
            // Keeps the last row's copy inside the mapping; the check above ensures that at least
            // the used bytes remain. Padding not copied stays uninitialized.
            const qint64 bytes = qMin(wanted, mapped - start);
            uchar* target = out + (reverse ? rows - 1 - row : row) * stride;
            const uchar* source = in + row * planeStride;
            if (formatCode != ZVideoFormat::RGB24) {
                std::memcpy(target, source, size_t(bytes));
                continue;
            }
            // Red, green, blue bytes here; the converter reads blue, green, red.
            for (qint64 x = 0; x + 2 < shapes[p].mRowBytes; x += 3) {
                target[x] = source[x + 2];
                target[x + 1] = source[x + 1];
                target[x + 2] = source[x];
            }
        }
        out += stride * rows;
    }
    return buffer;
}

bool QTMVideoSurface::present(const QVideoFrame& frame)
{
    QMutexLocker lock(&mMutex);
    ++mFrameCount;
    if (!mPlayer || !frame.isValid())
        return false;
    // Mapping is not const, so it goes through a copy that shares the frame's buffer.
    QVideoFrame mappable(frame);
    const bool mappedHere = !mappable.isMapped();
    if (mappedHere && !mappable.map(QAbstractVideoBuffer::ReadOnly))
        return false;
    const int code = FrameFormatCode(mappable.pixelFormat());
    if (code == ZVideoFormat::Unknown) {
        qWarning() << "Unsupported Pixel Format!";
    } else {
        const bool bottomUp = surfaceFormat().scanLineDirection() == QVideoSurfaceFormat::BottomToTop;
        QString reason;
        QByteArray pixels = PackFrame(mappable, code, bottomUp, &reason);
        if (pixels.isEmpty()) {
            mLayoutLog.Report(QStringLiteral("QTMVideoSurface : a %1 x %2 frame is dropped: %3")
                                  .arg(mappable.width())
                                  .arg(mappable.height())
                                  .arg(reason));
        } else {
            // The pixels are packed at the first plane's stride.
            QCoreApplication::postEvent(mPlayer,
                new ZVideoFrameEvent(QDateTime::currentDateTime(), std::move(pixels), mappable.size(),
                    mappable.bytesPerLine(0), code, mFrameCount, mappable.startTime(),
                    mappable.endTime() - mappable.startTime()),
                Qt::NormalEventPriority);
        }
    }
    // A frame that arrived mapped is left so for whoever mapped it.
    if (mappedHere)
        mappable.unmap();
    // A frame dropped by packing still counts as presented; an unknown format does not.
    return code != ZVideoFormat::Unknown;
}

} // namespace OrvikVideo
