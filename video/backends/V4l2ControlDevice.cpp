/*
 * Answers each control or format request with one short-lived open of the camera node: a
 * NodeHandle checks the name, opens and verifies the device, runs the ioctl and closes on
 * destruction, so no descriptor outlives a call. A failed open is remembered in the handle and
 * comes back from Ask, which lets the methods issue their request without testing the open first.
 * Results are 0 or an errno value, and the enumerations take EINVAL as the end of the driver's
 * list.
 */
#include "video/backends/V4l2ControlDevice.h"

#include <QDebug>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace OrvikVideo {

namespace {

// A driver's lists are outside input too: enumerations stop here.
constexpr quint32 MaxEnumerated = 256;

// The node opened for one call and closed with it.
class NodeHandle
{
public:
    explicit NodeHandle(const QString& node)
    {
        if (!V4l2ControlDevice::IsVideoNodeName(node)) {
            qWarning().noquote() << QStringLiteral("V4l2ControlDevice: \"%1\" is no camera node").arg(node);
            mError = ENODEV;
            return;
        }
        mFd = ::open(node.toLocal8Bit().constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (mFd < 0) {
            // Saved before logging, since the calls made by the log line may overwrite errno.
            mError = errno;
            qWarning().noquote()
                << QStringLiteral("V4l2ControlDevice: %1 cannot be opened: %2").arg(node, strerror(mError));
            return;
        }
        // Checked on the open descriptor rather than the path, so the file examined is the one the
        // ioctls will use.
        struct stat status = {};
        if (fstat(mFd, &status) != 0 || !S_ISCHR(status.st_mode)) {
            qWarning().noquote() << QStringLiteral("V4l2ControlDevice: %1 is no character device").arg(node);
            Close();
            mError = ENODEV;
        }
    }
    ~NodeHandle() { Close(); }
    NodeHandle(const NodeHandle&) = delete;
    NodeHandle& operator=(const NodeHandle&) = delete;

    int Error() const { return mError; }

    // 0 or the errno of the call; an interrupted call is repeated.
    int Ask(unsigned long request, void* argument)
    {
        if (mFd < 0)
            return mError;
        int result = 0;
        do {
            result = ::ioctl(mFd, request, argument);
        } while (result < 0 && errno == EINTR);
        return result < 0 ? errno : 0;
    }

private:
    void Close()
    {
        if (mFd >= 0)
            ::close(mFd);
        // Makes a second Close harmless: the destructor runs it again after the constructor has
        // rejected a node.
        mFd = -1;
    }

    int mFd = -1;
    int mError = 0;
};

qint64 FrameTime(const v4l2_fract& interval)
{
    if (interval.denominator == 0)
        return 0;
    // Counts of 100 ns: 1/30 s gives 333333, the remainder dropped. The cast comes before the
    // multiplication because 1001 * 10000000 no longer fits 32 bits.
    return qint64(interval.numerator) * 10000000 / interval.denominator;
}

} // namespace

bool V4l2ControlDevice::IsVideoNodeName(const QString& node)
{
    static const QRegularExpression pattern(QStringLiteral("^/dev/video[0-9]{1,3}$"));
    return pattern.match(node).hasMatch();
}

int V4l2ControlDevice::QueryControl(const QString& node, quint32 id, V4l2ControlRange& range)
{
    NodeHandle handle(node);
    v4l2_queryctrl query = {};
    query.id = id;
    const int error = handle.Ask(VIDIOC_QUERYCTRL, &query);
    if (error != 0)
        return error;
    // Reached only on success, so a failed query leaves the caller's range untouched.
    range.mMinimum = query.minimum;
    range.mMaximum = query.maximum;
    range.mStep = query.step;
    range.mDefault = query.default_value;
    range.mFlags = query.flags;
    return 0;
}

int V4l2ControlDevice::GetControl(const QString& node, quint32 id, qint32& value)
{
    NodeHandle handle(node);
    v4l2_control control = {};
    control.id = id;
    const int error = handle.Ask(VIDIOC_G_CTRL, &control);
    if (error == 0)
        value = control.value;
    return error;
}

int V4l2ControlDevice::SetControl(const QString& node, quint32 id, qint32 value)
{
    NodeHandle handle(node);
    v4l2_control control = {};
    control.id = id;
    control.value = value;
    return handle.Ask(VIDIOC_S_CTRL, &control);
}

int V4l2ControlDevice::EnumFormats(const QString& node, QVector<quint32>& pixelFormats)
{
    NodeHandle handle(node);
    // Cleared even when the open failed; an error later in the list leaves the entries gathered so
    // far.
    pixelFormats.clear();
    for (quint32 index = 0; index < MaxEnumerated; ++index) {
        v4l2_fmtdesc description = {};
        description.index = index;
        description.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        const int error = handle.Ask(VIDIOC_ENUM_FMT, &description);
        if (error == EINVAL)
            break;
        if (error != 0)
            return error;
        pixelFormats.append(description.pixelformat);
    }
    // Tells a finished list from a failed open: Ask returns the open's errno too, and if that is
    // EINVAL the loop ends as if the list were complete. After a good open this is 0.
    return handle.Error();
}

int V4l2ControlDevice::EnumFrameSizes(const QString& node, quint32 pixelFormat, QVector<QSize>& sizes)
{
    NodeHandle handle(node);
    sizes.clear();
    for (quint32 index = 0; index < MaxEnumerated; ++index) {
        v4l2_frmsizeenum size = {};
        size.index = index;
        size.pixel_format = pixelFormat;
        const int error = handle.Ask(VIDIOC_ENUM_FRAMESIZES, &size);
        if (error == EINVAL)
            break;
        if (error != 0)
            return error;
        if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
            sizes.append(QSize(int(size.discrete.width), int(size.discrete.height)));
            continue;
        }
        // A stepwise or continuous range: its two ends.
        sizes.append(QSize(int(size.stepwise.min_width), int(size.stepwise.min_height)));
        sizes.append(QSize(int(size.stepwise.max_width), int(size.stepwise.max_height)));
        // A range is described whole by index 0, so there is no further entry to ask for.
        break;
    }
    return handle.Error();
}

int V4l2ControlDevice::EnumFrameIntervals(
    const QString& node, quint32 pixelFormat, const QSize& size, QVector<V4l2FrameTimeRange>& times)
{
    NodeHandle handle(node);
    times.clear();
    for (quint32 index = 0; index < MaxEnumerated; ++index) {
        v4l2_frmivalenum interval = {};
        interval.index = index;
        interval.pixel_format = pixelFormat;
        // A negative side would turn into a huge unsigned number; it is sent as 0 instead.
        interval.width = quint32(qMax(0, size.width()));
        interval.height = quint32(qMax(0, size.height()));
        const int error = handle.Ask(VIDIOC_ENUM_FRAMEINTERVALS, &interval);
        if (error == EINVAL)
            break;
        if (error != 0)
            return error;
        if (interval.type == V4L2_FRMIVAL_TYPE_DISCRETE) {
            const qint64 time = FrameTime(interval.discrete);
            // A fixed interval is a range whose two ends are equal, so callers handle one shape.
            times.append({ time, time });
            continue;
        }
        times.append({ FrameTime(interval.stepwise.min), FrameTime(interval.stepwise.max) });
        break;
    }
    return handle.Error();
}

} // namespace OrvikVideo
