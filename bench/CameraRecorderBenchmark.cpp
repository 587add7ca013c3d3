// Opening a camera: the camera recorder is made over the test sources (a live test picture held to
// camera formats, a live tone), connected to the camera and its microphone, and its pipeline run until
// the camera's caps are negotiated. The baseline makes a bare live test picture into a fake sink and
// brings it to PLAYING until the same caps reach the sink. Tearing down is not timed.
#include "bench/BenchApplication.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/video/ScriptedDeviceEnumerator.h"
#include "tests/support/video/TestGstSourceFactory.h"
#include "video/backends/GstVideoRecorder.h"
#include "video/services/GStreamerRuntime.h"
#include "video/services/VideoHelpers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>

#include <gst/gst.h>

#include <condition_variable>
#include <mutex>

#include <benchmark/benchmark.h>

namespace {

// Both benchmarks give up after this many milliseconds, so an open that never negotiates cannot
// hang the run.
constexpr int OpenTimeoutMs = 5000;

void BM_CameraOpen(benchmark::State& state)
{
    BenchApplication();
    TemporaryStaging();
    QDir().mkpath(OrvikVideo::StagingVideosPath());
    OrvikVideo::StartGStreamer();
    // Declared outside the loop because every recorder is handed its address, so it has to outlive
    // them.
    ScriptedDeviceEnumerator devices(QVector<ScriptedDevice> {
        { OrvikVideo::DeviceType::Video, QStringLiteral("TestCamera"), QStringLiteral("test-camera") },
        { OrvikVideo::DeviceType::Audio, QStringLiteral("TestCamera Mic"), QStringLiteral("test-mic") } });
    const QUuid camera = devices.IdOf(OrvikVideo::DeviceType::Video, QStringLiteral("TestCamera"));
    const QUuid microphone = devices.IdOf(OrvikVideo::DeviceType::Audio, QStringLiteral("TestCamera Mic"));
    double openMs = 0.0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Made after the timer starts, so construction counts as part of opening.
        auto recorder = std::make_unique<OrvikVideo::GstVideoRecorder>(
            &devices, nullptr, std::make_unique<TestGstSourceFactory>());
        // The pipeline runs only if connecting succeeded, since || stops at the first failure.
        if (!recorder->Connect(camera, microphone, QUuid()) || !recorder->RunPipeline()) {
            state.SkipWithError("the camera does not open");
            break;
        }
        const QDeadlineTimer deadline(OpenTimeoutMs);
        while (!recorder->HasNegotiatedCaps() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The loop ends on caps or on the deadline; asking again tells them apart, and caps that
        // arrive just at the deadline still count.
        if (!recorder->HasNegotiatedCaps()) {
            state.SkipWithError("no caps negotiated");
            break;
        }
        // Read before the teardown below, so this sum leaves it out just as the paused benchmark
        // clock does.
        openMs += timer.nsecsElapsed() / 1e6;
        state.PauseTiming();
        recorder.reset();
        state.ResumeTiming();
    }
    // What a person waits for, printed with every run.
    state.counters["open_ms"] = benchmark::Counter(openMs, benchmark::Counter::kAvgIterations);
}
// Wall time, because an open is mostly waiting, which CPU time would miss.
BENCHMARK(BM_CameraOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

// Carries the news from GStreamer's streaming thread to the waiting benchmark thread; mSeen is
// touched only under mMutex.
struct CapsSeen
{
    std::mutex mMutex;
    std::condition_variable mChanged;
    bool mSeen = false;
};

void BM_CameraOpen_Baseline(benchmark::State& state)
{
    OrvikVideo::StartGStreamer();
    for (auto _ : state) {
        GstElement* pipeline = gst_pipeline_new(nullptr);
        GstElement* picture = gst_element_factory_make("videotestsrc", nullptr);
        GstElement* sink = gst_element_factory_make("fakesink", nullptr);
        g_object_set(picture, "is-live", TRUE, nullptr);
        // The bin takes over the floating references, so releasing the pipeline later frees both
        // elements.
        gst_bin_add_many(GST_BIN(pipeline), picture, sink, nullptr);
        gst_element_link(picture, sink);
        CapsSeen seen;
        GstPad* pad = gst_element_get_static_pad(sink, "sink");
        // Added before PLAYING, so the caps event cannot slip past unseen.
        gst_pad_add_probe(
            pad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM,
            [](GstPad*, GstPadProbeInfo* info, gpointer data) {
                // Other events, such as stream start and segment, also come through here.
                if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_CAPS) {
                    auto* caps = static_cast<CapsSeen*>(data);
                    std::lock_guard<std::mutex> lock(caps->mMutex);
                    caps->mSeen = true;
                    caps->mChanged.notify_all();
                }
                return GST_PAD_PROBE_OK;
            },
            &seen, nullptr);
        gst_object_unref(pad);
        gst_element_set_state(pipeline, GST_STATE_PLAYING);
        {
            std::unique_lock<std::mutex> lock(seen.mMutex);
            // The predicate covers caps that came before the wait began, as well as spurious
            // wakeups.
            seen.mChanged.wait_for(
                lock, std::chrono::milliseconds(OpenTimeoutMs), [&seen] { return seen.mSeen; });
        }
        state.PauseTiming();
        // Stops streaming before the pipeline is released and before seen, which the probe holds
        // by bare pointer, leaves scope.
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CameraOpen_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
