/*
 * Checks the sound recorder front end without real hardware: formats and rates, change signals,
 * the buffer between the writer and the reader of sound, the choice and loss of microphones, and
 * saving and restoring. The scripted enumerator plays the devices, and its use counts show whether
 * a recorder really holds a microphone or only remembers its id. A microphone can be held by one
 * recorder at a time here, so tests with two recorders release it from the first before the second
 * takes it. Log lines are part of the expected behaviour and are read through a LogCapture that
 * has to exist before the call that logs.
 */
#include "video/services/ZAudioRecorder.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/support/LogCapture.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/video/ScriptedDeviceEnumerator.h"
#include "video/services/ARecorderMemento.h"
#include "video/services/MediaRecorderState.h"
#include "video/services/VideoHelpers.h"
#include "video/services/ZAVRecorderConnectionEventArgs.h"

#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace OrvikVideo;
namespace State = MediaRecorderState;

namespace {

// The front end with the least of a back end: it only notes its stops.
class FrontEndRecorder : public ZAudioRecorder
{
public:
    using ZAudioRecorder::mAudioFormats;
    using ZAudioRecorder::StoreAudioFormat;
    using ZAudioRecorder::ZAudioRecorder;
    using ZMediaRecorder::mDeviceCount;
    using ZMediaRecorder::mLostDeviceCount;

    void Pause() override { }
    void Stop() override { ++mStops; }
    void SlotDebug() override { }
    // A fixed value that the test of the default microphone expects back from GetFileKind once a
    // device has been chosen.
    int ChooseFileKind() override { return 8; }

    int mStops = 0;
};

// A complete PCM format with only the rate left open. Tests alter one property of a copy, so a
// refusal or a mismatch can be put down to that property alone.
QAudioFormat Mono16(int rate)
{
    QAudioFormat format;
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setSampleRate(rate);
    format.setChannelCount(1);
    format.setSampleSize(16);
    format.setSampleType(QAudioFormat::SignedInt);
    format.setByteOrder(QAudioFormat::LittleEndian);
    return format;
}

// A sound recorder front end over two scripted microphones, a staging folder and an empty
// "AudioRecorder" settings group.
class ZAudioRecorderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TemporaryStaging();
        QDir().mkpath(StagingVideosPath());
        ClearSettings();
        mDevices = std::make_unique<ScriptedDeviceEnumerator>(QVector<ScriptedDevice> {
            { DeviceType::Audio, QStringLiteral("Desk Mic"), QStringLiteral("audio-a") },
            { DeviceType::Audio, QStringLiteral("Head Mic"), QStringLiteral("audio-b") } });
        // The ids exist only after the enumeration, so the lookups below have to follow it.
        mDevices->EnumerateDevices(false);
        mMicA = mDevices->IdOf(DeviceType::Audio, QStringLiteral("Desk Mic"));
        mMicB = mDevices->IdOf(DeviceType::Audio, QStringLiteral("Head Mic"));
        mRecorder = std::make_unique<FrontEndRecorder>(mDevices.get(), nullptr);
    }
    void TearDown() override
    {
        // The recorder was given a raw pointer to mDevices, so it is destroyed while the
        // enumerator is still alive.
        mRecorder.reset();
        ClearSettings();
    }
    static void ClearSettings()
    {
        ZSettings settings;
        settings.remove(QStringLiteral("AudioRecorder"));
    }

    std::unique_ptr<ScriptedDeviceEnumerator> mDevices;
    std::unique_ptr<FrontEndRecorder> mRecorder;
    QUuid mMicA, mMicB;
};

} // namespace

