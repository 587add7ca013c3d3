/*
 * Checks which camera the melting-temperature widget picks, when it shows the camera row, and when
 * it lets a camera go. The first test feeds hand-made device lists to the static choice function.
 * The others run a widget against the cameras in the fixture's mCameras table, which the scripted
 * lister turns into enumerated devices with ids. Tests therefore fill the table first, make the
 * widget next, and then look up ids by shown name. Events that a real device list would send are
 * raised by hand on the shared enumerator.
 */
#include "tests/CrossPlatform/sensortools/MeltTempFixture.h"

#include "tests/support/ui/TrackingWorkspace.h"
#include "tests/support/video/ScriptedVideoServices.h"

#include "hardware/measurements/IVideoMeasurement.h"
#include "hardware/measurements/VideoSensor.h"
#include "video/services/ZAVDeviceAddRemoveEventArgs.h"
#include "video/services/ZAVDeviceEnumerator.h"
#include "video/services/ZAVDeviceSavingEventArgs.h"

#include <QDomDocument>
#include <QLabel>
#include <QToolButton>

namespace {

// Builds a device record by hand, so the choice can be tested without an enumerator. The default
// status 0 stands for a usable device; the placeholder rows pass another status to be skipped.
AVDeviceInfo Camera(const QString& deviceName, const QString& shownName, int status = 0)
{
    AVDeviceInfo record;
    record.mDeviceName = deviceName;
    record.SetName(shownName);
    record.mStatus = status;
    return record;
}

// Each row runs twice, without and with the fallback to the first available camera. The result is
// an index into the list, or -1 when nothing qualifies.
TEST(MeltTempCameraChoice, MD100FirstThenANameWithMDThenWithFallbackTheFirst)
{
    constexpr int Placeholder = OrvikVideo::DeviceStatus::Unconnected;
    constexpr int NoDevice = OrvikVideo::DeviceStatus::NullDevice;
    struct Case
    {
        const char* mWhat;
        AVDeviceList mDevices;
        // Expected index when the second argument is false: only an MD100 or a name containing
        // "MD" will do.
        int mWithout;
        // Expected index when the fallback is allowed. It differs from mWithout only where no
        // available name matches.
        int mWith;
    };
    // The index counts every entry, skipped ones included. In the placeholder row the null device
    // is 0 and the unconnected MD100 is 1, so the fallback returns 2 for the webcam. "XMD2" before
    // "MD100" gives 1, because the full name is preferred over list order.
    const Case cases[] = {
        { "MD100 listed second", { Camera("Webcam", "Webcam"), Camera("MD100", "MD100") }, 1, 1 },
        { "MD100 as the shown name only", { Camera("usb-1", "Webcam"), Camera("usb-2", "MD100") }, 1, 1 },
        { "a name containing MD", { Camera("Webcam", "Webcam"), Camera("XMD2", "XMD2") }, 1, 1 },
        { "MD100 beats an earlier MD name", { Camera("XMD2", "XMD2"), Camera("MD100", "MD100") }, 1, 1 },
        { "case counts", { Camera("md100", "md100"), Camera("Webcam", "Webcam") }, -1, 0 },
        { "only other names", { Camera("Webcam", "Webcam"), Camera("Other", "Other") }, -1, 0 },
        { "placeholders and the no-device entry are not available",
            { Camera("", "None", NoDevice), Camera("MD100", "MD100", Placeholder),
                Camera("Webcam", "Webcam") },
            -1, 2 },
        { "no devices", {}, -1, -1 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mWhat);
        EXPECT_EQ(MeltTempWidget::PickCamera(test.mDevices, false), test.mWithout);
        EXPECT_EQ(MeltTempWidget::PickCamera(test.mDevices, true), test.mWith);
    }
}

// Video services on the hub: a chosen camera gets its snapshot measurement and its recorder.
class MeltTempCameraRow : public MeltTempFixture
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in the base SetUp returns from that function only, so the failure has to
        // be checked here before the hub is used.
        MeltTempFixture::SetUp();
        if (HasFatalFailure())
            return;
        mVideo = std::make_unique<ScriptedVideoServices>(QStringList(), QStringList());
        Hub().SetVideoServices(&mVideo->Services());
    }
    // A snapshot measurement of the camera on the hub's computer interface; null when none was made.
    QUuid SnapshotMeasurement(const QUuid& camera)
    {
        VideoSensor* sensor = Hub().AddVideoSnapshotSensor(camera, true, false);
        const QVector<Korvel::IVideoMeasurement*> measurements
            = sensor ? sensor->GetMeasurements() : QVector<Korvel::IVideoMeasurement*>();
        // The saved experiment refers to a measurement, not to a camera, so the id of the sensor's
        // first measurement is what Load needs.
        return measurements.isEmpty() ? QUuid() : measurements.first()->GetEUID();
    }
    // Finds the id the enumerator gave to a camera, by its shown name. The table of a test holds
    // only device strings and names, so this is how a test learns an id. An unlisted name gives a
    // null id, which callers assert against.
    static QUuid ListedCamera(const QString& name)
    {
        for (const AVDeviceInfo& record :
            OrvikVideo::ZAVDeviceEnumeratorFactory::GetAVDeviceEnumerator()->GetDeviceList(
                OrvikVideo::DeviceType::Video, false)) {
            if (record.GetName() == name)
                return record.GetUID();
        }
        return QUuid();
    }
    // Restores a widget from the smallest saved form: one MeltTempItem under a MeltTemp element,
    // with the profile text and the measurement's id as attributes. The widget has to find the
    // camera from that measurement by itself.
    static void Load(MeltTempWidget& widget, const QString& profile, const QUuid& measurement)
    {
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("MeltTemp"));
        QDomElement item = document.createElement(QStringLiteral("MeltTempItem"));
        item.setAttribute(QStringLiteral("ProfileString"), profile);
        item.setAttribute(QStringLiteral("VideoMeasEUID"), measurement.toString());
        element.appendChild(item);
        widget.LoadItem(element);
    }

    // Outlives the hub's teardown.
    std::unique_ptr<ScriptedVideoServices> mVideo;
};

