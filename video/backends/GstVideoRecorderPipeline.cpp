/*
 * Builds, runs and takes down the GStreamer pipeline: camera, caps filter and, for a compressed
 * camera, a JPEG decoder feed a tee, from which a preview branch and a recording branch hang.
 * ComposeCaptureGraph builds it, RunPipeline starts it, and LinkRecordingBranch claims a file and
 * attaches a newly built branch while the pipeline may already run. Streaming threads only post
 * queued calls to the recorder, stamped with mPipelineGeneration, so that news from a dropped
 * pipeline is ignored. ReleaseGraphFilters ends a running recording before it stops the pipeline,
 * and keeps the sources for the next one.
 */
#include "video/backends/GstVideoRecorder.h"

#include "video/backends/GstCapsFormats.h"
#include "video/backends/GstEncoderQuality.h"
#include "video/backends/GstFrameTap.h"
#include "video/backends/GstTeeBranch.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <gst/gst.h>

#include <cmath>
#include <initializer_list>
#include <memory>

namespace OrvikVideo {

namespace {

const char* const JpegEncoder = "jpegenc";
// Longest wait for a recording's end when its pipeline is dropped (a disconnect, a lost camera, the
// program closing); the main thread waits no longer. An encoder gives the frames it holds only at
// the end, which takes a while on a slow computer; what a cut-short end leaves stays playable, the
// MP4 file being written in fragments.
constexpr int RecordingEndBudgetMs = GstTeeBranch::EndOfStreamTimeoutMs;
// The queue's "leaky" value that drops a frame arriving at a full queue.
constexpr int RecordingQueueLeaksNewest = 1;
// An MP4 file is written as a fragment a second, each playable without the index written at the end.
constexpr guint Mp4FragmentMs = 1000;
// The raw formats the frame converters read; a camera's own format among them passes unconverted.
const char* const PreviewFormats = "video/x-raw,format=(string){I420,YUY2,NV12,YV12,BGRx,BGRA}";
// Encoders that put the microphone's sound into an MP4 file, by preference.
const char* const Mp4SoundEncoders[] = { "avenc_aac", "fdkaacenc", "voaacenc", "lamemp3enc" };

// The new element carries a floating reference, which a bin takes over when the element is added.
// One that reaches no bin must be freed with a ref_sink followed by an unref, as the failure paths
// below do.
GstElement* MakeElement(const char* factory, const char* name)
{
    GstElement* element = gst_element_factory_make(factory, name);
    if (!element)
        qDebug().noquote() << QStringLiteral("GstVideoRecorder: no element %1").arg(QLatin1String(factory));
    return element;
}

// Finds the factory without making an element; the reference that the lookup returns is given back
// at once.
bool HasFactory(const QString& name)
{
    GstElementFactory* factory = gst_element_factory_find(name.toUtf8().constData());
    if (!factory)
        return false;
    gst_object_unref(factory);
    return true;
}

// Only an encoder is made from a compressor's name, which comes from a stored experiment.
bool IsEncoderFactory(const QString& name)
{
    GstElementFactory* factory = gst_element_factory_find(name.toUtf8().constData());
    if (!factory)
        return false;
    const char* klass = gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS);
    // The metadata string belongs to the factory, so it is examined before the factory is
    // released.
    const bool encoder = klass && QString::fromUtf8(klass).contains(QLatin1String("Encoder"));
    gst_object_unref(factory);
    return encoder;
}

// Links "src" to "sink" along the chain without checking caps there: the negotiation checks them
// once the camera runs, and caps checks while linking cost more than opening the camera.
bool LinkChain(std::initializer_list<GstElement*> chain)
{
    // Stops at the first pair that does not link and leaves the earlier links in place; the caller
    // discards the elements.
    GstElement* previous = nullptr;
    for (GstElement* element : chain) {
        if (previous
            && !gst_element_link_pads_full(previous, "src", element, "sink", GST_PAD_LINK_CHECK_HIERARCHY))
            return false;
        previous = element;
    }
    return true;
}

// Judges by the pad's template caps, as nothing is negotiated when the branch is built. For
// example, jpegenc offers image/jpeg, which intersects the list below, so the answer is true; an
// encoder without a static "src" pad gives false.
bool GivesStillPictures(GstElement* encoder)
{
    GstPad* source = gst_element_get_static_pad(encoder, "src");
    if (!source)
        return false;
    GstCaps* given = gst_pad_get_pad_template_caps(source);
    GstCaps* still = gst_caps_from_string("image/jpeg; image/png");
    const bool stands = given && gst_caps_can_intersect(given, still);
    gst_caps_unref(still);
    if (given)
        gst_caps_unref(given);
    gst_object_unref(source);
    return stands;
}

// Gives the bin a "sink" pad that forwards to its first element, so that the branch can be linked
// from outside as one element. The bin owns the ghost pad once it is added.
bool AddGhostSink(GstElement* bin, GstElement* first)
{
    GstPad* target = gst_element_get_static_pad(first, "sink");
    if (!target)
        return false;
    const bool added = gst_element_add_pad(bin, gst_ghost_pad_new("sink", target));
    gst_object_unref(target);
    return added;
}

} // namespace

