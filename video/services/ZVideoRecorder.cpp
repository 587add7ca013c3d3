/*
 * Keeps the chosen devices, the video window and the preview together while devices are switched,
 * unplugged and plugged in again. A switch goes through ChangeDeviceWithWindow, which notes window
 * and state, lets the common base change the device, then has AfterDeviceChange put the window
 * back and resume a preview. OnVideoDeviceRemoved counts losses in mLostDeviceCount; in the error
 * state OnVideoDeviceAdded counts them down and reconnects at zero. DisconnectAndClear tells the
 * exposure object that no camera is left before the base clears the rest.
 */
#include "video/services/ZVideoRecorder.h"

#include "framework/avdevices/AVDefaults.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "video/services/IAVDeviceEnumerator.h"
#include "video/services/IVideoExposure.h"
#include "video/services/VideoNameTables.h"
#include "video/services/ZAVDeviceAddRemoveEventArgs.h"
#include "video/services/ZAVRecorderConnectionEventArgs.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace OrvikVideo {

namespace {

// Held in a function so that the string is built at the first call, which lets other static
// objects set it at any time during start-up. One value serves all recorders.
QString& RecorderSettingsLabelKey()
{
    static QString key;
    return key;
}

QString& RecorderSettingsLabelText()
{
    static QString text;
    return text;
}

// Picture values count as equal within a relative 1e-12 of their shifted values.
bool StorePictureValue(double value, double& stored)
{
    // The shift keeps the relative test usable near zero, where a tolerance proportional to the
    // value would shrink to nothing. For 0.5 the shifted value is 10.5, so differences up to about
    // 1.05e-11 count as equal.
    const double a = value + 10.0;
    const double b = stored + 10.0;
    if (std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b)))
        return false;
    stored = value;
    return true;
}

// A name from a driver as one line of plain text, at most 256 characters.
QString PlainDeviceName(const QString& name)
{
    QString plain = name.left(256);
    for (QChar& c : plain) {
        // The test looks at single UTF-16 units, so a character stored as a surrogate pair becomes
        // two question marks and the length stays the same.
        if (!c.isPrint())
            c = QLatin1Char('?');
    }
    return plain;
}

} // namespace

ZVideoRecorder::ZVideoRecorder(IAVDeviceEnumerator* enumerator, QObject* parent)
    : IVideoRecorder(parent)
    , ZMediaRecorder(enumerator)
    , mFrameSize(std::make_unique<QSize>(640, 360))
    , mCompressionQuality(AVDefaults::Instance()->mVideoCompressionQuality)
{
    // Without an enumerator the recorder follows no device events, and IsConnected and
    // IsCameraAvailable answer false. The handlers are virtual, so a call through these member
    // pointers reaches a back end's override.
    if (mEnumerator) {
        mEnumerator->DeviceAdded.AddHandler(ZTwoArgDelegate(this, &ZVideoRecorder::OnVideoDeviceAdded));
        mEnumerator->DeviceRemoved.AddHandler(ZTwoArgDelegate(this, &ZVideoRecorder::OnVideoDeviceRemoved));
    }
}

ZVideoRecorder::~ZVideoRecorder()
{
    // The exposure object goes first, while the members of this class still exist.
    // ClearVideoFormats is virtual, but in a destructor this class's own version runs, as the
    // derived part is already gone.
    mExposure.reset();
    ClearVideoFormats(mVideoFormats);
    mFrameSize.reset();
}

void ZVideoRecorder::SetSettingsLabelKey(const QString& key)
{
    RecorderSettingsLabelKey() = key;
}

void ZVideoRecorder::SetSettingsLabelText(const QString& text)
{
    RecorderSettingsLabelText() = text;
}

QString ZVideoRecorder::GetSettingsLabelKey()
{
    return RecorderSettingsLabelKey();
}

QString ZVideoRecorder::GetSettingsLabelText()
{
    return RecorderSettingsLabelText();
}

// Takes ownership and deletes the object held before. Passing the object already held would delete
// it and leave a dangling pointer.
void ZVideoRecorder::SetExposureControls(IVideoExposure* exposure)
{
    mExposure.reset(exposure);
}

IVideoExposure* ZVideoRecorder::GetExposure() const
{
    return mExposure.get();
}

