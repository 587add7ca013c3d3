/*
 * Carries video frames from GStreamer's streaming threads to a Qt object through its event queue.
 * An appsink callback or a pad probe calls Deliver, which counts the buffer, filters it by tap id,
 * checks it against its caps and copies it into the converters' layout. HandOver keeps the newest
 * copy and posts one empty event, which its handler fills through TakePendingFrame or gives up
 * through FramesDiscarded. One of these two must answer the event, since no other is posted until
 * then. A mutex guards the receiver, the pending frame and the in-flight mark.
 */
#include "video/backends/GstFrameTap.h"

#include "video/services/FrameConverters.h"
#include "video/services/VideoFormat.h"
#include "video/services/ZVideoFrameEvent.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <cstring>
#include <new>

namespace OrvikVideo {

namespace {

// Shared by all taps and not cleared by Reset, so the log limit in Deliver holds for the whole
// process.
std::atomic<int> AllocationFailures { 0 };

int FormatCode(GstVideoFormat format)
{
    // GStreamer names the bytes in memory order: B, G, R, A read as a little-endian 32-bit word is
    // ARGB. A format outside this list becomes Unknown, and Deliver then copies its bytes without
    // repacking.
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
    // One copy of the whole buffer is right only if every plane has the same offset and stride in
    // both layouts. Plane 0's stride needs no check, as the target was laid out with it. I420 at
    // 320 wide has strides 320 and 160 and passes; at 322 wide GStreamer uses 324 and 164 where
    // the target has 162, so the rows are moved one by one.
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
        // The formats with more than one plane here are all 4:2:0, so the later planes have half
        // the rows, rounded up: a height of 241 gives 121.
        const int rows = plane == 0 ? size.height() : (size.height() + 1) / 2;
        // The shorter stride limits the copy, so a row can't run into the next one: 162 bytes in
        // the 322 wide example, of which 161 are pixels.
        const int bytes = qMin(stride, target.mStride[plane]);
        char* out = base + (target.mData[plane] - reinterpret_cast<const uchar*>(base));
        for (int row = 0; row < rows; ++row) {
            const gsize from = offset + gsize(row) * stride;
            const qsizetype to = (out - base) + qsizetype(row) * target.mStride[plane];
            // Ends this plane at the first row that would leave either buffer; the next plane is
            // still tried.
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

GstFrameTap::~GstFrameTap() = default;

void GstFrameTap::AttachToAppSink(const std::shared_ptr<GstFrameTap>& tap, GstElement* appSink)
{
    GstAppSinkCallbacks callbacks {};
    // Runs on a streaming thread. The result of Deliver is ignored, so a refused frame doesn't
    // stop the stream.
    callbacks.new_sample = [](GstAppSink* sink, gpointer data) -> GstFlowReturn {
        GstSample* sample = gst_app_sink_pull_sample(sink);
        if (!sample)
            return GST_FLOW_OK;
        (*static_cast<std::shared_ptr<GstFrameTap>*>(data))
            ->Deliver(gst_sample_get_buffer(sample), gst_sample_get_caps(sample));
        // The buffer and caps are borrowed from the sample, so it is released only after Deliver
        // has made its copy.
        gst_sample_unref(sample);
        return GST_FLOW_OK;
    };
    // The sink copies the callback table, so a local one will do. The shared pointer on the heap
    // keeps the tap alive for as long as the sink may call it; the sink deletes it through the
    // last argument.
    gst_app_sink_set_callbacks(GST_APP_SINK(appSink), &callbacks, new std::shared_ptr<GstFrameTap>(tap),
        [](gpointer data) { delete static_cast<std::shared_ptr<GstFrameTap>*>(data); });
}

void GstFrameTap::AttachToPad(const std::shared_ptr<GstFrameTap>& tap, GstPad* pad)
{
    gst_pad_add_probe(
        pad, GST_PAD_PROBE_TYPE_BUFFER,
        [](GstPad* probed, GstPadProbeInfo* info, gpointer data) -> GstPadProbeReturn {
            // Gives a reference of its own, or null before caps are set on the pad; Deliver counts
            // the buffer even then, but passes no frame on.
            GstCaps* caps = gst_pad_get_current_caps(probed);
            (*static_cast<std::shared_ptr<GstFrameTap>*>(data))
                ->Deliver(GST_PAD_PROBE_INFO_BUFFER(info), caps);
            if (caps)
                gst_caps_unref(caps);
            // Lets the buffer travel on downstream whatever Deliver returned.
            return GST_PAD_PROBE_OK;
        },
        new std::shared_ptr<GstFrameTap>(tap),
        [](gpointer data) { delete static_cast<std::shared_ptr<GstFrameTap>*>(data); });
}

void GstFrameTap::Detach()
{
    // HandOver posts under the same lock, so once this returns no new event goes to the receiver.
    // Call it before the receiver is destroyed.
    std::lock_guard<std::mutex> lock(mReceiverMutex);
    mReceiver = nullptr;
}

void GstFrameTap::Reset()
{
    // The next buffer counts as number 1 again and sets the first sample time anew; -1 marks that
    // none has come yet. A pending frame and mEnabled stay as they are.
    mSamples = 0;
    mFirstSampleTime = -1;
    mHold = false;
}

bool GstFrameTap::Deliver(GstBuffer* buffer, GstCaps* caps)
{
    if (mId < 0 || !buffer)
        return false;
    // Counted before the filters below, so refused buffers use up numbers too: with samples 3 to 5
    // held, the next frame handed over is number 6.
    const qint64 number = ++mSamples;
    if (number == 1) {
        if (!GST_BUFFER_DURATION_IS_VALID(buffer))
            qDebug().noquote() << QStringLiteral("Capture Samples Have Invalid Stop Times!");
        mFirstSampleTime = GST_BUFFER_PTS_IS_VALID(buffer) ? qint64(GST_BUFFER_PTS(buffer)) : 0;
    }
    switch (mId) {
    case PreviewTapId:
        if (!mEnabled)
            return false;
        break;
    case CaptureTapId:
        if (mHold)
            return false;
        break;
    case CountingTapId:
        return false;
    default:
        qDebug().noquote() << QStringLiteral("Unknown Sample Grabber Position");
        return false;
    }
    GstVideoInfo info;
    if (!caps || !gst_video_info_from_caps(&info, caps))
        return false;
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
        return false;
    const int code = FormatCode(GST_VIDEO_INFO_FORMAT(&info));
    const QSize size(GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info));
    // The buffer's length is the driver's word: checked against the caps before anything is copied.
    if (code != ZVideoFormat::Unknown && map.size < GST_VIDEO_INFO_SIZE(&info)) {
        gst_buffer_unmap(buffer, &map);
        ++mShortFrames;
        if (!mShortFrameLogged.exchange(true))
            qDebug().noquote() << QStringLiteral("ERROR! The number of pixels received in %1 is smaller than "
                                                 "the dimensions expected of %2x%3")
                                      .arg(QLatin1String(Q_FUNC_INFO))
                                      .arg(size.width())
                                      .arg(size.height());
        return false;
    }
    // A frame that passes the check rearms the message, so each run of short frames is logged once
    // while mShortFrames counts them all.
    mShortFrameLogged = false;
    QByteArray copy;
    try {
        // The data's length, not the memory's allocated size.
        copy = code == ZVideoFormat::Unknown
            ? QByteArray(reinterpret_cast<const char*>(map.data), int(map.size))
            : ContiguousCopy(info, code, map.data, map.size);
    } catch (const std::bad_alloc&) {
        gst_buffer_unmap(buffer, &map);
        // Both comparisons need this one value, as another tap may raise the counter in between.
        const int failures = ++AllocationFailures;
        if (failures <= MaxLoggedAllocationFailures)
            qWarning().noquote() << QStringLiteral(
                "GstFrameTap: failed to allocate memory for frame %1, error count %2")
                                        .arg(number)
                                        .arg(failures);
        else if (failures == MaxLoggedAllocationFailures + 1)
            qWarning().noquote() << QStringLiteral("Max Err Display Count Reached!");
        return false;
    }
    gst_buffer_unmap(buffer, &map);
    const qint64 start = GST_BUFFER_PTS_IS_VALID(buffer) ? qint64(GST_BUFFER_PTS(buffer)) : 0;
    const qint64 duration = GST_BUFFER_DURATION_IS_VALID(buffer) ? qint64(GST_BUFFER_DURATION(buffer)) : 0;
    // Takes the wall clock at delivery next to the stream times in nanoseconds. The stride is that
    // of plane 0, which the repacked copy keeps.
    auto frame = std::make_unique<ZVideoFrameEvent>(QDateTime::currentDateTime(), std::move(copy), size,
        GST_VIDEO_INFO_PLANE_STRIDE(&info, 0), code, number, start, duration);
    frame->mGrabberId = mId;
    return HandOver(std::move(frame));
}

bool GstFrameTap::HandOver(std::unique_ptr<ZVideoFrameEvent> frame)
{
    std::lock_guard<std::mutex> lock(mReceiverMutex);
    if (!mReceiver)
        return false;
    // A frame still waiting is replaced: its event is already posted and takes the newer one.
    const bool posted = mPending != nullptr || mInFlight > 0;
    // If frames 1, 2 and 3 arrive before the event is handled, 1 and 2 are dropped here and the
    // single event delivers 3.
    mPending = std::move(frame);
    if (!posted) {
        auto* event
            = new ZVideoFrameEvent(QDateTime(), QByteArray(), QSize(), 0, ZVideoFormat::Unknown, 0, 0, 0);
        event->mGrabberId = mId;
        mInFlight = 1;
        QCoreApplication::postEvent(mReceiver, event);
    }
    return true;
}

bool GstFrameTap::TakePendingFrame(ZVideoFrameEvent& frame)
{
    std::unique_ptr<ZVideoFrameEvent> pending;
    {
        // Frame and mark are cleared together, so the next HandOver posts a new event. The lock
        // ends before the fields are moved over, which keeps the streaming thread's wait short.
        std::lock_guard<std::mutex> lock(mReceiverMutex);
        pending = std::move(mPending);
        mInFlight = 0;
    }
    // Nothing is waiting, for instance after FramesDiscarded; the caller's event is left
    // unchanged.
    if (!pending)
        return false;
    frame.mTime = pending->mTime;
    frame.mBuffer = pending->TakeBuffer();
    frame.mSize = pending->mSize;
    frame.mStride = pending->mStride;
    frame.mSubtype = pending->mSubtype;
    frame.mFormatCode = pending->mFormatCode;
    frame.mStartTime = pending->mStartTime;
    frame.mDuration = pending->mDuration;
    frame.mFrameNumber = pending->mFrameNumber;
    return true;
}

void GstFrameTap::FramesDiscarded()
{
    // Declared ahead of the lock and so destroyed after it: the image memory is freed once the
    // mutex is released.
    std::unique_ptr<ZVideoFrameEvent> dropped;
    std::lock_guard<std::mutex> lock(mReceiverMutex);
    dropped = std::move(mPending);
    mInFlight = 0;
}

} // namespace OrvikVideo