// Leaves the pipeline built but not started. A repeated call returns true without rebuilding; a
// failure after the pipeline is made takes everything down again and sets the Error state, while
// the early refusals change no state.
bool GstVideoRecorder::ComposeCaptureGraph()
{
    if (mCaptureGraphBuilt)
        return true;
    if (mPreviewActive || mRecordingActive || (!mCameraSource && !mMicrophoneSource))
        return false;
    if (mCaptureFileName.isEmpty()) {
        qDebug().noquote() << QStringLiteral("Cannot Build Capture Graph - Need Filename");
        return false;
    }
    SetMode(MediaRecorderMode::Capture);
    // Sinking the floating reference makes the recorder an owner of the pipeline;
    // ReleaseGraphFilters gives that reference back.
    mPipeline = GST_ELEMENT(gst_object_ref_sink(gst_pipeline_new("GstVideoRecorder")));
    // The generation rises here and at teardown. If the old pipeline ran as 3, its release makes 4
    // and this one runs as 5, so calls queued with 3 or 4 no longer match.
    ++mPipelineGeneration;
    GstBus* bus = gst_pipeline_get_bus(GST_PIPELINE(mPipeline));
    // The handler runs on whichever thread posts the message, so it touches no recorder state
    // beyond the generation and queues the work for the recorder's thread. Every message is
    // dropped from the bus afterwards, so nothing piles up there unread.
    gst_bus_set_sync_handler(
        bus,
        [](GstBus*, GstMessage* message, gpointer data) -> GstBusSyncReply {
            auto* recorder = static_cast<GstVideoRecorder*>(data);
            switch (GST_MESSAGE_TYPE(message)) {
            case GST_MESSAGE_STATE_CHANGED:
                // Each element posts its own state changes; only the pipeline's are passed on.
                if (!GST_IS_PIPELINE(GST_MESSAGE_SRC(message)))
                    break;
                [[fallthrough]];
            case GST_MESSAGE_ERROR:
            case GST_MESSAGE_WARNING: {
                // Dropping the message releases the bus's reference, so the queued call holds one
                // of its own until it has run or is discarded.
                std::shared_ptr<GstMessage> held(gst_message_ref(message), &gst_message_unref);
                const int generation = recorder->mPipelineGeneration;
                QMetaObject::invokeMethod(
                    recorder,
                    [recorder, held, generation] {
                        // What a dropped pipeline posted is no news of the camera.
                        if (generation == recorder->mPipelineGeneration)
                            recorder->OnBusMessage(held.get());
                    },
                    Qt::QueuedConnection);
                break;
            }
            default:
                break;
            }
            return GST_BUS_DROP;
        },
        this, nullptr);
    gst_object_unref(bus);

    bool built = true;
    // With only a microphone the pipeline stays empty and mTee null, and LinkRecordingBranch then
    // refuses.
    if (mCameraSource) {
        mCapsFilter = MakeElement("capsfilter", "capturecaps");
        mTee = MakeElement("tee", "videotee");
        GstElement* decoder = mNeedsDecompressor ? MakeElement("jpegdec", "decoder") : nullptr;
        // A missing decoder counts as a failure only when the camera's format needs one.
        built = mCapsFilter && mTee && (decoder || !mNeedsDecompressor);
        if (built) {
            if (mFilterCaps)
                g_object_set(mCapsFilter, "caps", mFilterCaps, nullptr);
            // The tee goes on without branches (no preview, no recording).
            g_object_set(mTee, "allow-not-linked", TRUE, nullptr);
            gst_bin_add_many(GST_BIN(mPipeline), mCameraSource, mCapsFilter, mTee, nullptr);
            if (decoder) {
                gst_bin_add(GST_BIN(mPipeline), decoder);
                built = LinkChain({ mCameraSource, mCapsFilter, decoder, mTee });
            } else {
                built = LinkChain({ mCameraSource, mCapsFilter, mTee });
            }
            if (!built)
                qDebug().noquote() << QStringLiteral("GstVideoRecorder: cannot link the camera %1 as %2")
                                          .arg(mCameraDevice, mCaptureSubtype);
        } else {
            // None of these has joined the pipeline yet, so each is freed by itself. The members
            // are cleared after that, or they would point to freed elements.
            for (GstElement* element : { mCapsFilter, mTee, decoder }) {
                if (element)
                    gst_object_unref(gst_object_ref_sink(element));
            }
            mCapsFilter = nullptr;
            mTee = nullptr;
        }
        if (built) {
            GstPad* pad = gst_element_get_static_pad(mCapsFilter, "src");
            // The probe sits before the decoder and so sees the size and rate the camera itself
            // delivers. It stays in place, so a later change of caps is reported as well.
            gst_pad_add_probe(
                pad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM,
                [](GstPad*, GstPadProbeInfo* info, gpointer data) -> GstPadProbeReturn {
                    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
                    // Other downstream events, such as segments and tags, pass untouched.
                    if (GST_EVENT_TYPE(event) != GST_EVENT_CAPS)
                        return GST_PAD_PROBE_OK;
                    GstCaps* caps = nullptr;
                    gst_event_parse_caps(event, &caps);
                    const GstStructure* structure = caps ? gst_caps_get_structure(caps, 0) : nullptr;
                    const QSize size = GstCapsFormats::MediaTypeFrameSize(structure);
                    const double rate = GstCapsFormats::MediaTypeFrameRate(structure);
                    auto* recorder = static_cast<GstVideoRecorder*>(data);
                    const int generation = recorder->mPipelineGeneration;
                    // This is a streaming thread; the values are copied into a queued call, and
                    // OnCapsNegotiated runs on the recorder's thread.
                    QMetaObject::invokeMethod(
                        recorder,
                        [recorder, size, rate, generation] {
                            if (generation == recorder->mPipelineGeneration)
                                recorder->OnCapsNegotiated(size, rate);
                        },
                        Qt::QueuedConnection);
                    return GST_PAD_PROBE_OK;
                },
                this, nullptr);
            gst_object_unref(pad);
            built = LinkPreviewBranch();
        }
        if (built) {
            // The elements a recording cannot do without are looked up now, so a missing one fails
            // the composition and not the first recording. The muxer follows the file kind: mp4mux
            // for MP4, avimux otherwise.
            const QString mux
                = GetFileKind() == Mp4FileKind ? QStringLiteral("mp4mux") : QStringLiteral("avimux");
            for (const QString& factory :
                { QString::fromLatin1(JpegEncoder), mux, QStringLiteral("filesink") }) {
                if (!HasFactory(factory)) {
                    qDebug().noquote()
                        << QStringLiteral("GstVideoRecorder: no element %1 for the recording").arg(factory);
                    built = false;
                }
            }
            // A missing compressor is logged now and leaves the preview alone; recordings store JPEG
            // frames then.
            RecordingEncoderName();
        }
    }
    // Set on failure too; ReleaseGraphFilters clears it again, so the next call composes afresh.
    mCaptureGraphBuilt = true;
    if (!built) {
        ReleaseGraphFilters();
        SetState(MediaRecorderState::Error);
        return false;
    }
    return true;
}

