/*
 * Takes recorders through choosing, connecting, losing and regaining their devices, and through
 * writing their state to the settings, an XML element or a memento and reading it back. No camera
 * is needed: the devices come from a scripted enumerator that tests can unplug and plug in, and
 * the recorders are NullVideoRecorder or small classes derived from it. The enumerator counts the
 * users of each device, so tests can see whether a device was given back. A recorder reads the
 * settings while it is constructed, so tests write them before they create it.
 */
#include "framework/core/events/ZTwoArgDelegate.h"
#include "tests/support/LogCapture.h"
#include "tests/video/services/recorders/VideoRecorderFixture.h"
#include "video/services/IVideoExposure.h"
#include "video/services/VRecorderMemento.h"
#include "video/services/ZAVRecorderConnectionEventArgs.h"

#include <QDomDocument>
#include <QSignalSpy>

using namespace OrvikVideo;
namespace State = MediaRecorderState;

namespace {

// The connection events a recorder raised, in order.
class ConnectionLog : public ZEventHandlerHost
{
public:
    // Handlers are added here, so a log made after Connect() does not hold the event of that first
    // connection.
    explicit ConnectionLog(IVideoRecorder& recorder)
    {
        recorder.DeviceConnected.AddHandler(ZTwoArgDelegate(this, &ConnectionLog::OnConnected));
        recorder.DeviceDisconnected.AddHandler(ZTwoArgDelegate(this, &ConnectionLog::OnDisconnected));
    }
    // The arguments are ignored, as the tests compare only which events came and in what order.
    void OnConnected(IVideoRecorder&, ZAVRecorderConnectionEventArgs&)
    {
        mEvents.append(QStringLiteral("connected"));
    }
    void OnDisconnected(IVideoRecorder&, ZAVRecorderConnectionEventArgs&)
    {
        mEvents.append(QStringLiteral("disconnected"));
    }
    QStringList mEvents;
};

using ZVideoRecorderTest = VideoRecorderFixture;

TEST_F(ZVideoRecorderTest, TheNullRecorderConnectsToAnyCameraAndStops)
{
    NullVideoRecorder& recorder = Recorder();
    EXPECT_EQ(recorder.GetBackend(), ZMediaRecorder::NullBackend);
    EXPECT_EQ(recorder.objectName(), QStringLiteral("NullVideoRecorder"));
    EXPECT_EQ(recorder.qt_metacast("ISavable"), static_cast<void*>(static_cast<ISavable*>(&recorder)));
    EXPECT_EQ(
        recorder.qt_metacast("ISaveSettings"), static_cast<void*>(static_cast<ISaveSettings*>(&recorder)));
    // Stops the test if there is no exposure, because it is dereferenced further down.
    ASSERT_NE(recorder.GetExposure(), nullptr);
    QSignalSpy states(&recorder, &IMediaRecorder::StateChanged);
    QSignalSpy cameras(&recorder, &IMediaRecorder::NotifyCameraChanged);
    // A connection needs a camera: a microphone alone is refused, and the single state change
    // counted below shows that this attempt signalled nothing.
    EXPECT_FALSE(recorder.Connect(QUuid(), mMicA, QUuid()));
    EXPECT_TRUE(recorder.Connect(mCamA, QUuid(), QUuid()));
    EXPECT_EQ(recorder.GetState(), State::Stopped);
    // The state goes to Stopped in one step, with no state in between for listeners to handle.
    ASSERT_EQ(states.count(), 1);
    EXPECT_EQ(states.first().first().value<State::Enum>(), State::Stopped);
    EXPECT_EQ(cameras.count(), 1);
    EXPECT_EQ(recorder.GetCameraID(), mCamA);
    // The paired microphone comes with the camera.
    EXPECT_EQ(recorder.GetMicrophoneID(), mMicA);
    EXPECT_TRUE(recorder.IsConnected());
    EXPECT_TRUE(recorder.IsCameraAvailable());
    EXPECT_EQ(recorder.GetExposure()->GetDevice(), mCamA);

    // Its devices are fixed: every change is refused and signals nothing.
    EXPECT_FALSE(recorder.SetCamera(mCamB));
    EXPECT_FALSE(recorder.SetMicrophone(mMicB));
    EXPECT_FALSE(recorder.SetVCompression(mCodec));
    EXPECT_EQ(cameras.count(), 1);

    // A camera that is not here still leaves it connected and stopped.
    NullVideoRecorder other(mDevices.get(), nullptr);
    EXPECT_TRUE(other.Connect(QUuid::createUuid(), QUuid(), QUuid()));
    EXPECT_EQ(other.GetState(), State::Stopped);

    // Clearing keeps the ids.
    recorder.DisconnectAndClear();
    EXPECT_EQ(recorder.GetState(), State::Disconnected);
    EXPECT_EQ(recorder.GetCameraID(), mCamA);
    // The id stays but the use is given back, so others can take the camera while this recorder
    // still remembers it.
    EXPECT_EQ(UseCount(mCamA, DeviceType::Video), 0);
    // Its users' release forgets them, so that no camera leads to this recorder any more.
    recorder.ReleaseDevices();
    EXPECT_TRUE(recorder.GetCameraID().isNull());
    EXPECT_TRUE(recorder.GetMicrophoneID().isNull());
}

// Mode 2 stands for recording and 1 for preview. Each accepted call raises the file number by one,
// although the state remains Stopped because nothing is captured.
TEST_F(ZVideoRecorderTest, RecordAndPreviewOfTheNullRecorderOnlyCountFiles)
{
    NullVideoRecorder& recorder = Recorder();
    recorder.SetAutoNumberEnabled(true);
    // Before a connection Record() does nothing: the mode stays 0 and no file number is used up.
    recorder.Record();
    EXPECT_EQ(recorder.GetMode(), 0);
    EXPECT_EQ(recorder.GetAutoNumberCount(), 0);
    ASSERT_TRUE(recorder.Connect(mCamA, QUuid(), QUuid()));
    recorder.Record();
    EXPECT_EQ(recorder.GetMode(), 2);
    EXPECT_EQ(recorder.GetAutoNumberCount(), 1);
    EXPECT_EQ(recorder.GetState(), State::Stopped);
    recorder.Preview();
    EXPECT_EQ(recorder.GetMode(), 1);
    EXPECT_EQ(recorder.GetAutoNumberCount(), 2);
    recorder.SetState(State::Recording);
    // While the state is Recording another Record() must not take a further number, so the count
    // stays at 2.
    recorder.Record();
    EXPECT_EQ(recorder.GetAutoNumberCount(), 2);
}

// CamA is present but already in use, which counts as not found. The recorder falls back to CamB
// and takes the microphone paired with CamB.
TEST_F(ZVideoRecorderTest, AMissingCameraIsReplacedByAFreeOne)
{
    NullVideoRecorder& recorder = Recorder();
    mDevices->AcquireDevice(mCamA, DeviceType::Video);
    LogCapture log;
    // ChooseDevices() writes its choice back into these variables, so the caller learns which
    // devices it really got.
    QUuid camera = mCamA, microphone, compressor;
    EXPECT_TRUE(recorder.ChooseDevices(camera, microphone, compressor));
    EXPECT_EQ(camera, mCamB);
    EXPECT_EQ(recorder.GetCameraID(), mCamB);
    EXPECT_EQ(recorder.GetMicrophoneID(), mMicB);
    EXPECT_TRUE(log.Contains(QStringLiteral("Requested Video Device Not Found, selected camera")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Selected microphone CamB Mic")));
    // Matches the AcquireDevice() at the start, which the test made on behalf of another user.
    mDevices->ReleaseDevice(mCamA, DeviceType::Video);
}

// The "no device" entry switches the microphone off too, even though one was asked for. The
// recorder then holds a null microphone id, while the caller's variable receives NullDeviceUID,
// and the use count shows that the microphone was not acquired.
TEST_F(ZVideoRecorderTest, TheNoDeviceCameraTakesNoMicrophone)
{
    NullVideoRecorder& recorder = Recorder();
    QUuid camera = NullDeviceUID, microphone = mMicA, compressor;
    recorder.ChooseDevices(camera, microphone, compressor);
    EXPECT_EQ(recorder.GetCameraID(), NullDeviceUID);
    EXPECT_TRUE(recorder.GetMicrophoneID().isNull());
    EXPECT_EQ(microphone, NullDeviceUID);
    EXPECT_EQ(UseCount(mMicA, DeviceType::Audio), 0);
}

TEST_F(ZVideoRecorderTest, TheRememberedMicrophoneBelongsToTheRememberedCamera)
{
    // Three microphones, none paired with "Lab Camera": the settings say which one it used.
    ScriptedDeviceEnumerator devices(QVector<ScriptedDevice> {
        { DeviceType::Video, QStringLiteral("Lab Camera"), QStringLiteral("video-lab") },
        { DeviceType::Audio, QStringLiteral("Desk"), QStringLiteral("audio-1") },
        { DeviceType::Audio, QStringLiteral("Headset"), QStringLiteral("audio-2") } });
    // Fills the device list, and has to come before the ids are looked up.
    devices.EnumerateDevices(false);
    const QUuid camera = devices.IdOf(DeviceType::Video, QStringLiteral("Lab Camera"));
    const QUuid headset = devices.IdOf(DeviceType::Audio, QStringLiteral("Headset"));
    {
        // The braces close the settings object before the recorder that reads the values is
        // created.
        ZSettings settings;
        settings.beginGroup(VideoRecorderSettingsKeys::VideoRecorderGroup);
        settings.setValue(QStringLiteral("VideoDeviceName"), QStringLiteral("Lab Camera"));
        settings.setValue(QStringLiteral("AudioDeviceName"), QStringLiteral("Headset"));
    }
    NullVideoRecorder recorder(&devices, nullptr);
    QUuid chosenCamera = camera, microphone, compressor;
    EXPECT_TRUE(recorder.ChooseDevices(chosenCamera, microphone, compressor));
    EXPECT_EQ(recorder.GetMicrophoneID(), headset);
    EXPECT_TRUE(recorder.IsCapturingAudio());

    // Another camera was remembered, and two microphones are here: none is taken.
    ClearSettings();
    // With the settings cleared nothing links a microphone to this camera, and with two to choose
    // from the recorder takes neither and logs it.
    NullVideoRecorder unremembered(&devices, nullptr);
    // The earlier ChooseDevices() call may have changed the variables, so the request is set up
    // again.
    chosenCamera = camera;
    microphone = QUuid();
    LogCapture log;
    unremembered.ChooseDevices(chosenCamera, microphone, compressor);
    EXPECT_TRUE(unremembered.GetMicrophoneID().isNull());
    EXPECT_FALSE(unremembered.IsCapturingAudio());
    EXPECT_TRUE(log.Contains(QStringLiteral("Unable to Find a suitable Audio Capture Device")));
}

// DefaultDeviceUID asks for the compressor named in the settings. "Codec" is found by its name,
// while "NONE" and an empty name select no codec. The saved quality of 0.5 is read in all three
// cases.
TEST_F(ZVideoRecorderTest, TheDefaultCompressorComesFromTheSettings)
{
    const struct
    {
        const char* saved;
        bool codec;
    } cases[] = { { "Codec", true }, { "NONE", false }, { "", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        {
            ZSettings settings;
            settings.beginGroup(VideoRecorderSettingsKeys::VideoRecorderGroup);
            settings.setValue(QStringLiteral("VCompressionDeviceName"), QString::fromLatin1(c.saved));
            settings.setValue(VideoRecorderSettingsKeys::VideoCompressionQualityKey, 0.5);
        }
        // Created anew in each pass, after the settings are written, so that it starts from the
        // values of this case.
        NullVideoRecorder recorder(mDevices.get(), nullptr);
        QUuid camera = mCamA, microphone, compressor = DefaultDeviceUID;
        recorder.ChooseDevices(camera, microphone, compressor);
        EXPECT_EQ(recorder.GetVCompressionID() == mCodec, c.codec);
        // No group is opened on this object, so ReadDefaultVCompression() has to find the right
        // group by itself.
        ZSettings settings;
        // No compression is itself an entry in the device list, so the expected id is looked up by
        // the display name of that leading entry.
        const QUuid none = mDevices->FindDeviceByDisplayName(
            AVDefaults::Instance()->mLeadingEntryNames[DeviceType::VCompression], DeviceType::VCompression);
        EXPECT_EQ(recorder.ReadDefaultVCompression(settings), c.codec ? mCodec : none);
        EXPECT_EQ(recorder.GetCompressionQuality(), 0.5);
    }
}

TEST_F(ZVideoRecorderTest, ACameraChangeWhilePreviewingResumesThePreview)
{
    ScriptedDeviceEnumerator devices({ QStringLiteral("CamA"), QStringLiteral("CamB") }, {});
    devices.EnumerateDevices(false);
    // A back end whose device changes go through the front end's rule.
    class ChangingRecorder : public NullVideoRecorder
    {
    public:
        using NullVideoRecorder::NullVideoRecorder;
        // NullVideoRecorder refuses every camera change, so the call goes past it to the rule in
        // ZVideoRecorder.
        bool SetCamera(const QUuid& camera) override { return ZVideoRecorder::SetCamera(camera); }
        void SetMode(int mode) override
        {
            mCalls.append(QStringLiteral("SetMode %1").arg(mode));
            NullVideoRecorder::SetMode(mode);
        }
        // Only notes the call. The base version would also raise the file count.
        void Preview() override { mCalls.append(QStringLiteral("Preview")); }
        QStringList mCalls;
    };
    ChangingRecorder recorder(&devices, nullptr);
    const QUuid camA = devices.IdOf(DeviceType::Video, QStringLiteral("CamA"));
    ASSERT_TRUE(recorder.Connect(camA, QUuid(), QUuid()));
    QObject window;
    recorder.ChangeVideoWindow(&window);
    // The window learns the frame size through its VideoSize property as soon as it is attached.
    EXPECT_EQ(window.property("VideoSize").toSize(), recorder.GetFrameSize());
    recorder.SetState(State::Preview);
    // Drops what Connect() and the set-up may have logged, so that the list shows the camera
    // change alone.
    recorder.mCalls.clear();
    // Even the camera already in use goes through the whole change: the window is kept, the
    // preview mode is set first and Preview() is called after it. An unknown camera is refused.
    EXPECT_TRUE(recorder.SetCamera(camA));
    EXPECT_EQ(recorder.GetVideoWindow(), &window);
    EXPECT_EQ(recorder.mCalls, QStringList({ "SetMode 1", "Preview" }));
    EXPECT_FALSE(recorder.SetCamera(QUuid::createUuid()));
}

TEST_F(ZVideoRecorderTest, ChangingTheWindowStopsAnActiveRecorderUnlessItIsKeptActive)
{
    class StoppingRecorder : public NullVideoRecorder
    {
    public:
        using NullVideoRecorder::NullVideoRecorder;
        // Sets the Stopped state itself, so that the recorder no longer counts as active after the
        // stop.
        void Stop() override
        {
            ++mStops;
            SetState(MediaRecorderState::Stopped);
        }
        int mStops = 0;
    };
    StoppingRecorder recorder(mDevices.get(), nullptr);
    ASSERT_TRUE(recorder.Connect(mCamA, QUuid(), QUuid()));
    // Held by a pointer so that the window can be destroyed while the recorder is still alive.
    auto window = std::make_unique<QObject>();
    recorder.SetState(State::Preview);
    // A previewing recorder is stopped once and then gets the new window.
    EXPECT_TRUE(recorder.ChangeVideoWindow(window.get()));
    EXPECT_EQ(recorder.mStops, 1);
    EXPECT_EQ(recorder.GetVideoWindow(), window.get());

    recorder.SetState(State::Recording);
    // Kept active, the recorder goes on recording with no window at all, and the number of stops
    // stays at 1.
    recorder.SetKeepActive(true);
    EXPECT_TRUE(recorder.DetachVideoWindow());
    EXPECT_EQ(recorder.mStops, 1);
    EXPECT_EQ(recorder.GetState(), State::Recording);
    EXPECT_EQ(recorder.GetVideoWindow(), nullptr);

    // A destroyed window reads as none.
    recorder.SetVideoWindow(window.get());
    // The recorder does not own the window. It must notice its end, or GetVideoWindow() would hand
    // out a dangling pointer.
    window.reset();
    EXPECT_EQ(recorder.GetVideoWindow(), nullptr);
}

// A lost camera takes the whole connection down, and the recorder waits until the camera and the
// microphone are both back before it reconnects. Listeners hear one disconnect and one connect,
// however many devices went and came in between.
TEST_F(ZVideoRecorderTest, UnpluggedDevicesComeBackTogether)
{
    OpenNullRecorder& recorder = Recorder();
    ASSERT_TRUE(recorder.Connect(mCamA, mMicA, QUuid()));
    ASSERT_EQ(recorder.mDeviceCount, 2);
    ConnectionLog events(recorder);

    mDevices->Unplug(DeviceType::Video, QStringLiteral("video-a"));
    EXPECT_EQ(recorder.GetState(), State::Error);
    // Only the camera was unplugged, yet both devices count as lost, since the recorder needs the
    // pair again.
    EXPECT_EQ(recorder.mLostDeviceCount, 2);
    EXPECT_EQ(events.mEvents, QStringList({ "disconnected" }));
    // Still missing one: nothing more.
    mDevices->Unplug(DeviceType::Audio, QStringLiteral("audio-a"));
    // The camera's return lowers the count from 2 to 1. The microphone is still gone, so the state
    // stays Error.
    mDevices->Arrive(DeviceType::Video, QStringLiteral("CamA"), QStringLiteral("video-a"));
    EXPECT_EQ(recorder.GetState(), State::Error);
    EXPECT_EQ(recorder.mLostDeviceCount, 1);

    LogCapture log;
    // The last lost device starts the reconnection by itself; no call on the recorder is needed.
    mDevices->Arrive(DeviceType::Audio, QStringLiteral("CamA Mic"), QStringLiteral("audio-a"));
    EXPECT_EQ(recorder.GetState(), State::Stopped);
    EXPECT_EQ(recorder.GetCameraID(), mCamA);
    EXPECT_EQ(recorder.GetMicrophoneID(), mMicA);
    // One use, not two: the use from before the loss must not remain beside the new one.
    EXPECT_EQ(UseCount(mCamA, DeviceType::Video), 1);
    EXPECT_EQ(events.mEvents, QStringList({ "disconnected", "connected" }));
    EXPECT_TRUE(log.Contains(QStringLiteral("All Lost Devices Found!, Reconnecting")));
}

// The microphone was never unplugged, so no arrival of it will follow the camera's. After
// Preview() the recorder has left Error and holds the same camera with a single use. It ends in
// Stopped because this recorder's preview does not change the state.
TEST_F(ZVideoRecorderTest, PreviewReconnectsALostCameraAtOnce)
{
    OpenNullRecorder& recorder = Recorder();
    ASSERT_TRUE(recorder.Connect(mCamA, mMicA, QUuid()));
    mDevices->Unplug(DeviceType::Video, QStringLiteral("video-a"));
    ASSERT_EQ(recorder.GetState(), State::Error);
    mDevices->Arrive(DeviceType::Video, QStringLiteral("CamA"), QStringLiteral("video-a"));
    recorder.Preview();
    EXPECT_EQ(recorder.GetState(), State::Stopped);
    EXPECT_EQ(recorder.GetCameraID(), mCamA);
    EXPECT_EQ(UseCount(mCamA, DeviceType::Video), 1);
}

// Losing just the microphone is no reason to stop the picture: the state stays Preview and the
// camera is kept.
TEST_F(ZVideoRecorderTest, ALostMicrophoneBesideItsCameraLeavesThePreviewRunning)
{
    OpenNullRecorder& recorder = Recorder();
    ASSERT_TRUE(recorder.Connect(mCamA, mMicA, QUuid()));
    recorder.SetState(State::Preview);
    ConnectionLog events(recorder);
    mDevices->Unplug(DeviceType::Audio, QStringLiteral("audio-a"));
    EXPECT_EQ(recorder.GetState(), State::Preview);
    EXPECT_EQ(recorder.GetCameraID(), mCamA);
    // The recorder connects again without the microphone, so listeners get a "connected" with no
    // "disconnected" before it.
    EXPECT_EQ(events.mEvents, QStringList({ "connected" }));
    // Another recorder's device is none of its business.
    mDevices->Unplug(DeviceType::Video, QStringLiteral("video-b"));
    EXPECT_EQ(recorder.GetState(), State::Preview);
    EXPECT_EQ(events.mEvents.size(), 1);
}

TEST_F(ZVideoRecorderTest, ADriversDeviceNameIsLoggedCutShort)
{
    OpenNullRecorder& recorder = Recorder();
    ASSERT_TRUE(recorder.Connect(mCamA, QUuid(), QUuid()));
    // The name has 303 characters, a line feed among them: "a", the line feed, "b" and 300 times
    // "n".
    const QString longName = QStringLiteral("a\nb") + QString(300, QLatin1Char('n'));
    LogCapture log;
    mDevices->Arrive(DeviceType::Video, longName, QStringLiteral("video-long"));
    bool found = false;
    for (const QString& line : log.Lines()) {
        // Other log lines may appear as well, so only those of the handler for added video devices
        // are checked.
        if (!line.contains(QStringLiteral("OnVideoDeviceAdded")))
            continue;
        found = true;
        // The logged name ends after 256 characters, which are "a?b" and 253 times "n". The line
        // feed turns into a question mark, so a device name cannot begin a new log line.
        EXPECT_TRUE(line.contains(QStringLiteral("a?b") + QString(253, QLatin1Char('n'))));
        EXPECT_FALSE(line.contains(QString(254, QLatin1Char('n'))));
        EXPECT_FALSE(line.contains(QLatin1Char('\n')));
    }
    // Without this the test would pass even if the handler logged nothing, as the checks in the
    // loop would not run.
    EXPECT_TRUE(found);
}

TEST_F(ZVideoRecorderTest, AFileKindTheDefaultsDoNotKnowBecomesKindZero)
{
    class OddKindRecorder : public NullVideoRecorder
    {
    public:
        using NullVideoRecorder::NullVideoRecorder;
        // ChooseDevices() asks this method for the file kind, so the override brings in a number
        // the defaults do not have. It is logged and replaced by 0.
        int ChooseFileKind() override { return 42; }
    };
    OddKindRecorder recorder(mDevices.get(), nullptr);
    LogCapture log;
    QUuid camera = mCamA, microphone, compressor;
    recorder.ChooseDevices(camera, microphone, compressor);
    EXPECT_EQ(recorder.GetFileKind(), 0);
    EXPECT_TRUE(log.Contains(QStringLiteral("no capture file kind 42")));
}

TEST_F(ZVideoRecorderTest, SettingsRoundTripInTheirOrder)
{
    // Label and text are static and so shared by all recorders. They are set back to empty further
    // down, or later tests would find an extra entry in their settings.
    ZVideoRecorder::SetSettingsLabelKey(QStringLiteral("Label"));
    ZVideoRecorder::SetSettingsLabelText(QStringLiteral("Text"));
    OpenNullRecorder& recorder = Recorder();
    ASSERT_TRUE(recorder.Connect(mCamA, mMicA, mCodec));
    recorder.SetVolume(35);
    recorder.SetMuted(true);
    ASSERT_TRUE(recorder.SetFrameSize(QSize(640, 480)));
    recorder.SetFrameRate(ZFrameRate(25.0));
    recorder.SaveSettings();
    QStringList keys;
    for (const auto& entry : recorder.SettingsEntries())
        keys.append(entry.first);
    // The comparison is exact, so adding, dropping or moving a key fails here. The label, when it
    // is set, comes before all others.
    EXPECT_EQ(keys,
        QStringList({ "Label", "VideoDeviceName", "AudioDeviceName", "VCompressionDeviceName", "FrameRate",
            "FrameSizeHeight", "FrameSizeWidth", "CaptureVolume", "CaptureMuting", "CaptureCC",
            "WantPreview" }));
    {
        ZSettings settings;
        settings.beginGroup(VideoRecorderSettingsKeys::VideoRecorderGroup);
        EXPECT_EQ(settings.value(QStringLiteral("Label")).toString(), QStringLiteral("Text"));
        EXPECT_EQ(settings.value(QStringLiteral("CaptureMuting")).toString(), QStringLiteral("1"));
        // These two are changed by hand after saving, so the next recorder can only get them by
        // reading the settings.
        settings.setValue(QStringLiteral("CaptureCC"), QStringLiteral("1"));
        settings.setValue(QStringLiteral("WantPreview"), QStringLiteral("0"));
    }
    ZVideoRecorder::SetSettingsLabelKey(QString());
    ZVideoRecorder::SetSettingsLabelText(QString());

    // Nothing is loaded explicitly: the constructor alone brings the values back. The codec is
    // found again through its saved name.
    NullVideoRecorder loaded(mDevices.get(), nullptr);
    EXPECT_EQ(loaded.GetVolume(), 35);
    EXPECT_TRUE(loaded.IsMuted());
    EXPECT_TRUE(loaded.IsCapturingClosedCaptions());
    EXPECT_FALSE(loaded.GetWantPreview());
    EXPECT_EQ(loaded.GetFrameRate().Value(), 25.0);
    EXPECT_EQ(loaded.GetFrameSize(), QSize(640, 480));
    EXPECT_EQ(loaded.GetVCompressionID(), mCodec);
}

// Each case stores one unusable value. The recorder must start with volume 100, 30 frames per
// second and 320 x 240, and write at least one log line.
TEST_F(ZVideoRecorderTest, SettingsOutOfRangeKeepTheDefaults)
{
    const struct
    {
        // The text "nan" converts to a floating-point number, but comparisons with it are false,
        // so a test for too low or too high alone would let it through. "wide" does not convert at
        // all.
        const char* key;
        const char* value;
    } cases[] = { { "CaptureVolume", "250" }, { "CaptureVolume", "-1" }, { "FrameRate", "nan" },
        { "FrameRate", "0" }, { "FrameRate", "5000" }, { "FrameSizeWidth", "0" },
        { "FrameSizeHeight", "9000" }, { "FrameSizeWidth", "wide" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // Removes the bad value of the pass before, so that each case is tested alone.
        ClearSettings();
        {
            ZSettings settings;
            settings.beginGroup(VideoRecorderSettingsKeys::VideoRecorderGroup);
            settings.setValue(QString::fromLatin1(c.key), QString::fromLatin1(c.value));
        }
        LogCapture log;
        NullVideoRecorder recorder(mDevices.get(), nullptr);
        // All three settings are checked in each case, since one bad value must not disturb the
        // others.
        EXPECT_EQ(recorder.GetVolume(), 100);
        EXPECT_EQ(recorder.GetFrameRate().Value(), 30.0);
        EXPECT_EQ(recorder.GetFrameSize(), QSize(320, 240));
        EXPECT_GE(log.Lines().size(), 1);
    }
}

TEST_F(ZVideoRecorderTest, TheExperimentPartRoundTrips)
{
    OpenNullRecorder& recorder = Recorder();
    ASSERT_TRUE(recorder.Connect(mCamA, mMicA, QUuid()));
    recorder.SetVolume(60);
    recorder.SetMuted(true);
    recorder.SetAutoNumberEnabled(true);
    recorder.SetAutoNumberCount(4);
    recorder.SetFirstFrameTime(QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("VideoRecorder"));
    recorder.Save(element);
    const QStringList expected { "ID", "VideoDeviceID", "AudioDeviceID", "VCompressionDeviceID",
        "VideoDevice", "AudioDevice", "VideoCompression", "CaptureFileName", "FileExtension", "Volume",
        "AutoNumberCount", "AutoNumberEnabled", "FrameRate", "FrameHeight", "FrameWidth", "CaptureAudio",
        "PreviewEnabled", "IsMuted", "FirstFrameTime" };
    // Checks only that the attributes are there; further ones would not fail the test.
    for (const QString& name : expected)
        EXPECT_TRUE(element.hasAttribute(name)) << name.toStdString();
    EXPECT_EQ(element.attribute(QStringLiteral("VideoDevice")), QStringLiteral("CamA"));
    EXPECT_EQ(element.attribute(QStringLiteral("IsMuted")), QStringLiteral("TRUE"));
    // Gives the devices back, so that the recorder loaded below can take them.
    recorder.DisconnectAndClear();

    // A new recorder finds the devices by id, or by name where the id is missing.
    element.removeAttribute(QStringLiteral("VideoDeviceID"));
    NullVideoRecorder loaded(mDevices.get(), nullptr);
    loaded.Load(element);
    EXPECT_EQ(loaded.GetCameraID(), mCamA);
    EXPECT_EQ(loaded.GetMicrophoneID(), mMicA);
    EXPECT_EQ(loaded.GetVolume(), 60);
    EXPECT_TRUE(loaded.IsMuted());
    EXPECT_TRUE(loaded.IsAutoNumberEnabled());
    EXPECT_EQ(loaded.GetAutoNumberCount(), 4);
    EXPECT_EQ(loaded.GetFirstFrameTime(), QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
    // The capture file name carries the id of the recorder that holds it, compared here after
    // loading.
    EXPECT_TRUE(loaded.GetCaptureFileName().contains(loaded.GetEUID().toString()));

    // A connected recorder keeps its devices; numbers out of range keep the defaults.
    element.setAttribute(QStringLiteral("VideoDeviceID"), mCamB.toString());
    element.setAttribute(QStringLiteral("Volume"), QStringLiteral("900"));
    element.setAttribute(QStringLiteral("AutoNumberCount"), QStringLiteral("-3"));
    LogCapture log;
    loaded.Load(element);
    EXPECT_EQ(loaded.GetCameraID(), mCamA);
    // Out of range means the default and not the value held before: the volume goes from 60 to 100
    // and the file count from 4 to 0, with one log line for each.
    EXPECT_EQ(loaded.GetVolume(), 100);
    EXPECT_EQ(loaded.GetAutoNumberCount(), 0);
    EXPECT_EQ(log.Count(QStringLiteral("out of range")), 2);
}

TEST_F(ZVideoRecorderTest, AMementoBringsTheVideoValuesAndTheDevicesBack)
{
    OpenNullRecorder& recorder = Recorder();
    ASSERT_TRUE(recorder.Connect(mCamA, mMicA, QUuid()));
    ASSERT_TRUE(recorder.SetFrameSize(QSize(640, 480)));
    recorder.SetBrightness(0.2);
    recorder.SetAspectRatioMode(Qt::IgnoreAspectRatio);
    // The caller owns the memento, so it goes straight into a unique_ptr.
    std::unique_ptr<MRecorderMemento> memento(recorder.CreateMemento());
    ASSERT_NE(dynamic_cast<VRecorderMemento*>(memento.get()), nullptr);

    NullVideoRecorder restored(mDevices.get(), nullptr);
    // The memento is already taken, so disconnecting does not change what it restores, and it
    // frees the camera for the other recorder.
    recorder.DisconnectAndClear();
    restored.RestoreMemento(memento.get());
    // A null memento is accepted and changes nothing, as the values checked below are still those
    // of the first restore.
    restored.RestoreMemento(nullptr);
    EXPECT_EQ(restored.GetFrameSize(), QSize(640, 480));
    // The number is only stored and handed on, so an exact comparison of 0.2 holds.
    EXPECT_EQ(restored.GetBrightness(), 0.2);
    EXPECT_EQ(restored.GetAspectRatioMode(), int(Qt::IgnoreAspectRatio));
    EXPECT_EQ(restored.GetCameraID(), mCamA);
    EXPECT_EQ(restored.GetState(), State::Stopped);
    // The first recorder gave its use back, so the one use left belongs to the restored recorder.
    EXPECT_EQ(UseCount(mCamA, DeviceType::Video), 1);
}

} // namespace
