#include "video/services/QtmmAudioRecorder.h"

#include "framework/avdevices/AudioFormatHelpers.h"
#include "video/services/AudioFrameConverter.h"
#include "video/services/IAVDeviceEnumerator.h"
#include "video/services/MediaRecorderState.h"

#include <QAudioInput>
#include <QDebug>
#include <QMetaType>

#include <algorithm>
#include <limits>

namespace OrvikVideo {

namespace {

constexpr int OfferedSampleSizes[] = { 8, 16, 24, 32 };

bool IsOfferedSampleSize(int size)
{
    return std::find(std::begin(OfferedSampleSizes), std::end(OfferedSampleSizes), size)
        != std::end(OfferedSampleSizes);
}

} // namespace

QtmmAudioRecorder::QtmmAudioRecorder(IAVDeviceEnumerator* enumerator, QObject* parent)
    : ZAudioRecorder(enumerator, parent)
{
    mBackend = QtMultimediaBackend;
    // The input's state may come through a queued connection.
    static const int stateType = qRegisterMetaType<QAudio::State>();
    Q_UNUSED(stateType);
}

QtmmAudioRecorder::~QtmmAudioRecorder()
{
    if (mMode == MediaRecorderMode::Preview || mMode == MediaRecorderMode::Capture)
        StopInput();
    ReleaseInput();
}

QAudioFormat QtmmAudioRecorder::RequestedFormat()
{
    QAudioFormat format;
    format.setSampleRate(RequestedRate);
    format.setChannelCount(1);
    format.setSampleSize(16);
    format.setSampleType(QAudioFormat::SignedInt);
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setCodec(QStringLiteral("audio/pcm"));
    return format;
}

bool QtmmAudioRecorder::Connect(const QUuid& camera, const QUuid& microphone, const QUuid& vcompressor)
{
    if (mConnected && (microphone.isNull() || microphone == mMicrophoneID))
        return true;
    if (!ZAudioRecorder::Connect(camera, microphone, vcompressor))
        return false;
    OpenInputDevice(mMicrophoneID);
    BuildDefaultAudioFormats();
    // A microphone that Qt does not list is no connection, whatever the enumerator says.
    mConnected = mInput != nullptr;
    return mConnected;
}

void QtmmAudioRecorder::OpenInputDevice(const QUuid& microphone)
{
    StoreAudioFormat(RequestedFormat());
    const QString name = mEnumerator ? mEnumerator->GetDeviceName(microphone, DeviceType::Audio) : QString();
    mAudioDeviceInfo = QAudioDeviceInfo();
    for (const QAudioDeviceInfo& device : QAudioDeviceInfo::availableDevices(QAudio::AudioInput)) {
        if (device.deviceName() == name) {
            mAudioDeviceInfo = device;
            break;
        }
    }
    if (mAudioDeviceInfo.isNull()) {
        qWarning() << "Unable to locate Device Info!";
        ReleaseInput();
        SetState(MediaRecorderState::Error);
        return;
    }
    CreateInput(mAudioDeviceInfo, GetAudioFormat());
    if (mInput)
        ZAudioRecorder::SetState(MediaRecorderState::Stopped);
}

void QtmmAudioRecorder::CreateInput(const QAudioDeviceInfo& device, const QAudioFormat& requested)
{
    ReleaseInput();
    if (device.isNull() || !requested.isValid())
        return;
    QAudioFormat format = requested;
    if (!device.isFormatSupported(format)) {
        qWarning() << "Default format not supported - trying to use nearest";
        format = device.nearestFormat(format);
    }
    mDeviceFormat = format;
    mConverter.reset();
    if (!IsMonoSensorFormat(format) && AudioFrameConverter::CanConvert(format)) {
        mConverter = std::make_unique<AudioFrameConverter>(format);
        QAudioFormat converted = RequestedFormat();
        converted.setSampleRate(format.sampleRate());
        StoreAudioFormat(converted);
    } else {
        StoreAudioFormat(format);
    }
    mInput = new QAudioInput(device, format, this);
    SetVolume(100);
    connect(mInput, &QAudioInput::notify, this, &QtmmAudioRecorder::notified);
    connect(mInput, &QAudioInput::stateChanged, this, &QtmmAudioRecorder::handleStateChanged);
}

void QtmmAudioRecorder::ReleaseInput()
{
    if (!mInput)
        return;
    mInput->disconnect(this);
    if (mInputDevice)
        mInputDevice->disconnect(this);
    mInputDevice = nullptr;
    delete mInput;
    mInput = nullptr;
}

int QtmmAudioRecorder::BuildDefaultAudioFormats()
{
    ClearAudioFormats(mAudioFormats);
    if (mAudioDeviceInfo.isNull())
        return 0;
    const QAudioDeviceInfo& device = mAudioDeviceInfo;
    for (const QString& codec : device.supportedCodecs()) {
        for (QAudioFormat::Endian order : device.supportedByteOrders()) {
            for (QAudioFormat::SampleType type : device.supportedSampleTypes()) {
                for (int channels : device.supportedChannelCounts()) {
                    if (channels > 2)
                        break;
                    for (int rate : device.supportedSampleRates()) {
                        for (int size : device.supportedSampleSizes()) {
                            // What a device reports is outside input: only plausible formats are listed.
                            if (channels < 1 || !IsOfferedRate(rate) || !IsOfferedSampleSize(size))
                                continue;
                            QAudioFormat format;
                            format.setCodec(codec);
                            format.setByteOrder(order);
                            format.setSampleType(type);
                            format.setChannelCount(channels);
                            format.setSampleRate(rate);
                            format.setSampleSize(size);
                            if (!device.isFormatSupported(format))
                                continue;
                            // A converted device is opened in its own format at another rate; the
                            // window gets that rate in the converted format.
                            if (mConverter) {
                                if (!HasSameLayout(format, mDeviceFormat))
                                    continue;
                                format = RequestedFormat();
                                format.setSampleRate(rate);
                            }
                            if (!mAudioFormats.contains(format))
                                mAudioFormats.append(format);
                        }
                    }
                }
            }
        }
    }
    return mAudioFormats.size();
}

QIODevice* QtmmAudioRecorder::Window() const
{
    return qobject_cast<QIODevice*>(GetAudioWindow());
}

void QtmmAudioRecorder::StartInput()
{
    if (!mInput)
        return;
    if (mInput->state() == QAudio::SuspendedState) {
        mInput->resume();
        return;
    }
    QIODevice* window = Window();
    if (!window)
        return;
    if (!window->isOpen())
        window->open(QIODevice::WriteOnly);
    if (mPushMode && !mConverter) {
        mInput->start(window);
        return;
    }
    if (mConverter)
        mConverter->Reset();
    mInputDevice = mInput->start();
    if (!mInputDevice) {
        qWarning() << "QtmmAudioRecorder::StartInput : the audio input gave no device to read";
        SetState(MediaRecorderState::Error);
        return;
    }
    connect(mInputDevice, &QIODevice::readyRead, this, &QtmmAudioRecorder::ReadAndPush);
}

void QtmmAudioRecorder::StopInput()
{
    if (!mInput)
        return;
    if (QIODevice* window = Window())
        window->close();
    if (mInputDevice)
        mInputDevice->disconnect(this);
    mInput->stop();
    mInputDevice = nullptr;
}

void QtmmAudioRecorder::ReadAndPush()
{
    if (!mInput || !mInputDevice)
        return;
    const qint64 ready = std::max<qint64>(mInput->bytesReady(), mInputDevice->bytesAvailable());
    if (ready <= 0)
        return;
    if (mReadBuffer.size() < ready)
        mReadBuffer.resize(int(std::min<qint64>(ready, std::numeric_limits<int>::max())));
    const qint64 read = mInputDevice->read(mReadBuffer.data(), std::min<qint64>(ready, mReadBuffer.size()));
    QIODevice* window = Window();
    if (read <= 0 || !window)
        return;
    if (!mConverter) {
        window->write(mReadBuffer.constData(), read);
        return;
    }
    mConverted.resize(0);
    mConverter->Convert(mReadBuffer.constData(), read, mConverted);
    if (!mConverted.isEmpty())
        window->write(mConverted);
}

void QtmmAudioRecorder::Record()
{
    if (mState == MediaRecorderState::Disconnected || mState == MediaRecorderState::Recording)
        return;
    ZAudioRecorder::Record();
    if (mState != MediaRecorderState::Error)
        StartInput();
}

void QtmmAudioRecorder::Preview()
{
    if (mState == MediaRecorderState::Disconnected || mState == MediaRecorderState::Preview)
        return;
    ZAudioRecorder::Preview();
    StartInput();
}

void QtmmAudioRecorder::Pause()
{
    if (mInput && mInput->state() == QAudio::ActiveState)
        mInput->suspend();
}

void QtmmAudioRecorder::Stop()
{
    if (mMode == MediaRecorderMode::Preview || mMode == MediaRecorderMode::Capture)
        StopInput();
}

void QtmmAudioRecorder::SetVolume(int volume)
{
    volume = std::clamp(volume, 0, 100);
    if (mInput)
        mInput->setVolume(float(volume) / 100.0f);
    ZAudioRecorder::SetVolume(volume);
}

void QtmmAudioRecorder::SetSampleRate(int rate)
{
    const int oldRate = GetSampleRate();
    if (rate <= 0 || rate == oldRate)
        return;
    const bool running = mState == MediaRecorderState::Preview || mState == MediaRecorderState::Recording;
    if (running)
        StopInput();
    if (mInput) {
        // The device's own format at the new rate: a converted device is not asked for mono again.
        QAudioFormat format = mDeviceFormat.isValid() ? mDeviceFormat : GetAudioFormat();
        format.setSampleRate(rate);
        const int volume = GetVolume();
        CreateInput(mAudioDeviceInfo, format);
        SetVolume(volume);
    } else {
        QAudioFormat format = GetAudioFormat();
        format.setSampleRate(rate);
        StoreAudioFormat(format);
        if (mDeviceFormat.isValid())
            mDeviceFormat.setSampleRate(rate);
    }
    if (GetSampleRate() != oldRate)
        emit SampleRateChanged(GetSampleRate());
    if (running)
        StartInput();
}

QUuid QtmmAudioRecorder::ReadDefaultACompression(QSettings&)
{
    return NullDeviceUID;
}

int QtmmAudioRecorder::GetBufferedByteCount()
{
    return mInput ? mInput->bytesReady() : 0;
}

void QtmmAudioRecorder::toggleMode()
{
    StopInput();
    mPushMode = !mPushMode;
    StartInput();
}

void QtmmAudioRecorder::toggleSuspend()
{
    if (!mInput)
        return;
    switch (mInput->state()) {
    case QAudio::SuspendedState:
        qWarning() << "status: Suspended, resume()";
        mInput->resume();
        break;
    case QAudio::ActiveState:
        qWarning() << "status: Active, suspend()";
        mInput->suspend();
        break;
    case QAudio::StoppedState:
        qWarning() << "status: Stopped, resume()";
        mInput->resume();
        break;
    case QAudio::IdleState:
        qWarning() << "status: IdleState";
        break;
    default:
        break;
    }
}

void QtmmAudioRecorder::handleStateChanged(QAudio::State state)
{
    if (mInput && mInput->error() != QAudio::NoError) {
        const QAudio::Error error = mInput->error();
        qWarning() << "Audio Input Error" << error;
        if (error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError) {
            ZAudioRecorder::SetState(MediaRecorderState::Error);
            return;
        }
    }
    const MediaRecorderState::Enum running
        = mMode == MediaRecorderMode::Capture ? MediaRecorderState::Recording : MediaRecorderState::Preview;
    MediaRecorderState::Enum mapped = MediaRecorderState::Disconnected;
    switch (state) {
    case QAudio::ActiveState:
        mapped = running;
        break;
    case QAudio::SuspendedState:
        mapped = MediaRecorderState::Paused;
        break;
    case QAudio::StoppedState:
        mapped = MediaRecorderState::Stopped;
        break;
    case QAudio::IdleState:
        qWarning() << "Audio Input Idle.";
        mapped = running;
        break;
    default:
        break;
    }
    SetState(mapped);
}

bool QtmmAudioRecorder::Disconnect()
{
    StopIfActive();
    return ZAudioRecorder::Disconnect();
}

bool QtmmAudioRecorder::DisconnectAndClear()
{
    Stop();
    const bool cleared = ZAudioRecorder::DisconnectAndClear();
    ReleaseInput();
    return cleared;
}

void QtmmAudioRecorder::SetState(MediaRecorderState::Enum state)
{
    if (state == mState)
        return;
    ZAudioRecorder::SetState(state);
    emit StateChanged(state);
}

bool QtmmAudioRecorder::StopIfActive()
{
    if (mState != MediaRecorderState::Preview && mState != MediaRecorderState::Recording)
        return false;
    return ZAudioRecorder::StopIfActive();
}

void QtmmAudioRecorder::SetCaptureFileName(const QString& name)
{
    ZAudioRecorder::SetCaptureFileName(name);
    SetOutputFile(name);
}

} // namespace OrvikVideo
