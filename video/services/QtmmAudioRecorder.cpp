#include "video/services/QtmmAudioRecorder.h"

#include "framework/avdevices/AudioFormatHelpers.h"
#include "video/services/AudioFrameConverter.h"
#include "video/services/IAVDeviceEnumerator.h"
#include "video/services/MRecorderMemento.h"
#include "video/services/MediaRecorderState.h"
#include "video/services/ZAVRecorderConnectionEventArgs.h"

#include <QAudioInput>
#include <QDebug>

#include <algorithm>

namespace OrvikVideo {

QtmmAudioRecorder::QtmmAudioRecorder(IAVDeviceEnumerator* enumerator, QObject* parent)
    : IAudioRecorder(parent)
    , ZMediaRecorder(enumerator)
{
    mBackend = QtMultimediaBackend;
}

QtmmAudioRecorder::~QtmmAudioRecorder()
{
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

bool QtmmAudioRecorder::Connect(const QUuid&, const QUuid& microphone, const QUuid&)
{
    if (mConnected && (microphone.isNull() || microphone == mMicrophoneID))
        return true;
    if (!ChooseMicrophone(microphone))
        return false;
    OpenInputDevice();
    mConnected = mInput != nullptr;
    return mConnected;
}

bool QtmmAudioRecorder::ChooseMicrophone(QUuid microphone)
{
    if (!mEnumerator)
        return false;
    mEnumerator->ReleaseDevice(mMicrophoneID, DeviceType::Audio);
    mMicrophoneID = QUuid();
    if (microphone.isNull() || microphone == DefaultDeviceUID)
        microphone = mEnumerator->GetDefaultDevice(DeviceType::Audio);
    if (!microphone.isNull() && !mEnumerator->AcquireDevice(microphone, DeviceType::Audio)) {
        qDebug() << "Failed to open audio device!";
        microphone = NullDeviceUID;
    }
    if (microphone.isNull() || microphone == NullDeviceUID) {
        qDebug() << "Unable to Find a suitable Audio Capture Device" << Q_FUNC_INFO;
        return false;
    }
    mMicrophoneID = microphone;
    return mEnumerator->IsDeviceConnected(microphone, DeviceType::Audio);
}

void QtmmAudioRecorder::OpenInputDevice()
{
    mFormat = RequestedFormat();
    const QString name
        = mEnumerator ? mEnumerator->GetDeviceName(mMicrophoneID, DeviceType::Audio) : QString();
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
    CreateInput(mFormat);
    mSampleRates.clear();
    for (int rate : mAudioDeviceInfo.supportedSampleRates()) {
        QAudioFormat candidate = mDeviceFormat;
        candidate.setSampleRate(rate);
        if (mAudioDeviceInfo.isFormatSupported(candidate) && !mSampleRates.contains(rate))
            mSampleRates.append(rate);
    }
    std::sort(mSampleRates.begin(), mSampleRates.end());
    SetState(MediaRecorderState::Stopped);
}

void QtmmAudioRecorder::CreateInput(const QAudioFormat& requested)
{
    if (mAudioDeviceInfo.isNull() || !requested.isValid())
        return;
    QAudioFormat format = requested;
    if (!mAudioDeviceInfo.isFormatSupported(format)) {
        qWarning() << "Default format not supported - trying to use nearest";
        format = mAudioDeviceInfo.nearestFormat(format);
    }
    mDeviceFormat = format;
    mFormat = format;
    mConverter.reset();
    if (!IsMonoSensorFormat(format) && AudioFrameConverter::CanConvert(format)) {
        mConverter = std::make_unique<AudioFrameConverter>(format);
        mFormat = RequestedFormat();
        mFormat.setSampleRate(format.sampleRate());
    }
    mInput = new QAudioInput(mAudioDeviceInfo, format, this);
    mInput->setVolume(1.0);
    connect(
        mInput, &QAudioInput::stateChanged, this, [this](QAudio::State state) { HandleStateChanged(state); });
}

void QtmmAudioRecorder::ReleaseInput()
{
    if (!mInput)
        return;
    mInput->disconnect(this);
    mInputDevice = nullptr;
    delete mInput;
    mInput = nullptr;
}

bool QtmmAudioRecorder::ChangeAudioWindow(QObject* window)
{
    const bool running = mState == MediaRecorderState::Recording;
    if (running)
        StopInput();
    mAudioWindow = qobject_cast<QIODevice*>(window);
    if (running)
        StartInput();
    return true;
}

int QtmmAudioRecorder::GetMinSampleRate() const
{
    return mSampleRates.isEmpty() ? 0 : mSampleRates.first();
}

int QtmmAudioRecorder::GetMaxSampleRate() const
{
    return mSampleRates.isEmpty() ? 0 : mSampleRates.last();
}

void QtmmAudioRecorder::SetSampleRate(int rate)
{
    if (rate <= 0 || rate == mFormat.sampleRate())
        return;
    ApplySampleRate(rate);
    if (mFormat.sampleRate() == rate)
        emit SampleRateChanged(rate);
}

void QtmmAudioRecorder::ApplySampleRate(int rate)
{
    const bool running = mState == MediaRecorderState::Recording || mState == MediaRecorderState::Preview;
    if (running)
        StopInput();
    // The device's own format at the new rate: a converted device is not asked for mono again.
    QAudioFormat format = mDeviceFormat.isValid() ? mDeviceFormat : mFormat;
    format.setSampleRate(rate);
    if (mInput) {
        const qreal volume = mInput->volume();
        ReleaseInput();
        CreateInput(format);
        if (mInput)
            mInput->setVolume(volume);
    } else {
        mFormat.setSampleRate(rate);
        mDeviceFormat.setSampleRate(rate);
    }
    if (running)
        StartInput();
}

void QtmmAudioRecorder::Record()
{
    if (mState == MediaRecorderState::Disconnected || mState == MediaRecorderState::Recording)
        return;
    if (AudioFormatCode(mFormat) < 0) {
        qDebug() << "Unsupported Audio Format - Cannot Record Audio!";
        SetState(MediaRecorderState::Error);
        return;
    }
    StartInput();
}

void QtmmAudioRecorder::Stop()
{
    StopInput();
}

void QtmmAudioRecorder::StartInput()
{
    if (!mInput)
        return;
    if (mInput->state() == QAudio::SuspendedState) {
        mInput->resume();
        return;
    }
    if (!mAudioWindow)
        return;
    if (!mAudioWindow->isOpen())
        mAudioWindow->open(QIODevice::WriteOnly);
    if (!mConverter) {
        mInput->start(mAudioWindow);
        SetState(MediaRecorderState::Recording);
        return;
    }
    mConverter->Reset();
    mInputDevice = mInput->start();
    if (!mInputDevice) {
        qWarning() << "QtmmAudioRecorder::StartInput : the audio input gave no device to read";
        SetState(MediaRecorderState::Error);
        return;
    }
    connect(mInputDevice, &QIODevice::readyRead, this, [this] { ReadAndPush(); });
    SetState(MediaRecorderState::Recording);
}

void QtmmAudioRecorder::ReadAndPush()
{
    if (!mInputDevice || !mConverter)
        return;
    const QByteArray bytes = mInputDevice->readAll();
    if (bytes.isEmpty() || !mAudioWindow)
        return;
    QByteArray converted;
    mConverter->Convert(bytes.constData(), bytes.size(), converted);
    if (!converted.isEmpty())
        mAudioWindow->write(converted);
}

void QtmmAudioRecorder::StopInput()
{
    if (!mInput)
        return;
    if (mInputDevice) {
        mInputDevice->disconnect(this);
        mInputDevice = nullptr;
    }
    if (mAudioWindow)
        mAudioWindow->close();
    mInput->stop();
}

void QtmmAudioRecorder::HandleStateChanged(QAudio::State state)
{
    if (mInput && mInput->error() != QAudio::NoError) {
        qWarning() << "Audio Input Error" << mInput->error();
        if (mInput->error() != QAudio::UnderrunError) {
            SetState(MediaRecorderState::Error);
            return;
        }
    }
    switch (state) {
    case QAudio::ActiveState:
    case QAudio::IdleState:
        SetState(MediaRecorderState::Recording);
        break;
    case QAudio::SuspendedState:
        SetState(MediaRecorderState::Paused);
        break;
    case QAudio::StoppedState:
        SetState(MediaRecorderState::Stopped);
        break;
    default:
        SetState(MediaRecorderState::Disconnected);
        break;
    }
}

bool QtmmAudioRecorder::Disconnect()
{
    StopInput();
    ReleaseInput();
    return ZMediaRecorder::Disconnect();
}

bool QtmmAudioRecorder::DisconnectAndClear()
{
    Disconnect();
    return ZMediaRecorder::DisconnectAndClear();
}

void QtmmAudioRecorder::SetState(MediaRecorderState::Enum state)
{
    if (state == mState)
        return;
    StoreState(state);
    emit StateChanged(state);
}

bool QtmmAudioRecorder::StopIfActive()
{
    if (mKeepActive || (mState != MediaRecorderState::Preview && mState != MediaRecorderState::Recording))
        return false;
    Stop();
    return true;
}

void QtmmAudioRecorder::EmitDeviceChangeSignals()
{
    if (mMicrophoneChanged) {
        mMicrophoneChanged = false;
        emit NotifyMicrophoneChanged(mMicrophoneID);
    }
}

bool QtmmAudioRecorder::HasValidAudioFormat() const
{
    return AudioFormatCode(mFormat) >= 0;
}

QList<QAudioFormat> QtmmAudioRecorder::GetAudioFormats() const
{
    return mFormat.isValid() ? QList<QAudioFormat> { mFormat } : QList<QAudioFormat>();
}

bool QtmmAudioRecorder::TakeBufferedData(QByteArray& bytes, int& size)
{
    bytes.clear();
    size = 0;
    return false;
}

bool QtmmAudioRecorder::AppendBufferedData(QByteArray& bytes, int& size)
{
    size = bytes.size();
    return false;
}

MRecorderMemento* QtmmAudioRecorder::CreateMemento()
{
    auto* memento = new MRecorderMemento();
    FillMemento(*memento);
    return memento;
}

void QtmmAudioRecorder::RestoreMemento(MRecorderMemento* memento)
{
    if (memento)
        memento->Restore(*this);
}

void QtmmAudioRecorder::RaiseConnectionEvent(
    IAudioRecorder& recorder, ZAVRecorderConnectionEventArgs& arguments)
{
    if (arguments.mConnected)
        DeviceConnected.Raise(recorder, arguments);
    else
        DeviceDisconnected.Raise(recorder, arguments);
}

bool QtmmAudioRecorder::ChooseDevices(QUuid& microphone, QUuid&)
{
    const bool connected = Connect(QUuid(), microphone, QUuid());
    microphone = mMicrophoneID;
    return connected;
}

} // namespace OrvikVideo
