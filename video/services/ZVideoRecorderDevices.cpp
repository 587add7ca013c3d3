/*
 * Settles which camera, microphone and video compressor a recorder ends up holding. The three ids
 * come in as requests and go out as the ids chosen, after defaults, substitutes and remembered
 * names have been applied. The camera is settled before the microphone because the final
 * microphone choice can depend on it, and the compressor comes last, taken only when a camera id
 * is set. The ids kept go into members, from which a later call releases the devices.
 */
#include "video/services/ZVideoRecorder.h"

#include "framework/avdevices/AVDefaults.h"
#include "framework/core/settings/ZSettings.h"
#include "video/services/IAVDeviceEnumerator.h"
#include "video/services/IVideoExposure.h"

#include <QDebug>

namespace OrvikVideo {

namespace {

const QString ChoiceGroup = QStringLiteral("VideoRecorder");
const QString RememberedCameraKey = QStringLiteral("VideoDeviceName");
const QString RememberedMicrophoneKey = QStringLiteral("AudioDeviceName");

// Covers both an id that was never set and the explicit no-device id. DefaultDeviceUID is not
// covered.
bool IsNullOrNoDevice(const QUuid& device)
{
    return device.isNull() || device == NullDeviceUID;
}

// True when the choice was left open. NullDeviceUID is not covered, so it does not trigger the
// lookups that test this.
bool IsNullOrDefault(const QUuid& device)
{
    return device.isNull() || device == DefaultDeviceUID;
}

} // namespace

// Returns true when a camera or microphone id was settled and a held one is connected; otherwise
// the device count goes back to 0. Without an enumerator it returns false and leaves the arguments
// as they were.
bool ZVideoRecorder::ChooseDevices(QUuid& camera, QUuid& microphone, QUuid& vcompressor)
{
    if (!mEnumerator)
        return false;
    IAVDeviceEnumerator& devices = *mEnumerator;
    const AVDefaults* defaults = AVDefaults::Instance();
    const bool wasLost = mPreviousState == MediaRecorderState::Error;
    // The requests are copied now because the arguments are overwritten below, while the release
    // checks must compare the held ids with what the caller asked for.
    const QUuid requestedCamera = camera;
    const QUuid requestedMicrophone = microphone;
    const QUuid requestedCompressor = vcompressor;

    if (IsNullOrDefault(microphone))
        microphone = devices.GetPairedDevice(camera, DeviceType::Video);
    if (vcompressor == DefaultDeviceUID) {
        ZSettings settings;
        vcompressor = ReadDefaultVCompression(settings);
        mCompressionQuality = ReadCompressionQuality(settings);
    }

    // A camera asked for again after an error is not released first; otherwise the held one is
    // given back before the new one is acquired.
    if (!IsNullOrNoDevice(mCameraID) && !(wasLost && mCameraID == requestedCamera)) {
        devices.ReleaseDevice(mCameraID, DeviceType::Video);
        mCameraID = QUuid();
        TellExposureTheCamera(QUuid());
        --mDeviceCount;
    }
    // The microphone may have been paired with the requested camera, so a substitute camera needs
    // a new pairing. This flag carries that down to the code that takes the camera over.
    bool replaced = false;
    if (camera == NullDeviceUID) {
        replaced = true;
    } else if (!camera.isNull() && !devices.AcquireDevice(camera, DeviceType::Video)) {
        camera = devices.AcquireFreeDevice(DeviceType::Video);
        replaced = !camera.isNull();
    }
    if (camera.isNull()) {
        qDebug().noquote() << QStringLiteral("Unable to Find a suitable Video Capture Device") << Q_FUNC_INFO;
    } else {
        mCameraID = camera;
        mCameraChanged = true;
        ++mDeviceCount;
        TellExposureTheCamera(camera);
        if (replaced) {
            microphone = devices.GetPairedDevice(camera, DeviceType::Video);
            qDebug().noquote() << QStringLiteral("Requested Video Device Not Found, selected camera")
                               << devices.GetDeviceDisplayName(camera, DeviceType::Video)
                               << QStringLiteral("With Microphone")
                               << devices.GetDeviceDisplayName(microphone, DeviceType::Audio);
        }
    }

    if (!mMicrophoneID.isNull() && mCameraID != NullDeviceUID
        && !(wasLost && mMicrophoneID == requestedMicrophone)) {
        devices.ReleaseDevice(mMicrophoneID, DeviceType::Audio);
        mMicrophoneID = QUuid();
        --mDeviceCount;
    }
    // A microphone still left open is looked up by its remembered name, but only if the remembered
    // camera is the one now held, since the two names are saved together. Failing that, a sole
    // connected microphone is taken; with two or more the choice stays open.
    if (!mCameraID.isNull() && devices.IsDeviceConnected(mCameraID, DeviceType::Video)
        && IsNullOrDefault(microphone)) {
        ZSettings settings;
        settings.beginGroup(ChoiceGroup);
        const QString rememberedCamera
            = settings.ReadText(RememberedCameraKey, defaults->mLeadingEntryNames[DeviceType::Video]);
        if (rememberedCamera == devices.GetDeviceName(mCameraID, DeviceType::Video)) {
            const QString rememberedMicrophone
                = settings.ReadText(RememberedMicrophoneKey, defaults->mLeadingEntryNames[DeviceType::Audio]);
            microphone = devices.FindOrCreateDeviceByName(rememberedMicrophone, DeviceType::Audio);
        }
        settings.endGroup();
        if (IsNullOrDefault(microphone)) {
            const AVDeviceList connected = devices.GetConnectedDevices(DeviceType::Audio, false);
            if (connected.size() == 1)
                microphone = connected.first().GetUID();
        }
    }
    if (mCameraID == NullDeviceUID) {
        microphone = NullDeviceUID;
    } else if (!microphone.isNull() && !devices.AcquireDevice(microphone, DeviceType::Audio)) {
        qDebug() << "Failed to open audio device!";
        microphone = NullDeviceUID;
    }
    if (IsNullOrNoDevice(microphone)) {
        qDebug().noquote() << QStringLiteral("Unable to Find a suitable Audio Capture Device") << Q_FUNC_INFO;
        mCaptureAudio = false;
    } else {
        mMicrophoneID = microphone;
        mMicrophoneChanged = true;
        ++mDeviceCount;
        // A microphone can be acquired without being connected. It is then held and counted, but
        // audio capture stays off.
        mCaptureAudio = devices.GetDeviceStatus(microphone, DeviceType::Audio) == DeviceStatus::Connected;
        if (replaced)
            qDebug().noquote() << QStringLiteral("Selected microphone ")
                    + devices.GetDeviceDisplayName(microphone, DeviceType::Audio);
    }

    // The compressor follows the same release rule as the microphone but takes no part in
    // mDeviceCount.
    if (!mVCompressionID.isNull() && mCameraID != NullDeviceUID
        && !(wasLost && mVCompressionID == requestedCompressor)) {
        devices.ReleaseDevice(mVCompressionID, DeviceType::VCompression);
        mVCompressionID = QUuid();
    }
    if (!mCameraID.isNull() && !IsNullOrNoDevice(vcompressor)) {
        if (!devices.AcquireDevice(vcompressor, DeviceType::VCompression))
            vcompressor = devices.AcquireFreeDevice(DeviceType::VCompression);
        // Finding no compressor is only logged; it does not make the whole choice fail.
        if (vcompressor.isNull()) {
            qDebug().noquote() << QStringLiteral("Unable to Find a suitable Video Compression Device")
                               << Q_FUNC_INFO;
        } else {
            mVCompressionID = vcompressor;
            mVCompressionChanged = true;
        }
    }

    UpdateFileKind();
    mCaptureFileName = DefaultCaptureFileName();
    if ((!camera.isNull() || !microphone.isNull())
        && (devices.IsDeviceConnected(mCameraID, DeviceType::Video)
            || devices.IsDeviceConnected(mMicrophoneID, DeviceType::Audio)))
        return true;
    mDeviceCount = 0;
    return false;
}

} // namespace OrvikVideo