// The order matters: the recording is ended while data can still flow, then the pipeline stops,
// and only then are the branches dropped and the sources taken out. Calling it with nothing built
// does nothing.
void GstVideoRecorder::ReleaseGraphFilters()
{
    if (!mCaptureGraphBuilt && !mPipeline)
        return;
    DiscardPendingFrameEvents();
    // Raised before the wait below, so calls already queued by the old pipeline are ignored when
    // they arrive.
    ++mPipelineGeneration;
    // A recording cut off here (a disconnect, a lost device) still gets its file ended.
    mRecordingBranch->EndAndWait(RecordingEndBudgetMs);
    if (mPipeline) {
        // Going to NULL completes before the call returns and ends the streaming threads, so none
        // of them is inside a branch or the bus handler when those go.
        gst_element_set_state(mPipeline, GST_STATE_NULL);
        GstBus* bus = gst_pipeline_get_bus(GST_PIPELINE(mPipeline));
        gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
        gst_object_unref(bus);
    }
    mRecordingBranch->Drop();
    mPreviewBranch->Drop();
    if (mPipeline) {
        // The sources stay open for the next pipeline.
        for (GstElement* source : { mCameraSource, mMicrophoneSource }) {
            // The microphone is a child of the recording bin when sound is recorded, so a source
            // is removed here only if the pipeline itself is its parent. Left inside, it would be
            // taken down with the pipeline.
            if (source && GST_OBJECT_PARENT(source) == GST_OBJECT(mPipeline))
                gst_bin_remove(GST_BIN(mPipeline), source);
        }
        gst_object_unref(mPipeline);
        mPipeline = nullptr;
    }
    // In READY an element holds its device but streams nothing, which lets the next pipeline start
    // from there.
    for (GstElement* source : { mCameraSource, mMicrophoneSource }) {
        if (source)
            gst_element_set_state(source, GST_STATE_READY);
    }
    mCapsFilter = nullptr;
    mTee = nullptr;
    mPipelineState = GST_STATE_NULL;
    mNegotiated = false;
    mCaptureGraphBuilt = false;
    SetMode(MediaRecorderMode::NotInitialized);
}

