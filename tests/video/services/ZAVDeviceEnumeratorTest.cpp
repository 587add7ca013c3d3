#include "framework/avdevices/AVDefaults.h"
#include "tests/support/video/DeviceEventLog.h"
#include "tests/support/video/ScriptedDeviceEnumerator.h"

#include <gtest/gtest.h>

#include <functional>

using namespace OrvikVideo;

namespace {

constexpr int Video = DeviceType::Video;
constexpr int Audio = DeviceType::Audio;
constexpr int VCompression = DeviceType::VCompression;

// The labels the start-up gives the defaults.
void SetLabels()
{
    AVDefaults* defaults = AVDefaults::Instance();
    defaults->mDuplicateNameFormat = QStringLiteral("%1 (%2)");
    defaults->mLeadingEntryNames[Video] = QStringLiteral("No Camera");
    defaults->mLeadingEntryNames[Audio] = QStringLiteral("No Microphone");
    defaults->mSecondDeviceNames[Video] = QStringLiteral("Camera");
    defaults->mSecondDeviceNames[Audio] = QStringLiteral("Microphone");
}

// "Cam,Cam,Mic": names of cameras, and of microphones after "Mic".
QVector<ScriptedDevice> Devices(const QString& table)
{
    QVector<ScriptedDevice> devices;
    for (const QString& name : table.split(QLatin1Char(','), Qt::SkipEmptyParts))
        devices.append({ name.startsWith(QLatin1String("Mic")) ? Audio : Video, name, QString() });
    return devices;
}

class ZAVDeviceEnumeratorTest : public ::testing::Test
{
protected:
    void SetUp() override { SetLabels(); }
};

} // namespace

TEST_F(ZAVDeviceEnumeratorTest, ScriptedTablesListNumberAndPairTheDevices)
{
    const struct
    {
        const char* table;
        QStringList cameras;
        QVector<int> numbers;
        // The microphone paired with each camera; empty for none.
        QStringList pairedWith;
    } cases[] = {
        { "Cam,Cam,Mic", { "Cam (1)", "Cam (2)" }, { 1, 2 }, { "", "" } },
        { "Cam,Mic", { "Cam" }, { 0 }, { "Mic" } },
        { "", {}, {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        ScriptedDeviceEnumerator devices(Devices(QString::fromLatin1(c.table)));
        QStringList cameras;
        QVector<int> numbers;
        QStringList pairedWith;
        for (const AVDeviceInfo& camera : devices.GetDeviceList(Video, false)) {
            cameras << camera.GetDisplayName();
            numbers << camera.mDuplicateNumber;
            EXPECT_EQ(camera.mStatus, DeviceStatus::Connected);
            const QUuid microphone = devices.GetPairedDevice(camera.GetUID(), Video);
            pairedWith << (microphone.isNull() ? QString() : devices.GetShownName(microphone, Audio));
            if (!microphone.isNull())
                EXPECT_EQ(devices.GetPairedDevice(microphone, Audio), camera.GetUID());
        }
        EXPECT_EQ(cameras, c.cameras);
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(pairedWith, c.pairedWith);
        EXPECT_EQ(devices.GetDefaultDevice(Video).isNull(), c.cameras.isEmpty());
    }
}

TEST_F(ZAVDeviceEnumeratorTest, CamerasPairWithTheMicrophonesThatNameThem)
{
    ScriptedDeviceEnumerator devices({ { Video, QStringLiteral("Lab Cam HD"), QString() },
        { Video, QStringLiteral("Desk"), QString() }, { Audio, QStringLiteral("Line In"), QString() },
        { Audio, QStringLiteral("Desk Microphone"), QString() },
        { Audio, QStringLiteral("Lab Cam Audio"), QString() } });
    const auto pairOf = [&devices](const char* camera) {
        return devices.GetShownName(devices.GetPairedDevice(devices.IdOf(Video, camera), Video), Audio);
    };
    // By the whole name, and by the name less its last word when it has more than one blank.
    EXPECT_EQ(pairOf("Desk"), QStringLiteral("Desk Microphone"));
    EXPECT_EQ(pairOf("Lab Cam HD"), QStringLiteral("Lab Cam Audio"));
    EXPECT_TRUE(devices.GetPairedDevice(devices.IdOf(Audio, QStringLiteral("Line In")), Audio).isNull());

    // An unplugged camera has no partner.
    ASSERT_TRUE(devices.Unplug(Video, QStringLiteral("video1")));
    EXPECT_TRUE(devices.GetPairedDevice(devices.IdOf(Video, QStringLiteral("Desk")), Video).isNull());
}

TEST_F(ZAVDeviceEnumeratorTest, SoftwareCapturesAndSystemCompressorsAreHidden)
{
    const struct
    {
        int kind;
        const char* deviceString;
        const char* name;
        bool hidden;
    } cases[] = {
        { Video, "@device:sw:{860BB310}", "Virtual Cam", true },
        { Video, "@device:sw:{860BB311}", "sparkocam virtual", false },
        { Audio, "@device:sw:{33D9A762}", "Mixer", true },
        { Video, "usb-0000:00:14.0-1", "Virtual Cam", false },
        { VCompression, "codec0", "WMVideo9 Encoder DMO", true },
        { VCompression, "codec1", "Motion JPEG", false },
        { DeviceType::AudioOutput, "@device:sw:{1}", "Speakers", false },
    };
    QVector<ScriptedDevice> table;
    for (const auto& c : cases)
        table.append({ c.kind, QString::fromLatin1(c.name), QString::fromLatin1(c.deviceString) });
    ScriptedDeviceEnumerator devices(table);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deviceString);
        bool listed = false;
        for (const AVDeviceInfo& shown : devices.GetDeviceList(c.kind, true))
            listed = listed || shown.mDeviceString == QLatin1String(c.deviceString);
        EXPECT_EQ(listed, !c.hidden);
        bool connected = false;
        for (const AVDeviceInfo& any : devices.GetConnectedDevices(c.kind, true))
            connected = connected || any.mDeviceString == QLatin1String(c.deviceString);
        EXPECT_TRUE(connected) << "hidden devices are there when asked for";
    }
}

