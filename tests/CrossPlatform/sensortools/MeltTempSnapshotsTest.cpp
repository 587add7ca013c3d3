/*
 * Checks that the widget takes pictures at the profile's interval during a recording and files
 * them in that run's picture set. Two clocks are at work: Run moves the recording's test time,
 * which drives the picture timer, while the camera is a real pipeline that needs real time to
 * paint frames. Tests therefore wait with Previewing before any step that should yield a picture.
 * Raised hub events play the apparatus, and results are read both from the picture set and from
 * the PNG files in the staging folder.
 */
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/hub/HubRecordingFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/video/ScriptedDeviceEnumerator.h"
#include "tests/support/video/ScriptedQtDeviceLister.h"
#include "tests/support/video/TestGstSourceFactory.h"

#include "CrossPlatform/movie/CameraSnapshotHelper.h"
#include "CrossPlatform/sensortools/MeltTempWidget.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/ui/ZUserAskerScope.h"
#include "hardware/manager/events/MeltTempCommandEventArgs.h"
#include "video/backends/GstVideoRecorder.h"
#include "video/backends/ZVideoRecorderFactory.h"
#include "video/services/MediaRecorderState.h"
#include "video/services/ZAVDeviceEnumeratorFactory.h"
#include "video/services/ZVideoServices.h"
#include "video/services/datasources/IVideoSnapshotDataSource.h"
#include "video/services/datasources/ZVideoSnapshotSet.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest/QTest>

