#include "tests/hardware/interfaces/computer/ComputerSoundFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/hardware/RunListener.h"

#include <cmath>

namespace {

class ComputerSoundSensorDriverTest : public ComputerSoundFixture
{
};

// Pushes the bytes in the chunk sizes, polling the hub after each chunk.
void PushPolling(
    OrvikHardware& hub, ScriptedAudioRecorder& recorder, const QByteArray& bytes, QVector<int> chunks)
{
    int at = 0;
    for (int index = 0; at < bytes.size(); ++index) {
        const int size = std::min(chunks[index % chunks.size()], int(bytes.size()) - at);
        recorder.Push(bytes.mid(at, size), { size });
        at += size;
        hub.PollForData();
    }
}

} // namespace

TEST_F(ComputerSoundSensorDriverTest, ARampWrittenInOddChunksArrivesWholeAtItsSampleTimes)
{
    struct Case
    {
        const char* name;
        QAudioFormat format;
        QByteArray bytes;
        QVector<int> values;
    };
    QVector<int> signedRamp;
    for (int v = -1500; v < 1500; ++v)
        signedRamp.append(v);
    QVector<int> byteRamp;
    QByteArray bytes;
    for (int v = 0; v < 256; ++v) {
        byteRamp.append(v);
        bytes.append(char(v));
    }
    const Case cases[] = {
        { "signed 16-bit", ScriptedAudioRecorder::DefaultFormat(), SignedRamp16(-1500, 3000), signedRamp },
        { "unsigned 8-bit", Format(8, QAudioFormat::UnSignedInt), bytes, byteRamp },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrvikSensor* sensor = AddSoundSensor(c.format);
        ASSERT_NE(sensor, nullptr);
        EXPECT_DOUBLE_EQ(sensor->GetSamplePeriod(true), 1.0 / 22050);
        ScriptedAudioRecorder* recorder = mVideo->LastMicrophone();
        ASSERT_NE(recorder, nullptr);
        RunListener run(*mHub);
        QVector<double> times;
        QVector<double> values;
        run.Follow(sensor->FindMeasurementById(SoundWaveId), &times, &values);

        ASSERT_EQ(mHub->StartSampling(false), 0);
        PushPolling(*mHub, *recorder, c.bytes, { 7, 13, 1, 5, 301, 3 });
        mHub->StopSampling(false, false);

        ASSERT_EQ(values.size(), c.values.size());
        for (int k = 0; k < c.values.size(); ++k) {
            ASSERT_EQ(values[k], c.values[k] * WaveScale) << "sample " << k;
            ASSERT_NEAR(times[k], k / 22050.0, 1e-12) << "sample " << k;
        }
        mComputer->RemoveSensor(SoundChannel(0), false, false, nullptr);
    }
}

// The sound server opens the microphone a while after the run starts: its first sound stands at the
// run's time it was taken, not at the run's start, and the sound after it follows on.
TEST_F(ComputerSoundSensorDriverTest, SoundThatComesLateStandsWhereItWasTaken)
{
    OrvikSensor* sensor = AddSoundSensor();
    ASSERT_NE(sensor, nullptr);
    ScriptedAudioRecorder* recorder = mVideo->LastMicrophone();
    ASSERT_NE(recorder, nullptr);
    for (const int lateMs : { 1500, 0 }) {
        SCOPED_TRACE(lateMs);
        RunListener run(*mHub);
        QVector<double> times;
        QVector<double> values;
        run.Follow(sensor->FindMeasurementById(SoundWaveId), &times, &values);
        ASSERT_EQ(mHub->StartSampling(false), 0);
        // Half a second of sound each time, drained as it ends.
        const int halfSecond = 11025;
        for (int block = 0; block < 2; ++block) {
            mClock->AdvanceMs((block == 0 ? lateMs : 0) + 500);
            recorder->Push(SignedRamp16(0, halfSecond), { 2 * halfSecond });
            mHub->PollForData();
        }
        mHub->StopSampling(false, false);
        ASSERT_EQ(times.size(), 2 * halfSecond);
        EXPECT_NEAR(times.first(), lateMs / 1000.0, 1e-6);
        EXPECT_NEAR(times.last(), lateMs / 1000.0 + 1.0 - 1.0 / 22050, 1e-6);
    }
}