TEST_F(ZAVDeviceEnumeratorTest, EveryStatusTransition)
{
    using Step = std::function<QUuid(ScriptedDeviceEnumerator&)>;
    const auto placeholder = [](ScriptedDeviceEnumerator& d) {
        return d.AddUnconnectedDevice(Video, QStringLiteral("Saved"), false);
    };
    const auto released = [placeholder](ScriptedDeviceEnumerator& d) {
        const QUuid id = placeholder(d);
        d.AcquireDevice(id, Video);
        d.ReleaseDevice(id, Video);
        return id;
    };
    const struct
    {
        const char* row;
        Step step;
        int status; // NullDevice also for a record that left the list
    } rows[] = {
        { "a back end lists a device: Connected",
            [](ScriptedDeviceEnumerator& d) { return d.IdOf(Video, "Cam"); }, DeviceStatus::Connected },
        { "the device vanishes: Removed",
            [](ScriptedDeviceEnumerator& d) {
                const QUuid id = d.IdOf(Video, "Cam");
                d.Unplug(Video, QStringLiteral("video0"));
                return id;
            },
            DeviceStatus::Removed },
        { "it arrives again: Connected under its id",
            [](ScriptedDeviceEnumerator& d) {
                const QUuid id = d.IdOf(Video, "Cam");
                d.Unplug(Video, QStringLiteral("video0"));
                d.Arrive(Video, QStringLiteral("Cam"), QStringLiteral("video0"));
                return id;
            },
            DeviceStatus::Connected },
        { "a placeholder is made: Unconnected", placeholder, DeviceStatus::Unconnected },
        { "a placeholder by name: Unconnected",
            [](ScriptedDeviceEnumerator& d) {
                d.AcquireDevice(d.IdOf(Video, "Cam"), Video);
                return d.FindOrCreateDeviceByName(QStringLiteral("Elsewhere"), Video);
            },
            DeviceStatus::Unconnected },
        { "a placeholder for a saved id: Unconnected",
            [](ScriptedDeviceEnumerator& d) {
                d.AcquireDevice(d.IdOf(Video, "Cam"), Video);
                return d.ResolveDevice(QUuid::createUuid(), QString(), Video);
            },
            DeviceStatus::Unconnected },
        { "its last holder lets go: UnconnectedRemoved", released, DeviceStatus::UnconnectedRemoved },
        { "a holder takes it again: Unconnected",
            [released](ScriptedDeviceEnumerator& d) {
                const QUuid id = released(d);
                d.AcquireDevice(id, Video);
                return id;
            },
            DeviceStatus::Unconnected },
        { "a free placeholder is forgotten",
            [released](ScriptedDeviceEnumerator& d) {
                const QUuid id = released(d);
                EXPECT_TRUE(d.RemoveUnconnectedDevice(id, Video));
                return id;
            },
            DeviceStatus::NullDevice },
        { "a held placeholder stays",
            [placeholder](ScriptedDeviceEnumerator& d) {
                const QUuid id = placeholder(d);
                d.AcquireDevice(id, Video);
                EXPECT_FALSE(d.RemoveUnconnectedDevice(id, Video));
                return id;
            },
            DeviceStatus::Unconnected },
        { "an external source is added: External",
            [](ScriptedDeviceEnumerator& d) { return d.AddExternalDevice(Video, QStringLiteral("Movie")); },
            DeviceStatus::External },
        { "a held external source stays",
            [](ScriptedDeviceEnumerator& d) {
                const QUuid id = d.AddExternalDevice(Video, QStringLiteral("Movie"));
                d.AcquireDevice(id, Video);
                EXPECT_FALSE(d.RemoveExternalDevice(id, Video));
                return id;
            },
            DeviceStatus::External },
        { "a free external source is removed",
            [](ScriptedDeviceEnumerator& d) {
                const QUuid id = d.AddExternalDevice(Video, QStringLiteral("Movie"));
                EXPECT_TRUE(d.RemoveExternalDevice(id, Video));
                return id;
            },
            DeviceStatus::NullDevice },
        { "the no-device entry never changes",
            [](ScriptedDeviceEnumerator& d) {
                AVDeviceInfo entry;
                ZAVDeviceEnumerator::MakeNullDeviceRecord(entry, QStringLiteral("No Camera"));
                d.PlaceArrivingDevice(entry, -1, Video);
                EXPECT_FALSE(d.AcquireDevice(NullDeviceUID, Video));
                EXPECT_FALSE(d.MarkDeviceRemoved(1, Video));
                d.ChangeDeviceID(NullDeviceUID, QUuid::createUuid(), Video);
                EXPECT_TRUE(d.IsDeviceAvailable(NullDeviceUID, Video));
                return NullDeviceUID;
            },
            DeviceStatus::NullDevice },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        ScriptedDeviceEnumerator devices(Devices(QStringLiteral("Cam")));
        const QUuid id = row.step(devices);
        ASSERT_FALSE(id.isNull());
        EXPECT_EQ(devices.GetDeviceStatus(id, Video), row.status);
    }
}

