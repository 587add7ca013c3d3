#pragma once
#include "video/backends/IV4l2ControlDevice.h"

namespace OrvikVideo {

// The camera node through the kernel's video interface. A node name is outside input: only a
// character device named /dev/videoN is opened (anything else answers ENODEV, logged).
class V4l2ControlDevice : public IV4l2ControlDevice
{
public:
    // Whether the name has the form of a camera node, "/dev/video" and one to three digits.
    static bool IsVideoNodeName(const QString& node);

    int QueryControl(const QString& node, quint32 id, V4l2ControlRange& range) override;
    int GetControl(const QString& node, quint32 id, qint32& value) override;
    int SetControl(const QString& node, quint32 id, qint32 value) override;
    int EnumFormats(const QString& node, QVector<quint32>& pixelFormats) override;
    int EnumFrameSizes(const QString& node, quint32 pixelFormat, QVector<QSize>& sizes) override;
    int EnumFrameIntervals(const QString& node, quint32 pixelFormat, const QSize& size,
        QVector<V4l2FrameTimeRange>& times) override;
};

} // namespace OrvikVideo