TEST_F(ComputerSoundSensorDriverTest, EachReadFormatGivesTheIntegersItHolds)
{
    struct Case
    {
        const char* name;
        QAudioFormat format;
        QByteArray bytes;
        QVector<double> values;
    };
    const Case cases[] = {
        { "signed 16-bit low", ScriptedAudioRecorder::DefaultFormat(), QByteArray("\x00\x80", 2),
            { -32768 } },
        { "signed 16-bit high", ScriptedAudioRecorder::DefaultFormat(), QByteArray("\xFF\x7F", 2),
            { 32767 } },
        { "unsigned 16-bit", Format(16, QAudioFormat::UnSignedInt), QByteArray("\xFF\xFF", 2), { 65535 } },
        { "signed 8-bit", Format(8, QAudioFormat::SignedInt), QByteArray("\xFF\x01", 2), { -1, 1 } },
        { "unsigned 8-bit", Format(8, QAudioFormat::UnSignedInt), QByteArray("\xFF\x01", 2), { 255, 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrvikSensor* sensor = AddSoundSensor(c.format);
        ASSERT_NE(sensor, nullptr);
        RunListener run(*mHub);
        QVector<double> times;
        QVector<double> values;
        run.Follow(sensor->FindMeasurementById(SoundWaveId), &times, &values);
        ASSERT_EQ(mHub->StartSampling(false), 0);
        mVideo->LastMicrophone()->Push(c.bytes, { 1 });
        mHub->PollForData();
        mHub->StopSampling(false, false);
        QVector<double> raw;
        for (double value : qAsConst(values))
            raw.append(value / WaveScale);
        EXPECT_EQ(raw, c.values);
        mComputer->RemoveSensor(SoundChannel(0), false, false, nullptr);
    }
}

TEST_F(ComputerSoundSensorDriverTest, APartialSampleWaitsForItsOtherByte)
{
    OrvikSensor* sensor = AddSoundSensor();
    ASSERT_NE(sensor, nullptr);
    ComputerSoundSensorDriver* driver = mComputer->GetSoundDriver(sensor);
    ASSERT_NE(driver, nullptr);
    RunListener run(*mHub);
    QVector<double> times;
    QVector<double> values;
    run.Follow(sensor->FindMeasurementById(SoundWaveId), &times, &values);
    driver->ResetForRun();
    driver->StartAudio();
    ScriptedAudioRecorder* recorder = mVideo->LastMicrophone();
    recorder->Push(QByteArray("\x01\x00\x02\x00\x03", 5), { 5 });
    driver->DrainSink();
    ASSERT_EQ(values.size(), 2);
    recorder->Push(QByteArray("\x01", 1), { 1 });
    driver->DrainSink();
    ASSERT_EQ(values.size(), 3);
    EXPECT_EQ(values[2] / WaveScale, 0x0103);
    driver->StopAudio();
}

TEST_F(ComputerSoundSensorDriverTest, FormatsItCannotReadDeliverNothingWithOneLineARun)
{
    const QAudioFormat formats[] = { Format(8, QAudioFormat::SignedInt, 2),
        Format(16, QAudioFormat::SignedInt, 2), Format(32, QAudioFormat::Float) };
    for (const QAudioFormat& format : formats) {
        SCOPED_TRACE(format.sampleSize());
        OrvikSensor* sensor = AddSoundSensor(format);
        ASSERT_NE(sensor, nullptr);
        RunListener run(*mHub);
        QVector<double> times;
        QVector<double> values;
        run.Follow(sensor->FindMeasurementById(SoundWaveId), &times, &values);
        LogCapture log;
        for (int runs = 0; runs < 2; ++runs) {
            ASSERT_EQ(mHub->StartSampling(false), 0);
            for (int poll = 0; poll < 3; ++poll) {
                mVideo->LastMicrophone()->Push(QByteArray(64, '\x11'), { 64 });
                mHub->PollForData();
            }
            mHub->StopSampling(false, false);
        }
        EXPECT_TRUE(values.isEmpty());
        EXPECT_EQ(log.Count(QStringLiteral("is not one this sensor reads")), 2);
        mComputer->RemoveSensor(SoundChannel(0), false, false, nullptr);
    }
}

TEST_F(ComputerSoundSensorDriverTest, PeriodsStepThroughTheListedRates)
{
    mVideo->mAudioRates = { 8000, 16000, 44100 };
    OrvikSensor* sensor = AddSoundSensor();
    ASSERT_NE(sensor, nullptr);
    ComputerSoundSensorDriver* driver = mComputer->GetSoundDriver(sensor);
    ASSERT_NE(driver, nullptr);
    struct Case
    {
        const char* name;
        double result;
        double expected;
    };
    const Case cases[] = {
        { "faster than 16000", driver->NextFasterPeriod(1.0 / 16000), 1.0 / 44100 },
        { "slower than 16000", driver->NextSlowerPeriod(1.0 / 16000), 1.0 / 8000 },
        { "slower than the slowest", driver->NextSlowerPeriod(1.0 / 8000), 1.0 / 8000 },
        { "faster than the fastest", driver->NextFasterPeriod(1.0 / 44100), 1.0 / 44100 },
        { "faster than below the list", driver->NextFasterPeriod(1.0), 1.0 / 8000 },
        { "slower than above the list", driver->NextSlowerPeriod(1.0 / 96000), 1.0 / 44100 },
        { "longest", driver->GetLongestPeriod(), 1.0 / 8000 },
        { "shortest", driver->GetShortestPeriod(), 1.0 / 44100 },
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.result, c.expected) << c.name;

    ScriptedAudioRecorder* recorder = mVideo->LastMicrophone();
    driver->SetPeriod(0.0);
    driver->SetPeriod(1.0 / 16000);
    // A period of no whole rate leaves the recorder alone.
    driver->SetPeriod(-1.0);
    EXPECT_EQ(recorder->mRatesSet, QVector<int>({ 8000, 16000 }));
}
