/*
 * Checks how cameras, microphones and encoders are listed, paired, removed and brought back, with
 * scripted tables in place of the system. A test changes the tables through Plug and Unplug, plays
 * the matching udev events into a channel and moves a test clock; the monitor gathers the events,
 * then looks at the lists and has the enumerator add or remove devices. Changing a table alone
 * tells the enumerator nothing: it takes an event and the gathering time, or a call of
 * RefreshDevices. Further tests cover the process-wide factory, the program's services and the
 * lookup of capture interfaces by path, name and parent.
 */
#include "video/services/LinuxAVDeviceEnum.h"
#include "framework/avdevices/AVDefaults.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/support/LogCapture.h"
#include "tests/support/sound/PrivateSoundServer.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/video/DeviceEventLog.h"
#include "tests/support/video/ScriptedQtDeviceLister.h"
#include "tests/support/video/ScriptedSoundSystem.h"
#include "tests/support/video/ScriptedUdevEventSource.h"
#include "video/services/NullAVDeviceEnum.h"
#include "video/services/QtDeviceLister.h"
#include "video/services/UdevDeviceMonitor.h"
#include "video/services/VideoBackendSettings.h"
#include "video/services/ZAVDeviceEnumeratorFactory.h"
#include "video/services/ZAVDeviceNotificationEventArgs.h"
#include "video/services/ZVideoServices.h"

#include <gtest/gtest.h>

using namespace OrvikVideo;

namespace {

constexpr int CameraKind = DeviceType::Video;
constexpr int MicrophoneKind = DeviceType::Audio;

// A USB camera as the system shows it: its video node, its metadata node and its sound card.
struct UsbCamera
{
    QString mNode;
    QString mSysPath;
    QString mMetadataNode;
    QString mCard;
    QString mCardId;
    QString mParent;
    QString mSource;
};

// Builds paths that do not clash between numbers. Camera 1 has /dev/video2, metadata node
// /dev/video3 and sound card1; camera 2 has /dev/video4, /dev/video5 and card2. The video and the
// sound interface lie below one USB device, kept in mParent, which is what makes them a pair.
UsbCamera MakeCamera(int number)
{
    const QString usb = QStringLiteral("/sys/devices/pci0000:00/usb1/1-%1").arg(number);
    UsbCamera camera;
    camera.mNode = QStringLiteral("/dev/video%1").arg(2 * number);
    camera.mSysPath = usb + QStringLiteral("/1-%1:1.0/video4linux/video%2").arg(number).arg(2 * number);
    camera.mMetadataNode = QStringLiteral("/dev/video%1").arg(2 * number + 1);
    camera.mCard = usb + QStringLiteral("/1-%1:1.2/sound/card%1").arg(number);
    camera.mCardId = QStringLiteral("usb-Lab_Cam_%1-02").arg(number);
    camera.mParent = usb;
    // The sound server's name for the microphone contains the card's id, the one text that the
    // listed source and the sound interface have in common.
    camera.mSource = QStringLiteral("alsa_input.%1.analog-stereo").arg(camera.mCardId);
    return camera;
}

class LinuxAVDeviceEnumTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test clock installs only while no timer is armed: no process-wide monitor may run.
        ZAVDeviceEnumeratorFactory::ShutdownAVDeviceEnumerators();
        // Two devices of one name are told apart by a number, as in Lab Cam (1) and Lab Cam (2).
        AVDefaults::Instance()->mDuplicateNameFormat = QStringLiteral("%1 (%2)");
        // Each test starts with the monitor of an output among the audio inputs, an entry that the
        // enumerator has to leave out.
        mTable->mAudioInputs = { { QStringLiteral("alsa_output.pci.analog-stereo.monitor"),
            QStringLiteral("alsa_output.pci.analog-stereo.monitor") } };
    }

    // The camera is plugged in: the system lists it and its interfaces.
    void Plug(const UsbCamera& camera)
    {
        // The metadata node has the same name as the camera and is listed beside it. Its interface
        // differs in the last field, which is false, and in its path.
        mTable->mCameras.append({ camera.mNode, QStringLiteral("Lab Cam") });
        mTable->mCameras.append({ camera.mMetadataNode, QStringLiteral("Lab Cam") });
        mTable->mAudioInputs.append({ camera.mSource, camera.mSource });
        mVideo.append({ QStringLiteral("Lab Cam"), camera.mNode, camera.mParent, camera.mSysPath, true });
        mVideo.append({ QStringLiteral("Lab Cam"), camera.mMetadataNode, camera.mParent,
            camera.mSysPath + QStringLiteral("-meta"), false });
        mAudio.append({ camera.mCardId, camera.mCard, camera.mParent, camera.mCard, true });
    }
    // Takes out what Plug put in. The listed devices go by their device strings, the interfaces by
    // their parent, so other cameras stay, in their order.
    void Unplug(const UsbCamera& camera)
    {
        const auto gone = [&camera](const auto& entry) {
            return entry.mDeviceString == camera.mNode || entry.mDeviceString == camera.mMetadataNode
                || entry.mDeviceString == camera.mSource;
        };
        mTable->mCameras.erase(
            std::remove_if(mTable->mCameras.begin(), mTable->mCameras.end(), gone), mTable->mCameras.end());
        mTable->mAudioInputs.erase(
            std::remove_if(mTable->mAudioInputs.begin(), mTable->mAudioInputs.end(), gone),
            mTable->mAudioInputs.end());
        const auto ofCamera = [&camera](const CaptureInterfaceInfo& entry) {
            return entry.mParentInstance == camera.mParent;
        };
        mVideo.erase(std::remove_if(mVideo.begin(), mVideo.end(), ofCamera), mVideo.end());
        mAudio.erase(std::remove_if(mAudio.begin(), mAudio.end(), ofCamera), mAudio.end());
    }

    // The enumerator reads the fixture's lists each time it enumerates, so a later Plug or Unplug
    // shows at the next look. The table is shared as it is now: a test that replaces mTable must
    // do so before this call. The callback holds this, so the enumerator must not outlive the
    // fixture.
    std::unique_ptr<LinuxAVDeviceEnum> MakeDevices()
    {
        return std::make_unique<LinuxAVDeviceEnum>(std::make_unique<ScriptedQtDeviceLister>(mTable),
            CaptureInterfaceEnumerator(
                [this](QVector<CaptureInterfaceInfo>& video, QVector<CaptureInterfaceInfo>& audio) {
                    video = mVideo;
                    audio = mAudio;
                }));
    }

    std::shared_ptr<ScriptedDeviceTable> mTable = std::make_shared<ScriptedDeviceTable>();
    QVector<CaptureInterfaceInfo> mVideo;
    QVector<CaptureInterfaceInfo> mAudio;
};

