#include "tests/support/video/FakeV4l2ControlDevice.h"

#include <cerrno>

using namespace OrvikVideo;

void FakeV4l2ControlDevice::AddControl(
    quint32 id, qint32 minimum, qint32 maximum, qint32 step, qint32 defaultValue, qint32 value)
{
    Control control;
    control.mRange.mMinimum = minimum;
    control.mRange.mMaximum = maximum;
    control.mRange.mStep = step;
    control.mRange.mDefault = defaultValue;
    control.mValue = value;
    mControls[id] = control;
}

int FakeV4l2ControlDevice::QueryControl(const QString& node, quint32 id, V4l2ControlRange& range)
{
    ++mCallCount;
    if (node != mNode)
        return ENODEV;
    if (!mControls.contains(id))
        return EINVAL;
    const Control& control = mControls[id];
    if (control.mQueryError == 0)
        range = control.mRange;
    return control.mQueryError;
}

int FakeV4l2ControlDevice::GetControl(const QString& node, quint32 id, qint32& value)
{
    ++mCallCount;
    if (node != mNode)
        return ENODEV;
    mCalls.append(QStringLiteral("get 0x%1").arg(id, 0, 16));
    if (!mControls.contains(id))
        return EINVAL;
    const Control& control = mControls[id];
    if (control.mGetError == 0)
        value = control.mValue;
    return control.mGetError;
}

int FakeV4l2ControlDevice::SetControl(const QString& node, quint32 id, qint32 value)
{
    ++mCallCount;
    if (node != mNode)
        return ENODEV;
    mCalls.append(QStringLiteral("set 0x%1 = %2").arg(id, 0, 16).arg(value));
    if (!mControls.contains(id))
        return EINVAL;
    Control& control = mControls[id];
    if (control.mSetError == 0)
        control.mValue = value;
    return control.mSetError;
}

int FakeV4l2ControlDevice::EnumFormats(const QString& node, QVector<quint32>& pixelFormats)
{
    ++mCallCount;
    pixelFormats.clear();
    if (node != mNode)
        return ENODEV;
    for (const V4l2CaptureFormat& format : mFormats) {
        if (!pixelFormats.contains(format.mPixelFormat))
            pixelFormats.append(format.mPixelFormat);
    }
    return 0;
}

int FakeV4l2ControlDevice::EnumFrameSizes(const QString& node, quint32 pixelFormat, QVector<QSize>& sizes)
{
    ++mCallCount;
    sizes.clear();
    if (node != mNode)
        return ENODEV;
    for (const V4l2CaptureFormat& format : mFormats) {
        if (format.mPixelFormat == pixelFormat)
            sizes.append(format.mSize);
    }
    return 0;
}

int FakeV4l2ControlDevice::EnumFrameIntervals(
    const QString& node, quint32 pixelFormat, const QSize& size, QVector<V4l2FrameTimeRange>& times)
{
    ++mCallCount;
    times.clear();
    if (node != mNode)
        return ENODEV;
    for (const V4l2CaptureFormat& format : mFormats) {
        if (format.mPixelFormat == pixelFormat && format.mSize == size)
            times.append({ format.mMinFrameTime, format.mMaxFrameTime });
    }
    return 0;
}
