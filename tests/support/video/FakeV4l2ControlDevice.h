#pragma once
#include "video/backends/IV4l2ControlDevice.h"

#include <QMap>
#include <QStringList>

// A camera node as a table of controls and formats. Calls for another node answer ENODEV; a control
// not in the table answers EINVAL. Each read and write is logged ("get 0x..", "set 0x.. = v").
class FakeV4l2ControlDevice : public OrvikVideo::IV4l2ControlDevice
{
public:
    struct Control
    {
        OrvikVideo::V4l2ControlRange mRange;
        qint32 mValue = 0;
        // errno answers of the three calls.
        int mQueryError = 0;
        int mGetError = 0;
        int mSetError = 0;
    };

    explicit FakeV4l2ControlDevice(const QString& node)
        : mNode(node)
    {
    }

    void AddControl(
        quint32 id, qint32 minimum, qint32 maximum, qint32 step, qint32 defaultValue, qint32 value);

    int QueryControl(const QString& node, quint32 id, OrvikVideo::V4l2ControlRange& range) override;
    int GetControl(const QString& node, quint32 id, qint32& value) override;
    int SetControl(const QString& node, quint32 id, qint32 value) override;
    int EnumFormats(const QString& node, QVector<quint32>& pixelFormats) override;
    int EnumFrameSizes(const QString& node, quint32 pixelFormat, QVector<QSize>& sizes) override;
    int EnumFrameIntervals(const QString& node, quint32 pixelFormat, const QSize& size,
        QVector<OrvikVideo::V4l2FrameTimeRange>& times) override;

    QString mNode;
    QMap<quint32, Control> mControls;
    QVector<OrvikVideo::V4l2CaptureFormat> mFormats;
    // Reads and writes of control values, in order.
    QStringList mCalls;
    // Every call, queries included.
    int mCallCount = 0;
};