// The default list replaces what was listed; the rates are those of the formats laid out like the
// audio format, each once and ascending.
TEST_F(ZAudioRecorderTest, TheOfferedRatesAreThoseOfTheAudioFormatsLayout)
{
    FrontEndRecorder& recorder = *mRecorder;
    EXPECT_TRUE(recorder.GetSampleRates().isEmpty());
    EXPECT_EQ(recorder.GetMinSampleRate(), 0);
    EXPECT_EQ(recorder.GetMaxSampleRate(), 0);

    // 48000 is not among the default rates. If the default list were appended to these two entries
    // instead of replacing them, the rate would turn up in the checks below.
    recorder.mAudioFormats = { Mono16(48000), Mono16(48000) };
    ASSERT_EQ(recorder.BuildDefaultAudioFormats(), 4);
    // Only the sample size is set and the other properties stay as QAudioFormat creates them; the
    // four default rates are still found for it.
    QAudioFormat sixteen;
    sixteen.setSampleSize(16);
    recorder.StoreAudioFormat(sixteen);
    EXPECT_EQ(recorder.GetSampleRates(), QList<int>({ 8000, 11025, 22050, 44100 }));
    EXPECT_EQ(recorder.GetMinSampleRate(), 8000);
    EXPECT_EQ(recorder.GetMaxSampleRate(), 44100);

    // 44100 is listed twice and before 8000, so the expected { 8000, 44100 } proves both the
    // sorting and the removal of duplicates. The 96000 entry is stereo while the stored format is
    // mono, so it is left out. 22050 is missing as well, because the rates are taken from the list
    // and not from the stored format.
    recorder.mAudioFormats = { Mono16(44100), Mono16(8000), Mono16(44100) };
    QAudioFormat stereo = Mono16(96000);
    stereo.setChannelCount(2);
    recorder.mAudioFormats.append(stereo);
    recorder.StoreAudioFormat(Mono16(22050));
    EXPECT_EQ(recorder.GetSampleRates(), QList<int>({ 8000, 44100 }));
    EXPECT_EQ(recorder.GetMaxSampleRate(), 44100);
    // Disconnect empties the format list too, even though no microphone was connected in this
    // test.
    recorder.Disconnect();
    EXPECT_TRUE(recorder.GetAudioFormats().isEmpty());
}

// Setters announce a change once and nothing when the value stays.
TEST_F(ZAudioRecorderTest, SettersSignalOnlyAChange)
{
    FrontEndRecorder& recorder = *mRecorder;
    // The starting rate has to differ from the 44100 set below, or the first round would be no
    // change and the rate spy would stay at 0.
    recorder.StoreAudioFormat(Mono16(22050));
    QSignalSpy rate(&recorder, &IAudioRecorder::SampleRateChanged);
    QSignalSpy volume(&recorder, &IMediaRecorder::NotifyVolumeChanged);
    QSignalSpy muted(&recorder, &IMediaRecorder::NotifyMutedChanged);
    QSignalSpy numbered(&recorder, &IMediaRecorder::NotifyAutoNumber);
    // The second round repeats the same values. A setter that signalled without comparing would
    // bring each spy to 2.
    for (int round = 0; round < 2; ++round) {
        recorder.SetSampleRate(44100);
        recorder.SetVolume(30);
        recorder.SetMuted(true);
        recorder.SetAutoNumberEnabled(true);
    }
    ASSERT_EQ(rate.count(), 1);
    EXPECT_EQ(rate.first().first().toInt(), 44100);
    EXPECT_EQ(recorder.GetSampleRate(), 44100);
    EXPECT_EQ(volume.count(), 1);
    EXPECT_EQ(muted.count(), 1);
    EXPECT_EQ(numbered.count(), 1);
}