TEST_F(ZAVDeviceEnumeratorTest, UseCountsHoldACameraOnceAVideoCompressorAnyNumberOfTimes)
{
    ScriptedDeviceEnumerator devices(
        { { Video, QStringLiteral("Cam"), QString() }, { Video, QStringLiteral("Other"), QString() },
            { VCompression, QStringLiteral("Codec"), QString() } });
    const QUuid camera = devices.IdOf(Video, QStringLiteral("Cam"));
    EXPECT_EQ(devices.CountFreeDevices(Video), 2);
    EXPECT_TRUE(devices.AcquireDevice(camera, Video));
    EXPECT_FALSE(devices.AcquireDevice(camera, Video));
    EXPECT_TRUE(devices.IsDeviceInUse(camera, Video));
    EXPECT_EQ(devices.CountFreeDevices(Video), 1);
    EXPECT_EQ(devices.AcquireFreeDevice(Video), devices.IdOf(Video, QStringLiteral("Other")));
    EXPECT_TRUE(devices.AcquireFreeDevice(Video).isNull());
    // A release beyond the acquisitions is passed over.
    devices.ReleaseDevice(camera, Video);
    devices.ReleaseDevice(camera, Video);
    EXPECT_EQ(devices.GetUseCount(camera, Video), 0);
    EXPECT_TRUE(devices.AcquireDevice(camera, Video));
    EXPECT_EQ(devices.GetUseCount(camera, Video), 1);

    const QUuid codec = devices.IdOf(VCompression, QStringLiteral("Codec"));
    EXPECT_TRUE(devices.AcquireDevice(codec, VCompression));
    EXPECT_TRUE(devices.AcquireDevice(codec, VCompression));
    EXPECT_EQ(devices.GetUseCount(codec, VCompression), 2);

    EXPECT_FALSE(devices.AcquireDevice(NullDeviceUID, Video));
    EXPECT_FALSE(devices.AcquireDevice(QUuid(), Video));
    devices.ReleaseDevice(NullDeviceUID, Video);
    EXPECT_FALSE(devices.AcquireDevice(QUuid::createUuid(), Video));
}

