/*
 * Turns microphone bytes into sample values for one sensor and maps sample periods to rates the
 * recorder lists. The constructor ties a recorder to a sink and reads the audio format once; that
 * format then decides how each drain decodes bytes. For a run, ResetForRun clears the sample clock
 * and sink, StartAudio notes the program clock and starts recording, and repeated DrainSink calls
 * move whole samples to the sensor until StopAudio. The period methods work on the recorder's
 * rates alone and fall back to 1.0 without them.
 */
#include "hardware/interfaces/computer/ComputerSoundSensorDriver.h"

#include "framework/avdevices/AudioFormatHelpers.h"
#include "framework/core/numeric/NumericTolerance.h"
#include "framework/core/timing/ZStopwatch.h"
#include "hardware/interfaces/computer/ComputerSoundSink.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/LiveHardwareHub.h"
#include "video/services/IAudioRecorder.h"
#include "video/services/ZVideoServices.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Periods this close to 0 count as 0, which keeps RequestedRate and SetPeriod from dividing by
// them.
constexpr double SoundZeroPeriodTolerance = 2.220446049250313e-16; // 2^-52
// The sensor's decode takes a block length that fits a 32-bit count.
constexpr qint64 SoundMaxValuesPerBlock = std::numeric_limits<int32_t>::max() / int32_t(sizeof(double));

// The values have to agree with what AudioFormatCode returns, since the two are compared directly.
// Any code not listed here makes DrainSink discard the sound.
enum SoundSampleFormat { SoundSigned8 = 0, SoundUnsigned8 = 1, SoundSigned16 = 3, SoundUnsigned16 = 4 };

// Each sample as the integer it is, no scaling.
void ConvertSoundSamples(int code, const uchar* bytes, qint64 count, double* values)
{
    // The width and sign decide the value: the byte 0xFF becomes -1 as signed and 255 as unsigned.
    // An unknown code leaves the values unwritten, so DrainSink rules it out before calling.
    switch (code) {
    case SoundSigned8:
        for (qint64 i = 0; i < count; ++i)
            values[i] = double(int8_t(bytes[i]));
        break;
    case SoundUnsigned8:
        for (qint64 i = 0; i < count; ++i)
            values[i] = double(bytes[i]);
        break;
    // Two bytes per sample, low byte first on any host: 0x34 0x12 gives 4660. The count is in
    // samples, so the caller must supply twice as many bytes.
    case SoundSigned16:
        for (qint64 i = 0; i < count; ++i)
            values[i] = double(qFromLittleEndian<qint16>(bytes + 2 * i));
        break;
    case SoundUnsigned16:
        for (qint64 i = 0; i < count; ++i)
            values[i] = double(qFromLittleEndian<quint16>(bytes + 2 * i));
        break;
    default:
        break;
    }
}

} // namespace

ComputerSoundSensorDriver::ComputerSoundSensorDriver(const QUuid& microphone, Korvel::ISensor* sensor)
    : mSensor(dynamic_cast<OrvikSensor*>(sensor))
{
    // Without services or a recorder the constructor returns early and the fields keep their
    // defaults. The sink therefore exists only when a recorder does, and the other methods test
    // each pointer before using it.
    OrvikVideo::ZVideoServices* services = LiveVideoServices();
    if (!services)
        return;
    mRecorder = services->CreateAudioRecorder(nullptr, microphone);
    if (!mRecorder)
        return;
    mSink = new ComputerSoundSink;
    mRecorder->ChangeAudioWindow(mSink);
    const QAudioFormat format = mRecorder->GetAudioFormat();
    mSampleFormatCode = AudioFormatCode(format);
    mBytesPerSample = format.sampleSize() / 8;
    // A format without a rate leaves the sensor's own sample period as it was instead of dividing
    // by 0.
    if (mSensor && format.sampleRate() > 0)
        mSensor->SetSamplePeriods(1.0 / format.sampleRate());
}

ComputerSoundSensorDriver::~ComputerSoundSensorDriver()
{
    // The recorder is stopped and detached before the sink goes, so it never holds a pointer to a
    // deleted sink.
    if (mRecorder) {
        mRecorder->Stop();
        mRecorder->ChangeAudioWindow(nullptr);
        delete mRecorder;
    }
    delete mSink;
}

void ComputerSoundSensorDriver::ResetForRun()
{
    if (mSensor) {
        mSensor->ResetForSampling();
        mSensor->SetStartTimeOffset(0.0);
        mSensor->SetSampleCount(0);
    }
    mFormatReported = false;
    if (mSink)
        mSink->Clear();
}

void ComputerSoundSensorDriver::StartAudio()
{
    // Taken before Record, so that the time the microphone needs to open counts as lateness in the
    // first drain.
    mStartMs = ZStopwatch().NowMs();
    mFirstSoundPending = true;
    if (mRecorder)
        mRecorder->Record();
    if (mSink)
        mSink->Open();
}

void ComputerSoundSensorDriver::StopAudio()
{
    // Closing the sink does not empty it. A later DrainSink still delivers what is left, but no
    // longer moves the sensor's start offset.
    mFirstSoundPending = false;
    if (mRecorder)
        mRecorder->Stop();
    if (mSink)
        mSink->close();
}

