#include "framework/avdevices/AVDefaults.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/support/LogCapture.h"
#include "tests/support/video/DeviceEventLog.h"
#include "tests/support/video/ScriptedDeviceEnumerator.h"
#include "video/services/ShutdownAVDeviceEnumerators.h"
#include "video/services/ZAVDeviceSavingEventArgs.h"
#include "video/services/ZVideoServices.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace OrvikVideo;

namespace {

constexpr int VideoKind = DeviceType::Video;
constexpr int AudioKind = DeviceType::Audio;
constexpr int CodecKind = DeviceType::VCompression;
constexpr int DirectShow = 0;
constexpr int QtMultimedia = 3;

// Keeps the devices it is told of from being given to other devices on load.
class KeepSaved : public ZEventHandlerHost
{
public:
    KeepSaved(IAVDeviceEnumerator& devices, QVector<QUuid> kept)
        : mKept(std::move(kept))
    {
        devices.DeviceSaving.AddHandler(ZTwoArgDelegate(this, &KeepSaved::OnSaving));
    }
    QVector<QUuid> mSeen;

private:
    void OnSaving(IAVDeviceEnumerator&, ZAVDeviceSavingEventArgs& arguments)
    {
        EXPECT_TRUE(arguments.mReplaceable);
        mSeen.append(arguments.mDeviceID);
        if (mKept.contains(arguments.mDeviceID))
            arguments.mReplaceable = false;
    }
    QVector<QUuid> mKept;
};

QVector<ScriptedDevice> Cameras(const QStringList& names, const QStringList& strings = {})
{
    QVector<ScriptedDevice> devices;
    for (int index = 0; index < names.size(); ++index)
        devices.append({ VideoKind, names[index], index < strings.size() ? strings[index] : QString() });
    return devices;
}

// The section as the experiment writer makes it, written to main.xml and read back.
QDomElement SavedSection(ZAVDeviceEnumerator& devices, QDomDocument& read)
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Experiment"));
    document.appendChild(root);
    QDomElement section = document.createElement(QStringLiteral("AVDeviceEnumerator"));
    root.appendChild(section);
    devices.Save(section);
    QTemporaryDir folder;
    EXPECT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("main.xml")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(document.toByteArray());
    file.close();
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(read.setContent(&file));
    return read.documentElement().firstChildElement(QStringLiteral("AVDeviceEnumerator"));
}

// A section with the given "Device" elements in its video list.
QDomElement VideoSection(QDomDocument& document, const QString& devices)
{
    EXPECT_TRUE(document.setContent(
        QStringLiteral("<AVDeviceEnumerator><VideoDevices>%1</VideoDevices></AVDeviceEnumerator>")
            .arg(devices)));
    return document.documentElement();
}

QStringList ChildNames(const QDomElement& element)
{
    QStringList names;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        names << child.tagName();
    return names;
}

struct IgnoreEntry
{
    QString mName;
    bool mIgnore;
};

void WriteIgnoreArray(const QString& group, const QString& array, const QVector<IgnoreEntry>& entries)
{
    ZSettings settings;
    settings.beginGroup(group);
    settings.beginWriteArray(array, entries.size());
    for (int index = 0; index < entries.size(); ++index) {
        settings.setArrayIndex(index);
        settings.setValue(array + QStringLiteral("name"), entries[index].mName);
        settings.setValue(array + QStringLiteral("ignore"), entries[index].mIgnore);
    }
    settings.endArray();
    settings.endGroup();
    settings.sync();
}

// "name=ignore" for each entry of the array.
QStringList ReadIgnoreArray(const QString& group, const QString& array)
{
    ZSettings settings;
    settings.beginGroup(group);
    QStringList entries;
    const int size = settings.beginReadArray(array);
    for (int index = 0; index < size; ++index) {
        settings.setArrayIndex(index);
        entries << settings.value(array + QStringLiteral("name")).toString() + QLatin1Char('=')
                + settings.value(array + QStringLiteral("ignore")).toString();
    }
    settings.endArray();
    return entries;
}