TEST_F(ZAVDeviceEnumeratorTest, AnArrivingDeviceTakesOverTheIdThatWaitsForIt)
{
    struct Outcome
    {
        QUuid expected;
        QStringList strings; // device strings of the cameras afterwards
    };
    const struct
    {
        const char* arrival;
        const char* table;
        std::function<Outcome(ScriptedDeviceEnumerator&)> before;
    } cases[] = {
        { "no placeholder: the unplugged camera's record and id are reused", "Cam",
            [](ScriptedDeviceEnumerator& d) {
                const QUuid unplugged = d.IdOf(Video, "Cam");
                d.Unplug(Video, QStringLiteral("video0"));
                return Outcome { unplugged, { "video1" } };
            } },
        { "no placeholder, the same device back: the record at the hint", "Cam,Cam",
            [](ScriptedDeviceEnumerator& d) {
                const QUuid second = d.Records(Video)[1].GetUID();
                d.Unplug(Video, QStringLiteral("video0"));
                d.Unplug(Video, QStringLiteral("video1"));
                return Outcome { second, { "video0", "video1" } };
            } },
        { "a placeholder, nothing unplugged: the placeholder is taken over, the hint record removed", "Cam",
            [](ScriptedDeviceEnumerator& d) {
                d.AcquireDevice(d.IdOf(Video, "Cam"), Video);
                const QUuid saved = d.ResolveDevice(QUuid::createUuid(), QString(), Video);
                return Outcome { saved, { "video0" } };
            } },
        { "a placeholder and an unplugged camera: the placeholder is taken over, the unplugged one removed",
            "Cam",
            [](ScriptedDeviceEnumerator& d) {
                d.AcquireDevice(d.IdOf(Video, "Cam"), Video);
                const QUuid saved = d.ResolveDevice(QUuid::createUuid(), QString(), Video);
                d.ReleaseDevice(d.IdOf(Video, "Cam"), Video);
                d.Unplug(Video, QStringLiteral("video0"));
                return Outcome { saved, { "video1" } };
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arrival);
        ScriptedDeviceEnumerator devices(Devices(QString::fromLatin1(c.table)));
        const Outcome outcome = c.before(devices);
        // The device string of the arrival: the one the case expects to remain.
        DeviceEventLog events(devices);
        devices.Arrive(Video, QStringLiteral("New Cam"), outcome.strings.last());
        EXPECT_EQ(events.mLines, QStringList({ "added 0" }));
        EXPECT_EQ(events.mDevices, QVector<QUuid>({ outcome.expected }));
        QStringList strings;
        for (const AVDeviceInfo& record : devices.Records(Video))
            strings << record.mDeviceString;
        EXPECT_EQ(strings, outcome.strings);
        EXPECT_EQ(devices.GetDeviceStatus(outcome.expected, Video), DeviceStatus::Connected);
        EXPECT_EQ(devices.GetDeviceString(outcome.expected, Video), outcome.strings.last());
    }
}

TEST_F(ZAVDeviceEnumeratorTest, AReturningDeviceKeepsTheNameTheUserGaveIt)
{
    ScriptedDeviceEnumerator devices(Devices(QStringLiteral("Cam")));
    const QUuid camera = devices.IdOf(Video, QStringLiteral("Cam"));
    DeviceEventLog events(devices);
    devices.SetShownName(camera, Video, QStringLiteral("Bench camera"));
    devices.SetShownName(camera, Video, QStringLiteral("Bench camera"));
    ASSERT_TRUE(devices.Unplug(Video, QStringLiteral("video0")));
    EXPECT_FALSE(devices.Unplug(Video, QStringLiteral("video0")));
    devices.Arrive(Video, QStringLiteral("Cam"), QStringLiteral("video0"));
    EXPECT_EQ(devices.GetShownName(camera, Video), QStringLiteral("Bench camera"));
    EXPECT_EQ(events.mLines, QStringList({ "renamed 0", "removed 0", "added 0" }));
}

TEST_F(ZAVDeviceEnumeratorTest, ACameraPlaceholderBringsAMicrophoneThatGoesWithIt)
{
    ScriptedDeviceEnumerator devices(Devices(QString()));
    DeviceEventLog events(devices);
    const QUuid camera = devices.AddUnconnectedDevice(Video, QStringLiteral("Saved"), true);
    const QUuid microphone = devices.GetPairedDevice(camera, Video);
    ASSERT_FALSE(microphone.isNull());
    EXPECT_EQ(devices.GetShownName(microphone, Audio), QStringLiteral("Microphone"));
    EXPECT_TRUE(devices.RemoveUnconnectedDevice(camera, Video));
    EXPECT_EQ(devices.GetDeviceStatus(microphone, Audio), DeviceStatus::NullDevice);
    EXPECT_EQ(events.mLines, QStringList({ "added 0", "removed 0", "removed 1" }));
    EXPECT_EQ(events.mDevices, QVector<QUuid>({ camera, camera, microphone }));
}

TEST_F(ZAVDeviceEnumeratorTest, ASavedDeviceIsBoundToAPresentOneOrAPlaceholder)
{
    ScriptedDeviceEnumerator devices(Devices(QStringLiteral("Cam")));
    const QUuid present = devices.IdOf(Video, QStringLiteral("Cam"));
    // A listed id stays as it is.
    EXPECT_EQ(devices.ResolveDevice(present, QString(), Video), present);
    // An id from another computer takes over the free camera here.
    const QUuid saved = QUuid::createUuid();
    EXPECT_EQ(devices.ResolveDevice(saved, QStringLiteral("Cam"), Video), saved);
    EXPECT_TRUE(devices.IsDeviceConnected(saved, Video));
    EXPECT_FALSE(devices.IsDeviceConnected(present, Video));
    // With the camera taken, the next saved one waits in a placeholder.
    EXPECT_TRUE(devices.AcquireDevice(saved, Video));
    const QUuid second = QUuid::createUuid();
    EXPECT_EQ(devices.ResolveDevice(second, QString(), Video), second);
    EXPECT_EQ(devices.GetDeviceStatus(second, Video), DeviceStatus::Unconnected);
    EXPECT_EQ(devices.GetShownName(second, Video), QStringLiteral("Camera"));
    // No id and no name, or the no-device label: no device.
    EXPECT_TRUE(devices.ResolveDevice(QUuid(), QString(), Audio).isNull());
    EXPECT_TRUE(devices.ResolveDevice(QUuid(), QStringLiteral("No Microphone"), Audio).isNull());
    EXPECT_EQ(
        devices.GetDeviceDisplayName(DefaultDeviceUID, Video), QStringLiteral("Need Default Device ID"));
    EXPECT_EQ(devices.GetDeviceDisplayName(QUuid(), Video), QStringLiteral("No Camera"));
}

TEST_F(ZAVDeviceEnumeratorTest, ANameIsBoundOnceUntilTheNextExperiment)
{
    ScriptedDeviceEnumerator devices(Devices(QStringLiteral("Cam,Mic")));
    const QUuid byName = devices.FindOrCreateDeviceByName(QStringLiteral("Cam"), Video);
    EXPECT_EQ(byName, devices.IdOf(Video, QStringLiteral("Cam")));
    // Not present, the camera free: the free camera is taken.
    EXPECT_EQ(devices.FindOrCreateDeviceByName(QStringLiteral("Other"), Video), byName);
    devices.AcquireDevice(byName, Video);
    EXPECT_EQ(devices.FindOrCreateDeviceByName(QStringLiteral("Cam"), Video), byName);
    const QUuid made = devices.ResolveDevice(QUuid(), QStringLiteral("Gone"), Video);
    EXPECT_EQ(devices.GetDeviceStatus(made, Video), DeviceStatus::Unconnected);
    EXPECT_EQ(devices.FindOrCreateDeviceByName(QStringLiteral("Gone"), Video), made);

    // A new experiment forgets the names and the placeholders nobody holds.
    devices.Reset();
    EXPECT_EQ(devices.GetDeviceStatus(made, Video), DeviceStatus::NullDevice);
    EXPECT_EQ(devices.GetDeviceStatus(byName, Video), DeviceStatus::Connected);
    const QUuid again = devices.FindOrCreateDeviceByName(QStringLiteral("Gone"), Video);
    EXPECT_NE(again, made);
}

TEST_F(ZAVDeviceEnumeratorTest, LookupsByNameStringAndDisplayName)
{
    ScriptedDeviceEnumerator devices(Devices(QStringLiteral("Cam,Cam")));
    const QUuid first = devices.Records(Video)[0].GetUID();
    const QUuid second = devices.Records(Video)[1].GetUID();
    EXPECT_EQ(devices.FindDeviceByDisplayName(QStringLiteral("Cam (2)"), Video), second);
    EXPECT_TRUE(devices.FindDeviceByDisplayName(QStringLiteral("Cam"), Video).isNull());
    EXPECT_EQ(devices.FindFreeDeviceByString(QStringLiteral("video1"), Video), second);
    devices.AcquireDevice(second, Video);
    EXPECT_TRUE(devices.FindFreeDeviceByString(QStringLiteral("video1"), Video).isNull());
    EXPECT_EQ(devices.FindConnectedDeviceByName(QStringLiteral("Cam"), Video), first);
    EXPECT_TRUE(devices.FindConnectedDeviceByName(QString(), Video).isNull());

    const QUuid moved = QUuid::createUuid();
    devices.ChangeDeviceID(first, moved, Video);
    EXPECT_EQ(devices.GetDeviceStatus(first, Video), DeviceStatus::NullDevice);
    EXPECT_TRUE(devices.IsDeviceConnected(moved, Video));

    // An unplugged twin gives its number up.
    devices.Unplug(Video, QStringLiteral("video0"));
    EXPECT_EQ(devices.GetDeviceDisplayName(second, Video), QStringLiteral("Cam"));
    EXPECT_TRUE(devices.IsDeviceRemoved(moved, Video));
    EXPECT_TRUE(devices.FindDeviceByDisplayName(QStringLiteral("Cam (1)"), Video).isNull());
}

TEST_F(ZAVDeviceEnumeratorTest, TheDefaultDeviceIsAPresentOneElseOneThatMayReturn)
{
    ScriptedDeviceEnumerator devices(Devices(QStringLiteral("Cam")));
    const QUuid camera = devices.IdOf(Video, QStringLiteral("Cam"));
    EXPECT_EQ(devices.GetDefaultDevice(Video), camera);
    devices.Unplug(Video, QStringLiteral("video0"));
    devices.AddExternalDevice(Video, QStringLiteral("Movie"));
    EXPECT_EQ(devices.GetDefaultDevice(Video), camera);
    ScriptedDeviceEnumerator external(Devices(QString()));
    external.AddExternalDevice(Video, QStringLiteral("Movie"));
    EXPECT_TRUE(external.GetDefaultDevice(Video).isNull());
    EXPECT_EQ(external.CountExternalDevices(Video), 1);
}

TEST_F(ZAVDeviceEnumeratorTest, AnUnresolvedChangeIsReadBeforeCamerasOrMicrophonesAreListed)
{
    ScriptedDeviceEnumerator devices(Devices(QStringLiteral("Cam")));
    devices.mDevices.append({ Video, QStringLiteral("Late"), QStringLiteral("video9") });
    devices.NeedRefresh();
    devices.GetDeviceList(VCompression, false);
    EXPECT_EQ(devices.mRefreshCount, 0);
    EXPECT_EQ(devices.GetDeviceList(Video, false).size(), 2);
    devices.GetDeviceList(Audio, false);
    EXPECT_EQ(devices.mRefreshCount, 1);
}