// Counts the notifications a monitor raises.
class NotificationLog : public ZEventHandlerHost
{
public:
    explicit NotificationLog(IAVDeviceEnumerator& devices)
    {
        devices.DeviceNotification.AddHandler(ZTwoArgDelegate(this, &NotificationLog::OnNotification));
    }
    QStringList mActions;

private:
    void OnNotification(IAVDeviceEnumerator&, ZAVDeviceNotificationEventArgs& arguments)
    {
        mActions.append(arguments.mAction);
    }
};

QStringList DisplayNames(ZAVDeviceEnumerator& devices, int kind)
{
    QStringList names;
    for (const AVDeviceInfo& record : devices.GetDeviceList(kind, false))
        names << record.GetDisplayName();
    return names;
}

} // namespace

TEST_F(LinuxAVDeviceEnumTest, ACameraPluggedInIsListedWithItsOwnMicrophone)
{
    std::unique_ptr<LinuxAVDeviceEnum> devices = MakeDevices();
    // The monitor of the speakers is no microphone.
    EXPECT_TRUE(devices->GetDeviceList(MicrophoneKind, false).isEmpty());
    // The clock comes before the monitor, so that the monitor's timers run on it, and it is
    // destroyed after the monitor. The channel is shared because the event source itself moves
    // into the monitor, while the test goes on playing events into it.
    TestClock clock;
    auto channel = std::make_shared<ScriptedUdevEventSource::Channel>();
    UdevDeviceMonitor monitor(*devices, std::make_unique<ScriptedUdevEventSource>(channel));
    ASSERT_TRUE(monitor.IsRunning());
    NotificationLog notifications(*devices);
    DeviceEventLog events(*devices);

    const UsbCamera first = MakeCamera(1);
    Plug(first);
    // One plugging shows as several events: the node, the card's control device, the card, and a
    // change of the card. All fall within one gathering time and must lead to a single look.
    ScriptedUdevEventSource::Play(*channel, "add", "video4linux", first.mSysPath);
    ScriptedUdevEventSource::Play(*channel, "add", "sound", first.mCard + QStringLiteral("/controlC1"));
    ScriptedUdevEventSource::Play(*channel, "add", "sound", first.mCard);
    ScriptedUdevEventSource::Play(*channel, "change", "sound", first.mCard);
    // Nothing happens until the clock has passed GatherMs.
    EXPECT_TRUE(notifications.mActions.isEmpty());
    clock.AdvanceMs(UdevDeviceMonitor::GatherMs);
    EXPECT_EQ(notifications.mActions, QStringList({ "add" }));
    // Number 0 stands for the camera and 1 for its microphone. The control device and the card
    // together give one microphone, not two.
    EXPECT_EQ(events.mLines, QStringList({ "added 0", "added 1" }));

    // The metadata node and the monitor are not listed beside the real ones.
    EXPECT_EQ(DisplayNames(*devices, CameraKind), QStringList({ "Lab Cam" }));
    EXPECT_EQ(DisplayNames(*devices, MicrophoneKind), QStringList({ first.mSource }));
    const QUuid camera = devices->GetDeviceList(CameraKind, false).first().GetUID();
    // The pairing leads from the camera to the source that belongs to its own USB device.
    const QUuid microphone = devices->GetPairedDevice(camera, CameraKind);
    EXPECT_EQ(devices->GetDeviceString(microphone, MicrophoneKind), first.mSource);

    // A second camera of the same model, with a microphone named as the first's.
    const UsbCamera second = MakeCamera(2);
    Plug(second);
    // The event for the video node is enough, as the look reads the audio inputs too.
    ScriptedUdevEventSource::Play(*channel, "add", "video4linux", second.mSysPath);
    clock.AdvanceMs(UdevDeviceMonitor::GatherMs);
    // The first camera had no number while it was alone; the arrival of its twin gives it one as
    // well.
    EXPECT_EQ(DisplayNames(*devices, CameraKind), QStringList({ "Lab Cam (1)", "Lab Cam (2)" }));
    const QUuid secondCamera = devices->GetDeviceList(CameraKind, false).last().GetUID();
    // Both cameras have the same name, so the name cannot settle which microphone belongs to the
    // second one.
    EXPECT_EQ(devices->GetDeviceString(devices->GetPairedDevice(secondCamera, CameraKind), MicrophoneKind),
        second.mSource);
}