// Only the 8-bit and little-endian 16-bit mono and stereo formats are recorded or previewed.
TEST_F(ZAudioRecorderTest, AFormatTheRecorderCannotRecordEndsInError)
{
    QAudioFormat wide = Mono16(22050);
    wide.setSampleSize(24);
    QAudioFormat bigEndian = Mono16(22050);
    bigEndian.setByteOrder(QAudioFormat::BigEndian);
    QAudioFormat manyChannels = Mono16(22050);
    manyChannels.setChannelCount(3);
    for (const QAudioFormat& format : { wide, bigEndian, manyChannels }) {
        for (const bool record : { true, false }) {
            // Each of the six combinations, three formats by two calls, gets its own recorder.
            // With a shared one, the Error left by the first case would satisfy the state check of
            // all the later ones.
            FrontEndRecorder recorder(mDevices.get(), nullptr);
            recorder.StoreAudioFormat(format);
            EXPECT_FALSE(recorder.HasValidAudioFormat());
            LogCapture log;
            if (record)
                recorder.Record();
            else
                recorder.Preview();
            EXPECT_TRUE(
                log.Contains(record ? QStringLiteral("Unsupported Audio Format - Cannot Record Audio!")
                                    : QStringLiteral("Unsupported Audio Format - Cannot Preview Audio!")));
            EXPECT_EQ(recorder.GetState(), State::Error);
        }
    }
    // The counterpart to the loop: the same format without the one altered property is accepted.
    mRecorder->StoreAudioFormat(Mono16(22050));
    EXPECT_TRUE(mRecorder->HasValidAudioFormat());
}

// Blocks come back oldest first, moved rather than copied; the count falls with each.
TEST_F(ZAudioRecorderTest, BufferedBlocksComeBackOldestFirst)
{
    FrontEndRecorder& recorder = *mRecorder;
    recorder.StoreAudioFormat(Mono16(22050));
    QByteArray bytes;
    int size = -1;
    // Taking from an empty buffer fails and still writes size, so the -1 set above becomes 0.
    EXPECT_FALSE(recorder.TakeBufferedData(bytes, size));
    EXPECT_EQ(size, 0);
    EXPECT_TRUE(bytes.isEmpty());

    QByteArray first(300, 'a');
    QByteArray second(200, 'b');
    // The address of the bytes is remembered so that the check after the first take can show it is
    // the same memory. constData does not detach a QByteArray, so looking at the address makes no
    // copy itself.
    const char* firstData = first.constData();
    ASSERT_TRUE(recorder.AppendBufferedData(first, size));
    EXPECT_EQ(size, 300);
    // The append takes the contents out of the caller's array; a caller that still needs the bytes
    // has to keep its own copy.
    EXPECT_TRUE(first.isEmpty());
    ASSERT_TRUE(recorder.AppendBufferedData(second, size));
    EXPECT_EQ(recorder.GetBufferedByteCount(), 500);

    ASSERT_TRUE(recorder.TakeBufferedData(bytes, size));
    // AppendBufferedData reported the 300 bytes it stored, but TakeBufferedData reports the blocks
    // still waiting: two were stored, one is left. The byte total comes from GetBufferedByteCount,
    // which drops from 500 to 200.
    EXPECT_EQ(size, 1);
    EXPECT_EQ(bytes, QByteArray(300, 'a'));
    EXPECT_EQ(bytes.constData(), firstData);
    EXPECT_EQ(recorder.GetBufferedByteCount(), 200);
    ASSERT_TRUE(recorder.TakeBufferedData(bytes, size));
    EXPECT_EQ(bytes, QByteArray(200, 'b'));
    EXPECT_EQ(recorder.GetBufferedByteCount(), 0);
}