void ComputerSoundSensorDriver::DrainSink()
{
    if (!mSink)
        return;
    const qint64 bytes = mSink->GetByteCount();
    if (bytes == 0)
        return;
    const bool convertible = mSampleFormatCode == SoundSigned8 || mSampleFormatCode == SoundUnsigned8
        || mSampleFormatCode == SoundSigned16 || mSampleFormatCode == SoundUnsigned16;
    // The size check also guards the division below.
    if (!convertible || mBytesPerSample < 1) {
        if (!mFormatReported) {
            mFormatReported = true;
            qWarning().noquote() << QStringLiteral(
                "ComputerSoundSensorDriver::DrainSink : the sound format %1 "
                "is not one this sensor reads; no samples this run")
                                        .arg(mSampleFormatCode);
        }
        // Unreadable bytes are dropped at every drain; otherwise the sink would keep growing
        // through the run.
        mSink->Clear();
        return;
    }
    const qint64 samples = bytes / mBytesPerSample;
    // The flag is cleared only once a whole sample is there, as the exchange runs last in the
    // condition. A drain holding just a partial sample leaves the first sound pending.
    if (samples > 0 && mSensor && std::exchange(mFirstSoundPending, false)) {
        // Time since the start minus the length of the sound: 2205 samples at 44100 Hz last 0.05
        // s, so a drain 0.25 s after the start gives 0.2 s late. A negative result leaves the
        // offset alone.
        const double late
            = (ZStopwatch().NowMs() - mStartMs) / 1000.0 - double(samples) * mSensor->GetSamplePeriod(true);
        if (late > 0.0)
            mSensor->SetStartTimeOffset(mSensor->GetStartTimeOffset() + late);
        if (late >= 0.001)
            qInfo().noquote() << QStringLiteral("ComputerSoundSensorDriver: the run's first sound came %1 s "
                                                "after its start; it is placed there")
                                     .arg(late, 0, 'f', 3);
    }
    if (samples > 0 && mSensor) {
        const auto* data = reinterpret_cast<const uchar*>(mSink->GetData());
        // A block holds at most 268435455 values, so its length in bytes, eight per value, still
        // fits the int32_t passed to the sensor.
        for (qint64 first = 0; first < samples; first += SoundMaxValuesPerBlock) {
            const qint64 count = std::min(samples - first, SoundMaxValuesPerBlock);
            if (mValues.size() < count)
                mValues.resize(int(count));
            ConvertSoundSamples(mSampleFormatCode, data + first * mBytesPerSample, count, mValues.data());
            mSensor->DeliverRawSamples(reinterpret_cast<const uint8_t*>(mValues.constData()),
                int32_t(count * qint64(sizeof(double))), false);
        }
        // Keeps the capacity: later drains of the same size allocate nothing.
        mValues.resize(0);
    }
    // With 16-bit sound, 1001 bytes give 500 samples and one byte stays for the next drain. A
    // remainder of 0 empties the sink.
    mSink->KeepLast(bytes - samples * mBytesPerSample);
}

double ComputerSoundSensorDriver::GetLongestPeriod()
{
    // A missing recorder and a reported rate of 0 are treated alike. A lowest rate of 8000 gives
    // 0.000125 s.
    const int rate = mRecorder ? mRecorder->GetMinSampleRate() : 0;
    return rate == 0 ? 1.0 : 1.0 / rate;
}

double ComputerSoundSensorDriver::GetShortestPeriod()
{
    const int rate = mRecorder ? mRecorder->GetMaxSampleRate() : 0;
    return rate == 0 ? 1.0 : 1.0 / rate;
}

double ComputerSoundSensorDriver::RequestedRate(double period)
{
    return CompareWithTolerance(period, 0.0, SoundZeroPeriodTolerance) == 0 ? 1.0 : 1.0 / period;
}

double ComputerSoundSensorDriver::NextFasterPeriod(double period)
{
    // The search relies on the rates being listed in ascending order. With 8000, 22050 and 44100,
    // a period of 0.0001 s asks for 10000 and gets 1 / 22050.
    const QList<int> rates = mRecorder ? mRecorder->GetSampleRates() : QList<int>();
    if (rates.isEmpty())
        return 1.0;
    const double requested = RequestedRate(period);
    // Stands when the request is at or above the highest rate, so stepping faster stops there.
    int rate = rates.last();
    if (requested < rates.first()) {
        rate = rates.first();
    } else if (requested < rates.last()) {
        for (int listed : rates) {
            if (listed > requested) {
                rate = listed;
                break;
            }
        }
    }
    return 1.0 / rate;
}

double ComputerSoundSensorDriver::NextSlowerPeriod(double period)
{
    const QList<int> rates = mRecorder ? mRecorder->GetSampleRates() : QList<int>();
    if (rates.isEmpty())
        return 1.0;
    const double requested = RequestedRate(period);
    // Stands when the request is at or below the lowest rate. With 8000, 22050 and 44100, a
    // request for 10000 passes 8000, stops at 22050 and returns 1 / 8000.
    int rate = rates.first();
    if (requested > rates.last()) {
        rate = rates.last();
    } else if (requested >= rates.first()) {
        for (int listed : rates) {
            if (!(listed < requested))
                break;
            rate = listed;
        }
    }
    return 1.0 / rate;
}

void ComputerSoundSensorDriver::SetPeriod(double period)
{
    if (!mRecorder)
        return;
    if (CompareWithTolerance(period, 0.0, SoundZeroPeriodTolerance) == 0) {
        mRecorder->SetSampleRate(mRecorder->GetMinSampleRate());
        return;
    }
    // A period whose rate does not fit a whole rate is outside anything a microphone records.
    const double rate = std::trunc(1.0 / period);
    // Written as a negated range so that a NaN is refused too. A period of 0.0003 s gives the rate
    // 3333, while 2 s truncates to 0 and leaves the recorder unchanged.
    if (!(rate >= 1.0 && rate <= double(std::numeric_limits<int>::max()))) {
        qWarning() << "ComputerSoundSensorDriver::SetPeriod : no sample rate for the period" << period;
        return;
    }
    mRecorder->SetSampleRate(int(rate));
}

QUuid ComputerSoundSensorDriver::GetMicrophoneID() const
{
    return mRecorder ? mRecorder->GetMicrophoneID() : QUuid();
}