// True means only that the start was accepted. The change may finish later, and mPipelineState
// follows when the pipeline's message reaches OnBusMessage.
bool GstVideoRecorder::RunPipeline()
{
    if (!mPipeline)
        return false;
    if (gst_element_set_state(mPipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        qDebug().noquote()
            << QStringLiteral("GstVideoRecorder: the pipeline of %1 does not start").arg(mCameraDevice);
        return false;
    }
    return true;
}

// READY and not NULL: the stream ends, yet the elements keep their devices for the next
// RunPipeline. False is also the answer when there is no pipeline.
bool GstVideoRecorder::HaltPipeline()
{
    if (!mPipeline)
        return false;
    return gst_element_set_state(mPipeline, GST_STATE_READY) != GST_STATE_CHANGE_FAILURE;
}

// Nanoseconds since the pipeline began to play, or 0 while it is not known to play or has no
// clock. With a base time of 5 s and the clock at 12 s it gives 7000000000.
qint64 GstVideoRecorder::RunningTime() const
{
    if (!mPipeline || mPipelineState != GST_STATE_PLAYING)
        return 0;
    GstClock* clock = gst_element_get_clock(mPipeline);
    if (!clock)
        return 0;
    const GstClockTime now = gst_clock_get_time(clock);
    gst_object_unref(clock);
    const GstClockTime base = gst_element_get_base_time(mPipeline);
    // Both times are unsigned, so a clock at or before the base must not be subtracted: the
    // difference would wrap to a huge value.
    return now > base ? qint64(now - base) : 0;
}

// Runs on the recorder's thread through the queued call made in the bus handler. Warnings are only
// logged; errors go on to OnPipelineError after the error's text has been copied and its memory
// freed.
void GstVideoRecorder::OnBusMessage(GstMessage* message)
{
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_STATE_CHANGED:
        if (GST_MESSAGE_SRC(message) == GST_OBJECT(mPipeline)) {
            GstState state = GST_STATE_NULL;
            gst_message_parse_state_changed(message, nullptr, &state, nullptr);
            mPipelineState = state;
        }
        break;
    case GST_MESSAGE_ERROR:
    case GST_MESSAGE_WARNING: {
        GError* error = nullptr;
        gchar* debug = nullptr;
        if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR)
            gst_message_parse_error(message, &error, &debug);
        else
            gst_message_parse_warning(message, &error, &debug);
        const QString text = GstCapsFormats::GstErrorText(error);
        qDebug().noquote() << QStringLiteral("GstVideoRecorder: %1 from %2: %3 (%4)")
                                  .arg(GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR
                                          ? QStringLiteral("error")
                                          : QStringLiteral("warning"))
                                  .arg(QString::fromUtf8(GST_OBJECT_NAME(GST_MESSAGE_SRC(message))))
                                  .arg(text)
                                  .arg(QString::fromUtf8(debug ? debug : "").left(512));
        g_clear_error(&error);
        g_free(debug);
        if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR)
            OnPipelineError(message, text);
        break;
    }
    default:
        break;
    }
}

// Called for each caps event of the camera's stream, so also when the format changes during a run.
// From here on PaintPreviewFrame drops frames of another size.
void GstVideoRecorder::OnCapsNegotiated(const QSize& size, double rate)
{
    mNegotiated = true;
    // A new stream: frames that do not fit it are logged once again.
    mFrameMismatchLogged = false;
    mFrameLayoutLog.Reset();
    mNegotiatedSize = size;
    mNegotiatedRate = rate;
    // An unknown size leaves the present frame size as it is, and an equal one is not set again.
    if (size.isValid() && size != *mFrameSize)
        SetFrameSize(size);
    SetFrameRate(ZFrameRate(rate));
}

