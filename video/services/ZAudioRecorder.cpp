/*
 * Holds the part of a sound-only recorder that needs no open device: the current and offered
 * formats, the checks before preview and recording, and a bounded queue of captured blocks. Device
 * handling goes on to ZMediaRecorder, and derived classes supply the actual stop and pause. Each
 * device setter runs through one wrapper, which starts a preview again if one was running. The
 * format changes through StoreAudioFormat, so the byte limit of the queue follows it. The queue
 * itself is touched only under mBufferLock, while the limit is atomic and is read without it.
 */
#include "video/services/ZAudioRecorder.h"

#include "framework/avdevices/AudioFormatHelpers.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "video/services/IAVDeviceEnumerator.h"
#include "video/services/ZAVRecorderConnectionEventArgs.h"

#include <QDebug>
#include <QMutexLocker>

#include <algorithm>
#include <limits>

namespace OrvikVideo {

namespace {

constexpr int DefaultFormatRates[] = { 8000, 11025, 22050, 44100 };

// Turns a format into the byte limit of the queue: 44100 Hz, 16-bit stereo has 4 bytes a frame, so
// 176400 bytes a second and, for two seconds, 352800. The product is 64-bit and capped at the
// largest int, so it cannot wrap to a negative limit.
int BufferLimitOf(const QAudioFormat& format)
{
    // An unset format can report a negative rate; clamping gives a limit of 0, with which the
    // queue keeps just its newest block.
    const qint64 perSecond = qint64(std::max(format.sampleRate(), 0)) * std::max(format.bytesPerFrame(), 0);
    return int(
        std::min<qint64>(perSecond * ZAudioRecorder::BufferedSeconds, std::numeric_limits<int>::max()));
}

} // namespace

// mAudioFormat is declared before mBufferLimit in the class and so is already built when the limit
// is computed from it. Keep that order.
ZAudioRecorder::ZAudioRecorder(IAVDeviceEnumerator* enumerator, QObject* parent)
    : IAudioRecorder(parent)
    , ZMediaRecorder(enumerator)
    , mBufferLimit(BufferLimitOf(mAudioFormat))
{
    if (mEnumerator) {
        mEnumerator->DeviceAdded.AddHandler(ZTwoArgDelegate(this, &ZAudioRecorder::OnAudioDeviceAdded));
        mEnumerator->DeviceRemoved.AddHandler(ZTwoArgDelegate(this, &ZAudioRecorder::OnAudioDeviceRemoved));
    }
}

ZAudioRecorder::~ZAudioRecorder()
{
    // During destruction a virtual call reaches this class's version, not an override in a derived
    // class.
    ClearAudioFormats(mAudioFormats);
}

bool ZAudioRecorder::HasSameLayout(const QAudioFormat& a, const QAudioFormat& b)
{
    return a.codec() == b.codec() && a.byteOrder() == b.byteOrder() && a.channelCount() == b.channelCount()
        && a.sampleType() == b.sampleType() && a.sampleSize() == b.sampleSize();
}

bool ZAudioRecorder::IsOfferedRate(int rate)
{
    return rate >= MinOfferedRate && rate <= MaxOfferedRate;
}

void ZAudioRecorder::StoreAudioFormat(const QAudioFormat& format)
{
    // The limit is stored after the format and without mBufferLock; a block appended meanwhile is
    // measured against either the old or the new limit.
    mAudioFormat = format;
    mBufferLimit = BufferLimitOf(format);
}

bool ZAudioRecorder::ChangeDeviceWithWindow(const QUuid& device, int kind)
{
    // State and window are read before ChangeDevice, so AfterDeviceChange is told what held before
    // the switch.
    const int previousState = mState;
    QObject* window = GetAudioWindow();
    const bool changed = ChangeDevice(device, kind);
    AfterDeviceChange(changed, window, previousState);
    return changed;
}

bool ZAudioRecorder::SetCamera(const QUuid& camera)
{
    return ChangeDeviceWithWindow(camera, DeviceType::Video);
}

bool ZAudioRecorder::SetMicrophone(const QUuid& microphone)
{
    return ChangeDeviceWithWindow(microphone, DeviceType::Audio);
}

bool ZAudioRecorder::SetACompression(const QUuid& compressor)
{
    return ChangeDeviceWithWindow(compressor, DeviceType::ACompression);
}

bool ZAudioRecorder::SetVCompression(const QUuid& compressor)
{
    return ChangeDeviceWithWindow(compressor, DeviceType::VCompression);
}

void ZAudioRecorder::AfterDeviceChange(bool changed, QObject*, int previousState)
{
    // Only a preview is resumed. A recorder that was recording or stopped before the change is not
    // started again here.
    if (changed && previousState == MediaRecorderState::Preview) {
        SetMode(MediaRecorderMode::Preview);
        Preview();
    }
}

bool ZAudioRecorder::Connect(const QUuid&, const QUuid& microphone, const QUuid& acompressor)
{
    // ChooseDevices writes the devices it settled on into its arguments, so it works on copies: a
    // request for the default microphone reaches the base class as the real device id, and the
    // caller's ids stay as they were.
    QUuid chosenMicrophone = microphone;
    QUuid chosenCompressor = acompressor;
    if (!ChooseDevices(chosenMicrophone, chosenCompressor))
        return false;
    return ZMediaRecorder::Connect(QUuid(), chosenMicrophone, QUuid());
}

bool ZAudioRecorder::Disconnect()
{
    ClearAudioFormats(mAudioFormats);
    ZMediaRecorder::Disconnect();
    return true;
}

void ZAudioRecorder::SetState(MediaRecorderState::Enum state)
{
    // A sound recorder runs inside the experiment's recording, which holds the keep-awake level:
    // its own states leave that level alone.
    StoreState(state);
}

bool ZAudioRecorder::StopIfActive()
{
    // mKeepActive wins over the state: with it set, even a running preview or recording goes on
    // and the result is false.
    if (mKeepActive || (mState != MediaRecorderState::Preview && mState != MediaRecorderState::Recording))
        return false;
    Stop();
    return true;
}

void ZAudioRecorder::SetAutoNumberEnabled(bool enabled)
{
    // Setting the value already held emits nothing, so a control wired both ways to this setting
    // does not loop. Volume and mute follow the same rule.
    if (enabled == mAutoNumberEnabled)
        return;
    mAutoNumberEnabled = enabled;
    emit NotifyAutoNumber();
}

void ZAudioRecorder::SetVolume(int volume)
{
    if (volume == mVolume)
        return;
    mVolume = volume;
    emit NotifyVolumeChanged(volume);
}

void ZAudioRecorder::SetMuted(bool muted)
{
    if (muted == mMuted)
        return;
    mMuted = muted;
    emit NotifyMutedChanged(muted);
}

void ZAudioRecorder::Record()
{
    if (!HasValidAudioFormat()) {
        qDebug() << "Unsupported Audio Format - Cannot Record Audio!";
        SetState(MediaRecorderState::Error);
        return;
    }
    {
        // AppendBufferedData reads and sets this flag under the same lock, possibly on another
        // thread. Preview does not reset it, so a new overflow warning needs a new recording.
        QMutexLocker lock(&mBufferLock);
        mBufferOverflowReported = false;
    }
    ZMediaRecorder::Record();
}

void ZAudioRecorder::Preview()
{
    if (!HasValidAudioFormat()) {
        qDebug() << "Unsupported Audio Format - Cannot Preview Audio!";
        SetState(MediaRecorderState::Error);
        return;
    }
    ZMediaRecorder::Preview();
}

void ZAudioRecorder::EmitDeviceChangeSignals()
{
    // Each flag is cleared before its signal goes out. A slot that changes the device again can
    // then set the flag anew, and a nested call does not announce the same change twice.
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

bool ZAudioRecorder::ChangeAudioWindow(QObject* window)
{
    // The flag spans both the stop and the switch, so code that runs inside Stop can tell a window
    // change from an ordinary stop. Stopping comes first, while the old window is still set.
    mChangingWindow = true;
    StopIfActive();
    SetAudioWindow(window);
    mChangingWindow = false;
    return true;
}

void ZAudioRecorder::SetAudioWindow(QObject* window)
{
    if (window != mAudioWindow.data())
        mAudioWindow = window;
}

bool ZAudioRecorder::HasValidAudioFormat() const
{
    return AudioFormatCode(mAudioFormat) != -1;
}

QList<int> ZAudioRecorder::GetSampleRates() const
{
    // With a 16-bit stereo format current, offers of 44100 stereo, 8000 stereo, 22050 mono and
    // 8000 stereo again give 8000 and 44100: the mono layout differs and the repeat is skipped.
    QList<int> rates;
    for (const QAudioFormat& format : mAudioFormats) {
        if (HasSameLayout(format, mAudioFormat) && !rates.contains(format.sampleRate()))
            rates.append(format.sampleRate());
    }
    std::sort(rates.begin(), rates.end());
    return rates;
}

void ZAudioRecorder::SetSampleRate(int rate)
{
    if (rate == mAudioFormat.sampleRate())
        return;
    // The rate is changed on a copy and stored as a whole, so the queue limit moves too: going
    // from 44100 to 22050 Hz in 16-bit stereo halves it from 352800 to 176400 bytes. The signal
    // follows, so slots read the new format.
    QAudioFormat format = mAudioFormat;
    format.setSampleRate(rate);
    StoreAudioFormat(format);
    emit SampleRateChanged(rate);
}

int ZAudioRecorder::GetMinSampleRate() const
{
    // The list is ascending, so its first entry is the lowest rate; 0 means that no offered format
    // matches the current layout.
    const QList<int> rates = GetSampleRates();
    return rates.isEmpty() ? 0 : rates.first();
}

int ZAudioRecorder::GetMaxSampleRate() const
{
    const QList<int> rates = GetSampleRates();
    return rates.isEmpty() ? 0 : rates.last();
}

int ZAudioRecorder::BufferLimitBytes() const
{
    return mBufferLimit;
}

int ZAudioRecorder::GetBufferedByteCount()
{
    QMutexLocker lock(&mBufferLock);
    return int(mBufferedBytes);
}

bool ZAudioRecorder::TakeBufferedData(QByteArray& bytes, int& size)
{
    QMutexLocker lock(&mBufferLock);
    if (!mBufferedData.isEmpty()) {
        bytes = mBufferedData.takeFirst();
        // The count drops under the same lock as the block leaves, keeping mBufferedBytes equal to
        // the sum of the queued blocks.
        mBufferedBytes -= bytes.size();
    }
    // Here size is a flag of 0 or 1, whereas AppendBufferedData reports a byte count through it.
    size = bytes.isEmpty() ? 0 : 1;
    return size != 0;
}

bool ZAudioRecorder::AppendBufferedData(QByteArray& bytes, int& size)
{
    QMutexLocker lock(&mBufferLock);
    // Both sizes are read before the move, which leaves the contents of bytes unspecified.
    size = bytes.size();
    mBufferedBytes += bytes.size();
    mBufferedData.append(std::move(bytes));
    bytes = QByteArray();
    // The newest block stays even when it alone is more than the bound.
    const int limit = mBufferLimit;
    int dropped = 0;
    // With a limit of 352800 and blocks of 100000 bytes, the fourth block brings the sum to
    // 400000; one old block goes and 300000 remain.
    while (mBufferedBytes > limit && mBufferedData.size() > 1) {
        mBufferedBytes -= mBufferedData.takeFirst().size();
        ++dropped;
    }
    if (dropped > 0 && !mBufferOverflowReported) {
        mBufferOverflowReported = true;
        qWarning().noquote() << QStringLiteral(
            "ZAudioRecorder: the reader fell behind; the oldest sound blocks are dropped to keep %1 bytes")
                                    .arg(limit);
    }
    return true;
}

void ZAudioRecorder::ClearAudioFormats(QList<QAudioFormat>& formats)
{
    formats.clear();
}

int ZAudioRecorder::BuildDefaultAudioFormats()
{
    // Clearing first makes a repeated call replace the list instead of doubling it.
    ClearAudioFormats(mAudioFormats);
    for (int rate : DefaultFormatRates) {
        QAudioFormat format;
        format.setSampleSize(16);
        format.setSampleRate(rate);
        mAudioFormats.append(format);
    }
    return mAudioFormats.size();
}

void ZAudioRecorder::RaiseConnectionEvent(IAudioRecorder& recorder, ZAVRecorderConnectionEventArgs& arguments)
{
    if (DeviceConnected.HandlerCount() == 0)
        return;
    if (arguments.mConnected)
        DeviceConnected.Raise(recorder, arguments);
    else
        DeviceDisconnected.Raise(recorder, arguments);
}

} // namespace OrvikVideo
