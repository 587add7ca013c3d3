#pragma once
#include <QSize>
#include <QString>
#include <QVector>
#include <QtGlobal>

namespace OrvikVideo {

// A camera control's range as the driver reports it.
struct V4l2ControlRange
{
    qint32 mMinimum = 0;
    qint32 mMaximum = 0;
    qint32 mStep = 0;
    qint32 mDefault = 0;
    // The driver's control flags (disabled, inactive, ...).
    quint32 mFlags = 0;
};

// The frame times a pixel format and size allow, in 100 ns units; a discrete interval has both ends
// equal.
struct V4l2FrameTimeRange
{
    qint64 mMinimum = 0;
    qint64 mMaximum = 0;
};

// One entry of a camera's format list: a pixel format at one frame size with the frame times it
// allows (100 ns units), or, as a choice, the frame time asked for.
struct V4l2CaptureFormat
{
    quint32 mPixelFormat = 0;
    QSize mSize;
    qint64 mMinFrameTime = 0;
    qint64 mMaxFrameTime = 0;
    qint64 mFrameTime = 0;
};

// The camera node's controls and capture formats. Each call opens the node, asks and closes it again,
// so nothing is held between calls and a camera pulled out only fails the next call. The answer is 0
// or the errno of the failed call. Any thread, one call at a time per object.
class IV4l2ControlDevice
{
public:
    virtual ~IV4l2ControlDevice() = default;

    virtual int QueryControl(const QString& node, quint32 id, V4l2ControlRange& range) = 0;
    virtual int GetControl(const QString& node, quint32 id, qint32& value) = 0;
    virtual int SetControl(const QString& node, quint32 id, qint32 value) = 0;
    // The capture pixel formats (FourCC codes).
    virtual int EnumFormats(const QString& node, QVector<quint32>& pixelFormats) = 0;
    virtual int EnumFrameSizes(const QString& node, quint32 pixelFormat, QVector<QSize>& sizes) = 0;
    virtual int EnumFrameIntervals(
        const QString& node, quint32 pixelFormat, const QSize& size, QVector<V4l2FrameTimeRange>& times)
        = 0;
};

} // namespace OrvikVideo