TEST_F(MeltTempCameraRow, AProfileWithPicturesShowsTheRowWithThePreferredCamera)
{
    mCameras->mCameras = { { QStringLiteral("/dev/video0"), QStringLiteral("Web & Cam") },
        { QStringLiteral("/dev/video1"), QStringLiteral("MD100") } };
    MeltTempWidget& widget = MakeWidget();
    // A lone hold has no picture step, so the row stays hidden. The built-in profile shown next
    // has one, and showing it also triggers the choice: MD100 wins although it is listed second.
    widget.ShowProfileText(QStringLiteral("1:600"));
    EXPECT_FALSE(widget.IsCameraRowShown());
    widget.ShowProfileText(MeltTempProfile::BuiltIn(0));
    EXPECT_TRUE(widget.IsCameraRowShown());
    EXPECT_EQ(widget.GetCameraButton()->text(), QStringLiteral("MD100"));
    EXPECT_FALSE(widget.GetCamera().isNull());
    EXPECT_TRUE(widget.GetCameraPropertiesButton()->isEnabled());
    EXPECT_TRUE(widget.GetCameraMessageLabel()->isHidden());

    // The camera is saved as a device no other may stand in for; another is left replaceable.
    OrvikVideo::ZAVDeviceEnumerator* devices
        = OrvikVideo::ZAVDeviceEnumeratorFactory::GetAVDeviceEnumerator();
    // The event is raised directly, so the flag read afterwards is the answer left in the
    // arguments by the handlers. The widget's own camera must come back as not replaceable.
    OrvikVideo::ZAVDeviceSavingEventArgs own(widget.GetCamera(), OrvikVideo::DeviceType::Video);
    devices->DeviceSaving.Raise(*devices, own);
    EXPECT_FALSE(own.mReplaceable);
    // A fresh id matches no camera of the widget, which shows that the answer depends on the id
    // and is not given to every device.
    OrvikVideo::ZAVDeviceSavingEventArgs other(QUuid::createUuid(), OrvikVideo::DeviceType::Video);
    devices->DeviceSaving.Raise(*devices, other);
    EXPECT_TRUE(other.mReplaceable);

    // The closing reset forgets the camera.
    widget.ResetCamera();
    EXPECT_TRUE(widget.GetCamera().isNull());
    EXPECT_EQ(widget.GetCameraButton()->text(), ZResourceManager::GetString(13599));
    EXPECT_FALSE(widget.GetCameraPropertiesButton()->isEnabled());
}

// Follows the "only other names" row of the choice table: showing the profile picks nothing (-1),
// while a click on the properties button allows the fallback and takes index 0.
TEST_F(MeltTempCameraRow, WithOnlyOtherNamesThePropertiesButtonTakesTheFirstCamera)
{
    mCameras->mCameras = { { QStringLiteral("/dev/video0"), QStringLiteral("Web & Cam") },
        { QStringLiteral("/dev/video1"), QStringLiteral("Other") } };
    MeltTempWidget& widget = MakeWidget();
    widget.ShowProfileText(MeltTempProfile::BuiltIn(1));
    EXPECT_TRUE(widget.IsCameraRowShown());
    EXPECT_TRUE(widget.GetCamera().isNull());
    EXPECT_EQ(widget.GetCameraButton()->text(), ZResourceManager::GetString(13599));

    widget.GetCameraPropertiesButton()->click();
    EXPECT_FALSE(widget.GetCamera().isNull());
    // The device's name is shown as it is, not as a mnemonic.
    EXPECT_EQ(widget.GetCameraButton()->text(), QStringLiteral("Web && Cam"));
}

