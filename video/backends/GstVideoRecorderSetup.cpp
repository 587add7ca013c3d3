/*
 * Opens a recorder's camera and microphone as GStreamer source elements and settles the caps that
 * the camera will deliver. CreateCaptureFilters drops the old graph and sources, then opens the
 * camera before the microphone, because a camera stream that carries its own sound turns
 * microphone capture off. The camera's caps feed each later step: a subtype is chosen from them,
 * the format list is read for that subtype, and the wanted size and rate are fitted to it. A
 * device that fails to open is given back to the enumerator and forgotten, so the recorder carries
 * on without it.
 */
#include "video/backends/GstVideoRecorder.h"

#include "video/backends/DSHelper.h"
#include "video/backends/GstCapsFormats.h"
#include "video/backends/GstTeeBranch.h"
#include "video/backends/IGstSourceFactory.h"
#include "video/services/GStreamerRuntime.h"
#include "video/services/IAVDeviceEnumerator.h"

#include <QDebug>

#include <gst/gst.h>

#include <cmath>

namespace OrvikVideo {

namespace {

// Rates that differ by less than this count as the same. A wanted 29.97 matches a camera's
// 30000/1001, about 0.00003 away, while 30 against 29.97 is 0.03 away and is taken as a different
// rate.
constexpr double ReadBackRateTolerance = 0.001;

// Takes a new floating element as the recorder's own and opens it; false when it does not open.
bool OpenSource(GstElement*& held, GstElement* made, const char* name)
{
    if (!made)
        return false;
    // Sinking the floating reference makes the recorder an owner, which the unref in CloseSource
    // balances. The pointer is stored before the state change, so after a failed open the caller
    // still has the element to close.
    held = GST_ELEMENT(gst_object_ref_sink(made));
    gst_object_set_name(GST_OBJECT(held), name);
    return gst_element_set_state(held, GST_STATE_READY) != GST_STATE_CHANGE_FAILURE;
}

// The subtype's name packed as a FourCC code, the way the camera's format list names formats.
quint32 SubtypeCode(const QString& subtype)
{
    // Short names are padded with spaces and long ones cut, so the four index reads below stay in
    // range.
    const QByteArray name = subtype.toLatin1().leftJustified(4, ' ', true);
    // The first letter lands in the lowest byte: "YUY2" is 59 55 59 32 in hex and gives
    // 0x32595559. The quint8 casts keep a character above 0x7F from spreading its sign bit over
    // the other bytes.
    return quint32(quint8(name[0])) | quint32(quint8(name[1])) << 8 | quint32(quint8(name[2])) << 16
        | quint32(quint8(name[3])) << 24;
}

void CloseSource(GstElement*& held)
{
    if (!held)
        return;
    // GStreamer wants an element in the NULL state before its last reference goes. Clearing the
    // pointer afterwards makes a second call harmless.
    gst_element_set_state(held, GST_STATE_NULL);
    gst_object_unref(held);
    held = nullptr;
}

} // namespace

bool GstVideoRecorder::CreateCaptureFilters()
{
    if (mCameraDevice.isEmpty() && mMicrophoneDevice.isEmpty())
        return false;
    if (!StartGStreamer()) {
        SetState(MediaRecorderState::Error);
        return false;
    }
    // OpenSource overwrites the held pointer without closing what it pointed to, so the old
    // sources have to be released before new ones are opened.
    ReleaseGraphFilters();
    ReleaseCaptureFilters();
    if (!mCameraDevice.isEmpty())
        OpenCamera();
    // mCaptureAudio is tested only after OpenCamera, which may have cleared it.
    if (mCaptureAudio && !mMicrophoneDevice.isEmpty())
        OpenMicrophone();
    // A device that failed to open does not make the result false; it shows in the emptied device
    // string and the changed flag.
    return true;
}

void GstVideoRecorder::OpenCamera()
{
    if (!OpenSource(mCameraSource, mSources->CreateCamera(mCameraDevice), "camera")) {
        DropCamera();
        return;
    }
    GstPad* pad = gst_element_get_static_pad(mCameraSource, "src");
    // The query returns caps that the recorder owns; they are kept until ReleaseCaptureFilters.
    mCameraCaps = pad ? gst_pad_query_caps(pad, nullptr) : nullptr;
    if (pad)
        gst_object_unref(pad);
    // Empty caps offer nothing and ANY caps name no sizes or rates, so neither gives a list to
    // choose a format from.
    mFormatAdjustable = mCameraCaps && !gst_caps_is_empty(mCameraCaps) && !gst_caps_is_any(mCameraCaps);
    if (!mFormatAdjustable) {
        qDebug().noquote() << QStringLiteral("GstVideoRecorder: the camera %1 offers no caps, unable to set "
                                             "frame rate for this capture source")
                                  .arg(mCameraDevice);
    } else {
        // The subtype has to come first: ReadCaptureFormatList and ApplyCaptureFormat both return
        // at once while it is empty.
        ChooseVideoSubtype();
        ReadCaptureFormatList();
        ValidateFrameSettings();
        ApplyCaptureFormat();
    }
    // A stream with its own sound leaves the microphone out.
    if (GstCapsFormats::IsMuxedStream(mCameraCaps))
        mCaptureAudio = false;
}

void GstVideoRecorder::DropCamera()
{
    CloseSource(mCameraSource);
    qDebug().noquote() << QStringLiteral("Failed to initialize camera, resetting to No Video!");
    // The device is released by its ID, so this must happen before the ID is cleared.
    if (mEnumerator)
        mEnumerator->ReleaseDevice(mCameraID, DeviceType::Video);
    mCameraID = QUuid();
    mCameraChanged = true;
    mCameraDevice.clear();
    TellExposureTheCamera(QUuid());
    mDeviceCount = qMax(0, mDeviceCount - 1);
}

void GstVideoRecorder::OpenMicrophone()
{
    if (OpenSource(mMicrophoneSource, mSources->CreateMicrophone(mMicrophoneDevice), "microphone"))
        return;
    CloseSource(mMicrophoneSource);
    if (mEnumerator)
        mEnumerator->ReleaseDevice(mMicrophoneID, DeviceType::Audio);
    mMicrophoneID = QUuid();
    mMicrophoneChanged = true;
    mMicrophoneDevice.clear();
    mCaptureAudio = false;
    mDeviceCount = qMax(0, mDeviceCount - 1);
    qDebug().noquote() << QStringLiteral("Failed to initialize microphone, resetting to No Audio!");
}

// Returns whether a source was open before the call. It also drops both caps and the chosen
// subtype, since they describe a camera that is no longer held.
bool GstVideoRecorder::ReleaseCaptureFilters()
{
    const bool held = mCameraSource || mMicrophoneSource;
    CloseSource(mCameraSource);
    CloseSource(mMicrophoneSource);
    if (mCameraCaps)
        gst_caps_unref(mCameraCaps);
    mCameraCaps = nullptr;
    if (mFilterCaps)
        gst_caps_unref(mFilterCaps);
    mFilterCaps = nullptr;
    mCaptureSubtype.clear();
    mNeedsDecompressor = false;
    return held;
}

void GstVideoRecorder::ChooseVideoSubtype()
{
    // The choice depends on the current size and rate, so it has to be made again when they
    // change, as SetFrameParameters does.
    mCaptureSubtype = GstCapsFormats::ChooseSubtype(mCameraCaps, *mFrameSize, mFrameRate.Value());
    mNeedsDecompressor = GstCapsFormats::NeedsDecoder(mCaptureSubtype);
    if (mCaptureSubtype.isEmpty())
        qDebug().noquote() << QStringLiteral("GstVideoRecorder: the camera %1 offers none of %2")
                                  .arg(mCameraDevice,
                                      GstCapsFormats::PreferredSubtypes().join(QStringLiteral(", ")));
}

int GstVideoRecorder::ReadCaptureFormatList()
{
    if (!mCameraSource || !mCameraCaps || mCaptureSubtype.isEmpty())
        return 0;
    ClearVideoFormats(mVideoFormats);
    for (const VideoParameters& format : GstCapsFormats::ReadFormats(mCameraCaps, mCaptureSubtype)) {
        AddVideoFormat(format.mFrameSize);
        // AddVideoFormat is given only the size; the rates are filled in here on the records of
        // that size. If the camera lists a size twice, the later entry's rates stay.
        for (VideoParameters& record : mVideoFormats) {
            if (record.mFrameSize == format.mFrameSize) {
                record.mLowestFrameRate = format.mLowestFrameRate;
                record.mHighestFrameRate = format.mHighestFrameRate;
                record.mFrameRates = format.mFrameRates;
            }
        }
    }
    return mVideoFormats.size();
}

void GstVideoRecorder::ApplyCaptureFormat()
{
    ApplyCaptureFormat(*mFrameSize, mFrameRate.Value());
}

// Fits the request to what the camera offers, stores the resulting caps for the caps filter and
// takes the granted size and rate as the recorder's own. It does nothing while a preview or
// recording is active, so callers must stop first.
void GstVideoRecorder::ApplyCaptureFormat(const QSize& requested, double requestedRate)
{
    if (!mCameraCaps || mCaptureSubtype.isEmpty() || mPreviewActive || mRecordingActive)
        return;
    QSize size = requested;
    double rate = requestedRate;
    // The camera's formats in the subtype, each size with its range of frame times.
    const quint32 code = SubtypeCode(mCaptureSubtype);
    const QList<VideoParameters> offered = GstCapsFormats::ReadFormats(mCameraCaps, mCaptureSubtype);
    QVector<V4l2CaptureFormat> formats;
    for (const VideoParameters& format : offered) {
        V4l2CaptureFormat entry;
        entry.mPixelFormat = code;
        entry.mSize = format.mFrameSize;
        // Rates and frame times run in opposite directions, so the highest rate gives the shortest
        // time: for 5 to 30 fps the times run from about 333,333 to 2,000,000 units of 100 ns.
        entry.mMinFrameTime = DSHelper::FrameTimeOfRate(format.mHighestFrameRate.Value());
        entry.mMaxFrameTime = DSHelper::FrameTimeOfRate(format.mLowestFrameRate.Value());
        formats.append(entry);
    }
    V4l2CaptureFormat current;
    current.mPixelFormat = code;
    current.mSize = *mFrameSize;
    current.mFrameTime = DSHelper::FrameTimeOfRate(mFrameRate.Value());
    V4l2CaptureFormat chosen;
    const MediaResult selected = DSHelper::SelectCaptureFormat(formats, current, size, rate, chosen);
    if (selected == MediaResults::InvalidArg) {
        qDebug().noquote() << QStringLiteral("Error - invalid frame rate requested");
        // The held frame time is one end of the size's range: its rate is the camera's own.
        for (const VideoParameters& format : offered) {
            // With 5 to 30 fps on offer and 60 requested, the time is held at the shortest end and
            // the rate becomes 30. Taking the rate from the list avoids the rounding of turning a
            // frame time back into a rate.
            if (format.mFrameSize == chosen.mSize)
                rate = chosen.mFrameTime <= chosen.mMinFrameTime ? format.mHighestFrameRate.Value()
                                                                 : format.mLowestFrameRate.Value();
        }
    } else if (selected == MediaResults::Fail) {
        // The caps below hold the nearest size the camera offers.
        qDebug().noquote() << QStringLiteral("Error - failed to find video format");
    }
    GstCaps* found = nullptr;
    switch (GstCapsFormats::FindStreamCapsFormat(mCameraCaps, mCaptureSubtype, size, rate, &found)) {
    case GstCapsFormats::FindResult::Found:
    case GstCapsFormats::FindResult::RateOutOfRange:
    case GstCapsFormats::FindResult::NoSuchSize:
        break;
    case GstCapsFormats::FindResult::NoCaps:
        qDebug().noquote()
            << QStringLiteral("Error - cannot Configure Video Format, no %1 caps").arg(mCaptureSubtype);
        // The earlier filter caps, size and rate stay in force here.
        return;
    }
    const GstStructure* fixed = gst_caps_get_structure(found, 0);
    const QSize readSize = GstCapsFormats::MediaTypeFrameSize(fixed);
    const double readRate = GstCapsFormats::MediaTypeFrameRate(fixed);
    // The fixed caps decide: a readable size that differs from the request replaces it, and so
    // does a differing rate below.
    if (readSize.isValid() && readSize != size) {
        qDebug().noquote() << QStringLiteral(
            "Error - Frame Size did not read back correctly (%1 x %2) & %3 fps")
                                  .arg(readSize.width())
                                  .arg(readSize.height())
                                  .arg(rate, 0, 'f', 3);
        size = readSize;
    }
    if (std::abs(readRate - rate) >= ReadBackRateTolerance) {
        qDebug().noquote() << QStringLiteral(
            "Error - Frame Rate did not read back correctly (%1 x %2) & %3 fps")
                                  .arg(size.width())
                                  .arg(size.height())
                                  .arg(rate, 0, 'f', 3);
        rate = readRate;
    }
    if (mFilterCaps)
        gst_caps_unref(mFilterCaps);
    // The recorder takes over the reference to the found caps, which is why the previous ones are
    // released just before.
    mFilterCaps = found;
    if (mCapsFilter)
        g_object_set(mCapsFilter, "caps", mFilterCaps, nullptr);
    SetFrameSize(size);
    SetFrameRate(ZFrameRate(rate));
}

} // namespace OrvikVideo
