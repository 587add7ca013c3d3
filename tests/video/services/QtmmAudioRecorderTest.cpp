#include "video/services/QtmmAudioRecorder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/sound/PrivateSoundServer.h"
#include "tests/support/video/ScriptedAudioInput.h"
#include "tests/support/video/ScriptedSoundSystem.h"
#include "video/services/IAudioRecorder.h"
#include "video/services/MediaRecorderState.h"
#include "video/services/ZAVDeviceEnumerator.h"
#include "video/services/ZVideoServices.h"

#include <QAudioDeviceInfo>
#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The real recorder on the inputs of the scripted sound system, which the test sets; they are gone
// again at the end.
class ScriptedMicrophoneTest : public ::testing::Test
{
protected:
    void TearDown() override { ScriptedSoundSystem::SetInputs({}); }

    // A recorder of the real services on the listed input of that name.
    std::unique_ptr<OrvikVideo::IAudioRecorder> RecorderOn(const QString& name)
    {
        mServices = std::make_unique<OrvikVideo::ZVideoServices>();
        const QUuid microphone = mServices->GetAudioDeviceEnumerator()->FindConnectedDeviceByName(
            name, OrvikVideo::DeviceType::Audio);
        EXPECT_FALSE(microphone.isNull()) << qPrintable(name);
        std::unique_ptr<OrvikVideo::IAudioRecorder> recorder(
            mServices->CreateAudioRecorder(nullptr, microphone));
        EXPECT_TRUE(recorder);
        return recorder;
    }
    // The input the recorder opened last on the device.
    static ScriptedAudioInput* OpenedInput(const QString& name)
    {
        const QVector<ScriptedAudioInput*> inputs = ScriptedSoundSystem::OpenedInputs(name);
        return inputs.isEmpty() ? nullptr : inputs.last();
    }

    std::unique_ptr<OrvikVideo::ZVideoServices> mServices;
};

} // namespace

// A microphone that refuses mono 16-bit and offers stereo float only is opened in its own format;
// the audio window gets one channel of signed 16-bit samples, each the mean of a frame's channels,
// also across a frame split between two deliveries, and the rates are the device's.
TEST_F(ScriptedMicrophoneTest, AStereoFloatMicrophoneGivesTheSensorsMonoSamplesAtItsOwnRates)
{
    const ScriptedSoundSystem::Input stereo
        = ScriptedSoundSystem::StereoFloatMicrophone(QStringLiteral("Stereo float input"), { 48000, 44100 });
    ScriptedSoundSystem::SetInputs({ stereo });

    LogCapture log;
    std::unique_ptr<OrvikVideo::IAudioRecorder> recorder = RecorderOn(stereo.mName);
    ASSERT_TRUE(recorder);
    EXPECT_TRUE(log.Contains(QStringLiteral("Default format not supported - trying to use nearest")));
    auto* real = dynamic_cast<OrvikVideo::QtmmAudioRecorder*>(recorder.get());
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(real->GetDeviceFormat().channelCount(), 2);
    EXPECT_EQ(real->GetDeviceFormat().sampleType(), QAudioFormat::Float);
    EXPECT_EQ(real->GetDeviceFormat().sampleRate(), 44100);
    QAudioFormat mono = OrvikVideo::QtmmAudioRecorder::RequestedFormat();
    mono.setSampleRate(44100);
    EXPECT_EQ(recorder->GetAudioFormat(), mono);
    EXPECT_EQ(recorder->GetSampleRates(), QList<int>({ 44100, 48000 }));
    EXPECT_EQ(recorder->GetMinSampleRate(), 44100);
    EXPECT_EQ(recorder->GetMaxSampleRate(), 48000);

    QBuffer window;
    recorder->ChangeAudioWindow(&window);
    recorder->Record();
    EXPECT_EQ(recorder->GetState(), OrvikVideo::MediaRecorderState::Recording);
    ScriptedAudioInput* input = OpenedInput(stereo.mName);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->format(), real->GetDeviceFormat());
    const QByteArray frames = ScriptedSoundSystem::FloatBytes(
        { 0.5f, -0.25f, 1.0f, 1.0f, -1.0f, -1.0f, 0.0001f, 0.0f, -2.0f, 0.5f, 0.25f, 0.25f });
    ASSERT_TRUE(input->Deliver(frames.left(21)));
    ASSERT_TRUE(input->Deliver(frames.mid(21)));
    EXPECT_EQ(ScriptedSoundSystem::Signed16Samples(window.data()),
        std::vector<qint16>({ 4096, 32767, -32768, 2, -24576, 8192 }));

    // A new rate reopens the device in its own format at that rate and goes on recording.
    QSignalSpy rateChanged(recorder.get(), &OrvikVideo::IAudioRecorder::SampleRateChanged);
    recorder->SetSampleRate(48000);
    recorder->SetSampleRate(48000);
    ASSERT_EQ(rateChanged.count(), 1);
    EXPECT_EQ(rateChanged.first().first().toInt(), 48000);
    EXPECT_EQ(recorder->GetSampleRate(), 48000);
    EXPECT_EQ(real->GetDeviceFormat().sampleRate(), 48000);
    EXPECT_EQ(real->GetDeviceFormat().channelCount(), 2);
    mono.setSampleRate(48000);
    EXPECT_EQ(recorder->GetAudioFormat(), mono);
    EXPECT_EQ(recorder->GetState(), OrvikVideo::MediaRecorderState::Recording);
    input = OpenedInput(stereo.mName);
    ASSERT_NE(input, nullptr);
    window.buffer().clear();
    ASSERT_TRUE(input->Deliver(ScriptedSoundSystem::FloatBytes({ -0.5f, 0.0f })));
    EXPECT_EQ(ScriptedSoundSystem::Signed16Samples(window.data()), std::vector<qint16>({ -8192 }));
    recorder->Stop();
    EXPECT_FALSE(input->Deliver(ScriptedSoundSystem::FloatBytes({ 0.5f, 0.5f })));
}