TEST_F(LinuxAVDeviceEnumTest, AnUnpluggedCameraIsRemovedOnceAndComesBackUnderItsId)
{
    const UsbCamera lab = MakeCamera(1);
    Plug(lab);
    std::unique_ptr<LinuxAVDeviceEnum> devices = MakeDevices();
    // The id is kept from before the unplugging, to be compared when the camera returns.
    const QUuid camera = devices->GetDeviceList(CameraKind, false).first().GetUID();
    TestClock clock;
    auto channel = std::make_shared<ScriptedUdevEventSource::Channel>();
    UdevDeviceMonitor monitor(*devices, std::make_unique<ScriptedUdevEventSource>(channel));
    DeviceEventLog events(*devices);
    LogCapture log;

    Unplug(lab);
    // Three events for two devices: the metadata node belongs to the camera, and its removal must
    // not be reported as a second one.
    ScriptedUdevEventSource::Play(*channel, "remove", "video4linux", lab.mSysPath);
    ScriptedUdevEventSource::Play(*channel, "remove", "video4linux", lab.mSysPath + QStringLiteral("-meta"));
    ScriptedUdevEventSource::Play(*channel, "remove", "sound", lab.mCard);
    // Nothing the enumerator knows: ignored, with a line.
    ScriptedUdevEventSource::Play(
        *channel, "remove", "sound", QStringLiteral("/sys/devices/virtual/sound/card9"));
    clock.AdvanceMs(UdevDeviceMonitor::GatherMs);
    EXPECT_EQ(events.mLines, QStringList({ "removed 0", "removed 1" }));
    EXPECT_EQ(events.mDevices.first(), camera);
    // The enumerator keeps the record of an unplugged camera, marked Removed, so its id can still
    // be asked for.
    EXPECT_EQ(devices->GetDeviceStatus(camera, CameraKind), DeviceStatus::Removed);
    EXPECT_EQ(log.Count(QStringLiteral("was removed")), 2);
    // One such line, for card9. The metadata node's event draws none, although that node is not
    // listed as a device.
    EXPECT_EQ(log.Count(QStringLiteral("names no listed device; ignored")), 1);

    Plug(lab);
    ScriptedUdevEventSource::Play(*channel, "add", "video4linux", lab.mSysPath);
    clock.AdvanceMs(UdevDeviceMonitor::GatherMs);
    // The returning camera is recognised and takes up its old id, so whatever stored the id finds
    // the device again.
    EXPECT_TRUE(devices->IsDeviceConnected(camera, CameraKind));
    EXPECT_EQ(log.Count(QStringLiteral("arrived as ") + camera.toString()), 1);
}