namespace {

// Limit in real milliseconds for the camera to paint; it has nothing to do with the time passed to
// Run.
constexpr int WaitMs = 10000;
// Command codes passed to Raise. They equal the step numbers in the profile texts, as in "3:5" and
// "4".
constexpr int SnapshotsOn = 3;
constexpr int SnapshotsOff = 4;

// The melting-temperature panel beside a probe recording through the real hub and controller, with
// video services whose one camera is the test picture source; the hub's melt-temperature events stand
// for the apparatus's run.
class MeltTempSnapshotsTest : public HubRecordingFixture
{
protected:
    // The probe's catalog with the camera's still-picture sensor.
    bool LoadCatalog() override
    {
        QByteArray text = SamplingCatalog::Text();
        // The sensor is spliced in before the closing tag of the sensor list. The hub needs this
        // catalog entry to make the snapshot measurement on which the widget's helper depends.
        text.replace("</Sensors>",
            "<Sensor ID=\"32299\" NameTag=\"VideoSnapshot\" Class=\"4\">"
            "<Measurement ID=\"0\" NameTag=\"Snapshot\" MeasType=\"Sample\"/></Sensor></Sensors>");
        QBuffer buffer(&text);
        return buffer.open(QIODevice::ReadOnly) && ZDatasheetCatalog::Instance().LoadFrom(buffer);
    }
    void SetUp() override
    {
        HubRecordingFixture::SetUp();
        if (HasFatalFailure())
            return;
        QFile texts(
            QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/Strings/Velmarin_enu.txt"));
        ASSERT_TRUE(texts.open(QIODevice::ReadOnly));
        ASSERT_TRUE(ZResourceManager::LoadStrings(texts));
        // Pictures are written below this temporary directory, which is removed along with the
        // fixture.
        ASSERT_TRUE(mStaging.isValid());
        SetStagingDir(QDir(mStaging.path()));
        CreateStagingSubfolders();
        ZUndoStack::Initialize(true);
        mAskerScope = std::make_unique<ZUserAskerScope>(mAsker);
        // The widget's own camera list is empty: the camera is bound by the test.
        OrvikVideo::ZAVDeviceEnumeratorFactory::ShutdownAVDeviceEnumerators();
        // The old enumerators are shut down before the maker is replaced, so the next one asked
        // for is built with the empty table.
        OrvikVideo::ZAVDeviceEnumeratorFactory::SetListerMaker(
            [] { return std::make_unique<ScriptedQtDeviceLister>(std::make_shared<ScriptedDeviceTable>()); });
        auto devices = std::make_unique<ScriptedDeviceEnumerator>(QVector<ScriptedDevice> {
            { OrvikVideo::DeviceType::Video, QStringLiteral("MD100"), QStringLiteral("md100") } });
        devices->EnumerateDevices(false);
        // The id has to be read after the enumeration that assigns it and before the enumerator is
        // moved into the services, which leaves devices null.
        mCamera = devices->IdOf(OrvikVideo::DeviceType::Video, QStringLiteral("MD100"));
        mServices = std::make_unique<OrvikVideo::ZVideoServices>(std::move(devices),
            OrvikVideo::ZVideoServices::VideoRecorderMaker(),
            OrvikVideo::ZVideoServices::AudioRecorderMaker());
        mServices->SetSharedRecorderList(std::make_unique<OrvikVideo::ZVideoRecorderFactory>([] {
            return std::unique_ptr<OrvikVideo::IGstSourceFactory>(std::make_unique<TestGstSourceFactory>());
        }));
        // The hub gets a plain pointer, so mServices keeps the ownership and has to live until the
        // hub is torn down.
        mHub->SetVideoServices(mServices.get());
    }
    // Undoes SetUp in an order that matters: the widget goes first, while the hub, the undo stack
    // and the services it uses still exist. The services go only after the base teardown, because
    // the hub points at them until then.
    void TearDown() override
    {
        mWidget.reset();
        OrvikVideo::ZAVDeviceEnumeratorFactory::ShutdownAVDeviceEnumerators();
        OrvikVideo::ZAVDeviceEnumeratorFactory::SetListerMaker(nullptr);
        mAskerScope.reset();
        ZUndoStack::DestroyInstance();
        HubRecordingFixture::TearDown();
        mServices.reset();
        QBuffer none;
        none.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(none);
    }

    // Sends an apparatus event to the hub's handlers. For SnapshotsOn the value is the interval in
    // seconds; step is the position in the profile, counted from 0.
    void Raise(int code, int step, int value)
    {
        Korvel::MeltTempCommandEventArgs arguments(mInterface, code, step, value, 0.0);
        mHub->OnMeltTempCommand.Raise(*mHub, arguments);
    }
    // The profile is shown before the camera is set, so the widget already knows its picture
    // interval when the camera arrives. The returned reference is valid until the next call or
    // TearDown.
    MeltTempWidget& MakeWidget(const QString& profile)
    {
        mWidget = std::make_unique<MeltTempWidget>();
        mWidget->ShowProfileText(profile);
        mWidget->SetCamera(mCamera);
        return *mWidget;
    }
    // The camera's preview has painted fresh frames (in real time: the source is a real pipeline).
    bool Previewing(int frames = 2) const
    {
        CameraSnapshotHelper* helper = mWidget->GetSnapshotHelper();
        auto* gst = helper ? dynamic_cast<OrvikVideo::GstVideoRecorder*>(helper->GetRecorder()) : nullptr;
        if (!gst)
            return false;
        // The target counts from the frames painted so far, so old frames can't satisfy the wait:
        // with 7 painted and 2 asked for, it waits for 9. The state is checked too, since a paused
        // camera may have a high count.
        const qint64 target = gst->GetPaintedFrameCount() + frames;
        return QTest::qWaitFor(
            [&] {
                return gst->GetState() == OrvikVideo::MediaRecorderState::Preview
                    && gst->GetPaintedFrameCount() >= target;
            },
            WaitMs);
    }
    // Walks from the helper to its video source, to the source's snapshot view and to the set
    // stored under the run's id. A missing link gives null, which Rows accepts.
    ZVideoSnapshotSet* PicturesOfRun(const ZNumberedObjectID& run) const
    {
        CameraSnapshotHelper* helper = mWidget->GetSnapshotHelper();
        ZData::IVideoDataSource* source = helper ? helper->GetVideoSource() : nullptr;
        ZData::IVideoSnapshotDataSource* pictures = source ? source->AsVideoSnapshotDataSource() : nullptr;
        return pictures ? pictures->GetSnapshotSet(mControl->GetRunUid(run)) : nullptr;
    }
    // "time path" for every picture of the set.
    static QStringList Rows(ZVideoSnapshotSet* set)
    {
        QStringList rows;
        // A null set ends the loop at once and gives an empty list, so a missing set shows up as a
        // wrong row count and not as a crash.
        for (uint32_t i = 0; set && i < set->GetFullCount(); ++i) {
            ZDataValue time;
            ZTextValue path;
            set->GetIndependentValueFull(i, time);
            set->GetDisplayValueFull(i, path);
            rows << QStringLiteral("%1 %2").arg(time.GetValue()).arg(path.GetText());
        }
        return rows;
    }
    // Names without a folder, sorted by name. To open a file, resolve it against
    // GetContentFolder(1) again.
    QStringList PictureFiles() const
    {
        return GetContentFolder(1).entryList({ QStringLiteral("*.png") }, QDir::Files, QDir::Name);
    }

    QTemporaryDir mStaging;
    ScriptedAsker mAsker;
    std::unique_ptr<ZUserAskerScope> mAskerScope;
    std::unique_ptr<OrvikVideo::ZVideoServices> mServices;
    QUuid mCamera;
    std::unique_ptr<MeltTempWidget> mWidget;
};

TEST_F(MeltTempSnapshotsTest, APictureEveryFiveSecondsOfARecordingLandsInTheRunsSet)
{
    MeltTempWidget& widget = MakeWidget(QStringLiteral("3:5;1:60;4"));
    // The interval comes from the first step, "3:5".
    ASSERT_EQ(widget.GetSnapshotInterval(), 5);
    ASSERT_FALSE(widget.GetSnapshotMeasurementEUID().isNull()) << "the command's redo gave the measurement";
    ASSERT_NE(widget.GetSnapshotHelper(), nullptr);
    ASSERT_TRUE(widget.GetSnapshotHelper()->IsSensorReady());
    EXPECT_TRUE(mAsker.Requests().isEmpty());

    // Outside a recording a picture takes nothing.
    widget.TakeSnapshot();
    EXPECT_TRUE(PictureFiles().isEmpty());

    ZNumberedObjectID run;
    MarkStart();
    ASSERT_TRUE(mControl->RecordNewRun(run));
    ASSERT_TRUE(Previewing()) << "the recording's start resumes the camera";
    // The event takes the first picture itself and starts a timer of 5 x 1000 ms for the following
    // ones.
    Raise(SnapshotsOn, 0, 5);
    EXPECT_TRUE(widget.IsTakingSnapshots());
    EXPECT_EQ(widget.GetSnapshotTimerInterval(), 5000);
    ASSERT_EQ(PictureFiles().size(), 1) << "the first picture at once";
    // The same interval again changes nothing and takes no extra picture.
    Raise(SnapshotsOn, 0, 5);
    EXPECT_EQ(PictureFiles().size(), 1);

    // The camera resumes a second after each picture, ready for the next.
    Run(1000);
    // Without this real-time wait the next tick could find the camera still paused and take
    // nothing.
    ASSERT_TRUE(Previewing());
    // Together with the 1000 ms above this makes 5000 ms since the first picture, just enough for
    // one tick and so for a second file.
    Run(4000);
    const QStringList files = PictureFiles();
    ASSERT_EQ(files.size(), 2);
    const QStringList rows = Rows(PicturesOfRun(run));
    ASSERT_EQ(rows.size(), 2);
    // The experiment's time is that of its latest sample, within a sample period of the tick.
    EXPECT_NEAR(rows[0].section(QLatin1Char(' '), 0, 0).toDouble(), 0.0, 0.25) << rows[0].toStdString();
    EXPECT_NEAR(rows[1].section(QLatin1Char(' '), 0, 0).toDouble(), 5.0, 0.25) << rows[1].toStdString();
    for (const QString& row : rows)
        EXPECT_TRUE(row.section(QLatin1Char(' '), 1).startsWith(QStringLiteral("images/")))
            << row.toStdString();
    for (const QString& file : files) {
        EXPECT_TRUE(file.startsWith(ZResourceManager::GetString(10297) + QLatin1Char('{')))
            << file.toStdString();
        // Ties the two results together: the name of each file on disk must occur in a path of the
        // run's set.
        EXPECT_TRUE(rows.join(QLatin1Char('\n')).contains(file)) << file.toStdString();
        const QImage picture(GetContentFolder(1).absoluteFilePath(file));
        EXPECT_FALSE(picture.isNull()) << file.toStdString();
        EXPECT_GT(picture.width(), 0);
    }

    // The profile's SnapshotsOff ends them; so does the recording's end.
    Raise(SnapshotsOff, 2, 0);
    EXPECT_FALSE(widget.IsTakingSnapshots());
    // Six seconds is longer than the interval, so a timer left running would have added a third
    // picture.
    Run(6000);
    EXPECT_EQ(PictureFiles().size(), 2);
    // The camera has to be painting again before the next SnapshotsOn, whose immediate picture is
    // the one counted below.
    ASSERT_TRUE(Previewing());
    Raise(SnapshotsOn, 3, 5);
    EXPECT_EQ(PictureFiles().size(), 3);
    // Stops without a SnapshotsOff event, so it is the end of the recording that must stop the
    // timer.
    mControl->Stop();
    EXPECT_FALSE(widget.IsTakingSnapshots());
    Run(6000);
    EXPECT_EQ(PictureFiles().size(), 3);
}

// A camera that is not running gives nothing, and no resume follows.
TEST_F(MeltTempSnapshotsTest, APausedCameraTakesNoPicture)
{
    MeltTempWidget& widget = MakeWidget(QStringLiteral("3:5;1:60"));
    ZNumberedObjectID run;
    MarkStart();
    ASSERT_TRUE(mControl->RecordNewRun(run));
    ASSERT_TRUE(Previewing());
    // Going straight to the helper takes the camera out of its preview, so the widget's own call
    // right after it meets a paused camera. Neither call leaves a file.
    widget.GetSnapshotHelper()->TakeSnapshot(0);
    widget.TakeSnapshot();
    EXPECT_TRUE(PictureFiles().isEmpty());
    // Twice the second after which the camera resumes following a normal picture, so a resume
    // scheduled by mistake would have happened by now.
    Run(2000);
    EXPECT_NE(widget.GetSnapshotHelper()->GetRecorder()->GetState(), OrvikVideo::MediaRecorderState::Preview);
    mControl->Stop();
}

// The closing reset forgets the camera, its measurement and the helper.
TEST_F(MeltTempSnapshotsTest, TheClosingResetLetsTheCameraGo)
{
    MeltTempWidget& widget = MakeWidget(QStringLiteral("3:5;1:60"));
    // Asserted first, so that the null helper after the reset is known to be the reset's doing.
    ASSERT_NE(widget.GetSnapshotHelper(), nullptr);
    widget.ResetCamera();
    EXPECT_EQ(widget.GetSnapshotHelper(), nullptr);
    EXPECT_TRUE(widget.GetSnapshotMeasurementEUID().isNull());
    EXPECT_TRUE(widget.GetCamera().isNull());
    EXPECT_FALSE(widget.IsTakingSnapshots());
}

} // namespace