int CountRecords(ScriptedDeviceEnumerator& devices, int kind, const QString& deviceName, int status)
{
    int count = 0;
    for (const AVDeviceInfo& record : devices.Records(kind))
        count += record.mDeviceName == deviceName && record.mStatus == status ? 1 : 0;
    return count;
}

class ZAVDeviceEnumeratorPersistenceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AVDefaults* defaults = AVDefaults::Instance();
        defaults->mDuplicateNameFormat = QStringLiteral("%1 (%2)");
        defaults->mLeadingEntryNames[VideoKind] = QStringLiteral("No Camera");
        defaults->mSecondDeviceNames[VideoKind] = QStringLiteral("Camera");
        const char* backEnds[]
            = { "Base", "DirectShow", "Media Foundation", "t12722", "QT Multimedia", "Null Backend", "" };
        for (int index = 0; index < AVDefaults::BackEndNameCount; ++index)
            defaults->mBackEndNames[index] = QString::fromLatin1(backEnds[index]);
        ClearDeviceSettings();
    }
    void TearDown() override { ClearDeviceSettings(); }

    static void ClearDeviceSettings()
    {
        ZSettings settings;
        for (const QString& group : settings.childGroups()) {
            if (group.endsWith(QLatin1String("Devices")) || group == QLatin1String("DefaultCodecs"))
                settings.remove(group);
        }
        settings.sync();
    }
};

} // namespace

TEST_F(ZAVDeviceEnumeratorPersistenceTest, DevicesInUseAreSavedAndWaitAsPlaceholdersWhereNoneIsPresent)
{
    ScriptedDeviceEnumerator here({ { VideoKind, QStringLiteral("Cam"), QString() },
        { VideoKind, QStringLiteral("Cam"), QString() }, { VideoKind, QStringLiteral("Free"), QString() },
        { AudioKind, QStringLiteral("Mic"), QString() } });
    const QUuid first = here.Records(VideoKind)[0].GetUID();
    const QUuid second = here.Records(VideoKind)[1].GetUID();
    ASSERT_TRUE(here.AcquireDevice(first, VideoKind));
    ASSERT_TRUE(here.AcquireDevice(second, VideoKind));
    KeepSaved keep(here, { second });

    QDomDocument read;
    const QDomElement section = SavedSection(here, read);
    EXPECT_EQ(ChildNames(section),
        QStringList({ "VideoDevices", "AudioDevices", "VCompressionDevices", "ACompressionDevices",
            "AudioOutputDevices" }));
    EXPECT_EQ(keep.mSeen, QVector<QUuid>({ first, second }));
    const QDomElement cameras = section.firstChildElement(QStringLiteral("VideoDevices"));
    EXPECT_EQ(ChildNames(cameras), QStringList({ "Device", "Device" }));
    EXPECT_FALSE(section.firstChildElement(QStringLiteral("AudioDevices")).hasChildNodes());
    const QDomElement saved = cameras.firstChildElement();
    EXPECT_EQ(saved.attributes().size(), 6);
    EXPECT_EQ(saved.attribute(QStringLiteral("ID")), first.toString());
    EXPECT_EQ(saved.attribute(QStringLiteral("Name")), QStringLiteral("Cam"));
    EXPECT_EQ(saved.attribute(QStringLiteral("DeviceStatus")), QStringLiteral("0"));
    EXPECT_EQ(saved.attribute(QStringLiteral("DeviceName")), QStringLiteral("Cam"));
    EXPECT_EQ(saved.attribute(QStringLiteral("DeviceNumber")), QStringLiteral("1"));
    EXPECT_EQ(saved.attribute(QStringLiteral("DeviceString")), QStringLiteral("video0"));
    const QDomElement kept = saved.nextSiblingElement();
    EXPECT_EQ(kept.attributes().size(), 7);
    EXPECT_EQ(kept.attribute(QStringLiteral("DeviceNumber")), QStringLiteral("2"));
    EXPECT_EQ(kept.attribute(QStringLiteral("Replaceable")), QStringLiteral("0"));

    // Opened where no camera is present.
    ScriptedDeviceEnumerator there(QVector<ScriptedDevice> {});
    QDomElement loaded = section;
    there.Load(loaded);
    QStringList shown;
    for (const AVDeviceInfo& record : there.GetDeviceList(VideoKind, false)) {
        shown << record.GetDisplayName();
        EXPECT_EQ(record.mStatus, DeviceStatus::Unconnected);
    }
    EXPECT_EQ(shown, QStringList({ "Cam (1)", "Cam (2)" }));
    EXPECT_EQ(there.GetDeviceStatus(first, VideoKind), DeviceStatus::Unconnected);
    EXPECT_EQ(there.GetDeviceStatus(second, VideoKind), DeviceStatus::Unconnected);

    // A camera plugged in takes the first saved one over.
    DeviceEventLog events(there);
    there.Arrive(VideoKind, QStringLiteral("Lab Cam"), QStringLiteral("usb-1"));
    EXPECT_EQ(events.mDevices, QVector<QUuid>({ first }));
    EXPECT_TRUE(there.IsDeviceConnected(first, VideoKind));
    EXPECT_EQ(there.GetDeviceStatus(second, VideoKind), DeviceStatus::Unconnected);
}

