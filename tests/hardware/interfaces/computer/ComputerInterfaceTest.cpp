#include "hardware/measurements/VideoSensor.h"
#include "tests/hardware/interfaces/computer/ComputerSoundFixture.h"
#include "tests/support/hardware/RunListener.h"

#include <QDomDocument>
#include <QPointer>

namespace {

class ComputerInterfaceTest : public ComputerSoundFixture
{
};

QString SavedText(ComputerInterface& computer)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Interface"));
    document.appendChild(element);
    computer.Save(element);
    return document.toString();
}

} // namespace

TEST_F(ComputerInterfaceTest, HasTwentyVideoThenTwentySoundChannels)
{
    const QVector<OrvikInterfaceChannel*>& channels = mComputer->GetOrvikChannels();
    ASSERT_EQ(channels.size(), 40);
    for (int index = 0; index < channels.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(channels[index]->GetKind(),
            index < 20 ? ComputerInterface::VideoChannelKind : ComputerInterface::SoundChannelKind);
        EXPECT_EQ(channels[index]->GetChannelNumber(), index % 20);
        EXPECT_TRUE(channels[index]->HasPlugDetect());
    }
    EXPECT_EQ(channels[20]->GetName(), QStringLiteral("Microphone 1"));
    EXPECT_FALSE(mComputer->InitChannels(ComputerInterface::ComputerType));
    EXPECT_EQ(mComputer->GetOrvikChannels().size(), 40);
    EXPECT_EQ(mComputer->GetType(), 14);
    EXPECT_EQ(mComputer->GetConnectionKind(), 4);
    QVector<QPair<QString, int>> choices;
    EXPECT_TRUE(mComputer->GetProbeChoices(3, choices));
    ASSERT_EQ(choices.size(), 1);
    EXPECT_EQ(choices.first().second, ComputerInterface::SoundSensorId);
}