// The sound server lists a camera's microphone a while after its node: the monitor looks again
// until it is there, and no longer than its bound for one that never comes.
TEST_F(LinuxAVDeviceEnumTest, AMicrophoneListedLateIsAddedAndTheLookingIsBounded)
{
    for (const bool comes : { true, false }) {
        SCOPED_TRACE(comes ? "comes after 1.75 s" : "never comes");
        // The round before left its camera in the lists. The new table has to be there before
        // MakeDevices, since the enumerator keeps the one it is given.
        mTable = std::make_shared<ScriptedDeviceTable>();
        mVideo.clear();
        mAudio.clear();
        std::unique_ptr<LinuxAVDeviceEnum> devices = MakeDevices();
        TestClock clock;
        auto channel = std::make_shared<ScriptedUdevEventSource::Channel>();
        UdevDeviceMonitor monitor(*devices, std::make_unique<ScriptedUdevEventSource>(channel));
        NotificationLog notifications(*devices);
        DeviceEventLog events(*devices);
        LogCapture log;

        const UsbCamera lab = MakeCamera(1);
        Plug(lab);
        const QVector<ListedDevice> inputs = mTable->mAudioInputs;
        // The camera is in the table and its sound card among the interfaces, but the sound server
        // does not list the source yet.
        mTable->mAudioInputs.clear();
        ScriptedUdevEventSource::Play(*channel, "add", "video4linux", lab.mSysPath);
        ScriptedUdevEventSource::Play(*channel, "add", "sound", lab.mCard);
        clock.AdvanceMs(UdevDeviceMonitor::GatherMs);
        EXPECT_EQ(events.mLines, QStringList({ "added 0" }));
        // Three more looks find nothing new, and the camera is not reported again.
        clock.AdvanceMs(3 * UdevDeviceMonitor::RetryMs);
        EXPECT_EQ(events.mLines, QStringList({ "added 0" }));
        if (comes) {
            mTable->mAudioInputs = inputs;
            // The fifth look: one after the gathering and four more, each RetryMs after the one
            // before.
            clock.AdvanceMs(UdevDeviceMonitor::RetryMs);
            EXPECT_EQ(events.mLines, QStringList({ "added 0", "added 1" }));
            const QUuid camera = devices->GetDeviceList(CameraKind, false).first().GetUID();
            EXPECT_EQ(devices->GetDeviceString(devices->GetPairedDevice(camera, CameraKind), MicrophoneKind),
                lab.mSource);
        }
        // Nothing is pending any more, or the bound has passed: no more looks.
        clock.AdvanceMs(UdevDeviceMonitor::ArrivalLookMs);
        // With the microphone found the looks stopped at once; without it they went on to the
        // bound. In both cases twice the bound passes below without another look.
        const int looks = notifications.mActions.size();
        clock.AdvanceMs(2 * UdevDeviceMonitor::ArrivalLookMs);
        EXPECT_EQ(notifications.mActions.size(), looks);
        // At most the first look and one for each RetryMs that fits into ArrivalLookMs.
        EXPECT_LE(looks, 1 + UdevDeviceMonitor::ArrivalLookMs / UdevDeviceMonitor::RetryMs);
        // Giving up is logged once; a microphone that came leaves no such line.
        EXPECT_EQ(log.Count(QStringLiteral("are still not listed after")), comes ? 0 : 1);
        if (comes)
            EXPECT_EQ(looks, 5);
    }
}

