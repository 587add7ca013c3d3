/*
 * Carries a camera recorder through its life around one GStreamer pipeline: choosing devices,
 * connecting, disconnecting and destruction. ChooseDevices turns the chosen ids into device
 * strings and has the sources made; Connect then composes the graph unless it is already built,
 * and Disconnect releases the graph before the sources. Two frame taps hand frames over as events
 * posted to this object, so teardown also removes the events still queued. The file kind of a
 * recording follows from the devices and the chosen encoder.
 */
#include "video/backends/GstVideoRecorder.h"

#include "video/backends/GstFrameTap.h"
#include "video/backends/GstSourceFactory.h"
#include "video/backends/GstTeeBranch.h"
#include "video/services/CameraExposureFactory.h"
#include "video/services/GStreamerRuntime.h"
#include "video/services/IAVDeviceEnumerator.h"
#include "video/services/ZVideoExposure.h"
#include "video/services/ZVideoFrameEvent.h"

#include <QCoreApplication>
#include <QDebug>

#include <gst/gst.h>

#include <cmath>

namespace OrvikVideo {

namespace {

// Whether the encoder factory makes H.264 or H.265, by its output caps or, when it is not here,
// by its name.
bool IsH26xEncoder(const QString& factoryName)
{
    // The name is tried first because it needs neither GStreamer nor an installed encoder:
    // "x264enc" matches "x264" at once, while "jpegenc" matches nothing and goes on to the caps.
    for (const char* mark : { "x264", "x265", "h264", "h265" }) {
        if (factoryName.contains(QLatin1String(mark), Qt::CaseInsensitive))
            return true;
    }
    if (!StartGStreamer())
        return false;
    GstElementFactory* factory = gst_element_factory_find(factoryName.toUtf8().constData());
    if (!factory)
        return false;
    bool h26x = false;
    // The template list belongs to the factory and is not freed here. One H.264 or H.265 structure
    // on any source pad settles the answer and ends both loops.
    for (const GList* item = gst_element_factory_get_static_pad_templates(factory); item && !h26x;
         item = item->next) {
        auto* pad = static_cast<GstStaticPadTemplate*>(item->data);
        if (pad->direction != GST_PAD_SRC)
            continue;
        GstCaps* caps = gst_static_caps_get(&pad->static_caps);
        for (guint i = 0; i < gst_caps_get_size(caps) && !h26x; ++i) {
            const GstStructure* structure = gst_caps_get_structure(caps, i);
            h26x = gst_structure_has_name(structure, "video/x-h264")
                || gst_structure_has_name(structure, "video/x-h265");
        }
        // The caps came with a reference of their own, given back on every pass, also after a
        // match.
        gst_caps_unref(caps);
    }
    gst_object_unref(factory);
    return h26x;
}

} // namespace

GstVideoRecorder::GstVideoRecorder(IAVDeviceEnumerator* enumerator, QObject* parent)
    : GstVideoRecorder(enumerator, parent, std::make_unique<GstSourceFactory>())
{
}

GstVideoRecorder::GstVideoRecorder(
    IAVDeviceEnumerator* enumerator, QObject* parent, std::unique_ptr<IGstSourceFactory> sources)
    : ZVideoRecorder(enumerator, parent)
    , mSources(std::move(sources))
    , mPreviewBranch(std::make_unique<GstTeeBranch>())
    , mRecordingBranch(std::make_unique<GstTeeBranch>())
    , mPreviewTap(std::make_shared<GstFrameTap>(this, GstFrameTap::PreviewTapId))
    , mCaptureTap(std::make_shared<GstFrameTap>(this, GstFrameTap::CaptureTapId))
{
    // A tap starts enabled; this one is switched off so that no preview frame is posted before a
    // video window is there.
    mPreviewTap->SetEnabled(false);
    mBackend = GStreamerBackend;
    setObjectName(QStringLiteral("GstVideoRecorder"));
    BuildDefaultVideoFormats();
    LoadSettings();
    ValidateFrameSettings();
    SetExposureControls(CreateCameraExposure(QString(), enumerator));
    // The front end follows the enumerator's device events; its handlers are this class's.
}

GstVideoRecorder::~GstVideoRecorder()
{
    // The pipeline's threads post nothing more to a recorder on its way out.
    mPreviewTap->Detach();
    // Both taps must be detached before the discards below, or a streaming thread could post
    // another frame after the queue was emptied.
    mCaptureTap->Detach();
    if (mPipelineState == GST_STATE_PLAYING && StopIfActive())
        DiscardPendingFrameEvents();
    // The pipeline goes first and leaves the sources open; only then are the sources themselves
    // released.
    ReleaseGraphFilters();
    ReleaseCaptureFilters();
    // Repeated without a condition, since the discard above runs only for a playing pipeline that
    // was stopped.
    DiscardPendingFrameEvents();
}

// Empties both sides of the hand-over. A tap keeps its waiting frame until the posted event is
// handled, so removing the events alone would leave a frame behind that no event comes to take.
void GstVideoRecorder::DiscardPendingFrameEvents()
{
    QCoreApplication::removePostedEvents(this, ZVideoFrameEvent::VideoFrameEventType());
    mPreviewTap->FramesDiscarded();
    mCaptureTap->FramesDiscarded();
}

// The front end chooses first; the lookups then use the ids it stored, not the arguments. With a
// connected choice the result tells whether the sources were made, yet the state becomes Stopped
// and the signals go out either way. Otherwise the device strings are cleared, so none of an
// earlier choice remains.
bool GstVideoRecorder::ChooseDevices(QUuid& camera, QUuid& microphone, QUuid& vcompressor)
{
    const bool chosen = ZVideoRecorder::ChooseDevices(camera, microphone, vcompressor);
    if (chosen && IsConnected()) {
        mCameraDevice = mEnumerator->GetDeviceString(mCameraID, DeviceType::Video);
        // A microphone that is not connected gives an empty device string instead of failing the
        // choice.
        mMicrophoneDevice = mEnumerator->IsDeviceConnected(mMicrophoneID, DeviceType::Audio)
            ? mEnumerator->GetDeviceString(mMicrophoneID, DeviceType::Audio)
            : QString();
        const bool created = CreateCaptureFilters();
        SetState(MediaRecorderState::Stopped);
        EmitDeviceChangeSignals();
        return created;
    }
    mCameraDevice.clear();
    mMicrophoneDevice.clear();
    SetState(MediaRecorderState::Disconnected);
    EmitDeviceChangeSignals();
    return chosen;
}

bool GstVideoRecorder::Connect(const QUuid& camera, const QUuid& microphone, const QUuid& vcompressor)
{
    const bool anyDevice = !camera.isNull() || !microphone.isNull();
    // With at least one device named, an existing connection or the same three ids returns true
    // before anything is touched. Two null ids skip this and always reach the front end.
    if (anyDevice
        && (mConnected
            || (camera == mCameraID && microphone == mMicrophoneID && vcompressor == mVCompressionID)))
        return true;
    if (!ZVideoRecorder::Connect(camera, microphone, vcompressor))
        return false;
    // The front end accepted the ids but no device is connected: this counts as success, and no
    // graph is composed.
    if (!IsConnected())
        return true;
    // A graph already built is kept. When composing fails, mConnected stays false and a later call
    // is not stopped by it.
    mConnected = mCaptureGraphBuilt || ComposeCaptureGraph();
    return mConnected;
}

bool GstVideoRecorder::Disconnect()
{
    StopIfActive();
    ZVideoRecorder::Disconnect();
    DiscardPendingFrameEvents();
    // With neither source open there is nothing to release, and the graph is left alone.
    if (!mCameraSource && !mMicrophoneSource)
        return true;
    ReleaseGraphFilters();
    return ReleaseCaptureFilters();
}

bool GstVideoRecorder::DisconnectAndClear()
{
    Stop();
    // Without a graph only the queued frames need removing.
    if (mCaptureGraphBuilt)
        ReleaseGraphFilters();
    else
        DiscardPendingFrameEvents();
    return ZVideoRecorder::DisconnectAndClear();
}

// "No device" has two forms, the null id and NullDeviceUID; both are checked for the camera and
// for the microphone.
bool GstVideoRecorder::IsAudioOnly() const
{
    return (mCameraID.isNull() || mCameraID == NullDeviceUID) && !mMicrophoneID.isNull()
        && mMicrophoneID != NullDeviceUID;
}

// Empty when there is no enumerator or no compressor is chosen, which ChooseFileKind takes as AVI.
QString GstVideoRecorder::CompressorFactoryName() const
{
    if (!mEnumerator || mVCompressionID.isNull() || mVCompressionID == NullDeviceUID)
        return QString();
    return mEnumerator->GetDeviceString(mVCompressionID, DeviceType::VCompression);
}

int GstVideoRecorder::ChooseFileKind()
{
    const QString name = GetVCompressionName();
    const auto mp4 = [&name] {
        qDebug().noquote()
            << QStringLiteral("Video Compressor %1 selected, movie file type is MP4").arg(name);
        return Mp4FileKind;
    };
    // Sound alone is settled before the compressor is looked at, so a chosen JPEG encoder does not
    // turn it into AVI.
    if (IsAudioOnly())
        return mp4();
    const QString factory = CompressorFactoryName();
    // For a camera, "x264enc" gives Mp4FileKind (1). An encoder whose name tells nothing and whose
    // factory is not found gives AviFileKind (2).
    if (!factory.isEmpty() && IsH26xEncoder(factory))
        return mp4();
    return AviFileKind;
}

void GstVideoRecorder::SlotDebug()
{
    qDebug().noquote() << QStringLiteral("GstVideoRecorder: state %1, pipeline %2, subtype %3, negotiated "
                                         "%4x%5 at %6 fps, preview %7, recording %8")
                              .arg(mState)
                              .arg(QString::fromUtf8(gst_element_state_get_name(GstState(mPipelineState))))
                              .arg(mCaptureSubtype)
                              .arg(mNegotiatedSize.width())
                              .arg(mNegotiatedSize.height())
                              .arg(mNegotiatedRate, 0, 'f', 3)
                              .arg(IsPreviewBranchLinked())
                              .arg(IsRecordingBranchLinked());
}

void GstVideoRecorder::SetFrameRateByIndex(int index)
{
    // The list is fetched once, so the range check and the read see the same entries; an index
    // outside it, such as -1, changes nothing.
    const QList<ZFrameRate> rates = GetFrameRates();
    if (index >= 0 && index < rates.size())
        SetFrameRate(rates.at(index));
}

} // namespace OrvikVideo