void ZVideoRecorder::TellExposureTheCamera(const QUuid& camera)
{
    if (mExposure)
        mExposure->SetDevice(camera);
}

void ZVideoRecorder::UpdateFileKind()
{
    const int kind = ChooseFileKind();
    if (kind < 0 || kind >= AVDefaults::CaptureFileKindCount) {
        qWarning().noquote()
            << QStringLiteral("ZVideoRecorder: no capture file kind %1, kind 0 used").arg(kind);
        mFileKind = 0;
    } else {
        mFileKind = kind;
    }
}

bool ZVideoRecorder::ChangeDeviceWithWindow(const QUuid& device, int kind)
{
    // Both are noted before ChangeDevice, which may alter the state and the window.
    const int previousState = mState;
    QObject* window = mVideoWindow.data();
    const bool changed = ChangeDevice(device, kind);
    AfterDeviceChange(changed, window, previousState);
    return changed;
}

bool ZVideoRecorder::SetCamera(const QUuid& camera)
{
    return ChangeDeviceWithWindow(camera, DeviceType::Video);
}

bool ZVideoRecorder::SetMicrophone(const QUuid& microphone)
{
    return ChangeDeviceWithWindow(microphone, DeviceType::Audio);
}

bool ZVideoRecorder::SetACompression(const QUuid& compressor)
{
    return ChangeDeviceWithWindow(compressor, DeviceType::ACompression);
}

bool ZVideoRecorder::SetVCompression(const QUuid& compressor)
{
    return ChangeDeviceWithWindow(compressor, DeviceType::VCompression);
}

void ZVideoRecorder::AfterDeviceChange(bool changed, QObject* window, int previousState)
{
    if (!changed)
        return;
    SetVideoWindow(window);
    // Only a preview is resumed. A recording that was running before the device change is not
    // started again.
    if (previousState == MediaRecorderState::Preview) {
        SetMode(MediaRecorderMode::Preview);
        Preview();
    }
}

bool ZVideoRecorder::Connect(const QUuid& camera, const QUuid& microphone, const QUuid& vcompressor)
{
    // The base prepares first, and its failure ends the call before any device is chosen.
    // ChooseDevices takes its ids by reference and may replace them, so it gets copies; the caller
    // does not learn of a replacement through its arguments.
    if (!ZMediaRecorder::Connect(camera, microphone, vcompressor))
        return false;
    QUuid chosenCamera = camera;
    QUuid chosenMicrophone = microphone;
    QUuid chosenCompressor = vcompressor;
    return ChooseDevices(chosenCamera, chosenMicrophone, chosenCompressor);
}

bool ZVideoRecorder::Disconnect()
{
    // The rate limits and formats belong to the camera being left, so they are emptied before the
    // base disconnects. The chosen frame size and rate stay.
    mMinFrameRate = ZFrameRate(0.0);
    mMaxFrameRate = ZFrameRate(0.0);
    ClearVideoFormats(mVideoFormats);
    return ZMediaRecorder::Disconnect();
}

bool ZVideoRecorder::DisconnectAndClear()
{
    TellExposureTheCamera(QUuid());
    return ZMediaRecorder::DisconnectAndClear();
}

void ZVideoRecorder::ReleaseDevices()
{
    DisconnectAndClear();
    // Repeated because a back end's DisconnectAndClear need not pass through the one here. When it
    // did, the second null id has no effect on a ZVideoExposure, which ignores an unchanged
    // device.
    TellExposureTheCamera(QUuid());
    mCameraID = QUuid();
    mMicrophoneID = QUuid();
    mVCompressionID = QUuid();
}

bool ZVideoRecorder::IsConnected() const
{
    // Asks the enumerator for the present state rather than reading mConnected, which holds the
    // stored connection result; the two can differ.
    return mEnumerator && mEnumerator->IsDeviceConnected(mCameraID, DeviceType::Video);
}

void ZVideoRecorder::SetState(MediaRecorderState::Enum state)
{
    if (state != mState)
        ChangeStateBase(state);
}

// True means that Stop was called, not that it succeeded. With mKeepActive set, a running preview
// or recording is left alone.
bool ZVideoRecorder::StopIfActive()
{
    if (mKeepActive && mChangingWindow)
        return false;
    if (mKeepActive || (mState != MediaRecorderState::Preview && mState != MediaRecorderState::Recording))
        return false;
    Stop();
    return true;
}

