#include "video/services/QtmmAudioRecorder.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "tests/support/LogCapture.h"
#include "tests/support/sound/PrivateSoundServer.h"
#include "tests/support/video/ScriptedAudioInput.h"
#include "tests/support/video/ScriptedDeviceEnumerator.h"
#include "tests/support/video/ScriptedSoundSystem.h"
#include "video/services/IAudioRecorder.h"
#include "video/services/MediaRecorderState.h"
#include "video/services/ZAVDeviceEnumerator.h"
#include "video/services/ZAVRecorderConnectionEventArgs.h"
#include "video/services/ZVideoServices.h"

#include <QAudioDeviceInfo>
#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// An audio window that keeps every byte across the recorder's closing and opening it, with the time
// each write came.
class SoundCollector : public QIODevice
{
public:
    struct Write
    {
        qint64 mAtMs;
        qint64 mTotal;
    };

    SoundCollector() { mClock.start(); }

    QByteArray mBytes;
    std::vector<Write> mWrites;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        mBytes.append(data, int(length));
        mWrites.push_back({ mClock.elapsed(), mBytes.size() });
        return length;
    }

private:
    QElapsedTimer mClock;
};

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

// A new rate while recording: the input is made anew at that rate with the volume it had, the rate
// change is announced once, while the new input has not started, so the window's owner knows the
// format before any byte of it, and the recording goes on.
TEST_F(ScriptedMicrophoneTest, ARateChangeWhileRecordingIsAnnouncedBeforeTheNewInputStarts)
{
    const QString name = QStringLiteral("Mono input");
    ScriptedSoundSystem::SetInputs({ ScriptedSoundSystem::Microphone(name) });
    std::unique_ptr<OrvikVideo::IAudioRecorder> recorder = RecorderOn(name);
    ASSERT_TRUE(recorder);
    SoundCollector window;
    recorder->ChangeAudioWindow(&window);
    recorder->SetVolume(40);
    recorder->Record();
    ASSERT_NE(OpenedInput(name), nullptr);
    ASSERT_TRUE(OpenedInput(name)->Deliver(QByteArray(8, 'a')));

    int announced = 0;
    int announcedFormatRate = 0;
    int startsWhenAnnounced = -1;
    QObject::connect(recorder.get(), &OrvikVideo::IAudioRecorder::SampleRateChanged, [&](int rate) {
        ++announced;
        announcedFormatRate = recorder->GetAudioFormat().sampleRate();
        EXPECT_EQ(rate, 44100);
        const QVector<ScriptedAudioInput*> inputs = ScriptedSoundSystem::OpenedInputs(name);
        startsWhenAnnounced = inputs.size() == 1 ? inputs.first()->GetStartCount() : -1;
    });
    recorder->SetSampleRate(44100);
    recorder->SetSampleRate(44100);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(announcedFormatRate, 44100);
    EXPECT_EQ(startsWhenAnnounced, 0);

    const QVector<ScriptedAudioInput*> inputs = ScriptedSoundSystem::OpenedInputs(name);
    ASSERT_EQ(inputs.size(), 1);
    ScriptedAudioInput* input = inputs.first();
    EXPECT_EQ(input->format().sampleRate(), 44100);
    EXPECT_EQ(input->GetStartCount(), 1);
    EXPECT_NEAR(input->volume(), 0.4, 1e-6);
    EXPECT_EQ(recorder->GetVolume(), 40);
    EXPECT_EQ(recorder->GetState(), OrvikVideo::MediaRecorderState::Recording);
    ASSERT_TRUE(input->Deliver(QByteArray(6, 'b')));
    EXPECT_EQ(window.mBytes, QByteArray(8, 'a') + QByteArray(6, 'b'));
    recorder->Stop();
}

