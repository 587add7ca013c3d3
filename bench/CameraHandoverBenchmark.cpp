// The hand-over of a camera's frames to the main thread: a live test camera at 1280x720 and 30 fps
// feeds the preview's app sink and frame tap for 3 s. In the timed run the main thread handles no
// events for the first 2 s; the baseline is the same run with the main thread free. Counters:
// "peak_rss_ratio" the peak resident memory of the blocked run over the baseline's (aim at most 1.2),
// "waiting_max" the most frames that waited at once, "latency_ms" the mean time from a frame's
// arrival to its handling once the main thread is free again. In a sanitizer build run it with
// ASAN_OPTIONS=quarantine_size_mb=0, or the freed frames held in quarantine count as resident.
#include "bench/BenchApplication.h"
#include "video/backends/GstFrameTap.h"
#include "video/services/GStreamerRuntime.h"
#include "video/services/ZVideoFrameEvent.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QObject>

#include <gst/gst.h>

#include <atomic>
#include <memory>
#include <thread>

#include <benchmark/benchmark.h>

namespace {

constexpr int RunMs = 3000;
constexpr int BlockedMs = 2000;

qint64 ResidentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Takes each frame from the tap and measures how long it waited.
class Receiver : public QObject
{
public:
    bool event(QEvent* event) override
    {
        if (event->type() != OrvikVideo::ZVideoFrameEvent::VideoFrameEventType())
            return QObject::event(event);
        auto& frame = static_cast<OrvikVideo::ZVideoFrameEvent&>(*event);
        if (mTap && mTap->TakePendingFrame(frame)) {
            ++mFrames;
            mWaitedMs += frame.mTime.msecsTo(QDateTime::currentDateTime());
        }
        return true;
    }

    OrvikVideo::GstFrameTap* mTap = nullptr;
    qint64 mFrames = 0;
    qint64 mWaitedMs = 0;
};

struct RunFigures
{
    qint64 mPeakKb = 0;
    int mWaitingMax = 0;
    double mLatencyMs = 0.0;
    qint64 mFrames = 0;
};

bool RunCamera(bool blocked, RunFigures& figures)
{
    GstElement* pipeline = gst_parse_launch(
        "videotestsrc is-live=true ! video/x-raw,format=YUY2,width=1280,height=720,framerate=30/1 ! "
        "appsink name=sink sync=false",
        nullptr);
    if (!pipeline)
        return false;
    Receiver receiver;
    auto tap = std::make_shared<OrvikVideo::GstFrameTap>(&receiver, OrvikVideo::GstFrameTap::PreviewTapId);
    receiver.mTap = tap.get();
    GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
    OrvikVideo::GstFrameTap::AttachToAppSink(tap, sink);
    gst_object_unref(sink);

    std::atomic<bool> sampling { true };
    std::atomic<qint64> peak { ResidentKilobytes() };
    std::atomic<int> waitingMax { 0 };
    std::thread sampler([&] {
        while (sampling) {
            peak = std::max<qint64>(peak, ResidentKilobytes());
            waitingMax = std::max(waitingMax.load(), tap->GetFramesInFlight());
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    QElapsedTimer clock;
    clock.start();
    if (blocked) {
        // The main thread busy elsewhere: no event is handled.
        while (clock.elapsed() < BlockedMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const qint64 framesBefore = receiver.mFrames;
    const qint64 waitedBefore = receiver.mWaitedMs;
    while (clock.elapsed() < RunMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    tap->Detach();
    QCoreApplication::sendPostedEvents(&receiver);
    tap->FramesDiscarded();
    sampling = false;
    sampler.join();
    gst_object_unref(pipeline);
    figures.mPeakKb = peak;
    figures.mWaitingMax = waitingMax;
    figures.mFrames = receiver.mFrames;
    const qint64 frames = receiver.mFrames - framesBefore;
    figures.mLatencyMs = frames > 0 ? double(receiver.mWaitedMs - waitedBefore) / frames : 0.0;
    return receiver.mFrames > 0;
}

void BM_CameraHandover(benchmark::State& state)
{
    BenchApplication();
    OrvikVideo::StartGStreamer();
    for (auto _ : state) {
        RunFigures free;
        RunFigures blocked;
        if (!RunCamera(false, free) || !RunCamera(true, blocked)) {
            state.SkipWithError("the test camera delivers no frames");
            break;
        }
        state.SetIterationTime(blocked.mLatencyMs / 1000.0);
        state.counters["peak_rss_ratio"] = free.mPeakKb > 0 ? double(blocked.mPeakKb) / free.mPeakKb : 0.0;
        state.counters["peak_rss_mb"] = blocked.mPeakKb / 1024.0;
        state.counters["baseline_peak_rss_mb"] = free.mPeakKb / 1024.0;
        state.counters["waiting_max"] = blocked.mWaitingMax;
        state.counters["latency_ms"] = blocked.mLatencyMs;
        state.counters["baseline_latency_ms"] = free.mLatencyMs;
        state.counters["frames"] = double(blocked.mFrames);
    }
}
BENCHMARK(BM_CameraHandover)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace
