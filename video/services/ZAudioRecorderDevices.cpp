/*
 * Picks and reserves the microphone and compressor of a sound recorder, and reacts when the
 * enumerator reports devices coming and going. ChooseDevices releases what was held, acquires the
 * new devices and sets the device count. The removal handler counts losses against that count and
 * puts the recorder into its lost state; the arrival handler counts them back down and reconnects
 * at zero. The Error state links the two: removals are ignored in it, and arrivals take the
 * recovery path.
 */
#include "video/services/ZAudioRecorder.h"

#include "video/services/IAVDeviceEnumerator.h"
#include "video/services/VideoNameTables.h"
#include "video/services/ZAVDeviceAddRemoveEventArgs.h"
#include "video/services/ZAVRecorderConnectionEventArgs.h"

#include <QDebug>

namespace OrvikVideo {

namespace {

// Two ids mean no device: the null id, and NullDeviceUID, which ChooseDevices writes when a
// microphone cannot be acquired. The test serves for compressor ids as well.
bool IsNoMicrophone(const QUuid& device)
{
    return device.isNull() || device == NullDeviceUID;
}

// A name from a driver as one line of plain text, at most 256 characters.
QString PlainAudioDeviceName(const QString& name)
{
    // The cut counts UTF-16 units. Control characters become question marks, so a name with a line
    // break stays on one log line; a character outside the basic plane turns into two marks, one
    // for each surrogate.
    QString plain = name.left(256);
    for (QChar& c : plain) {
        if (!c.isPrint())
            c = QLatin1Char('?');
    }
    return plain;
}

} // namespace

bool ZAudioRecorder::ChooseDevices(QUuid& microphone, QUuid& acompressor)
{
    if (!mEnumerator)
        return false;
    IAVDeviceEnumerator& devices = *mEnumerator;
    const bool wasLost = mPreviousState == MediaRecorderState::Error;

    // Camera and video compressor are emptied and their change flags dropped, so
    // EmitDeviceChangeSignals announces nothing for them.
    mCameraID = QUuid();
    mVCompressionID = QUuid();
    mCameraChanged = false;
    mVCompressionChanged = false;

    // A recorder that lost its microphone keeps the id it waits for; whether the device is still
    // held depends on how it was lost, so taking it again may fail for that one.
    const bool keepMicrophone = wasLost && !mMicrophoneID.isNull() && mMicrophoneID == microphone;
    // The old microphone is given back before the new one is taken. Choosing the same device
    // again, outside a recovery, therefore releases and reacquires it and still counts as a
    // change.
    if (!mMicrophoneID.isNull() && !keepMicrophone) {
        devices.ReleaseDevice(mMicrophoneID, DeviceType::Audio);
        mMicrophoneID = QUuid();
    }
    // The keep decision above used the id as requested, so a lost recorder asked for the default
    // device lets its old microphone go even if the default turns out to be the same one.
    if (microphone.isNull() || microphone == DefaultDeviceUID)
        microphone = devices.GetDefaultDevice(DeviceType::Audio);
    if (!microphone.isNull() && !devices.AcquireDevice(microphone, DeviceType::Audio) && !keepMicrophone) {
        qDebug() << "Failed to open audio device!";
        // The caller sees the failed choice through this id, and mMicrophoneID stays null because
        // the old device was released above.
        microphone = NullDeviceUID;
    }
    if (IsNoMicrophone(microphone)) {
        qDebug().noquote() << QStringLiteral("Unable to Find a suitable Audio Capture Device") << Q_FUNC_INFO;
    } else if (microphone != mMicrophoneID) {
        mMicrophoneID = microphone;
        mMicrophoneChanged = true;
    }
    // The microphone is the one device a sound recorder holds.
    mDeviceCount = mMicrophoneID.isNull() ? 0 : 1;

    // The compressor follows the microphone's rule: it is kept only in a recovery that asks for
    // the same id.
    const bool keepCompressor = wasLost && !mACompressionID.isNull() && mACompressionID == acompressor;
    if (!mACompressionID.isNull() && !keepCompressor) {
        devices.ReleaseDevice(mACompressionID, DeviceType::ACompression);
        mACompressionID = QUuid();
    }
    // Without a microphone no compressor is taken. If the requested one is refused, any free one
    // will do, and finding none does not fail the call, since the result rests on the microphone
    // alone.
    if (!mMicrophoneID.isNull() && !IsNoMicrophone(acompressor)) {
        if (!devices.AcquireDevice(acompressor, DeviceType::ACompression) && !keepCompressor)
            acompressor = devices.AcquireFreeDevice(DeviceType::ACompression);
        if (acompressor.isNull()) {
            qDebug().noquote() << QStringLiteral("Unable to Find a suitable Audio Compression Device")
                               << Q_FUNC_INFO;
        } else if (acompressor != mACompressionID) {
            mACompressionID = acompressor;
            mACompressionChanged = true;
        }
    }

    mFileKind = ChooseFileKind();
    mCaptureFileName = DefaultCaptureFileName();
    if (!IsNoMicrophone(microphone) && devices.IsDeviceConnected(microphone, DeviceType::Audio))
        return true;
    // An acquired microphone that is not connected ends here too: both counts return to zero, but
    // its id stays set.
    mDeviceCount = 0;
    mLostDeviceCount = 0;
    return false;
}

void ZAudioRecorder::OnAudioDeviceRemoved(IAVDeviceEnumerator&, ZAVDeviceAddRemoveEventArgs& arguments)
{
    // A recorder already in Error has had its loss counted; counting again would make it wait for
    // more arrivals than will come.
    if (mState == MediaRecorderState::Error)
        return;
    const QUuid& device = arguments.mDeviceID;
    // The null check keeps an event without an id from matching an empty camera or microphone
    // slot.
    const bool isCamera = !device.isNull() && device == mCameraID;
    const bool isMicrophone = !device.isNull() && device == mMicrophoneID;
    // Another device's removal leaves this recorder alone.
    if (!isCamera && !isMicrophone)
        return;
    ++mLostDeviceCount;
    const int devices = mDeviceCount;
    // With one microphone held, its removal makes the loss count 1 of 1 and the recorder is lost
    // at once. The count is capped at the devices held, so recovery waits for no more than those.
    if (mLostDeviceCount >= devices || (devices > 1 && isCamera)) {
        mLostDeviceCount = devices;
        EnterLostState();
    }
}

void ZAudioRecorder::OnAudioDeviceAdded(IAVDeviceEnumerator&, ZAVDeviceAddRemoveEventArgs& arguments)
{
    const QUuid& device = arguments.mDeviceID;
    const int kind = arguments.mDeviceType;
    const bool isMicrophone = !device.isNull() && device == mMicrophoneID;
    const QString shown
        = mEnumerator ? PlainAudioDeviceName(mEnumerator->GetDeviceDisplayName(device, kind)) : QString();
    if (mState == MediaRecorderState::Error) {
        if (mLostDeviceCount < 1 || !isMicrophone)
            return;
        // Recovery starts only when the last missing device is back: a count of 1 drops to 0 and
        // goes on, a count of 2 drops to 1 and waits.
        if (--mLostDeviceCount > 0)
            return;
        qDebug().noquote() << DeviceKindName(kind)
                + QStringLiteral("ZAudioRecorder::: All Lost Devices Found!, Reconnecting");
        // The state leaves Error before the reconnect, because OnAudioDeviceRemoved ignores
        // removals while it is set.
        SetState(MediaRecorderState::Stopped);
        // Read before mConnected is overwritten, so the event is raised only when the recorder
        // goes from disconnected to connected.
        const bool wasConnected = IsConnected();
        mConnected = Reconnect();
        if (!mConnected) {
            qDebug().noquote() << QStringLiteral("ZAudioRecorder::: Failed to reconnecting to ") + shown;
        } else if (!wasConnected) {
            ZAVRecorderConnectionEventArgs connection(mEUID, true);
            RaiseConnectionEvent(*this, connection);
        }
        return;
    }
    if (!isMicrophone)
        return;
    qDebug().noquote() << QStringLiteral("ZAudioRecorder::: %1 Device %2 Added, connecting")
                              .arg(DeviceKindName(kind), shown);
    if (mEnumerator && mEnumerator->IsDeviceConnected(device, kind)) {
        // The microphone id and the window are saved before DisconnectAndClear, so the reconnect
        // asks for the same microphone and the sound goes back to the same window.
        const QUuid camera = mCameraID;
        const QUuid microphone = mMicrophoneID;
        const QUuid vcompressor = mVCompressionID;
        QObject* window = GetAudioWindow();
        DisconnectAndClear();
        Connect(camera, microphone, vcompressor);
        SetAudioWindow(window);
    }
    // Built after the attempt, so the event carries the resulting state, whether or not a
    // reconnect was tried.
    ZAVRecorderConnectionEventArgs connection(mEUID, mConnected);
    RaiseConnectionEvent(*this, connection);
}

} // namespace OrvikVideo