// A second camera plugged in while the first one's microphone is still awaited: each keeps its own
// looks, so the first one's microphone is still found when it comes.
TEST_F(LinuxAVDeviceEnumTest, EachPluggedCameraKeepsItsOwnLooksForItsMicrophone)
{
    std::unique_ptr<LinuxAVDeviceEnum> devices = MakeDevices();
    TestClock clock;
    auto channel = std::make_shared<ScriptedUdevEventSource::Channel>();
    UdevDeviceMonitor monitor(*devices, std::make_unique<ScriptedUdevEventSource>(channel));
    DeviceEventLog events(*devices);

    const UsbCamera first = MakeCamera(1);
    Plug(first);
    // Plug puts the source at the end of the list, so takeLast withholds the first camera's
    // microphone and keeps it for later.
    const ListedDevice firstSource = mTable->mAudioInputs.takeLast();
    ScriptedUdevEventSource::Play(*channel, "add", "video4linux", first.mSysPath);
    clock.AdvanceMs(UdevDeviceMonitor::GatherMs);
    EXPECT_EQ(events.mLines, QStringList({ "added 0" }));
    // One and a half intervals: the second look has passed, and the second camera arrives between
    // two looks of the first.
    clock.AdvanceMs(UdevDeviceMonitor::RetryMs + UdevDeviceMonitor::RetryMs / 2);

    // The second one comes whole: it needs a single look.
    const UsbCamera second = MakeCamera(2);
    Plug(second);
    ScriptedUdevEventSource::Play(*channel, "add", "video4linux", second.mSysPath);
    ScriptedUdevEventSource::Play(*channel, "add", "sound", second.mCard);
    // The second camera is complete at its first look. If its arrival had taken over the first
    // one's waiting, that waiting would end here and the microphone appended below would go
    // unnoticed.
    clock.AdvanceMs(UdevDeviceMonitor::GatherMs);
    clock.AdvanceMs(2 * UdevDeviceMonitor::RetryMs);
    const int listedBefore = events.mLines.size();

    // The first one's microphone, 1.5 s after its second look, within its five seconds.
    mTable->mAudioInputs.append(firstSource);
    // Two intervals cover the first camera's next look, wherever it falls between the second one's
    // events.
    clock.AdvanceMs(2 * UdevDeviceMonitor::RetryMs);
    EXPECT_GT(events.mLines.size(), listedBefore) << qPrintable(events.mLines.join(", "));
    QUuid firstCamera;
    for (const AVDeviceInfo& record : devices->GetDeviceList(CameraKind, false)) {
        // Both cameras are called Lab Cam, so the first is found by its node.
        if (devices->GetDeviceString(record.GetUID(), CameraKind) == first.mNode)
            firstCamera = record.GetUID();
    }
    ASSERT_FALSE(firstCamera.isNull());
    EXPECT_EQ(devices->GetDeviceString(devices->GetPairedDevice(firstCamera, CameraKind), MicrophoneKind),
        first.mSource);
}

// The lists are read again (a device dialog opening) between an unplugging and the end of the
// gathering: the removal still counts.
TEST_F(LinuxAVDeviceEnumTest, ARemovalIsAppliedWhenTheListsAreReadAgainMeanwhile)
{
    const UsbCamera lab = MakeCamera(1);
    Plug(lab);
    std::unique_ptr<LinuxAVDeviceEnum> devices = MakeDevices();
    const QUuid camera = devices->GetDeviceList(CameraKind, false).first().GetUID();
    TestClock clock;
    auto channel = std::make_shared<ScriptedUdevEventSource::Channel>();
    UdevDeviceMonitor monitor(*devices, std::make_unique<ScriptedUdevEventSource>(channel));

    Unplug(lab);
    ScriptedUdevEventSource::Play(*channel, "remove", "video4linux", lab.mSysPath);
    ScriptedUdevEventSource::Play(*channel, "remove", "sound", lab.mCard);
    // By now the scripted interfaces no longer hold the camera's paths, so its events cannot be
    // matched to a device through lists read afresh. The removal has to survive this and take
    // effect when the gathering ends.
    devices->RefreshDevices();
    clock.AdvanceMs(UdevDeviceMonitor::GatherMs);
    EXPECT_EQ(devices->GetDeviceStatus(camera, CameraKind), DeviceStatus::Removed);
    // The microphone went with the camera. The output's monitor is still in the table and still
    // not listed.
    EXPECT_TRUE(devices->GetDeviceList(MicrophoneKind, false).isEmpty());
}

