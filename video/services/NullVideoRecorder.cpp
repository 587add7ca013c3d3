#include "video/services/NullVideoRecorder.h"

#include "framework/avdevices/AVDefaults.h"
#include "framework/core/xml/XmlHelpers.h"
#include "video/services/IAVDeviceEnumerator.h"
#include "video/services/MediaRecorderState.h"
#include "video/services/VideoHelpers.h"

#include <QDomElement>

namespace OrvikVideo {

namespace {
const QString IdAttribute = QStringLiteral("ID");
const QString CameraAttribute = QStringLiteral("VideoDeviceID");
const QString MicrophoneAttribute = QStringLiteral("AudioDeviceID");
const QString CompressorAttribute = QStringLiteral("VCompressionDeviceID");
const QString CaptureFileAttribute = QStringLiteral("CaptureFileName");
const QString AutoNumberCountAttribute = QStringLiteral("AutoNumberCount");
const QString AutoNumberAttribute = QStringLiteral("AutoNumberEnabled");
const QString FirstFrameAttribute = QStringLiteral("FirstFrameTime");
} // namespace

NullVideoRecorder::NullVideoRecorder(IAVDeviceEnumerator* enumerator, QObject* parent)
    : IVideoRecorder(parent)
    , ZMediaRecorder(enumerator)
{
    mBackend = NullBackend;
    setObjectName(QStringLiteral("NullVideoRecorder"));
}

NullVideoRecorder::~NullVideoRecorder()
{
    ReleaseDevices();
}

bool NullVideoRecorder::Connect(const QUuid& camera, const QUuid& microphone, const QUuid& vcompressor)
{
    QUuid chosenCamera = camera;
    QUuid chosenMicrophone = microphone;
    QUuid chosenCompressor = vcompressor;
    return ChooseDevices(chosenCamera, chosenMicrophone, chosenCompressor);
}

bool NullVideoRecorder::ChooseDevices(QUuid& camera, QUuid& microphone, QUuid& vcompressor)
{
    if (camera.isNull())
        return false;
    ReleaseDevices();
    if (mEnumerator) {
        if (vcompressor == DefaultDeviceUID)
            vcompressor = mEnumerator->GetDefaultDevice(DeviceType::VCompression);
        mEnumerator->AcquireDevice(camera, DeviceType::Video);
        mEnumerator->AcquireDevice(microphone, DeviceType::Audio);
        mEnumerator->AcquireDevice(vcompressor, DeviceType::VCompression);
    }
    mCameraID = camera;
    mMicrophoneID = microphone;
    mVCompressionID = vcompressor;
    mCameraChanged = mMicrophoneChanged = mVCompressionChanged = true;
    mDeviceCount = (camera.isNull() ? 0 : 1) + (microphone.isNull() ? 0 : 1);
    mConnected = true;
    SetState(MediaRecorderState::Stopped);
    EmitDeviceChangeSignals();
    return mEnumerator && mEnumerator->IsDeviceConnected(camera, DeviceType::Video);
}

void NullVideoRecorder::ReleaseDevices()
{
    ZMediaRecorder::DisconnectAndClear();
}

bool NullVideoRecorder::Disconnect()
{
    StopIfActive();
    return ZMediaRecorder::Disconnect();
}

bool NullVideoRecorder::DisconnectAndClear()
{
    Stop();
    return Disconnect();
}

void NullVideoRecorder::SetState(MediaRecorderState::Enum state)
{
    if (state == mState)
        return;
    StoreState(state);
    emit StateChanged(state);
}

bool NullVideoRecorder::StopIfActive()
{
    if (mKeepActive || (mState != MediaRecorderState::Preview && mState != MediaRecorderState::Recording))
        return false;
    Stop();
    return true;
}

void NullVideoRecorder::SetAutoNumberEnabled(bool enabled)
{
    if (enabled == mAutoNumberEnabled)
        return;
    mAutoNumberEnabled = enabled;
    emit NotifyAutoNumber();
}

void NullVideoRecorder::SetVolume(int volume)
{
    if (volume == mVolume)
        return;
    mVolume = volume;
    emit NotifyVolumeChanged(volume);
}

void NullVideoRecorder::SetMuted(bool muted)
{
    if (muted == mMuted)
        return;
    mMuted = muted;
    emit NotifyMutedChanged(muted);
}

void NullVideoRecorder::Record()
{
    if (mState != MediaRecorderState::Disconnected && mState != MediaRecorderState::Recording)
        ZMediaRecorder::Record();
}

void NullVideoRecorder::Preview()
{
    if (mState != MediaRecorderState::Disconnected && mState != MediaRecorderState::Preview)
        ZMediaRecorder::Preview();
}

void NullVideoRecorder::SetMode(int mode)
{
    if (mode == mMode)
        return;
    mMode = mode;
    StopIfActive();
}

int NullVideoRecorder::ChooseFileKind()
{
    return CaptureFileKind(AVDefaults::Instance()->GetCaptureFileExtension(0));
}

void NullVideoRecorder::EmitDeviceChangeSignals()
{
    if (mCameraChanged) {
        mCameraChanged = false;
        emit NotifyCameraChanged(mCameraID);
    }
    if (mMicrophoneChanged) {
        mMicrophoneChanged = false;
        emit NotifyMicrophoneChanged(mMicrophoneID);
    }
    if (mVCompressionChanged) {
        mVCompressionChanged = false;
        emit NotifyVCompressionChanged(mVCompressionID);
    }
    if (mACompressionChanged) {
        mACompressionChanged = false;
        emit NotifyACompressionChanged(mACompressionID);
    }
}

void NullVideoRecorder::Save(QDomElement& element)
{
    element.setAttribute(IdAttribute, mEUID.toString());
    element.setAttribute(CameraAttribute, mCameraID.toString());
    element.setAttribute(MicrophoneAttribute, mMicrophoneID.toString());
    element.setAttribute(CompressorAttribute, mVCompressionID.toString());
    element.setAttribute(CaptureFileAttribute, mCaptureFileName);
    XmlWriteIntAttribute(element, AutoNumberCountAttribute, mAutoNumberCount);
    XmlWriteBoolAttribute(element, AutoNumberAttribute, mAutoNumberEnabled);
    if (mFirstFrameTime.isValid())
        element.setAttribute(FirstFrameAttribute, QString::number(mFirstFrameTime.toSecsSinceEpoch()));
}

void NullVideoRecorder::Load(QDomElement& element)
{
    if (element.hasAttribute(CaptureFileAttribute))
        SetCaptureFileName(element.attribute(CaptureFileAttribute));
    XmlReadIntAttribute(element, AutoNumberCountAttribute, mAutoNumberCount);
    XmlReadBoolAttribute(element, AutoNumberAttribute, mAutoNumberEnabled);
    bool ok = false;
    const qint64 seconds = element.attribute(FirstFrameAttribute).toLongLong(&ok);
    if (ok)
        mFirstFrameTime = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

} // namespace OrvikVideo