TEST_F(MeltTempCameraRow, AnExperimentsCameraIsTakenAgainAndAMissingOneShowsTheMessage)
{
    mCameras->mCameras = { { QStringLiteral("/dev/video0"), QStringLiteral("Webcam") } };
    const QUuid webcam = ListedCamera(QStringLiteral("Webcam"));
    ASSERT_FALSE(webcam.isNull());
    const QUuid present = SnapshotMeasurement(webcam);
    // A random id belongs to no listed camera, yet the hub still makes a measurement for it. That
    // gives a saved experiment whose camera is absent. Both ids are asserted, since a null one
    // would test a different case.
    const QUuid missing = SnapshotMeasurement(QUuid::createUuid());
    ASSERT_FALSE(present.isNull());
    ASSERT_FALSE(missing.isNull());

    // "Webcam" has no "MD" in it: only the saved measurement's camera makes it the choice.
    MeltTempWidget& widget = MakeWidget();
    Load(widget, MeltTempProfile::BuiltIn(1), present);
    EXPECT_EQ(widget.GetCamera(), webcam);
    EXPECT_EQ(widget.GetCameraButton()->text(), QStringLiteral("Webcam"));
    EXPECT_TRUE(widget.GetCameraMessageLabel()->isHidden());

    // The fixture owns a single widget, so making this one destroys the first. The reference named
    // widget must not be used from here on.
    MeltTempWidget& other = MakeWidget();
    Load(other, MeltTempProfile::BuiltIn(1), missing);
    EXPECT_TRUE(other.GetCamera().isNull());
    EXPECT_FALSE(other.GetCameraMessageLabel()->isHidden());
    EXPECT_EQ(other.GetCameraMessageLabel()->text(), ZResourceManager::GetString(42376));
    // The properties button still offers the listed camera.
    other.GetCameraPropertiesButton()->click();
    EXPECT_EQ(other.GetCamera(), webcam);
    EXPECT_TRUE(other.GetCameraMessageLabel()->isHidden());
}

TEST_F(MeltTempCameraRow, AnArrivingCameraIsChosenUnlessAnExperimentIsBeingLoaded)
{
    mCameras->mCameras = { { QStringLiteral("/dev/video0"), QStringLiteral("Webcam") } };
    TrackingWorkspace workspace;
    MeltTempWidget& widget = MakeWidget();
    widget.ShowProfileText(MeltTempProfile::BuiltIn(1));
    ASSERT_TRUE(widget.GetCamera().isNull());

    OrvikVideo::ZAVDeviceEnumerator* devices
        = OrvikVideo::ZAVDeviceEnumeratorFactory::GetAVDeviceEnumerator();
    // The table is shared with the lister, so the appended camera is visible to it. The rescan has
    // to come before the lookup, because the new camera gets its id from the enumerator.
    mCameras->mCameras.append({ QStringLiteral("/dev/video1"), QStringLiteral("MD100") });
    devices->Rescan();
    const QUuid arrived = ListedCamera(QStringLiteral("MD100"));
    ASSERT_FALSE(arrived.isNull());
    // Raises the arrival by hand with a chosen device kind, so that the same id can be announced
    // under different conditions.
    const auto raise = [devices, arrived](int kind) {
        OrvikVideo::ZAVDeviceAddRemoveEventArgs arguments(arrived, kind);
        devices->DeviceAdded.Raise(*devices, arguments);
    };
    // The order matters: the two arrivals that must be ignored come first, while the camera is
    // still null. The first is refused because an experiment is loading, the second because its
    // kind is audio. The third differs from each in that one respect and is accepted.
    workspace.mLoadingExperiment = true;
    raise(OrvikVideo::DeviceType::Video);
    EXPECT_TRUE(widget.GetCamera().isNull());
    workspace.mLoadingExperiment = false;
    raise(OrvikVideo::DeviceType::Audio);
    EXPECT_TRUE(widget.GetCamera().isNull());
    raise(OrvikVideo::DeviceType::Video);
    EXPECT_EQ(widget.GetCamera(), arrived);
    EXPECT_EQ(widget.GetCameraButton()->text(), QStringLiteral("MD100"));

    // The properties are the workspace's dialog over the whole widget.
    widget.GetCameraPropertiesButton()->click();
    // Exactly one dialog also shows that the arrivals above opened none.
    ASSERT_EQ(workspace.mPropertyDialogs.size(), 1);
    EXPECT_EQ(workspace.mPropertyDialogs.first().mWidget, &widget);
}

} // namespace