TEST_F(ZAVDeviceEnumeratorPersistenceTest, TwoSavedCamerasOfOneModelLoadOntoTwoCameras)
{
    ScriptedDeviceEnumerator here(Cameras({ "Cam", "Cam" }));
    const QUuid first = here.Records(VideoKind)[0].GetUID();
    const QUuid second = here.Records(VideoKind)[1].GetUID();
    here.AcquireDevice(first, VideoKind);
    here.AcquireDevice(second, VideoKind);
    QDomDocument read;
    QDomElement section = SavedSection(here, read);

    // Another computer with the same two cameras on other ports.
    ScriptedDeviceEnumerator there(Cameras({ "Cam", "Cam" }, { "usb-a", "usb-b" }));
    there.Load(section);
    ASSERT_EQ(there.Records(VideoKind).size(), 2);
    EXPECT_EQ(there.Records(VideoKind)[0].GetUID(), first);
    EXPECT_EQ(there.Records(VideoKind)[1].GetUID(), second);
    EXPECT_EQ(there.GetDeviceString(second, VideoKind), QStringLiteral("usb-b"));
}

TEST_F(ZAVDeviceEnumeratorPersistenceTest, ASavedDeviceIsMatchedBoundOrKeptAsItSays)
{
    const QUuid saved = QUuid::createUuid();
    const struct
    {
        const char* device; // the attributes after ID
        int status;
        const char* name;
        const char* deviceString; // of the record with the saved id
        bool cameraTaken;
    } cases[] = {
        { R"(Name="Kept" DeviceStatus="0" DeviceName="Other" DeviceString="video0")", DeviceStatus::Connected,
            "Kept", "video0", true },
        { R"(Name="Camera" DeviceStatus="0" DeviceName="Old Cam" DeviceString="usb-9")",
            DeviceStatus::Connected, "Here Cam", "video0", true },
        { R"(Name="Old Cam" DeviceStatus="2" DeviceName="Old Cam" DeviceString="usb-9")",
            DeviceStatus::Connected, "Here Cam", "video0", true },
        { R"(Name="Bench" DeviceStatus="0" DeviceName="Old Cam" DeviceString="usb-9")",
            DeviceStatus::Connected, "Bench", "video0", true },
        { R"(Name="Bench" DeviceStatus="0" DeviceName="Old Cam" Replaceable="0")", DeviceStatus::Unconnected,
            "Bench", "", false },
        { R"(Name="Bench" DeviceStatus="0" DeviceName="Old Cam" Replaceable="TRUE")", DeviceStatus::Connected,
            "Bench", "video0", true },
        { R"(Name="Movie" DeviceStatus="7" DeviceName="Movie")", DeviceStatus::External, "Movie", "", false },
        { R"(Name="Bench" DeviceStatus="4" DeviceName="Old Cam")", DeviceStatus::Unconnected, "Bench", "",
            false },
        // Outside input.
        { R"(Name="Bench" DeviceStatus="busy" DeviceName="Old Cam")", DeviceStatus::Connected, "Bench",
            "video0", true },
        { R"(Name="Bench" DeviceStatus="42" DeviceName="Old Cam" Replaceable="no")",
            DeviceStatus::Unconnected, "Bench", "", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        ScriptedDeviceEnumerator devices(Cameras({ "Here Cam" }));
        const QUuid camera = devices.IdOf(VideoKind, QStringLiteral("Here Cam"));
        QDomDocument document;
        QDomElement section = VideoSection(document,
            QStringLiteral(R"(<Device ID="%1" %2/>)").arg(saved.toString(), QLatin1String(c.device)));
        devices.Load(section);
        EXPECT_EQ(devices.GetDeviceStatus(saved, VideoKind), c.status);
        EXPECT_EQ(devices.GetShownName(saved, VideoKind), QString::fromUtf8(c.name));
        EXPECT_EQ(devices.GetDeviceString(saved, VideoKind), QString::fromLatin1(c.deviceString));
        EXPECT_EQ(devices.GetDeviceStatus(camera, VideoKind) == DeviceStatus::NullDevice, c.cameraTaken);
        if (c.cameraTaken)
            EXPECT_EQ(devices.GetDeviceName(saved, VideoKind), QStringLiteral("Here Cam"));
    }
}

// The stand-in of an analysed movie file is no camera: saved apart, it opens again as a placeholder of
// its own where a free camera is present, which keeps its name; a camera plugged in later does not take
// it over, the next save keeps it apart, and a new experiment lets it go once nothing uses it.
TEST_F(ZAVDeviceEnumeratorPersistenceTest, AMoviesStandInStaysApartFromTheCamerasThroughSaveAndLoad)
{
    ScriptedDeviceEnumerator here(QVector<ScriptedDevice> {});
    const QUuid movie = here.AddUnconnectedDevice(VideoKind, QStringLiteral("ball"), false);
    here.KeepApart(movie);
    ASSERT_TRUE(here.AcquireDevice(movie, VideoKind));
    QDomDocument read;
    QDomElement section = SavedSection(here, read);
    const QDomElement saved = section.firstChildElement(QStringLiteral("VideoDevices")).firstChildElement();
    EXPECT_EQ(saved.attribute(QStringLiteral("ID")), movie.toString());
    EXPECT_EQ(saved.attribute(QStringLiteral("Replaceable")), QStringLiteral("0"));

    ScriptedDeviceEnumerator there(Cameras({ "Lab Cam" }));
    const QUuid camera = there.IdOf(VideoKind, QStringLiteral("Lab Cam"));
    there.Load(section);
    EXPECT_EQ(there.GetShownName(camera, VideoKind), QStringLiteral("Lab Cam"));
    EXPECT_TRUE(there.IsDeviceConnected(camera, VideoKind));
    EXPECT_EQ(there.GetDeviceStatus(movie, VideoKind), DeviceStatus::Unconnected);
    EXPECT_TRUE(there.IsKeptApart(movie));
    ASSERT_TRUE(there.AcquireDevice(movie, VideoKind));
    there.Arrive(VideoKind, QStringLiteral("Second Cam"), QStringLiteral("usb-2"));
    EXPECT_EQ(there.GetDeviceStatus(movie, VideoKind), DeviceStatus::Unconnected)
        << "the arriving camera took the movie's place";
    EXPECT_EQ(there.GetShownName(movie, VideoKind), QStringLiteral("ball"));
    QDomDocument again;
    const QDomElement resaved = SavedSection(there, again);
    QStringList replaceable;
    for (QDomElement device = resaved.firstChildElement(QStringLiteral("VideoDevices")).firstChildElement();
         !device.isNull(); device = device.nextSiblingElement())
        replaceable << device.attribute(QStringLiteral("Name")) + QLatin1Char('=')
                + device.attribute(QStringLiteral("Replaceable"), QStringLiteral("1"));
    EXPECT_EQ(replaceable, QStringList({ "ball=0" }));

    there.ReleaseDevice(movie, VideoKind);
    there.Reset();
    EXPECT_EQ(there.GetDeviceStatus(movie, VideoKind), DeviceStatus::NullDevice) << "the movie stayed listed";
    EXPECT_FALSE(there.IsKeptApart(movie));
}

TEST_F(ZAVDeviceEnumeratorPersistenceTest, MalformedIdsAndLongListsAreReadSafely)
{
    for (const char* id : { "", "not-an-id", "{8dff7bf1-ff1e-4f38-b286-11d231bfc796}" }) {
        SCOPED_TRACE(id);
        ScriptedDeviceEnumerator devices(Cameras({ "Here Cam" }));
        const QUuid camera = devices.IdOf(VideoKind, QStringLiteral("Here Cam"));
        QDomDocument document;
        QDomElement section = VideoSection(document,
            QStringLiteral(R"(<Device ID="%1" Name="Cam" DeviceStatus="0"/>)").arg(QLatin1String(id)));
        devices.Load(section);
        const QUuid bound = devices.Records(VideoKind)[0].GetUID();
        EXPECT_NE(bound, camera);
        EXPECT_FALSE(bound.isNull());
        EXPECT_NE(bound, NullDeviceUID);
    }

    QString many;
    for (int index = 0; index < 300; ++index)
        many += QStringLiteral(R"(<Device ID="%1" Name="Source %2" DeviceStatus="7"/>)")
                    .arg(QUuid::createUuid().toString())
                    .arg(index);
    ScriptedDeviceEnumerator devices(QVector<ScriptedDevice> {});
    QDomDocument document;
    QDomElement section = VideoSection(document, many);
    LogCapture log;
    devices.Load(section);
    EXPECT_EQ(devices.CountExternalDevices(VideoKind), ZAVDeviceEnumerator::MaxSavedDevices);
    EXPECT_EQ(log.Count(QStringLiteral("more than 256 devices")), 1);

    // A missing section reads nothing.
    QDomElement missing;
    devices.Load(missing);
    EXPECT_EQ(devices.CountExternalDevices(VideoKind), ZAVDeviceEnumerator::MaxSavedDevices);
}

TEST_F(ZAVDeviceEnumeratorPersistenceTest, HiddenDevicesAreRememberedOnceWhateverTheReloads)
{
    const QString group = QStringLiteral("QT MultimediaVideoDevices");
    WriteIgnoreArray(group, QStringLiteral("VideoDevices"),
        { { QStringLiteral("Cam"), true }, { QStringLiteral("Gone Cam"), true },
            { QStringLiteral("Other"), false } });
    ScriptedDeviceEnumerator devices(Cameras({ "Cam", "Other" }), QtMultimedia);
    devices.LoadIgnoreSettings();
    devices.Rescan();
    EXPECT_EQ(CountRecords(devices, VideoKind, QStringLiteral("Cam"), DeviceStatus::Ignored), 1);
    EXPECT_EQ(CountRecords(devices, VideoKind, QStringLiteral("Gone Cam"), DeviceStatus::Ignored), 1);
    EXPECT_EQ(devices.Records(VideoKind).size(), 3);
    ASSERT_EQ(devices.GetDeviceList(VideoKind, true).size(), 1);
    EXPECT_EQ(devices.GetDeviceList(VideoKind, true).first().mName, QStringLiteral("Other"));
    EXPECT_TRUE(devices.IsDeviceIgnored(devices.Records(VideoKind)[0].GetUID(), VideoKind));

    // Written back with the absent one, and a new device added to the array.
    devices.Arrive(VideoKind, QStringLiteral("New Cam"));
    devices.SaveIgnoreSettings();
    EXPECT_EQ(ReadIgnoreArray(group, QStringLiteral("VideoDevices")),
        QStringList({ "Cam=true", "Gone Cam=true", "Other=false", "New Cam=false" }));
}

TEST_F(ZAVDeviceEnumeratorPersistenceTest, OldIgnoreSettingsMoveOnceToTheDirectShowGroup)
{
    {
        ZSettings settings;
        settings.setValue(QStringLiteral("DefaultVideoDevices/ShowIgnoredDevices"), true);
        settings.sync();
    }
    WriteIgnoreArray(QStringLiteral("DefaultVideoDevices"), QStringLiteral("VideoDevices"),
        { { QStringLiteral("Cam"), true } });
    LogCapture log;
    ScriptedDeviceEnumerator devices(Cameras({ "Cam", "Other" }), QtMultimedia);
    {
        ZSettings settings;
        EXPECT_FALSE(settings.childGroups().contains(QStringLiteral("DefaultVideoDevices")));
        EXPECT_TRUE(settings.childGroups().contains(QStringLiteral("DirectShowVideoDevices")));
        EXPECT_FALSE(settings.ReadBool(QStringLiteral("DirectShowVideoDevices/ShowIgnoredDevices"), true));
    }
    EXPECT_EQ(ReadIgnoreArray(QStringLiteral("DirectShowVideoDevices"), QStringLiteral("VideoDevices")),
        QStringList({ "Cam=true", "Other=false" }));
    EXPECT_TRUE(devices.IsDeviceIgnored(devices.Records(VideoKind)[0].GetUID(), VideoKind));
    // The old group asked for hidden devices to be shown.
    EXPECT_EQ(devices.GetDeviceList(VideoKind, false).size(), 2);

    ScriptedDeviceEnumerator again(Cameras({ "Cam" }), QtMultimedia);
    EXPECT_EQ(log.Count(QStringLiteral("moved to")), 1);
    EXPECT_EQ(ReadIgnoreArray(QStringLiteral("DirectShowVideoDevices"), QStringLiteral("VideoDevices")),
        QStringList({ "Cam=true", "Other=false" }));
}

TEST_F(ZAVDeviceEnumeratorPersistenceTest, SomeSystemCompressorsAreHiddenOnAFirstDirectShowRun)
{
    const QVector<ScriptedDevice> codecs = { { CodecKind, QStringLiteral("Microsoft RLE"), QString() },
        { CodecKind, QStringLiteral("MJPEG Compressor"), QString() } };
    ScriptedDeviceEnumerator directShow(codecs, DirectShow);
    EXPECT_EQ(CountRecords(directShow, CodecKind, QStringLiteral("Microsoft RLE"), DeviceStatus::Ignored), 1);
    EXPECT_EQ(
        CountRecords(directShow, CodecKind, QStringLiteral("MJPEG Compressor"), DeviceStatus::Connected), 1);
    ScriptedDeviceEnumerator qt(codecs, QtMultimedia);
    EXPECT_EQ(qt.GetConnectedDevices(CodecKind, false).size(), 2);

    // Once the user's choice is kept, it alone counts.
    WriteIgnoreArray(QStringLiteral("DirectShowVCompressionDevices"), QStringLiteral("VCompressionDevices"),
        { { QStringLiteral("MJPEG Compressor"), false } });
    ScriptedDeviceEnumerator chosen(codecs, DirectShow);
    EXPECT_EQ(chosen.GetConnectedDevices(CodecKind, false).size(), 2);
}

TEST_F(ZAVDeviceEnumeratorPersistenceTest, ShuttingTheEnumeratorsDownTwiceIsHarmless)
{
    std::unique_ptr<ZAVDeviceEnumerator> main
        = std::make_unique<ScriptedDeviceEnumerator>(Cameras({ "Cam" }), QtMultimedia);
    std::unique_ptr<ZAVDeviceEnumerator> audio
        = std::make_unique<ScriptedDeviceEnumerator>(QVector<ScriptedDevice> {}, QtMultimedia);
    ShutdownAVDeviceEnumerators(main, &audio);
    EXPECT_FALSE(main);
    EXPECT_FALSE(audio);
    EXPECT_EQ(ReadIgnoreArray(QStringLiteral("QT MultimediaVideoDevices"), QStringLiteral("VideoDevices")),
        QStringList({ "Cam=false" }));
    ShutdownAVDeviceEnumerators(main, &audio);

    ZVideoServices services(
        std::make_unique<ScriptedDeviceEnumerator>(Cameras({ "Cam" }), QtMultimedia), {}, {});
    services.ShutdownDeviceEnumerators();
    services.ShutdownDeviceEnumerators();
    EXPECT_EQ(services.GetDeviceEnumerator(), nullptr);
}