// A reader that never takes anything: 10 s of sound in blocks of 100 ms leave the newest 2 s, and
// the dropping is logged once per recording.
TEST_F(ZAudioRecorderTest, AReaderThatFallsBehindLosesTheOldestBlocksOnly)
{
    FrontEndRecorder& recorder = *mRecorder;
    recorder.StoreAudioFormat(Mono16(22050));
    // Two seconds of 22050 samples with 2 bytes each are 88200 bytes. A block of 100 ms is 2205
    // samples or 4410 bytes, so exactly 20 blocks fit.
    const int limit = 2 * 22050 * 2;
    ASSERT_EQ(recorder.BufferLimitBytes(), limit);
    const int blockBytes = 2205 * 2;
    LogCapture log;
    const auto append = [&](int blocks, char first) {
        for (int block = 0; block < blocks; ++block) {
            // Each block is filled with its own number, counted from first, so a single byte tells
            // which block came out of the buffer.
            QByteArray bytes(blockBytes, char(first + block));
            int size = 0;
            recorder.AppendBufferedData(bytes, size);
        }
    };
    // 100 blocks are 441000 bytes against room for 20, so blocks 0 to 79 are dropped and block 80
    // is the oldest one left. Eighty drops still make only one log line.
    append(100, 0);
    EXPECT_EQ(recorder.GetBufferedByteCount(), limit);
    EXPECT_EQ(log.Count(QStringLiteral("the oldest sound blocks are dropped")), 1);
    QByteArray oldest;
    int size = 0;
    ASSERT_TRUE(recorder.TakeBufferedData(oldest, size));
    EXPECT_EQ(oldest.front(), char(80));

    // A new recording reports again; a faster format holds more.
    recorder.Record();
    // Thirty blocks are more than the 20 that fit, so some are dropped whatever the buffer held
    // when the recording began.
    append(30, 0);
    EXPECT_EQ(log.Count(QStringLiteral("the oldest sound blocks are dropped")), 2);
    recorder.StoreAudioFormat(Mono16(44100));
    // At 44100 the limit doubles to 176400 bytes, which is 40 of these blocks. The 20 already held
    // and the 30 new ones make 50, so ten are dropped. Changing the format is not a new recording,
    // and the log count stays at 2.
    append(30, 0);
    EXPECT_EQ(recorder.GetBufferedByteCount(), 2 * limit);
    EXPECT_EQ(log.Count(QStringLiteral("the oldest sound blocks are dropped")), 2);
}

// The default id means the enumerator's default microphone; the ids are written back.
TEST_F(ZAudioRecorderTest, TheDefaultMicrophoneIsChosenForTheDefaultId)
{
    FrontEndRecorder& recorder = *mRecorder;
    QUuid microphone = DefaultDeviceUID;
    QUuid compressor;
    ASSERT_TRUE(recorder.ChooseDevices(microphone, compressor));
    EXPECT_EQ(microphone, mDevices->GetDefaultDevice(DeviceType::Audio));
    EXPECT_EQ(recorder.GetMicrophoneID(), microphone);
    EXPECT_EQ(recorder.mDeviceCount, 1);
    // The use count shows that the recorder has taken the device from the enumerator and not just
    // noted its id.
    EXPECT_EQ(mDevices->GetUseCount(microphone, DeviceType::Audio), 1);
    EXPECT_EQ(recorder.GetFileKind(), 8);
    // The file name is ready as soon as a device is chosen. It carries the recorder's own EUID,
    // which keeps the names of two recorders apart.
    EXPECT_TRUE(recorder.GetNumberedFileName().contains(recorder.GetEUID().toString()));

    // Another microphone gives the first one back.
    ASSERT_TRUE(recorder.Connect(QUuid(), mMicB, QUuid()));
    EXPECT_EQ(recorder.GetMicrophoneID(), mMicB);
    EXPECT_EQ(mDevices->GetUseCount(microphone, DeviceType::Audio), 0);
    EXPECT_EQ(recorder.mDeviceCount, 1);

    // Disconnected, it still names its microphone but holds none: the next one counts as its one.
    recorder.Disconnect();
    EXPECT_EQ(recorder.mDeviceCount, 0);
    ASSERT_TRUE(recorder.Connect(QUuid(), microphone, QUuid()));
    EXPECT_EQ(recorder.mDeviceCount, 1);
    // audio-a is the Desk Mic. The Error that follows therefore also confirms that the default
    // microphone chosen above was this one, because losing another device would leave the state
    // alone.
    ASSERT_TRUE(mDevices->Unplug(DeviceType::Audio, QStringLiteral("audio-a")));
    EXPECT_EQ(recorder.GetState(), State::Error);
}