// Makes the chain queue, videoconvert, appsink, with the tap at its end. The queue gives the
// branch a thread of its own, so conversion does not run on the camera's thread.
bool GstVideoRecorder::BuildPreviewBranch()
{
    GstElement* bin = gst_bin_new("preview");
    GstElement* queue = MakeElement("queue", "previewqueue");
    GstElement* convert = MakeElement("videoconvert", "previewconvert");
    GstElement* sink = MakeElement("appsink", "previewsink");
    if (!queue || !convert || !sink) {
        // Nothing has been added to the bin yet, so the bin and each element are freed one by one.
        // After gst_bin_add_many the bin owns them, and freeing it is enough.
        for (GstElement* element : { bin, queue, convert, sink }) {
            if (element)
                gst_object_unref(gst_object_ref_sink(element));
        }
        return false;
    }
    // The preview shows the newest frames; it never holds the camera back, nor waits for the
    // recording branch's latency.
    GstCaps* formats = gst_caps_from_string(PreviewFormats);
    // At most two frames wait; a third pushes out the oldest. Without "sync" a frame is handed on
    // as it comes, not held until its clock time.
    g_object_set(sink, "max-buffers", 2u, "drop", TRUE, "sync", FALSE, "caps", formats, nullptr);
    gst_caps_unref(formats);
    gst_bin_add_many(GST_BIN(bin), queue, convert, sink, nullptr);
    if (!LinkChain({ queue, convert, sink }) || !AddGhostSink(bin, queue)) {
        gst_object_unref(gst_object_ref_sink(bin));
        return false;
    }
    GstFrameTap::AttachToAppSink(mPreviewTap, sink);
    mPreviewBranch->SetBin(bin, {}, sink);
    return true;
}

// Gives a factory name that BuildRecordingBranch can use: the chosen compressor if it is an
// encoder here, else JPEG. ComposeCaptureGraph calls it only for the log line.
QString GstVideoRecorder::RecordingEncoderName() const
{
    const QString compressor = CompressorFactoryName();
    if (compressor.isEmpty())
        return QLatin1String(JpegEncoder);
    if (!IsEncoderFactory(compressor)) {
        qDebug().noquote() << QStringLiteral(
            "Error: Cannot create video compression filter, %1 is no encoder here; JPEG frames are recorded")
                                  .arg(compressor);
        return QLatin1String(JpegEncoder);
    }
    return compressor;
}