TEST_F(ComputerInterfaceTest, ASoundPeriodStaysWithinTheMicrophonesRates)
{
    OrvikSensor* sensor = AddSoundSensor();
    ASSERT_NE(sensor, nullptr);
    EXPECT_TRUE(mComputer->IsChannelReady(SoundChannel(0)));
    EXPECT_FALSE(mComputer->IsChannelReady(SoundChannel(1)));
    EXPECT_FALSE(mComputer->IsChannelReady(mComputer->GetOrvikChannels().first()));
    struct Case
    {
        const char* name;
        double period;
        double coerced;
    };
    const Case cases[] = {
        { "within", 1.0 / 10000, 1.0 / 10000 },
        { "longer than the longest", 1.0 / 4000, 1.0 / 8000 },
        { "shorter than the shortest", 1.0 / 50000, 1.0 / 44100 },
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(mComputer->CoerceSampleRate(sensor, c.period, false), c.coerced) << c.name;
    OrvikSensor stranger;
    EXPECT_EQ(mComputer->CoerceSampleRate(&stranger, 0.001, false), 0.0);
    EXPECT_EQ(mComputer->StepSamplePeriod(&stranger, 0.001, 0.002, false), 0.0);

    // An equal period steps to the next slower rate, a shorter one to the next faster.
    ScriptedAudioRecorder* recorder = mVideo->LastMicrophone();
    EXPECT_DOUBLE_EQ(mComputer->StepSamplePeriod(sensor, 1.0 / 22050, 1.0 / 22050, false), 1.0 / 11025);
    EXPECT_DOUBLE_EQ(mComputer->StepSamplePeriod(sensor, 1.0 / 30000, 1.0 / 11025, false), 1.0 / 22050);
    EXPECT_EQ(recorder->mRatesSet, QVector<int>({ 11025, 22050 }));
    // Through the sensor: a new period moves the microphone one listed rate on.
    ASSERT_EQ(sensor->SetSamplePeriod(1.0 / 8000), 0);
    EXPECT_DOUBLE_EQ(sensor->GetSamplePeriod(true), 1.0 / 11025);
}

TEST_F(ComputerInterfaceTest, SoundOutsideARunIsNotDeliveredAndTheNextRunStartsEmpty)
{
    OrvikSensor* sensor = AddSoundSensor();
    ASSERT_NE(sensor, nullptr);
    RunListener run(*mHub);
    QVector<double> times;
    QVector<double> values;
    run.Follow(sensor->FindMeasurementById(SoundWaveId), &times, &values);
    ScriptedAudioRecorder* recorder = mVideo->LastMicrophone();
    recorder->Record();
    recorder->Push(SignedRamp16(1, 100), { 7 });
    mComputer->PollForData();
    EXPECT_TRUE(values.isEmpty());

    ASSERT_EQ(mHub->StartSampling(false), 0);
    recorder->Push(SignedRamp16(500, 3), { 2 });
    mHub->PollForData();
    mHub->StopSampling(false, false);
    ASSERT_EQ(values.size(), 3);
    EXPECT_EQ(values.first(), 500 * WaveScale);
    EXPECT_EQ(times.first(), 0.0);
}

TEST_F(ComputerInterfaceTest, ItsSoundDriversGoWithTheirSensorsAndWithTheInterface)
{
    OrvikSensor* sensor = AddSoundSensor();
    ASSERT_NE(sensor, nullptr);
    QPointer<ScriptedAudioRecorder> first = mVideo->LastMicrophone();
    EXPECT_TRUE(mComputer->IsConnected());
    ASSERT_EQ(mHub->StartSampling(false), 0);
    // A sensor taken off while the run goes on leaves no driver feeding it.
    ASSERT_TRUE(mComputer->RemoveSensor(SoundChannel(0), false, false, nullptr));
    EXPECT_TRUE(first.isNull());
    mHub->PollForData();
    mHub->StopSampling(false, false);
    EXPECT_FALSE(mComputer->IsConnected());

    ASSERT_NE(AddSoundSensor(), nullptr);
    QPointer<ScriptedAudioRecorder> second = mVideo->LastMicrophone();
    ASSERT_FALSE(second.isNull());
    // The manager's end deletes the interface as it is, sensor and driver on it.
    OrvikHardware::Destroy();
    mComputer = nullptr;
    EXPECT_TRUE(second.isNull());
}

TEST_F(ComputerInterfaceTest, TwoSavedCamerasLoadBackToTheSameForm)
{
    ASSERT_NE(mHub->AddVideoFileSensor(CameraId(), true, true), nullptr);
    VideoSensor* snapshots = mHub->AddVideoSnapshotSensor(CameraId(QStringLiteral("Second")), true, true);
    ASSERT_NE(snapshots, nullptr);
    snapshots->SetRecordingName(QStringLiteral("stills"));
    QDomDocument document;
    QDomElement saved = document.createElement(QStringLiteral("Interface"));
    document.appendChild(saved);
    ASSERT_TRUE(mComputer->Save(saved));
    EXPECT_EQ(saved.attribute(QStringLiteral("Type")), QStringLiteral("14"));
    const QDomNodeList children = saved.elementsByTagName(QStringLiteral("VideoSensor"));
    ASSERT_EQ(children.size(), 2);
    EXPECT_EQ(children.at(0).toElement().attribute(QStringLiteral("Index")), QStringLiteral("0"));
    EXPECT_EQ(children.at(1).toElement().attribute(QStringLiteral("Index")), QStringLiteral("1"));
    const QString before = document.toString();

    mHub->ResetHardware();
    ComputerInterface* loaded = mHub->GetComputerInterface();
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->Load(saved));
    ASSERT_EQ(loaded->GetVideoSensors().size(), 2);
    EXPECT_TRUE(loaded->GetVideoSensors().at(1)->DoesSnapshots());
    EXPECT_EQ(SavedText(*loaded), before);
}

TEST_F(ComputerInterfaceTest, ASoundSensorNamesAndChangesItsMicrophone)
{
    OrvikSensor* sensor = AddSoundSensor();
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(sensor->GetSoundDeviceId(), mComputer->GetSensorMicrophoneID(sensor));

    const QUuid other = QUuid::createUuid();
    sensor->SetSoundDevice(other);
    EXPECT_EQ(sensor->GetSoundDeviceId(), other);

    // A sensor off the computer interface has no sound device, and setting one changes nothing.
    OrvikSensor loose;
    loose.SetSoundDevice(other);
    EXPECT_TRUE(loose.GetSoundDeviceId().isNull());
}