// A microphone someone else holds is not taken: both lines are logged and nothing is chosen.
TEST_F(ZAudioRecorderTest, AMicrophoneThatCannotBeTakenIsNoChoice)
{
    // The test takes the microphone straight from the enumerator and so becomes the other holder.
    // It keeps it to the end, which is why the Connect on the last line fails as well.
    ASSERT_TRUE(mDevices->AcquireDevice(mMicA, DeviceType::Audio));
    LogCapture log;
    QUuid microphone = mMicA;
    QUuid compressor;
    EXPECT_FALSE(mRecorder->ChooseDevices(microphone, compressor));
    EXPECT_TRUE(log.Contains(QStringLiteral("Failed to open audio device!")));
    // The line names the function as the compiler writes its signature.
    const QStringList lines
        = log.Lines().filter(QStringLiteral("Unable to Find a suitable Audio Capture Device"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().contains(
        QStringLiteral("OrvikVideo::ZAudioRecorder::ChooseDevices(QUuid &, QUuid &)")));
    // A failed choice overwrites the id that was passed in, so a caller cannot carry on with the
    // microphone it asked for.
    EXPECT_EQ(microphone, NullDeviceUID);
    EXPECT_TRUE(mRecorder->GetMicrophoneID().isNull());
    EXPECT_EQ(mRecorder->mDeviceCount, 0);
    EXPECT_FALSE(mRecorder->Connect(QUuid(), mMicA, QUuid()));
}

// Unplugged, the microphone puts the recorder into Error without a connection event; plugged in
// again, it is taken back, the recorder stands Stopped and says it is connected.
TEST_F(ZAudioRecorderTest, AnUnpluggedMicrophoneIsTakenBackWhenItReturns)
{
    FrontEndRecorder& recorder = *mRecorder;
    ASSERT_TRUE(recorder.Connect(QUuid(), mMicA, QUuid()));
    // Counts the two events separately, so a disconnection cannot pass for the expected
    // connection.
    struct Listener : ZEventHandlerHost
    {
        void Connected(IAudioRecorder&, ZAVRecorderConnectionEventArgs&) { ++mConnected; }
        void Disconnected(IAudioRecorder&, ZAVRecorderConnectionEventArgs&) { ++mDisconnected; }
        int mConnected = 0;
        int mDisconnected = 0;
    } listener;
    recorder.DeviceConnected.AddHandler(ZTwoArgDelegate(&listener, &Listener::Connected));
    recorder.DeviceDisconnected.AddHandler(ZTwoArgDelegate(&listener, &Listener::Disconnected));

    // Another microphone coming and going is not this recorder's business.
    ASSERT_TRUE(mDevices->Unplug(DeviceType::Audio, QStringLiteral("audio-b")));
    // Connect by itself leaves the state at Disconnected although the microphone is held. The
    // check would see Error if the recorder reacted to a device that is not its own.
    EXPECT_EQ(recorder.GetState(), State::Disconnected);
    ASSERT_TRUE(mDevices->Unplug(DeviceType::Audio, QStringLiteral("audio-a")));
    EXPECT_EQ(recorder.GetState(), State::Error);
    // The id survives the loss, because it is what a returning device is compared with; the lost
    // count says how many devices are being waited for.
    EXPECT_EQ(recorder.GetMicrophoneID(), mMicA);
    EXPECT_EQ(recorder.mLostDeviceCount, 1);
    EXPECT_EQ(listener.mConnected + listener.mDisconnected, 0);

    // Created only now, so that the line found below belongs to the return of the microphone and
    // not to its loss.
    LogCapture log;
    mDevices->Arrive(DeviceType::Audio, QStringLiteral("Desk Mic"), QStringLiteral("audio-a"));
    EXPECT_TRUE(log.Contains(QStringLiteral("ZAudioRecorder::: All Lost Devices Found!, Reconnecting")));
    EXPECT_EQ(recorder.GetState(), State::Stopped);
    EXPECT_EQ(recorder.GetMicrophoneID(), mMicA);
    // One use and not two: the hold from before the loss is gone by the time the returning device
    // is taken.
    EXPECT_EQ(mDevices->GetUseCount(mMicA, DeviceType::Audio), 1);
    EXPECT_EQ(listener.mConnected, 1);
    EXPECT_EQ(listener.mDisconnected, 0);
}

// The experiment part and the settings are written in their order and read back; a volume out of
// range keeps the default.
TEST_F(ZAudioRecorderTest, TheExperimentPartAndTheSettingsRoundTrip)
{
    FrontEndRecorder& recorder = *mRecorder;
    ASSERT_TRUE(recorder.Connect(QUuid(), mMicB, QUuid()));
    recorder.SetVolume(60);
    recorder.SetMuted(true);
    recorder.SetAutoNumberEnabled(true);
    recorder.SetAutoNumberCount(4);
    // The time is saved as whole seconds since the epoch, so a value without milliseconds and in
    // UTC comes back equal.
    recorder.SetFirstFrameTime(QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("AudioRecorder"));
    recorder.Save(element);
    EXPECT_EQ(element.attribute(QStringLiteral("AudioDeviceID")), mMicB.toString());
    EXPECT_EQ(element.attribute(QStringLiteral("AudioDevice")), QStringLiteral("Head Mic"));
    EXPECT_EQ(element.attribute(QStringLiteral("IsMuted")), QStringLiteral("TRUE"));
    EXPECT_EQ(element.attribute(QStringLiteral("FirstFrameTime")), QStringLiteral("1700000000"));

    // Saved by name only, the microphone is found by its name.
    element.removeAttribute(QStringLiteral("AudioDeviceID"));
    FrontEndRecorder loaded(mDevices.get(), nullptr);
    // The first recorder has to let go of the microphone before Load runs, since a device that is
    // already held cannot be taken by another recorder.
    recorder.DisconnectAndClear();
    loaded.Load(element);
    EXPECT_EQ(loaded.GetMicrophoneID(), mMicB);
    EXPECT_EQ(loaded.GetVolume(), 60);
    EXPECT_TRUE(loaded.IsMuted());
    EXPECT_TRUE(loaded.IsAutoNumberEnabled());
    EXPECT_EQ(loaded.GetAutoNumberCount(), 4);
    EXPECT_EQ(loaded.GetFirstFrameTime(), QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
    element.setAttribute(QStringLiteral("Volume"), QStringLiteral("900"));
    LogCapture log;
    loaded.Load(element);
    // The volume goes back to the default of 100 and does not stay at the 60 loaded a moment ago.
    EXPECT_EQ(loaded.GetVolume(), 100);
    EXPECT_TRUE(log.Contains(QStringLiteral("out of range")));

    // 35 is neither the default nor the loaded volume, so when the fresh recorder shows it, it can
    // only have come through the settings.
    loaded.SetVolume(35);
    loaded.SaveSettings();
    const QList<QPair<QString, QString>> entries = loaded.SettingsEntries();
    QStringList keys;
    for (const auto& entry : entries)
        keys << entry.first;
    // Comparing the whole list fixes the order as well as the names, and the index 1 used below
    // for the microphone relies on that order.
    EXPECT_EQ(keys,
        QStringList({ QStringLiteral("VideoDeviceName"), QStringLiteral("AudioDeviceName"),
            QStringLiteral("VCompressionDeviceName"), QStringLiteral("CaptureVolume"),
            QStringLiteral("CaptureMuting"), QStringLiteral("WantPreview") }));
    EXPECT_EQ(entries[1].second, QStringLiteral("Head Mic"));
    FrontEndRecorder fresh(mDevices.get(), nullptr);
    fresh.LoadSettings();
    EXPECT_EQ(fresh.GetVolume(), 35);
    EXPECT_TRUE(fresh.IsMuted());
    {
        // The inner scope destroys this settings object before LoadSettings runs. -4 lies below
        // the range, so the recorder returns to 100 and gives up the 35 it held.
        ZSettings settings;
        settings.setValue(QStringLiteral("AudioRecorder/CaptureVolume"), QStringLiteral("-4"));
    }
    fresh.LoadSettings();
    EXPECT_EQ(fresh.GetVolume(), 100);
}

// A memento brings the microphone and the window back; a window that went away comes back as none.
TEST_F(ZAudioRecorderTest, AMementoBringsTheMicrophoneAndTheWindowBack)
{
    FrontEndRecorder& recorder = *mRecorder;
    ASSERT_TRUE(recorder.Connect(QUuid(), mMicB, QUuid()));
    // The test owns the window and the recorder gets a plain pointer to it, so the test can
    // destroy the window while the memento still exists.
    auto window = std::make_unique<QBuffer>();
    recorder.ChangeAudioWindow(window.get());
    recorder.StoreAudioFormat(Mono16(11025));
    // The caller owns the memento. It comes back as the base type, and the cast below makes sure
    // that the kind with an audio format was created.
    std::unique_ptr<MRecorderMemento> memento(recorder.CreateMemento());
    auto* audio = dynamic_cast<ARecorderMemento*>(memento.get());
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->mAudioFormat, Mono16(11025));
    // Frees the microphone; otherwise the restored recorder could not take it and its use count
    // could not be credited to the restoration.
    recorder.DisconnectAndClear();

    FrontEndRecorder restored(mDevices.get(), nullptr);
    restored.RestoreMemento(memento.get());
    // A null memento is accepted and changes nothing: the microphone and the window restored just
    // before are still there.
    restored.RestoreMemento(nullptr);
    EXPECT_EQ(restored.GetMicrophoneID(), mMicB);
    EXPECT_EQ(restored.GetAudioWindow(), window.get());
    EXPECT_EQ(mDevices->GetUseCount(mMicB, DeviceType::Audio), 1);

    // The window is destroyed before the same memento is used a second time. The memento has to
    // notice this, because the old address would no longer point to a live object.
    window.reset();
    FrontEndRecorder later(mDevices.get(), nullptr);
    restored.DisconnectAndClear();
    later.RestoreMemento(memento.get());
    EXPECT_EQ(later.GetAudioWindow(), nullptr);
}

// A microphone's name comes from its driver: it is logged on one line, cut short. A microphone that
// comes again while it is held is taken anew with the window kept.
TEST_F(ZAudioRecorderTest, AMicrophoneThatComesAgainIsTakenAnewAndLoggedAsPlainText)
{
    // The name holds a line break, an escape character and 400 more letters. It is longer than the
    // 320 characters allowed for the whole log line, so the size check can only pass if the name
    // is cut.
    const QString name = QStringLiteral("Mic\nwith\x1b[2Jcontrols") + QString(400, QLatin1Char('x'));
    // Declared before the recorder that uses it, so it is destroyed after it.
    ScriptedDeviceEnumerator devices(
        QVector<ScriptedDevice> { { DeviceType::Audio, name, QStringLiteral("odd") } });
    devices.EnumerateDevices(false);
    const QUuid microphone = devices.IdOf(DeviceType::Audio, name);
    ASSERT_FALSE(microphone.isNull());
    FrontEndRecorder recorder(&devices, nullptr);
    ASSERT_TRUE(recorder.Connect(QUuid(), microphone, QUuid()));
    QBuffer window;
    recorder.ChangeAudioWindow(&window);

    LogCapture log;
    // The same device arrives without having been unplugged, so the recorder still holds it at
    // this moment.
    devices.Arrive(DeviceType::Audio, name, QStringLiteral("odd"));
    const QStringList lines = log.Lines().filter(QStringLiteral("Added, connecting"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_FALSE(lines.first().contains(QLatin1Char('\n')));
    EXPECT_FALSE(lines.first().contains(QChar(0x1b)));
    EXPECT_LT(lines.first().size(), 320);
    EXPECT_EQ(recorder.GetMicrophoneID(), microphone);
    EXPECT_EQ(recorder.GetAudioWindow(), &window);
    // Taking the device again must not add a second hold next to the first, so the count is still
    // 1.
    EXPECT_EQ(devices.GetUseCount(microphone, DeviceType::Audio), 1);
}