// Builds a fresh bin for one file: queue, converter, encoder, muxer and file sink, with a
// videorate for AVI and a sound chain if wanted. The bin is handed to mRecordingBranch but not yet
// linked to the tee; on failure it is freed and the branch is not set.
bool GstVideoRecorder::BuildRecordingBranch(const QString& fileName)
{
    const bool mp4 = GetFileKind() == Mp4FileKind;
    GstElement* bin = gst_bin_new("recording");
    GstElement* queue = MakeElement("queue", "recordqueue");
    GstElement* convert = MakeElement("videoconvert", "recordconvert");
    GstElement* encoder = MakeElement(RecordingEncoderName().toUtf8().constData(), "encoder");
    // AVI keeps no frame times, only the rate: a frame left out (a slow encoder, a camera slower in
    // dim light) is filled with a copy of the picture before, so that every frame stays at its time.
    // Pictures that stand alone (JPEG, PNG) are copied as encoded; for an encoder whose frames build
    // on the ones before (MPEG-4, VP8) the camera's frames are copied before it.
    GstElement* rate = !mp4 && encoder ? MakeElement("videorate", "recordrate") : nullptr;
    const bool rateAfterEncoder = rate && GivesStillPictures(encoder);
    GstElement* mux = MakeElement(mp4 ? "mp4mux" : "avimux", "mux");
    GstElement* sink = MakeElement("filesink", "filesink");
    // The videorate is not tested: without it an AVI file is still written, only with no gaps
    // filled.
    if (!queue || !convert || !encoder || !mux || !sink) {
        for (GstElement* element : { bin, queue, rate, convert, encoder, mux, sink }) {
            if (element)
                gst_object_unref(gst_object_ref_sink(element));
        }
        return false;
    }
    // Returns the name of the setting it changed; an empty one means there is nothing to log.
    const QString setting = GstEncoderQuality::Apply(encoder, mCompressionQuality);
    if (!setting.isEmpty())
        qDebug().noquote() << QStringLiteral("GstVideoRecorder: compression quality %1 set through %2 of %3")
                                  .arg(mCompressionQuality)
                                  .arg(setting,
                                      QString::fromUtf8(GST_OBJECT_NAME(gst_element_get_factory(encoder))));
    if (mp4)
        g_object_set(mux, "fragment-duration", Mp4FragmentMs, nullptr);
    // An encoder that cannot keep up must not hold the camera, and with it the preview, back: the
    // queue (a second of frames at most) drops the newest frames while it is full, each counted.
    g_object_set(queue, "leaky", RecordingQueueLeaksNewest, "max-size-buffers", 0u, "max-size-bytes", 0u,
        "max-size-time", guint64(GST_SECOND), nullptr);
    // The signal handler's data lives on the heap, as it is used long after this method returns.
    // The connection owns it and deletes it when the handler is disconnected, at the latest with
    // the queue.
    struct Drops
    {
        GstVideoRecorder* mRecorder;
        QString mFile;
    };
    mRecordingDrops = 0;
    g_signal_connect_data(
        queue, "overrun", G_CALLBACK(+[](GstElement*, gpointer data) {
            const Drops* drops = static_cast<Drops*>(data);
            // Each overrun is counted, but only the first of a recording is logged, or a slow
            // encoder would flood the log.
            if (drops->mRecorder->mRecordingDrops++ == 0)
                qDebug().noquote() << QStringLiteral(
                    "GstVideoRecorder: the encoder does not keep up with the camera, frames are left out "
                    "of %1")
                                          .arg(drops->mFile);
        }),
        new Drops { this, fileName }, [](gpointer data, GClosure*) { delete static_cast<Drops*>(data); },
        GConnectFlags(0));
    // The sink joins a running pipeline: it must not make the pipeline wait for its preroll.
    g_object_set(sink, "location", fileName.toUtf8().constData(), "async", FALSE, nullptr);
    // The first bytes reaching the file (the muxer's header) make the recording real.
    GstPad* written = gst_element_get_static_pad(sink, "sink");
    // Carries the generation under which the branch was built, so OnFileStarted can tell a late
    // call of an earlier pipeline from one of the present.
    struct FileStart
    {
        GstVideoRecorder* mRecorder;
        int mGeneration;
    };
    gst_pad_add_probe(
        written, GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST),
        [](GstPad*, GstPadProbeInfo*, gpointer data) -> GstPadProbeReturn {
            // Copied because returning REMOVE destroys the probe and, with it, the data the
            // pointer leads to, possibly before the queued call runs.
            const FileStart start = *static_cast<FileStart*>(data);
            QMetaObject::invokeMethod(
                start.mRecorder, [start] { start.mRecorder->OnFileStarted(start.mGeneration); },
                Qt::QueuedConnection);
            return GST_PAD_PROBE_REMOVE;
        },
        new FileStart { this, mPipelineGeneration },
        [](gpointer data) { delete static_cast<FileStart*>(data); });
    gst_object_unref(written);
    gst_bin_add_many(GST_BIN(bin), queue, convert, encoder, mux, sink, nullptr);
    bool linked = false;
    if (rate) {
        // The movie begins with the camera's first frame, which is dated as the run's: copies from the
        // branch's start up to it would lengthen the movie by the camera's start-up, a busy machine's
        // most.
        g_object_set(rate, "skip-to-first", TRUE, nullptr);
        gst_bin_add(GST_BIN(bin), rate);
        // For jpegenc the chain is queue, convert, encoder, rate, mux, sink; for an encoder with
        // dependent frames the rate comes before the encoder. LinkChain would not do here, as it
        // asks for a pad named "sink", while a muxer's inputs are pads made on request.
        linked = rateAfterEncoder ? gst_element_link_many(queue, convert, encoder, rate, mux, sink, nullptr)
                                  : gst_element_link_many(queue, convert, rate, encoder, mux, sink, nullptr);
    } else {
        linked = gst_element_link_many(queue, convert, encoder, mux, sink, nullptr);
    }
    if (!linked || !AddGhostSink(bin, queue)) {
        qDebug().noquote()
            << QStringLiteral("GstVideoRecorder: cannot link the recording branch to %1").arg(fileName);
        gst_object_unref(gst_object_ref_sink(bin));
        return false;
    }
    // Stays empty when sound is off, there is no microphone or its chain fails; the recording then
    // goes on with the picture alone.
    QVector<GstElement*> sources;
    if (mCaptureAudio && mMicrophoneSource && BuildAudioChain(bin, mux, mp4))
        sources.append(mMicrophoneSource);
    mRecordingBranch->SetBin(bin, sources, sink);
    return true;
}