// Push mode writes into the window, pull mode reads and forwards: the same bytes arrive either way,
// the state follows the input through both, and a paused input is resumed, not started anew.
TEST_F(ScriptedMicrophoneTest, PushAndPullModesDeliverTheSameBytes)
{
    const QString name = QStringLiteral("Mono input");
    ScriptedSoundSystem::SetInputs({ ScriptedSoundSystem::Microphone(name) });
    std::unique_ptr<OrvikVideo::IAudioRecorder> recorder = RecorderOn(name);
    ASSERT_TRUE(recorder);
    auto* real = dynamic_cast<OrvikVideo::QtmmAudioRecorder*>(recorder.get());
    ASSERT_NE(real, nullptr);
    SoundCollector window;
    recorder->ChangeAudioWindow(&window);
    recorder->Record();
    ScriptedAudioInput* input = OpenedInput(name);
    ASSERT_NE(input, nullptr);
    const QByteArray push = QByteArray::fromHex("01000200");
    const QByteArray pull = QByteArray::fromHex("0300040005000600");
    ASSERT_TRUE(input->Deliver(push));
    real->toggleMode();
    EXPECT_FALSE(real->IsPushMode());
    EXPECT_EQ(recorder->GetState(), OrvikVideo::MediaRecorderState::Recording);
    ASSERT_TRUE(input->Deliver(pull.left(3)));
    ASSERT_TRUE(input->Deliver(pull.mid(3)));
    EXPECT_EQ(window.mBytes, push + pull);
    EXPECT_EQ(input->GetStartCount(), 2);

    recorder->Pause();
    EXPECT_EQ(recorder->GetState(), OrvikVideo::MediaRecorderState::Paused);
    EXPECT_FALSE(input->Deliver(push));
    recorder->Record();
    EXPECT_EQ(recorder->GetState(), OrvikVideo::MediaRecorderState::Recording);
    EXPECT_EQ(input->GetStartCount(), 2);
    ASSERT_TRUE(input->Deliver(push));
    EXPECT_EQ(window.mBytes, push + pull + push);

    real->toggleMode();
    EXPECT_TRUE(real->IsPushMode());
    ASSERT_TRUE(input->Deliver(pull));
    EXPECT_EQ(window.mBytes, push + pull + push + pull);
    recorder->Stop();
    EXPECT_EQ(recorder->GetState(), OrvikVideo::MediaRecorderState::Stopped);
}

// What a device reports is outside input: rates and sample sizes no microphone has are not offered,
// and a device that lists more than two channels first offers no format at all.
TEST_F(ScriptedMicrophoneTest, OnlyPlausibleFormatsOfTheDeviceAreOffered)
{
    struct Case
    {
        const char* what;
        QList<int> rates;
        QList<int> channels;
        QList<int> sizes;
        QList<int> offered;
    };
    const Case cases[] = {
        { "rates outside 1000 to 384000 Hz", { 500, 8000, 22050, 500000 }, { 1 }, { 16 }, { 8000, 22050 } },
        { "a sample size no format has", { 22050, 44100 }, { 1 }, { 12, 16 }, { 22050, 44100 } },
        { "more than two channels first", { 22050 }, { 3, 1 }, { 16 }, {} },
    };
    for (const Case& c : cases) {
        ScriptedSoundSystem::Input input = ScriptedSoundSystem::Microphone(QStringLiteral("Odd input"));
        input.mRates = c.rates;
        input.mChannelCounts = c.channels;
        input.mSampleSizes = c.sizes;
        ScriptedSoundSystem::SetInputs({ input });
        std::unique_ptr<OrvikVideo::IAudioRecorder> recorder = RecorderOn(input.mName);
        ASSERT_TRUE(recorder) << c.what;
        EXPECT_EQ(recorder->GetAudioFormat(), OrvikVideo::QtmmAudioRecorder::RequestedFormat()) << c.what;
        EXPECT_EQ(recorder->GetSampleRates(), c.offered) << c.what;
        for (const QAudioFormat& format : recorder->GetAudioFormats()) {
            EXPECT_EQ(format.sampleSize(), 16) << c.what;
            EXPECT_GE(format.sampleRate(), 1000) << c.what;
            EXPECT_LE(format.sampleRate(), 384000) << c.what;
        }
    }
}

