#include "video/backends/GstFrameTap.h"

#include "video/services/FrameConverters.h"
#include "video/services/VideoFormat.h"
#include "video/services/ZVideoFrameEvent.h"

#include <QCoreApplication>
#include <QDateTime>

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <cstring>

namespace OrvikVideo {

namespace {

int FormatCode(GstVideoFormat format)
{
    switch (format) {
    case GST_VIDEO_FORMAT_BGRA:
        return ZVideoFormat::ARGB32;
    case GST_VIDEO_FORMAT_BGRx:
        return ZVideoFormat::RGB32;
    case GST_VIDEO_FORMAT_I420:
        return ZVideoFormat::YUV420P;
    case GST_VIDEO_FORMAT_YUY2:
        return ZVideoFormat::YUY2;
    case GST_VIDEO_FORMAT_YV12:
        return ZVideoFormat::YV12;
    case GST_VIDEO_FORMAT_NV12:
        return ZVideoFormat::NV12;
    default:
        return ZVideoFormat::Unknown;
    }
}

// The frame in the contiguous layout the converters read (chroma rows of half the luma stride);
// GStreamer rounds each plane's stride up on its own, so odd widths are repacked row by row.
QByteArray ContiguousCopy(const GstVideoInfo& info, int code, const guint8* data, gsize length)
{
    const QSize size(GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info));
    const int lumaStride = GST_VIDEO_INFO_PLANE_STRIDE(&info, 0);
    QByteArray copy(int(length), Qt::Uninitialized);
    const VideoFramePlanes target = ContiguousFramePlanes(
        code, reinterpret_cast<const uchar*>(copy.constData()), copy.size(), size, lumaStride);
    bool same = true;
    for (guint plane = 0; plane < GST_VIDEO_INFO_N_PLANES(&info) && same; ++plane) {
        same = target.mData[plane] - reinterpret_cast<const uchar*>(copy.constData())
                == qsizetype(GST_VIDEO_INFO_PLANE_OFFSET(&info, plane))
            && (plane == 0 || target.mStride[plane] == GST_VIDEO_INFO_PLANE_STRIDE(&info, plane));
    }
    if (same) {
        std::memcpy(copy.data(), data, length);
        return copy;
    }
    char* base = copy.data();
    for (guint plane = 0; plane < GST_VIDEO_INFO_N_PLANES(&info) && plane < VideoFramePlanes::MaxPlanes;
         ++plane) {
        const gsize offset = GST_VIDEO_INFO_PLANE_OFFSET(&info, plane);
        const int stride = GST_VIDEO_INFO_PLANE_STRIDE(&info, plane);
        const int rows = plane == 0 ? size.height() : (size.height() + 1) / 2;
        const int bytes = qMin(stride, target.mStride[plane]);
        char* out = base + (target.mData[plane] - reinterpret_cast<const uchar*>(base));
        for (int row = 0; row < rows; ++row) {
            const gsize from = offset + gsize(row) * stride;
            const qsizetype to = (out - base) + qsizetype(row) * target.mStride[plane];
            if (from + bytes > length || to + bytes > copy.size())
                break;
            std::memcpy(base + to, data + from, bytes);
        }
    }
    return copy;
}

} // namespace

GstFrameTap::GstFrameTap(QObject* receiver, int id)
    : mReceiver(receiver)
    , mId(id)
{
}

void GstFrameTap::AttachToAppSink(const std::shared_ptr<GstFrameTap>& tap, GstElement* appSink)
{
    GstAppSinkCallbacks callbacks {};
    callbacks.new_sample = [](GstAppSink* sink, gpointer data) -> GstFlowReturn {
        GstSample* sample = gst_app_sink_pull_sample(sink);
        if (!sample)
            return GST_FLOW_OK;
        (*static_cast<std::shared_ptr<GstFrameTap>*>(data))
            ->Deliver(gst_sample_get_buffer(sample), gst_sample_get_caps(sample));
        gst_sample_unref(sample);
        return GST_FLOW_OK;
    };
    gst_app_sink_set_callbacks(GST_APP_SINK(appSink), &callbacks, new std::shared_ptr<GstFrameTap>(tap),
        [](gpointer data) { delete static_cast<std::shared_ptr<GstFrameTap>*>(data); });
}

void GstFrameTap::AttachToPad(const std::shared_ptr<GstFrameTap>& tap, GstPad* pad)
{
    gst_pad_add_probe(
        pad, GST_PAD_PROBE_TYPE_BUFFER,
        [](GstPad* probed, GstPadProbeInfo* info, gpointer data) -> GstPadProbeReturn {
            GstCaps* caps = gst_pad_get_current_caps(probed);
            (*static_cast<std::shared_ptr<GstFrameTap>*>(data))
                ->Deliver(GST_PAD_PROBE_INFO_BUFFER(info), caps);
            if (caps)
                gst_caps_unref(caps);
            return GST_PAD_PROBE_OK;
        },
        new std::shared_ptr<GstFrameTap>(tap),
        [](gpointer data) { delete static_cast<std::shared_ptr<GstFrameTap>*>(data); });
}

void GstFrameTap::Detach()
{
    std::lock_guard<std::mutex> lock(mReceiverMutex);
    mReceiver = nullptr;
}

void GstFrameTap::Reset()
{
    mSamples = 0;
    mFirstSampleTime = -1;
    mHold = false;
}

bool GstFrameTap::Deliver(GstBuffer* buffer, GstCaps* caps)
{
    if (mId < 0 || !buffer)
        return false;
    const qint64 number = ++mSamples;
    if (number == 1)
        mFirstSampleTime = GST_BUFFER_PTS_IS_VALID(buffer) ? qint64(GST_BUFFER_PTS(buffer)) : 0;
    if ((mId == CaptureTapId && mHold)
        || (mId == PreviewTapId && (!mEnabled || mInFlight >= MaxFramesInFlight)))
        return false;
    GstVideoInfo info;
    if (!caps || !gst_video_info_from_caps(&info, caps))
        return false;
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
        return false;
    const int code = FormatCode(GST_VIDEO_INFO_FORMAT(&info));
    QByteArray copy = code == ZVideoFormat::Unknown
        ? QByteArray(reinterpret_cast<const char*>(map.data), int(map.size))
        : ContiguousCopy(info, code, map.data, map.size);
    gst_buffer_unmap(buffer, &map);
    const QSize size(GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info));
    const qint64 start = GST_BUFFER_PTS_IS_VALID(buffer) ? qint64(GST_BUFFER_PTS(buffer)) : 0;
    const qint64 duration = GST_BUFFER_DURATION_IS_VALID(buffer) ? qint64(GST_BUFFER_DURATION(buffer)) : 0;
    auto* event = new ZVideoFrameEvent(QDateTime::currentDateTime(), std::move(copy), size,
        GST_VIDEO_INFO_PLANE_STRIDE(&info, 0), code, number, start, duration);
    event->mGrabberId = mId;
    std::lock_guard<std::mutex> lock(mReceiverMutex);
    if (!mReceiver) {
        delete event;
        return false;
    }
    ++mInFlight;
    QCoreApplication::postEvent(mReceiver, event);
    return true;
}

void GstFrameTap::FrameHandled()
{
    int pending = mInFlight;
    while (pending > 0 && !mInFlight.compare_exchange_weak(pending, pending - 1)) { }
}

} // namespace OrvikVideo