// Runs the microphone through converter, volume, encoder and queue into the muxer. AVI takes the
// sound unencoded, so there the encoder is left out. False leaves the bin without sound elements,
// still fit for a silent movie.
bool GstVideoRecorder::BuildAudioChain(GstElement* bin, GstElement* mux, bool mp4)
{
    const char* soundEncoder = nullptr;
    if (mp4) {
        // The first encoder installed wins: with avenc_aac missing and voaacenc and lamemp3enc
        // present, voaacenc is taken.
        for (const char* factory : Mp4SoundEncoders) {
            if (HasFactory(QLatin1String(factory))) {
                soundEncoder = factory;
                break;
            }
        }
        if (!soundEncoder) {
            qDebug().noquote() << QStringLiteral(
                "GstVideoRecorder: no sound encoder for MP4, recording without sound");
            return false;
        }
    }
    GstElement* convert = MakeElement("audioconvert", "soundconvert");
    GstElement* volume = MakeElement("volume", "volume");
    GstElement* encoder = soundEncoder ? MakeElement(soundEncoder, "soundencoder") : nullptr;
    GstElement* queue = MakeElement("queue", "soundqueue");
    if (!convert || !volume || !queue || (soundEncoder && !encoder)) {
        for (GstElement* element : { convert, volume, encoder, queue }) {
            if (element)
                gst_object_unref(gst_object_ref_sink(element));
        }
        return false;
    }
    // Muting counts as volume 0. The value is read when the branch is built.
    g_object_set(volume, "volume", GstCapsFormats::VolumeFactor(mMuted ? 0 : mVolume), nullptr);
    // The microphone itself becomes a child of the recording bin, which is why LinkRecordingBranch
    // and ReleaseGraphFilters look at its parent.
    gst_bin_add_many(GST_BIN(bin), mMicrophoneSource, convert, volume, queue, nullptr);
    bool linked = gst_element_link_many(mMicrophoneSource, convert, volume, nullptr);
    if (encoder) {
        gst_bin_add(GST_BIN(bin), encoder);
        linked = linked && gst_element_link_many(volume, encoder, queue, nullptr);
    } else {
        linked = linked && gst_element_link(volume, queue);
    }
    linked = linked && gst_element_link(queue, mux);
    if (!linked) {
        qDebug().noquote() << QStringLiteral(
            "GstVideoRecorder: cannot link the microphone %1, recording without sound")
                                  .arg(mMicrophoneDevice);
        // The picture's chain in the same bin is already linked and must survive, so only the
        // sound elements are unlinked and taken out. Removing them drops the bin's references,
        // which frees the elements made here.
        gst_element_unlink(mMicrophoneSource, convert);
        gst_bin_remove(GST_BIN(bin), mMicrophoneSource);
        for (GstElement* element : { convert, volume, encoder, queue }) {
            if (element && GST_OBJECT_PARENT(element) == GST_OBJECT(bin)) {
                gst_element_unlink(element, mux);
                gst_bin_remove(GST_BIN(bin), element);
            }
        }
        return false;
    }
    return true;
}

// Refuses without a camera tee, and while the branch is linked or still coming off. The bin is
// built the first time and used again for later links, unlike the recording's, which is made for
// one file.
bool GstVideoRecorder::LinkPreviewBranch()
{
    if (!mPipeline || !mTee || mPreviewBranch->IsLinked() || mPreviewBranch->IsUnlinking())
        return false;
    if (!mPreviewBranch->HasBin() && !BuildPreviewBranch())
        return false;
    return mPreviewBranch->Link(mPipeline, mTee, 0);
}

// The preview has no file to finish, so no callback is needed.
bool GstVideoRecorder::UnlinkPreviewBranch()
{
    return mPreviewBranch->Unlink(false, nullptr);
}

// The steps depend on each other: the name is claimed before the sink is given it, the branch is
// built before the tap and offset can be set on its pads, and linking comes last, as frames flow
// from then on. mRecordingFile changes only once all has succeeded.
bool GstVideoRecorder::LinkRecordingBranch()
{
    if (!mPipeline || !mTee) {
        qDebug().noquote() << QStringLiteral("GstVideoRecorder: no camera pipeline to record from");
        return false;
    }
    if (mRecordingBranch->IsLinked() || mRecordingBranch->IsUnlinking())
        return false;
    // The common step prepared the numbered file; it is not advanced again here.
    const QString wanted = mOutputFile.isEmpty() ? GetNumberedFileName() : mOutputFile;
    if (wanted.isEmpty()) {
        qDebug().noquote() << QStringLiteral("Cannot Build Capture Graph - Need Filename");
        return false;
    }
    const QString fileName = ClaimRecordingFile(wanted);
    // Tells a caller that no file could be had, apart from the other reasons for a false result.
    mFileClaimFailed = fileName.isEmpty();
    if (mFileClaimFailed)
        return false;
    if (!BuildRecordingBranch(fileName))
        return false;
    // A movie's times start at zero though the pipeline may have run for long. After 7 s of
    // preview the offset is 7000000000, and sound captured at 7.5 s lands at 0.5 s. The picture's
    // side gets the same offset through Link.
    const qint64 offset = RunningTime();
    if (mMicrophoneSource && GST_OBJECT_PARENT(mMicrophoneSource) == GST_OBJECT(mRecordingBranch->Bin())) {
        GstPad* pad = gst_element_get_static_pad(mMicrophoneSource, "src");
        gst_pad_set_offset(pad, -offset);
        gst_object_unref(pad);
    }
    GstPad* first = gst_element_get_static_pad(mRecordingBranch->Bin(), "sink");
    // The tap sits at the branch's entry, ahead of the queue, so it sees a frame before a slow
    // encoder can cause it to be dropped. event() dates the recording from its first one.
    GstFrameTap::AttachToPad(mCaptureTap, first);
    gst_object_unref(first);
    if (!mRecordingBranch->Link(mPipeline, mTee, offset))
        return false;
    mRecordingFile = fileName;
    return true;
}