TEST_F(LinuxAVDeviceEnumTest, TheNextCameraTakesOverTheExperimentsPlaceholder)
{
    std::unique_ptr<LinuxAVDeviceEnum> devices = MakeDevices();
    const QUuid saved = QUuid::createUuid();
    // An id that matches no device, as one from a saved experiment would, is kept and stands as an
    // unconnected placeholder under the given name.
    ASSERT_EQ(devices->ResolveDevice(saved, QStringLiteral("Bench camera"), CameraKind), saved);
    ASSERT_EQ(devices->GetDeviceStatus(saved, CameraKind), DeviceStatus::Unconnected);
    TestClock clock;
    auto channel = std::make_shared<ScriptedUdevEventSource::Channel>();
    UdevDeviceMonitor monitor(*devices, std::make_unique<ScriptedUdevEventSource>(channel));

    // The camera is not listed yet when its node appears: the second look finds it.
    const UsbCamera lab = MakeCamera(1);
    Plug(lab);
    const QVector<ListedDevice> cameras = mTable->mCameras;
    mTable->mCameras.clear();
    ScriptedUdevEventSource::Play(*channel, "add", "video4linux", lab.mSysPath);
    clock.AdvanceMs(UdevDeviceMonitor::GatherMs);
    // The first look finds no new camera and must leave the placeholder free for the next one.
    EXPECT_EQ(devices->GetDeviceStatus(saved, CameraKind), DeviceStatus::Unconnected);
    mTable->mCameras = cameras;
    clock.AdvanceMs(UdevDeviceMonitor::RetryMs);
    // The camera takes over the saved id although its name is Lab Cam and the placeholder's is
    // Bench camera. What refers to the saved id now reaches the real node.
    EXPECT_TRUE(devices->IsDeviceConnected(saved, CameraKind));
    EXPECT_EQ(devices->GetDeviceString(saved, CameraKind), lab.mNode);
}

TEST_F(LinuxAVDeviceEnumTest, EncodersAreTheCompressorsByTheirLongNames)
{
    // The first text is the element's name, which becomes the device string; the second is the
    // long name, which is shown to the user.
    mTable->mVideoEncoders = { { QStringLiteral("jpegenc"), QStringLiteral("JPEG image encoder") } };
    mTable->mAudioEncoders = { { QStringLiteral("flacenc"), QStringLiteral("FLAC audio encoder") } };
    std::unique_ptr<LinuxAVDeviceEnum> devices = MakeDevices();
    EXPECT_EQ(devices->GetBackendType(), QTMAVDeviceEnum::QtMultimediaBackend);
    const AVDeviceList codecs = devices->GetDeviceList(DeviceType::VCompression, false);
    ASSERT_EQ(codecs.size(), 1);
    EXPECT_EQ(codecs.first().mName, QStringLiteral("JPEG image encoder"));
    EXPECT_EQ(codecs.first().mDeviceString, QStringLiteral("jpegenc"));
    EXPECT_EQ(DisplayNames(*devices, DeviceType::ACompression), QStringList({ "FLAC audio encoder" }));
}

TEST_F(LinuxAVDeviceEnumTest, TheSystemsEncodersCanBeMade)
{
    // This asks the real lister, not the scripted one, so the machine that runs the test needs at
    // least one video encoder.
    const QVector<ListedDevice> encoders = QtDeviceLister().VideoEncoders();
    ASSERT_FALSE(encoders.isEmpty());
    for (const ListedDevice& encoder : encoders) {
        EXPECT_FALSE(encoder.mDeviceString.isEmpty());
        EXPECT_FALSE(encoder.mName.isEmpty()) << qPrintable(encoder.mDeviceString);
    }
}