// The microphone unplugged while recording: Error, the input given up, no connection event. Plugged
// in again: Stopped, connected, and it records again into the same window.
TEST_F(ScriptedMicrophoneTest, AnUnpluggedMicrophoneRecordsAgainWhenItReturns)
{
    const QString name = QStringLiteral("Mono input");
    ScriptedSoundSystem::SetInputs({ ScriptedSoundSystem::Microphone(name) });
    auto scripted = std::make_unique<ScriptedDeviceEnumerator>(QStringList(), QStringList({ name }));
    ScriptedDeviceEnumerator* devices = scripted.get();
    mServices = std::make_unique<OrvikVideo::ZVideoServices>(std::move(scripted), nullptr, nullptr);
    const QUuid microphone = devices->IdOf(OrvikVideo::DeviceType::Audio, name);
    ASSERT_FALSE(microphone.isNull());
    std::unique_ptr<OrvikVideo::IAudioRecorder> recorder(mServices->CreateAudioRecorder(nullptr, microphone));
    ASSERT_TRUE(recorder);
    ASSERT_TRUE(recorder->IsConnected());
    struct Listener : ZEventHandlerHost
    {
        void Connected(OrvikVideo::IAudioRecorder&, OrvikVideo::ZAVRecorderConnectionEventArgs&)
        {
            ++mConnected;
        }
        void Disconnected(OrvikVideo::IAudioRecorder&, OrvikVideo::ZAVRecorderConnectionEventArgs&)
        {
            ++mDisconnected;
        }
        int mConnected = 0;
        int mDisconnected = 0;
    } listener;
    recorder->DeviceConnected.AddHandler(ZTwoArgDelegate(&listener, &Listener::Connected));
    recorder->DeviceDisconnected.AddHandler(ZTwoArgDelegate(&listener, &Listener::Disconnected));
    SoundCollector window;
    recorder->ChangeAudioWindow(&window);
    recorder->Record();
    ASSERT_NE(OpenedInput(name), nullptr);
    ASSERT_TRUE(OpenedInput(name)->Deliver(QByteArray(4, 'a')));

    const QString deviceString = devices->GetDeviceString(microphone, OrvikVideo::DeviceType::Audio);
    ASSERT_TRUE(devices->Unplug(OrvikVideo::DeviceType::Audio, deviceString));
    EXPECT_EQ(recorder->GetState(), OrvikVideo::MediaRecorderState::Error);
    EXPECT_FALSE(recorder->IsConnected());
    EXPECT_EQ(recorder->GetMicrophoneID(), microphone);
    EXPECT_EQ(OpenedInput(name), nullptr);
    EXPECT_EQ(listener.mConnected + listener.mDisconnected, 0);

    devices->Arrive(OrvikVideo::DeviceType::Audio, name, deviceString);
    EXPECT_EQ(recorder->GetState(), OrvikVideo::MediaRecorderState::Stopped);
    EXPECT_TRUE(recorder->IsConnected());
    EXPECT_EQ(recorder->GetMicrophoneID(), microphone);
    EXPECT_EQ(listener.mConnected, 1);
    EXPECT_EQ(listener.mDisconnected, 0);
    recorder->Record();
    EXPECT_EQ(recorder->GetState(), OrvikVideo::MediaRecorderState::Recording);
    ASSERT_NE(OpenedInput(name), nullptr);
    ASSERT_TRUE(OpenedInput(name)->Deliver(QByteArray(4, 'b')));
    EXPECT_EQ(window.mBytes, QByteArray(4, 'a') + QByteArray(4, 'b'));
    recorder->Stop();

    // Disconnected and connected again, it keeps one input, not the old one beside the new.
    recorder->Disconnect();
    ASSERT_TRUE(recorder->Connect(QUuid(), microphone, QUuid()));
    EXPECT_EQ(ScriptedSoundSystem::OpenedInputs(name).size(), 1);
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

namespace {

constexpr qint64 FirstSoundTimeoutMs = 5000;
// Sound the server may have gathered before the first write is not counted.
constexpr qint64 SettleMs = 200;
constexpr qint64 MeasureMs = 2000;

// The strongest frequency from 200 to 1000 Hz, to 1 Hz, of signed 16-bit samples at the rate.
int DominantFrequency(const std::vector<qint16>& samples, int rate)
{
    int best = 0;
    double bestPower = -1.0;
    for (int frequency = 200; frequency <= 1000; ++frequency) {
        const double coefficient = 2.0 * std::cos(2.0 * M_PI * frequency / rate);
        double previous = 0.0;
        double beforePrevious = 0.0;
        for (const qint16 sample : samples) {
            const double current = sample + coefficient * previous - beforePrevious;
            beforePrevious = previous;
            previous = current;
        }
        const double power
            = previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
        if (power > bestPower) {
            bestPower = power;
            best = frequency;
        }
    }
    return best;
}

// What one stretch of recording delivered, counted from the first write at least SettleMs after the
// first sound.
struct Stretch
{
    double mBytesPerSecond = 0.0;
    qint64 mLargestWrite = 0;
    // Where the counted bytes begin in the window.
    qint64 mFirstByte = 0;
};

// Runs the event loop until the window has had sound for SettleMs + MeasureMs; false when no sound
// came within FirstSoundTimeoutMs.
bool RecordStretch(SoundCollector& window, Stretch& stretch)
{
    const size_t before = window.mWrites.size();
    const QDeadlineTimer firstSound(FirstSoundTimeoutMs);
    while (window.mWrites.size() == before && !firstSound.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (window.mWrites.size() == before)
        return false;
    const qint64 start = window.mWrites[before].mAtMs;
    const QDeadlineTimer end(SettleMs + MeasureMs + 500);
    while (!end.hasExpired() && (window.mWrites.back().mAtMs - start < SettleMs + MeasureMs))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    size_t anchor = before;
    while (anchor + 1 < window.mWrites.size() && window.mWrites[anchor].mAtMs - start < SettleMs)
        ++anchor;
    qint64 previousTotal = before == 0 ? 0 : window.mWrites[before - 1].mTotal;
    for (size_t i = before; i < window.mWrites.size(); ++i) {
        stretch.mLargestWrite = std::max(stretch.mLargestWrite, window.mWrites[i].mTotal - previousTotal);
        previousTotal = window.mWrites[i].mTotal;
    }
    stretch.mFirstByte = window.mWrites[anchor].mTotal;
    // The slope of the bytes over the arrival times: a write that came late moves it little.
    double n = 0.0, sumT = 0.0, sumB = 0.0, sumTT = 0.0, sumTB = 0.0;
    for (size_t i = anchor; i < window.mWrites.size(); ++i) {
        const double t = double(window.mWrites[i].mAtMs - start) / 1000.0;
        const double b = double(window.mWrites[i].mTotal);
        n += 1.0;
        sumT += t;
        sumB += b;
        sumTT += t * t;
        sumTB += t * b;
    }
    const double spread = n * sumTT - sumT * sumT;
    if (n >= 2.0 && spread > 0.0)
        stretch.mBytesPerSecond = (n * sumTB - sumT * sumB) / spread;
    return true;
}

} // namespace

// The server's tone through the computer's microphone: 22050 two-byte samples a second, at 440 Hz,
// pushed into the window by the input and, after a change of mode, read and forwarded by the
// recorder at the same pace.
TEST(QtmmAudioRecorderTest, RecordsTheServersToneAtTheRequestedRateInBothModes)
{
    ScriptedSoundSystem::SetInputs({});
    PrivateSoundServer server;
    if (!server.Start(440)) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            FAIL() << qPrintable(server.ErrorText());
        GTEST_SKIP() << qPrintable(server.ErrorText());
    }
    OrvikVideo::ZVideoServices services;
    std::unique_ptr<OrvikVideo::IAudioRecorder> recorder(services.CreateAudioRecorder(nullptr, QUuid()));
    ASSERT_TRUE(recorder);
    ASSERT_EQ(recorder->GetAudioFormat(), OrvikVideo::QtmmAudioRecorder::RequestedFormat());
    EXPECT_TRUE(recorder->GetSampleRates().contains(22050));
    auto* real = dynamic_cast<OrvikVideo::QtmmAudioRecorder*>(recorder.get());
    ASSERT_NE(real, nullptr);

    SoundCollector window;
    recorder->ChangeAudioWindow(&window);
    recorder->Record();
    Stretch push;
    ASSERT_TRUE(RecordStretch(window, push)) << "no sound arrived within 5 s";
    EXPECT_EQ(recorder->GetState(), OrvikVideo::MediaRecorderState::Recording);
    EXPECT_NEAR(push.mBytesPerSecond, 44100.0, 44100.0 * 0.02);
    const std::vector<qint16> samples
        = ScriptedSoundSystem::Signed16Samples(window.mBytes.mid(int(push.mFirstByte), 22050));
    ASSERT_EQ(samples.size(), 11025u);
    EXPECT_NEAR(DominantFrequency(samples, 22050), 440, 5);

    real->toggleMode();
    ASSERT_FALSE(real->IsPushMode());
    Stretch pull;
    ASSERT_TRUE(RecordStretch(window, pull)) << "no sound arrived in pull mode within 5 s";
    recorder->Stop();
    const double seconds = MeasureMs / 1000.0;
    EXPECT_NEAR(pull.mBytesPerSecond * seconds, push.mBytesPerSecond * seconds,
        double(std::max(push.mLargestWrite, pull.mLargestWrite)));
}