// Only now does the state become Recording. The call is ignored if the pipeline has changed since,
// or if the start is no longer awaited, as when the recording stopped before its first bytes.
void GstVideoRecorder::OnFileStarted(int generation)
{
    if (generation != mPipelineGeneration || !mAwaitingFileStart)
        return;
    mAwaitingFileStart = false;
    SetState(MediaRecorderState::Recording);
}

// Returns a name the recording may write to, or an empty string. If number 5 already holds a
// movie, the number advances and 6 is tried, up to MaxAutoNumberSkips + 1 names in all; without
// automatic numbering only the first name is tried.
QString GstVideoRecorder::ClaimRecordingFile(const QString& first)
{
    QString name = first;
    for (int attempt = 0; attempt <= MaxAutoNumberSkips; ++attempt) {
        QFile file(name);
        // NewOnly creates the file or fails if it exists, in one step, so an existing movie is not
        // truncated and the name is taken at once.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            file.close();
            return name;
        }
        const QFileInfo existing(name);
        // An empty file holds no movie, for instance one left by a claim whose recording never
        // wrote, so its name may be used.
        if (existing.isFile() && existing.size() == 0)
            return name;
        // The file is absent and yet cannot be created, as in a missing or read-only folder;
        // another number would fare no better.
        if (!existing.exists()) {
            qDebug().noquote() << QStringLiteral("GstVideoRecorder: the capture file %1 cannot be made: %2")
                                      .arg(name, file.errorString());
            return QString();
        }
        if (!IsAutoNumberEnabled())
            break;
        // Another movie has the name: never written over, the next number is tried.
        AdvanceAutoNumber();
        name = GetNumberedFileName();
        // Keeps the output file in step with the number just advanced.
        SetOutputFile(name);
    }
    qDebug().noquote() << QStringLiteral(
        "GstVideoRecorder: no free capture file name after %1, recording refused")
                              .arg(first);
    return QString();
}

// The branch comes off in its own time; the callback runs when the file has ended. Whatever must
// wait for a complete file belongs in it.
bool GstVideoRecorder::UnlinkRecordingBranch()
{
    return mRecordingBranch->Unlink(true, [this] {
        // Halting waits until here, as stopping the pipeline earlier would cut the file's end off.
        if (mHaltAfterRecording)
            HaltPipeline();
        mHaltAfterRecording = false;
        // Emitted before a following recording is linked, so mRecordingFile still names the file
        // that has just ended.
        emit CaptureFileEnded();
        if (mRecordAfterEnding) {
            mRecordAfterEnding = false;
            // The state is asked again because the recording may have been stopped while the old
            // file was ending. The new branch gets its own file; if it cannot be linked, the
            // awaited start is given up and the state becomes Error.
            if ((mState == MediaRecorderState::Recording || mAwaitingFileStart) && !LinkRecordingBranch()) {
                mAwaitingFileStart = false;
                SetState(MediaRecorderState::Error);
            }
        }
    });
}

bool GstVideoRecorder::IsPreviewBranchLinked() const
{
    return mPreviewBranch->IsLinked();
}

bool GstVideoRecorder::IsRecordingBranchLinked() const
{
    return mRecordingBranch->IsLinked();
}

bool GstVideoRecorder::IsPreviewBranchUnlinking() const
{
    return mPreviewBranch->IsUnlinking();
}

// True while the old file is still being finished. LinkRecordingBranch refuses during that time,
// and a recording wanted meanwhile begins through mRecordAfterEnding in the callback above.
bool GstVideoRecorder::IsRecordingBranchEnding() const
{
    return mRecordingBranch->IsUnlinking();
}

} // namespace OrvikVideo