TEST_F(LinuxAVDeviceEnumTest, TheFactoryMakesTheLinuxEnumeratorForEitherBackEnd)
{
    // An enumerator that exists already would be handed out again, so it is shut down before the
    // new maker is set.
    ZAVDeviceEnumeratorFactory::ShutdownAVDeviceEnumerators();
    ZAVDeviceEnumeratorFactory::SetListerMaker(
        [this] { return std::make_unique<ScriptedQtDeviceLister>(mTable); });
    for (const char* backend : { "0", "1" }) {
        SCOPED_TRACE(backend);
        {
            // The settings object is synced and gone before the factory is asked, so the factory
            // can read the value just written.
            ZSettings settings;
            settings.setValue(VideoBackendKeys::VideoRecordingBackend, QString::fromLatin1(backend));
            settings.sync();
        }
        ZAVDeviceEnumerator* main = ZAVDeviceEnumeratorFactory::GetAVDeviceEnumerator();
        EXPECT_NE(dynamic_cast<LinuxAVDeviceEnum*>(main), nullptr);
        // A second call gives the same object: the enumerator is made once and shared until the
        // shutdown.
        EXPECT_EQ(ZAVDeviceEnumeratorFactory::GetAVDeviceEnumerator(), main);
        EXPECT_NE(
            dynamic_cast<QTMAVDeviceEnum*>(ZAVDeviceEnumeratorFactory::GetQtMultimediaDeviceEnumerator()),
            nullptr);
        ZAVDeviceEnumeratorFactory::ShutdownAVDeviceEnumerators();
        // The second shutdown finds nothing left to do and must be accepted.
        ZAVDeviceEnumeratorFactory::ShutdownAVDeviceEnumerators();
        EXPECT_FALSE(ZAVDeviceEnumeratorFactory::HasAVDeviceEnumerator());
    }
    // When the lister reports that it cannot list, the factory still gives an enumerator, the null
    // one, and callers need no check for a null pointer.
    mTable->mCanList = false;
    EXPECT_NE(dynamic_cast<NullAVDeviceEnum*>(ZAVDeviceEnumeratorFactory::GetAVDeviceEnumerator()), nullptr);
    EXPECT_EQ(
        ZAVDeviceEnumeratorFactory::GetAVDeviceEnumerator()->GetBackendType(), NullAVDeviceEnum::NullBackend);
    ZAVDeviceEnumeratorFactory::ShutdownAVDeviceEnumerators();
    // The factory outlives the test and the maker holds this, so it is taken back after the
    // shutdown. The setting is removed below for the same reason: later tests would read it.
    ZAVDeviceEnumeratorFactory::SetListerMaker(nullptr);
    ZSettings settings;
    settings.remove(VideoBackendKeys::VideoRecordingBackend);
}

TEST_F(LinuxAVDeviceEnumTest, TheProgramsServicesListTheDevicesOnFirstUse)
{
    ZAVDeviceEnumeratorFactory::ShutdownAVDeviceEnumerators();
    ZAVDeviceEnumeratorFactory::SetListerMaker(
        [this] { return std::make_unique<ScriptedQtDeviceLister>(mTable); });
    {
        ZVideoServices services;
        // Making the services lists no devices. GetListedDeviceEnumerator reports what is there
        // and makes nothing, while GetDeviceEnumerator makes the enumerator on its first call.
        EXPECT_FALSE(ZAVDeviceEnumeratorFactory::HasAVDeviceEnumerator());
        EXPECT_EQ(services.GetListedDeviceEnumerator(), nullptr);
        ZAVDeviceEnumerator* devices = services.GetDeviceEnumerator();
        ASSERT_NE(devices, nullptr);
        EXPECT_TRUE(ZAVDeviceEnumeratorFactory::HasAVDeviceEnumerator());
        EXPECT_EQ(devices, ZAVDeviceEnumeratorFactory::GetAVDeviceEnumerator());
        // Audio and video share one enumerator, which is the factory's own.
        EXPECT_EQ(services.GetAudioDeviceEnumerator(), devices);
        EXPECT_EQ(services.GetListedDeviceEnumerator(), devices);
        services.ShutdownDeviceEnumerators();
        EXPECT_FALSE(ZAVDeviceEnumeratorFactory::HasAVDeviceEnumerator());
        // After the shutdown a request gives null and does not start a new enumerator while the
        // program is closing.
        EXPECT_EQ(services.GetDeviceEnumerator(), nullptr);
    }
    {
        // Shut down before their first use, the services list nothing afterwards either.
        ZVideoServices services;
        services.ShutdownDeviceEnumerators();
        EXPECT_EQ(services.GetDeviceEnumerator(), nullptr);
        EXPECT_FALSE(ZAVDeviceEnumeratorFactory::HasAVDeviceEnumerator());
    }
    ZAVDeviceEnumeratorFactory::SetListerMaker(nullptr);
}