void ZVideoRecorder::SetAutoNumberEnabled(bool enabled)
{
    // An unchanged value ends the call without a signal, here and in SetVolume and SetMuted, so a
    // control connected in both directions does not loop.
    if (enabled == mAutoNumberEnabled)
        return;
    mAutoNumberEnabled = enabled;
    emit NotifyAutoNumber();
}

void ZVideoRecorder::SetVolume(int volume)
{
    if (volume == mVolume)
        return;
    mVolume = volume;
    emit NotifyVolumeChanged(volume);
}

void ZVideoRecorder::SetMuted(bool muted)
{
    if (muted == mMuted)
        return;
    mMuted = muted;
    emit NotifyMutedChanged(muted);
}

QString ZVideoRecorder::ChooseFileExtension(const QString& requested)
{
    const AVDefaults* defaults = AVDefaults::Instance();
    // Only two answers are possible: entry 5 when the request matches it exactly, case included,
    // and entry 0 for everything else.
    return requested == defaults->GetCaptureFileExtension(5) ? requested
                                                             : defaults->GetCaptureFileExtension(0);
}

void ZVideoRecorder::EmitDeviceChangeSignals()
{
    if (mCameraChanged) {
        // Each flag is cleared before its signal, so a slot that calls this method again does not
        // send the signal twice, and a flag raised anew by a slot is not lost. Several changes
        // before the call give one signal with the latest id.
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

bool ZVideoRecorder::ChangeVideoWindow(QObject* window)
{
    // The flag tells StopIfActive, and any Stop it runs, that a window change is under way.
    // Stopping comes before the switch, so the old window is still set meanwhile; the preview is
    // not started again here.
    mChangingWindow = true;
    StopIfActive();
    SetVideoWindow(window);
    mChangingWindow = false;
    return true;
}

void ZVideoRecorder::SetVideoWindow(QObject* window)
{
    // The held pointer turns null when the window is destroyed elsewhere. Passing the current
    // window again does not renew its VideoSize, so a caller that needs this must set null in
    // between, as OnVideoDeviceAdded does.
    if (window == mVideoWindow.data())
        return;
    mVideoWindow = window;
    // The video widget takes its size through its property: the widget library lies above this one.
    if (window)
        window->setProperty("VideoSize", *mFrameSize);
}

void ZVideoRecorder::SetAspectRatioMode(int mode)
{
    if (mode == mAspectRatioMode)
        return;
    mAspectRatioMode = mode;
    emit NotifyAspectRatioModeChanged(Qt::AspectRatioMode(mode));
}

void ZVideoRecorder::SetBrightness(double brightness)
{
    StorePictureValue(brightness, mBrightness);
}

void ZVideoRecorder::SetContrast(double Contrast)
{
    StorePictureValue(Contrast, mContrast);
}

void ZVideoRecorder::SetHue(double hue)
{
    StorePictureValue(hue, mHue);
}

void ZVideoRecorder::SetSaturation(double Saturation)
{
    StorePictureValue(Saturation, mSaturation);
}

QString ZVideoRecorder::GetName() const
{
    return GetCameraName();
}

bool ZVideoRecorder::IsCameraAvailable() const
{
    // A null id is answered without asking the enumerator, so the order of the three tests
    // matters.
    return mEnumerator && !mCameraID.isNull()
        && mEnumerator->GetDeviceStatus(mCameraID, DeviceType::Video) == DeviceStatus::Connected;
}

void ZVideoRecorder::RaiseConnectionEvent(IVideoRecorder& recorder, ZAVRecorderConnectionEventArgs& arguments)
{
    if (DeviceConnected.HandlerCount() == 0)
        return;
    if (arguments.mConnected)
        DeviceConnected.Raise(recorder, arguments);
    else
        DeviceDisconnected.Raise(recorder, arguments);
}

void ZVideoRecorder::OnVideoDeviceRemoved(IAVDeviceEnumerator&, ZAVDeviceAddRemoveEventArgs& arguments)
{
    // Losses are not counted while the recorder is already in the error state.
    if (mState == MediaRecorderState::Error)
        return;
    const QUuid& device = arguments.mDeviceID;
    const bool isCamera = arguments.mDeviceType == DeviceType::Video && device == mCameraID;
    const bool isMicrophone = arguments.mDeviceType == DeviceType::Audio && device == mMicrophoneID;
    if (!isCamera && !isMicrophone)
        return;
    ++mLostDeviceCount;
    const int devices = mDeviceCount;
    // With mDeviceCount at 2, losing the microphone alone raises the counter to 1 and the recorder
    // carries on; losing the camera as well makes it 2 and enters the lost state. The counter is
    // held at the number of devices.
    if (mLostDeviceCount >= devices) {
        mLostDeviceCount = devices;
        EnterLostState();
    } else if (devices > 1 && isCamera) {
        mLostDeviceCount = devices;
        EnterLostState();
    }
    ZAVRecorderConnectionEventArgs connection(mEUID, mConnected);
    RaiseConnectionEvent(*this, connection);
}

void ZVideoRecorder::OnVideoDeviceAdded(IAVDeviceEnumerator&, ZAVDeviceAddRemoveEventArgs& arguments)
{
    const QUuid& device = arguments.mDeviceID;
    const int kind = arguments.mDeviceType;
    // The name comes from the driver: printed as plain text and cut short.
    const QString name = mEnumerator ? PlainDeviceName(mEnumerator->GetDeviceName(device, kind)) : QString();
    qDebug().noquote() << QStringLiteral(
                              "DIREZIDADIZ: Inside ZVideoRecorder::OnVideoDeviceAdded() with deviceName = ")
            + name + QStringLiteral(", mLostDeviceCount = ") + QString::number(mLostDeviceCount)
            + QStringLiteral(", and mState = ") + QString::number(mState);
    const bool isCamera = kind == DeviceType::Video && device == mCameraID;
    const bool isMicrophone = kind == DeviceType::Audio && device == mMicrophoneID;
    const QString shown = mEnumerator ? mEnumerator->GetDeviceDisplayName(device, kind).left(256) : QString();
    if (mState == MediaRecorderState::Error) {
        // An error with no counted loss has another cause, so a device that appears then does not
        // trigger a reconnect. Neither does a device the recorder does not use.
        if (mLostDeviceCount <= 0 || (!isCamera && !isMicrophone))
            return;
        if (--mLostDeviceCount > 0)
            return;
        qDebug().noquote() << DeviceKindName(kind)
                + QStringLiteral("ZVideoRecorder: All Lost Devices Found!, Reconnecting");
        // The error state is left before Reconnect runs, so a failed attempt is not put back into
        // it here.
        SetState(MediaRecorderState::Stopped);
        const bool wasConnected = mConnected;
        mConnected = Reconnect();
        if (!mConnected) {
            qDebug().noquote() << QStringLiteral("ZVideorecorder: Failed to reconnecting to ") + shown;
        } else if (!wasConnected) {
            // Listeners are told only when the connection went from false to true, not after a
            // reconnect that found it still marked as connected.
            ZAVRecorderConnectionEventArgs connection(mEUID, true);
            RaiseConnectionEvent(*this, connection);
        }
        return;
    }
    if (!isCamera && !isMicrophone)
        return;
    qDebug().noquote()
        << QStringLiteral("ZVideoRecorder: %1 Device %2 Added, connecting").arg(DeviceKindName(kind), shown);
    if (mEnumerator && mEnumerator->IsDeviceConnected(device, kind)) {
        // The ids and the window are copied first because DisconnectAndClear may forget them, and
        // Connect needs them afterwards.
        const QUuid camera = mCameraID;
        const QUuid microphone = mMicrophoneID;
        const QUuid vcompressor = mVCompressionID;
        QObject* window = mVideoWindow.data();
        DisconnectAndClear();
        // The window is removed and set again so that SetVideoWindow sees a change and passes it
        // the frame size in force after the new connection.
        SetVideoWindow(nullptr);
        Connect(camera, microphone, vcompressor);
        SetVideoWindow(window);
    }
    // Sent whether or not the connection succeeded; mConnected tells the receiver which.
    ZAVRecorderConnectionEventArgs connection(mEUID, mConnected);
    RaiseConnectionEvent(*this, connection);
}

} // namespace OrvikVideo
