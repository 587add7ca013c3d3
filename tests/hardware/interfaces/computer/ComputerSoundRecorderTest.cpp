#include "hardware/interfaces/computer/ComputerInterface.h"
#include "hardware/interfaces/computer/ComputerSoundSensorDriver.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "tests/support/hardware/RunListener.h"
#include "tests/support/hardware/StarterCatalogFixture.h"
#include "tests/support/video/ScriptedAudioInput.h"
#include "tests/support/video/ScriptedDeviceEnumerator.h"
#include "tests/support/video/ScriptedSoundSystem.h"
#include "video/services/ZVideoServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

const QString StereoMicrophone = QStringLiteral("Scripted stereo microphone");

// The hub with the program's video services, whose one microphone is a scripted input of the sound
// system that offers stereo float only: the computer's sound sensor records through the Qt
// Multimedia recorder itself.
class ComputerSoundRecorderTest : public StarterCatalogFixture
{
protected:
    void SetUp() override
    {
        StarterCatalogFixture::SetUp();
        if (HasFatalFailure())
            return;
        ScriptedSoundSystem::SetInputs(
            { ScriptedSoundSystem::StereoFloatMicrophone(StereoMicrophone, { 44100 }) });
        mServices = std::make_unique<OrvikVideo::ZVideoServices>(
            std::make_unique<ScriptedDeviceEnumerator>(QStringList(), QStringList({ StereoMicrophone })),
            nullptr, nullptr);
        mHub = &CreateHardware();
        mHub->SetVideoServices(mServices.get());
    }
    void TearDown() override
    {
        StarterCatalogFixture::TearDown();
        mServices.reset();
        ScriptedSoundSystem::SetInputs({});
    }

    std::unique_ptr<OrvikVideo::ZVideoServices> mServices;
    OrvikHardware* mHub = nullptr;
};

} // namespace

// A 440 Hz tone of the stereo microphone reaches the sensor as one wave at 1/44100 s, the channels'
// mean, with 440 Hz between its zero crossings.
TEST_F(ComputerSoundRecorderTest, TheSoundSensorRecordsAToneOfAConvertedMicrophone)
{
    ComputerInterface* computer = mHub->GetComputerInterface();
    ASSERT_NE(computer, nullptr);
    OrvikInterfaceChannel* channel = computer->GetOrvikChannels().at(ComputerInterface::ChannelsPerKind);
    OrvikSensor* sensor = computer->AddSensorToChannel(channel, ComputerInterface::SoundSensorId, false);
    ASSERT_NE(sensor, nullptr);
    ComputerSoundSensorDriver* driver = computer->GetSoundDriver(sensor);
    ASSERT_NE(driver, nullptr);
    ASSERT_TRUE(driver->HasRecorder());
    EXPECT_DOUBLE_EQ(sensor->GetSamplePeriod(true), 1.0 / 44100);

    RunListener run(*mHub);
    QVector<double> times;
    QVector<double> wave;
    run.Follow(sensor->FindMeasurementById(1), &times, &wave);
    ASSERT_EQ(mHub->StartSampling(false), 0);
    const QVector<ScriptedAudioInput*> inputs = ScriptedSoundSystem::OpenedInputs(StereoMicrophone);
    ASSERT_EQ(inputs.size(), 1);
    // 0.1 s in blocks of 10 ms, the right channel at half the left's level.
    constexpr int Frames = 4410;
    for (int block = 0; block < 10; ++block) {
        std::vector<float> samples;
        for (int frame = block * Frames / 10; frame < (block + 1) * Frames / 10; ++frame) {
            const float level = float(0.5 * std::sin(2.0 * M_PI * 440.0 * frame / 44100.0));
            samples.push_back(level);
            samples.push_back(level / 2);
        }
        ASSERT_TRUE(inputs.first()->Deliver(ScriptedSoundSystem::FloatBytes(samples)));
        mHub->PollForData();
    }
    mHub->StopSampling(false, false);

    ASSERT_EQ(wave.size(), Frames);
    ASSERT_EQ(times.size(), Frames);
    EXPECT_NEAR(times.last(), (Frames - 1) / 44100.0, 1e-9);
    EXPECT_NEAR(wave[11], 0.375 * std::sin(2.0 * M_PI * 440.0 * 11 / 44100.0), 1.0 / 32768);
    int crossings = 0;
    for (int i = 1; i < wave.size(); ++i)
        crossings += (wave[i - 1] < 0.0) != (wave[i] < 0.0) ? 1 : 0;
    // 44 periods: two crossings each, give or take the one at the ends.
    EXPECT_NEAR(crossings / 2.0 / 0.1, 440.0, 10.0);
}
