#include "video/services/NullVideoRecorder.h"

#include "framework/avdevices/AVDefaults.h"
#include "framework/core/settings/ZSettings.h"
#include "video/services/IAVDeviceEnumerator.h"
#include "video/services/NullVideoExposure.h"
#include "video/services/VideoHelpers.h"

#include <cmath>

namespace OrvikVideo {

NullVideoRecorder::NullVideoRecorder(IAVDeviceEnumerator* enumerator, QObject* parent)
    : ZVideoRecorder(enumerator, parent)
{
    mBackend = NullBackend;
    setObjectName(QStringLiteral("NullVideoRecorder"));
    BuildDefaultVideoFormats();
    LoadSettings();
    ValidateFrameSettings();
    SetExposureControls(new NullVideoExposure());
}

NullVideoRecorder::~NullVideoRecorder()
{
    StopIfActive();
    Disconnect();
}

bool NullVideoRecorder::Connect(const QUuid& camera, const QUuid& microphone, const QUuid& vcompressor)
{
    if (camera.isNull())
        return false;
    StopIfActive();
    QUuid chosenCamera = camera;
    QUuid chosenMicrophone = microphone;
    QUuid chosenCompressor = vcompressor;
    if (chosenMicrophone.isNull() && mEnumerator)
        chosenMicrophone = mEnumerator->GetPairedDevice(camera, DeviceType::Video);
    if (chosenCompressor.isNull()) {
        ZSettings settings;
        chosenCompressor = ReadDefaultVCompression(settings);
        mCompressionQuality = ReadCompressionQuality(settings);
    }
    ChooseDevices(chosenCamera, chosenMicrophone, chosenCompressor);
    mConnected = true;
    ValidateFrameSettings();
    if (QObject* window = mVideoWindow.data())
        window->setProperty("VideoSize", *mFrameSize);
    SetState(MediaRecorderState::Stopped);
    EmitDeviceChangeSignals();
    return true;
}

bool NullVideoRecorder::Disconnect()
{
    StopIfActive();
    ZVideoRecorder::Disconnect();
    return true;
}

bool NullVideoRecorder::DisconnectAndClear()
{
    Stop();
    Disconnect();
    return true;
}

void NullVideoRecorder::SetState(MediaRecorderState::Enum state)
{
    if (state == mState)
        return;
    StoreState(state);
    emit StateChanged(state);
}

bool NullVideoRecorder::ChooseDevices(QUuid& camera, QUuid& microphone, QUuid& vcompressor)
{
    const bool connected = ZVideoRecorder::ChooseDevices(camera, microphone, vcompressor);
    EmitDeviceChangeSignals();
    return connected;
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

void NullVideoRecorder::SetFrameRateByIndex(int index)
{
    const QList<ZFrameRate> rates = GetFrameRates();
    if (index >= 0 && index < rates.size())
        SetFrameRate(rates.at(index));
}

bool NullVideoRecorder::SetFrameParameters(const QSize& size, const ZFrameRate& rate)
{
    if (std::abs(rate.Value() - mFrameRate.Value()) <= 0.001 && size == *mFrameSize)
        return true;
    if (mState == MediaRecorderState::Recording)
        return false;
    const bool previewing = mState == MediaRecorderState::Preview;
    if (previewing)
        Stop();
    SetFrameSize(size);
    SetFrameRate(rate);
    if (previewing)
        Preview();
    return true;
}

} // namespace OrvikVideo
