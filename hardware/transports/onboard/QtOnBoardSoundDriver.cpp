#include "hardware/transports/onboard/QtOnBoardSoundDriver.h"

#include "framework/avdevices/AudioFormatHelpers.h"

#include <QAudioInput>
#include <QDebug>
#include <QtEndian>

#include <cmath>

QtOnBoardSoundDriver::QtOnBoardSoundDriver() = default;

QtOnBoardSoundDriver::~QtOnBoardSoundDriver()
{
    Disconnect();
}

bool QtOnBoardSoundDriver::HasCaptureDevice()
{
    return !QAudioDeviceInfo::availableDevices(QAudio::AudioInput).isEmpty();
}

bool QtOnBoardSoundDriver::Connect()
{
    if (mConnected)
        return true;
    mDevice = QAudioDeviceInfo::defaultInputDevice();
    mConnected = !mDevice.isNull();
    if (!mConnected)
        qWarning() << "QtOnBoardSoundDriver::Connect : no sound input";
    return mConnected;
}

void QtOnBoardSoundDriver::Disconnect()
{
    StopSampling();
    mConnected = false;
}

bool QtOnBoardSoundDriver::StartSampling(double periodSeconds)
{
    if (!Connect())
        return false;
    // Single readings start the input on every poll: a running input at that period goes on.
    if (mInput && (periodSeconds <= 0.0 || periodSeconds == mPeriod))
        return true;
    StopSampling();
    if (periodSeconds > 0.0)
        mPeriod = periodSeconds;
    const double rate = std::round(1.0 / mPeriod);
    QAudioFormat format;
    format.setSampleRate(rate >= 1.0 && rate <= 384000.0 ? int(rate) : 11025);
    format.setChannelCount(1);
    format.setSampleSize(16);
    format.setSampleType(QAudioFormat::SignedInt);
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setCodec(QStringLiteral("audio/pcm"));
    if (!mDevice.isFormatSupported(format)) {
        qWarning() << "Default format not supported - trying to use nearest";
        format = mDevice.nearestFormat(format);
    }
    mFormat = format;
    mFormatReported = false;
    mPending.clear();
    mInput = new QAudioInput(mDevice, format);
    mInputDevice = mInput->start();
    if (!mInputDevice) {
        qWarning() << "QtOnBoardSoundDriver::StartSampling : the sound input did not start";
        StopSampling();
        return false;
    }
    QObject::connect(mInputDevice, &QIODevice::readyRead, mInput, [this] { ReadInput(); });
    return true;
}

void QtOnBoardSoundDriver::StopSampling()
{
    if (!mInput)
        return;
    mInput->stop();
    delete mInput;
    mInput = nullptr;
    mInputDevice = nullptr;
}

void QtOnBoardSoundDriver::ReadInput()
{
    if (!mInputDevice)
        return;
    const QByteArray bytes = mInputDevice->readAll();
    const int code = AudioFormatCode(mFormat);
    const int bytesPerSample = mFormat.sampleSize() / 8;
    if (!IsMonoSensorFormat(mFormat) || bytesPerSample < 1) {
        if (!mFormatReported)
            qWarning() << "QtOnBoardSoundDriver::ReadInput : the sound format" << code << "is not read";
        mFormatReported = true;
        return;
    }
    const double fullScale = AudioSampleFullScale(mFormat);
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const int samples = bytes.size() / bytesPerSample;
    for (int i = 0; i < samples; ++i) {
        double value = 0.0;
        switch (code) {
        case 0:
            value = int8_t(data[i]);
            break;
        case 1:
            value = data[i];
            break;
        case 3:
            value = qFromLittleEndian<qint16>(data + 2 * i);
            break;
        default:
            value = qFromLittleEndian<quint16>(data + 2 * i);
            break;
        }
        if (mPending.size() >= MaxPendingValues)
            mPending.erase(mPending.begin(), mPending.begin() + RecordValueCount);
        mPending.push_back(value);
        mPending.push_back(value / fullScale);
    }
}

bool QtOnBoardSoundDriver::ReadPendingRecords(std::vector<double>& values)
{
    size_t records = mPending.size() / RecordValueCount;
    if (mFrameRecords > 0)
        records -= records % mFrameRecords;
    if (records == 0)
        return false;
    const auto end = mPending.begin() + std::ptrdiff_t(records * RecordValueCount);
    values.insert(values.end(), mPending.begin(), end);
    mPending.erase(mPending.begin(), end);
    return true;
}

void QtOnBoardSoundDriver::SetFrame(double durationSeconds, double periodSeconds)
{
    const double records = periodSeconds > 0.0 ? std::round(durationSeconds / periodSeconds) : 0.0;
    mFrameRecords = records >= 1.0 && records <= double(MaxPendingValues) ? size_t(records) : 0;
}