// A microphone that takes the requested format writes into the window as it captures.
TEST_F(ScriptedMicrophoneTest, AMicrophoneThatTakesTheRequestedFormatWritesStraightIntoTheWindow)
{
    ScriptedSoundSystem::SetInputs({ ScriptedSoundSystem::Microphone(QStringLiteral("Mono input")) });
    LogCapture log;
    std::unique_ptr<OrvikVideo::IAudioRecorder> recorder = RecorderOn(QStringLiteral("Mono input"));
    ASSERT_TRUE(recorder);
    EXPECT_FALSE(log.Contains(QStringLiteral("Default format not supported")));
    EXPECT_EQ(recorder->GetAudioFormat(), OrvikVideo::QtmmAudioRecorder::RequestedFormat());
    EXPECT_EQ(recorder->GetSampleRates(), QList<int>({ 8000, 11025, 22050, 44100 }));
    QBuffer window;
    recorder->ChangeAudioWindow(&window);
    recorder->Record();
    ScriptedAudioInput* input = OpenedInput(QStringLiteral("Mono input"));
    ASSERT_NE(input, nullptr);
    const QByteArray bytes = QByteArray::fromHex("0080ff7f0100");
    ASSERT_TRUE(input->Deliver(bytes));
    EXPECT_EQ(window.data(), bytes);
    recorder->Stop();
}

// The one test that opens the computer's own microphone: the default input of a sound server of the
// test's own, which plays a tone.
TEST(QtmmAudioRecorderTest, RecordsFromTheComputersMicrophone)
{
    ScriptedSoundSystem::SetInputs({});
    PrivateSoundServer server;
    if (!server.Start(440)) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            FAIL() << qPrintable(server.ErrorText());
        GTEST_SKIP() << qPrintable(server.ErrorText());
    }
    ASSERT_FALSE(QAudioDeviceInfo::availableDevices(QAudio::AudioInput).isEmpty());
    LogCapture log;
    OrvikVideo::ZVideoServices services;
    std::unique_ptr<OrvikVideo::IAudioRecorder> recorder(services.CreateAudioRecorder(nullptr, QUuid()));
    ASSERT_TRUE(recorder);
    ASSERT_FALSE(recorder->GetMicrophoneID().isNull());
    // The server's input is a connected microphone of the enumerator, its default one.
    OrvikVideo::ZAVDeviceEnumerator* devices = services.GetAudioDeviceEnumerator();
    EXPECT_EQ(devices->GetDefaultDevice(OrvikVideo::DeviceType::Audio), recorder->GetMicrophoneID());
    EXPECT_TRUE(devices->IsDeviceConnected(recorder->GetMicrophoneID(), OrvikVideo::DeviceType::Audio));
    // The requested format, or the device's nearest one with its log line.
    const QAudioFormat format = recorder->GetAudioFormat();
    EXPECT_TRUE(format == OrvikVideo::QtmmAudioRecorder::RequestedFormat()
        || log.Contains(QStringLiteral("Default format not supported - trying to use nearest")));

    QBuffer window;
    recorder->ChangeAudioWindow(&window);
    recorder->Record();
    const QDeadlineTimer deadline(5000);
    while (window.size() == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    recorder->Stop();
    EXPECT_GT(window.size(), 0) << "no sound arrived within 5 s";
}