TEST(CaptureInterfaceEnumeratorTest, InterfacesAreFoundByPathNameAndDevice)
{
    CaptureInterfaceEnumerator interfaces([](QVector<CaptureInterfaceInfo>& video,
                                              QVector<CaptureInterfaceInfo>& audio) {
        video = { { QStringLiteral("Lab Cam"), QStringLiteral("/dev/video0"), QStringLiteral("/sys/usb1/1-1"),
            QStringLiteral("/sys/usb1/1-1/video4linux/video0"), true } };
        audio = { { QStringLiteral("Lab Cam Audio Device"), QStringLiteral("/sys/usb1/1-1/sound/card1"),
                      QStringLiteral("/sys/usb1/1-1"), QStringLiteral("/sys/usb1/1-1/sound/card1"), true },
            { QStringLiteral("HDA"), QStringLiteral("/sys/pci/sound/card0"), QString(),
                QStringLiteral("/sys/pci/sound/card0"), true } };
    });
    interfaces.Enumerate();
    // Enumerated twice on purpose: the size below shows that a second pass replaces the entries
    // and does not add to them.
    interfaces.Enumerate();
    ASSERT_EQ(interfaces.mAudioInterfaces.size(), 2);
    // Paths are compared without regard to case, and video and audio paths are kept apart.
    EXPECT_TRUE(interfaces.HasVideoPath(QStringLiteral("/DEV/VIDEO0")));
    EXPECT_FALSE(interfaces.HasAudioPath(QStringLiteral("/dev/video0")));
    // A text that begins with a whole description matches, as HDA Intel PCH does for HDA. A
    // shortened one can match too: Lab Cam Audio is found, but Lab Cam and HD are too short and
    // give an empty path.
    const struct
    {
        const char* text;
        const char* path;
    } names[] = {
        { "Lab Cam Audio Device: USB Audio", "/sys/usb1/1-1/sound/card1" },
        { "Lab Cam Audio", "/sys/usb1/1-1/sound/card1" },
        { "Lab Cam", "" },
        { "HDA Intel PCH", "/sys/pci/sound/card0" },
        { "HD", "" },
    };
    for (const auto& name : names)
        EXPECT_EQ(interfaces.FindAudioPathByName(QLatin1String(name.text)), QLatin1String(name.path))
            << name.text;
    EXPECT_EQ(interfaces.FindAudioPathByInstance(QStringLiteral("/sys/usb1/1-1")),
        QStringLiteral("/sys/usb1/1-1/sound/card1"));
    // The HDA card has no parent, yet an empty parent must not find it; otherwise a camera without
    // a known parent would be paired with the built-in sound card.
    EXPECT_TRUE(interfaces.FindAudioPathByInstance(QString()).isEmpty());
    EXPECT_EQ(interfaces.ParentOfVideoPath(QStringLiteral("/dev/video0")), QStringLiteral("/sys/usb1/1-1"));
    EXPECT_TRUE(interfaces.ParentOfVideoPath(QStringLiteral("/dev/video9")).isEmpty());
    // A card's control device lies below the card.
    const CaptureInterfaceInfo* card
        = interfaces.FindBySysPath(QStringLiteral("/sys/pci/sound/card0/controlC0"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->mDescription, QStringLiteral("HDA"));
    // The match goes by whole path parts: card01 begins with the text card0 but is another card,
    // while controlC0 lies below it.
    EXPECT_EQ(interfaces.FindBySysPath(QStringLiteral("/sys/pci/sound/card01")), nullptr);
}

TEST_F(LinuxAVDeviceEnumTest, ARefreshRevivesReturnedDevicesWithTheirHoldersAndAddsNewOnes)
{
    const UsbCamera lab = MakeCamera(1);
    Plug(lab);
    std::unique_ptr<LinuxAVDeviceEnum> devices = MakeDevices();
    const QUuid camera = devices->GetDeviceList(CameraKind, false).first().GetUID();
    ASSERT_TRUE(devices->AcquireDevice(camera, CameraKind));
    // The camera is marked as removed while the table still lists it, so the refresh finds it
    // back. No monitor runs here; RefreshDevices does the work alone.
    ASSERT_TRUE(devices->MarkDeviceRemoved(0, CameraKind));
    Plug(MakeCamera(2));
    devices->RefreshDevices();
    EXPECT_TRUE(devices->IsDeviceConnected(camera, CameraKind));
    // The use count survives the removal and the return, so the holder from AcquireDevice still
    // has its device and need not acquire it again.
    EXPECT_EQ(devices->GetUseCount(camera, CameraKind), 1);
    EXPECT_EQ(DisplayNames(*devices, CameraKind), QStringList({ "Lab Cam (1)", "Lab Cam (2)" }));
}
