/*
 * Checks the part of the recorder that is common to its kinds: the state table, taking and giving
 * back devices, capture file names with their automatic numbers, and the restoring of a memento. A
 * scripted back end notes the calls it receives in mCalls, so tests can compare what was called
 * and in which order. The scripted enumerator counts the uses of each device, and ZKeepAwake shows
 * whether an active recorder still keeps the machine awake. Files are written to a staging folder
 * that is emptied before each test of the fixture.
 */
#include "video/services/ZMediaRecorder.h"
#include "framework/avdevices/AVDefaults.h"
#include "framework/core/platform/ZKeepAwake.h"
#include "tests/support/LogCapture.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/video/ScriptedDeviceEnumerator.h"
#include "tests/support/video/ScriptedMediaBackEnd.h"
#include "video/services/MRecorderMemento.h"
#include "video/services/NullVideoRecorder.h"
#include "video/services/VideoHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <functional>

#include <gtest/gtest.h>

using namespace OrvikVideo;
namespace State = MediaRecorderState;

namespace {

class ZMediaRecorderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TemporaryStaging();
        // Capture files left by an earlier test would change which automatic number is free, so
        // the folder is removed with its contents and created again.
        QDir(StagingVideosPath()).removeRecursively();
        QDir().mkpath(StagingVideosPath());
        // AVDefaults is one shared instance, so the extensions set here would be seen by later
        // tests. The old values are kept and put back in TearDown.
        mSavedExtension = AVDefaults::Instance()->GetCaptureFileExtension(0);
        mSavedOtherExtension = AVDefaults::Instance()->GetCaptureFileExtension(2);
        AVDefaults::Instance()->SetCaptureFileExtension(0, QStringLiteral(".avi"));
        AVDefaults::Instance()->SetCaptureFileExtension(2, QStringLiteral(".mp4"));
        mDevices = std::make_unique<ScriptedDeviceEnumerator>(
            QVector<ScriptedDevice> { { DeviceType::Video, QStringLiteral("CamA"), QString() },
                { DeviceType::Video, QStringLiteral("CamB"), QString() },
                { DeviceType::Audio, QStringLiteral("CamA Mic"), QString() },
                { DeviceType::Audio, QStringLiteral("CamB Mic"), QString() },
                { DeviceType::ACompression, QStringLiteral("Codec"), QString() } });
        mDevices->EnumerateDevices(false);
        mCamA = mDevices->IdOf(DeviceType::Video, QStringLiteral("CamA"));
        mCamB = mDevices->IdOf(DeviceType::Video, QStringLiteral("CamB"));
        mMicA = mDevices->IdOf(DeviceType::Audio, QStringLiteral("CamA Mic"));
        mMicB = mDevices->IdOf(DeviceType::Audio, QStringLiteral("CamB Mic"));
        mCodec = mDevices->IdOf(DeviceType::ACompression, QStringLiteral("Codec"));
        mRecorder = std::make_unique<ScriptedMediaBackEnd>(mDevices.get());
    }

    void TearDown() override
    {
        mRecorder.reset();
        AVDefaults::Instance()->SetCaptureFileExtension(0, mSavedExtension);
        AVDefaults::Instance()->SetCaptureFileExtension(2, mSavedOtherExtension);
    }

    void ConnectA()
    {
        ASSERT_TRUE(mRecorder->Connect(mCamA, mMicA, QUuid()));
        // The calls made by the connection itself are dropped, so a test can compare mCalls with
        // just what it triggers afterwards.
        mRecorder->mCalls.clear();
    }

    int UseCount(const QUuid& device, int kind) { return mDevices->GetUseCount(device, kind); }

    QString mSavedExtension;
    QString mSavedOtherExtension;
    std::unique_ptr<ScriptedDeviceEnumerator> mDevices;
    std::unique_ptr<ScriptedMediaBackEnd> mRecorder;
    QUuid mCamA, mCamB, mMicA, mMicB, mCodec;
};

TEST_F(ZMediaRecorderTest, ANewRecorderIsDisconnectedWithItsDefaults)
{
    EXPECT_EQ(mRecorder->mState, State::Disconnected);
    EXPECT_EQ(mRecorder->GetMode(), 0);
    EXPECT_EQ(mRecorder->GetVolume(), 100);
    EXPECT_FALSE(mRecorder->IsMuted());
    EXPECT_FALSE(mRecorder->IsAutoNumberEnabled());
    EXPECT_TRUE(mRecorder->GetWantPreview());
    // A second recorder on the same enumerator, needed only to show that each one gets its own
    // EUID.
    ScriptedMediaBackEnd other(mDevices.get());
    EXPECT_FALSE(mRecorder->GetEUID().isNull());
    EXPECT_NE(mRecorder->GetEUID(), other.GetEUID());
    // Neither camera nor microphone: nothing to connect, nothing changes.
    EXPECT_FALSE(mRecorder->Connect(QUuid(), QUuid(), QUuid()));
    EXPECT_EQ(mRecorder->mState, State::Disconnected);
    EXPECT_TRUE(mRecorder->mCameraID.isNull());
}

// Every row of the recorder's state table, each from its own starting point.
TEST_F(ZMediaRecorderTest, StateTable)
{
    using Step = std::function<void(ScriptedMediaBackEnd&)>;
    const auto connect = [this](ScriptedMediaBackEnd& r) { r.Connect(mCamA, mMicA, QUuid()); };
    // setUp brings a new recorder to the starting point and event is the one step under test.
    // keepsDevices tells whether the camera id must still be there afterwards, which separates a
    // plain Disconnect from DisconnectAndClear.
    struct Row
    {
        const char* name;
        Step setUp;
        Step event;
        State::Enum expected;
        bool keepsDevices;
    };
    const Row rows[] = {
        { "Disconnect from Stopped", connect, [](ScriptedMediaBackEnd& r) { r.Disconnect(); },
            State::Disconnected, true },
        { "Disconnect from Preview",
            [&](ScriptedMediaBackEnd& r) {
                connect(r);
                r.StartPreview();
            },
            [](ScriptedMediaBackEnd& r) { r.DisconnectAndClear(); }, State::Disconnected, false },
        { "Stopped starts a preview", connect, [](ScriptedMediaBackEnd& r) { r.StartPreview(); },
            State::Preview, true },
        { "Stopped starts recording", connect, [](ScriptedMediaBackEnd& r) { r.StartRecording(); },
            State::Recording, true },
        { "Stop ends a recording",
            [&](ScriptedMediaBackEnd& r) {
                connect(r);
                r.StartRecording();
            },
            [](ScriptedMediaBackEnd& r) { r.Stop(); }, State::Stopped, true },
        { "A failing back end", [&](ScriptedMediaBackEnd& r) { connect(r); },
            [](ScriptedMediaBackEnd& r) { r.ChangeStateBase(State::Error); }, State::Error, true },
        { "A device is lost", connect, [](ScriptedMediaBackEnd& r) { r.EnterLostState(); }, State::Error,
            true },
        { "Record in Error reconnects",
            [&](ScriptedMediaBackEnd& r) {
                // The loss needs devices to lose: without a connection, EnterLostState would end
                // in Disconnected and the row would not start from Error.
                connect(r);
                r.EnterLostState();
            },
            [](ScriptedMediaBackEnd& r) { r.Record(); }, State::Stopped, true },
        { "Preview in Error reconnects",
            [&](ScriptedMediaBackEnd& r) {
                connect(r);
                r.EnterLostState();
            },
            [](ScriptedMediaBackEnd& r) { r.Preview(); }, State::Stopped, true },
        { "Record in Error ends Stopped even when nothing comes back",
            [&](ScriptedMediaBackEnd& r) {
                connect(r);
                r.EnterLostState();
                // Switched off only after the first connection and the loss, so that just the
                // reconnection fails. The state still becomes Stopped, but the camera id is given
                // up.
                r.mConnectSucceeds = false;
            },
            [](ScriptedMediaBackEnd& r) { r.Record(); }, State::Stopped, false },
        { "Reconnect from Preview",
            [&](ScriptedMediaBackEnd& r) {
                connect(r);
                r.StartPreview();
            },
            [](ScriptedMediaBackEnd& r) { r.Reconnect(); }, State::Stopped, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new recorder for each row. It is destroyed at the end of the pass and gives its
        // devices back, so the next row can take the same camera and microphone.
        ScriptedMediaBackEnd recorder(mDevices.get());
        row.setUp(recorder);
        const State::Enum before = recorder.mState;
        row.event(recorder);
        EXPECT_EQ(recorder.mState, row.expected);
        // When the state did change, mPreviousState must not already hold the new state. A row
        // that ends where it began says nothing about it and is passed over.
        if (before != row.expected)
            EXPECT_NE(recorder.mPreviousState, row.expected);
        EXPECT_EQ(recorder.mCameraID == mCamA, row.keepsDevices);
    }
}

TEST_F(ZMediaRecorderTest, ALostDeviceKeepsTheIdsForTheReconnection)
{
    ConnectA();
    mRecorder->StartPreview();
    // The active preview raises the shared keep-awake level to 2, and the loss has to bring it
    // back to 0, or the machine would be kept awake for a recorder that does nothing.
    EXPECT_EQ(ZKeepAwake::Instance().Level(), 2);
    ASSERT_TRUE(mRecorder->EnterLostState());
    EXPECT_EQ(mRecorder->mState, State::Error);
    // The camera and the microphone are counted separately, which makes two.
    EXPECT_EQ(mRecorder->mLostDeviceCount, 2);
    EXPECT_EQ(mRecorder->mCameraID, mCamA);
    EXPECT_EQ(mRecorder->mMicrophoneID, mMicA);
    EXPECT_FALSE(mRecorder->mConnected);
    // The ids stay but the hold on the device does not, so the camera can be taken again when the
    // recorder reconnects.
    EXPECT_EQ(UseCount(mCamA, DeviceType::Video), 0);
    EXPECT_EQ(ZKeepAwake::Instance().Level(), 0);

    // A recording asked for in Error reconnects the same devices and prepares the next file.
    mRecorder->Record();
    // Record does not start a recording from Error: it reconnects and ends in Stopped.
    EXPECT_EQ(mRecorder->mState, State::Stopped);
    EXPECT_EQ(mRecorder->GetMode(), 2);
    EXPECT_EQ(UseCount(mCamA, DeviceType::Video), 1);
    EXPECT_TRUE(
        mRecorder->mCalls.contains(QStringLiteral("Connect %1 %2").arg(mCamA.toString(), mMicA.toString())));
    // The output file comes last, after the connection, so the back end has its devices again when
    // it is given the next file.
    EXPECT_TRUE(mRecorder->mCalls.last().startsWith(QStringLiteral("SetOutputFile")));
}

TEST_F(ZMediaRecorderTest, LosingNothingLeavesTheRecorderDisconnected)
{
    // An id without a connection: nothing is held, so nothing can be lost, and the id is cleared
    // instead of being kept for a reconnection.
    mRecorder->mCameraID = mCamA;
    EXPECT_FALSE(mRecorder->EnterLostState());
    EXPECT_EQ(mRecorder->mState, State::Disconnected);
    EXPECT_TRUE(mRecorder->mCameraID.isNull());
    EXPECT_TRUE(mRecorder->mMicrophoneID.isNull());
    EXPECT_EQ(mRecorder->mLostDeviceCount, 0);
}

TEST_F(ZMediaRecorderTest, StoppingAnActiveRecorderClosesTheBackEndsOutput)
{
    ConnectA();
    mRecorder->StartRecording();
    mRecorder->Stop();
    // The whole list is compared, so the order counts: the back end is stopped first, and only
    // then is its output file taken away.
    EXPECT_EQ(mRecorder->mCalls, QStringList({ "Stop", "SetOutputFile " }));
    EXPECT_EQ(ZKeepAwake::Instance().Level(), 0);
}

TEST_F(ZMediaRecorderTest, ACameraChangeBringsItsMicrophone)
{
    ConnectA();
    // Only the camera is named in the call. The microphone moves from CamA Mic to CamB Mic with
    // it, and both former devices are given back.
    EXPECT_TRUE(mRecorder->SetCamera(mCamB));
    EXPECT_EQ(mRecorder->mCameraID, mCamB);
    EXPECT_EQ(mRecorder->mMicrophoneID, mMicB);
    EXPECT_EQ(UseCount(mCamA, DeviceType::Video), 0);
    EXPECT_EQ(UseCount(mMicA, DeviceType::Audio), 0);
    EXPECT_EQ(UseCount(mCamB, DeviceType::Video), 1);

    // The current camera: nothing to do.
    mRecorder->mCalls.clear();
    EXPECT_TRUE(mRecorder->SetCamera(mCamB));
    // An empty call list shows that the devices were not released and taken again just to end up
    // with the same ones.
    EXPECT_TRUE(mRecorder->mCalls.isEmpty());
}

TEST_F(ZMediaRecorderTest, DeviceChangesThatAreRefused)
{
    ConnectA();
    // A newly created UUID belongs to no device in the enumerator, so both setters have to refuse
    // it and leave the connection as it is.
    const QUuid unknown = QUuid::createUuid();
    EXPECT_FALSE(mRecorder->SetCamera(unknown));
    EXPECT_FALSE(mRecorder->SetMicrophone(unknown));
    EXPECT_EQ(mRecorder->mCameraID, mCamA);

    mRecorder->StartRecording();
    // CamB and its microphone are known and free, so only the running recording can be the reason
    // for the refusal. Even removing the video compressor is refused.
    EXPECT_FALSE(mRecorder->SetCamera(mCamB));
    EXPECT_FALSE(mRecorder->SetMicrophone(mMicB));
    EXPECT_FALSE(mRecorder->SetVCompression(NullDeviceUID));
    EXPECT_EQ(mRecorder->mCameraID, mCamA);
    EXPECT_EQ(mRecorder->mState, State::Recording);
}

TEST_F(ZMediaRecorderTest, AChangeWhilePreviewingStopsFirst)
{
    ConnectA();
    mRecorder->StartPreview();
    EXPECT_TRUE(mRecorder->SetMicrophone(mMicB));
    // Stop has to be the first call, since the back end must not be running while its devices are
    // exchanged.
    EXPECT_EQ(mRecorder->mCalls.first(), QStringLiteral("Stop"));
    EXPECT_EQ(mRecorder->mMicrophoneID, mMicB);
    EXPECT_EQ(mRecorder->mCameraID, mCamA);

    // An audio compressor change reconnects the same devices; the compressor id stays.
    mRecorder->mCalls.clear();
    EXPECT_TRUE(mRecorder->SetACompression(mCodec));
    EXPECT_TRUE(mRecorder->GetACompressionID().isNull());
    // One Connect and no Stop: the microphone change above has already ended the preview.
    EXPECT_EQ(mRecorder->mCalls,
        QStringList({ QStringLiteral("Connect %1 %2").arg(mCamA.toString(), mMicB.toString()) }));
}

TEST_F(ZMediaRecorderTest, TheCameraNameFallsBackToTheMicrophoneThenVideo)
{
    EXPECT_EQ(mRecorder->GetCameraName(), QStringLiteral("video"));
    // The ids are set by hand without a connection, so the names are looked up from the ids alone.
    // The microphone is set first because a camera, once present, takes precedence.
    mRecorder->mMicrophoneID = mMicA;
    EXPECT_EQ(mRecorder->GetCameraName(), QStringLiteral("CamA Mic"));
    mRecorder->mCameraID = mCamA;
    EXPECT_EQ(mRecorder->GetCameraName(), QStringLiteral("CamA"));
}

TEST_F(ZMediaRecorderTest, CameraNamesBecomeSafeFileNamesInsideTheVideosFolder)
{
    // Separators, dots and blanks are dropped, so "../../etc/x" becomes "etcx". Nothing is left of
    // "../..", which falls back to "video", and a name of 100 letters is cut to 64.
    const struct
    {
        QString camera;
        QString prefix;
    } cases[] = {
        { QStringLiteral("../../etc/x"), QStringLiteral("etcx") },
        { QStringLiteral("Cam/1"), QStringLiteral("Cam1") },
        { QStringLiteral("Lab  Cam\\2"), QStringLiteral("LabCam2") },
        { QStringLiteral("../.."), QStringLiteral("video") },
        { QString(100, QLatin1Char('k')), QString(64, QLatin1Char('k')) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.camera.toStdString());
        ScriptedDeviceEnumerator devices({ c.camera }, {});
        devices.EnumerateDevices(false);
        ScriptedMediaBackEnd recorder(&devices);
        // The device is found by its raw name; the cleaning concerns the file name and not the
        // device.
        ASSERT_TRUE(recorder.Connect(devices.IdOf(DeviceType::Video, c.camera), QUuid(), QUuid()));
        const QFileInfo file(recorder.DefaultCaptureFileName());
        // Comparing the folder shows that no part of the camera name was taken as a path.
        EXPECT_EQ(file.absolutePath(), QDir(StagingVideosPath()).absolutePath());
        EXPECT_EQ(file.fileName(),
            c.prefix + QStringLiteral("_UID_") + recorder.GetEUID().toString()
                + QStringLiteral("Capture.avi"));
    }
}

TEST_F(ZMediaRecorderTest, CaptureFileNamesStayInsideTheExperiment)
{
    const QString videos = QDir(StagingVideosPath()).absolutePath();
    // A bare name is placed in the videos folder. With the initial file kind it stays without an
    // extension, while mFileKind 2 below adds the ".mp4" that SetUp assigned to that kind.
    mRecorder->SetCaptureFileName(QStringLiteral("take"));
    EXPECT_EQ(mRecorder->GetNumberedFileName(), videos + QStringLiteral("/take"));
    mRecorder->mFileKind = 2;
    mRecorder->SetCaptureFileName(QStringLiteral("second"));
    EXPECT_EQ(mRecorder->GetNumberedFileName(), videos + QStringLiteral("/second.mp4"));

    const QString inside = videos + QStringLiteral("/inside.avi");
    // Set to 4 beforehand so that the 0 below means something: accepting a new file name restarts
    // the numbering.
    mRecorder->SetAutoNumberCount(4);
    mRecorder->SetCaptureFileName(inside);
    EXPECT_EQ(mRecorder->GetNumberedFileName(), inside);
    EXPECT_EQ(mRecorder->GetAutoNumberCount(), 0);

    // A folder outside the experiment is refused: the recorder never writes there.
    for (const QString& outside : { QStringLiteral("/tmp/elsewhere.avi"),
             videos + QStringLiteral("/../../x.avi"), QStringLiteral("relative/x.avi") }) {
        SCOPED_TRACE(outside.toStdString());
        // One capture for each name, so the count of 1 belongs to this refusal alone. The three
        // names are an absolute path elsewhere, a path that starts in the videos folder but climbs
        // out through "..", and a relative path with a folder. After each one the earlier name
        // still stands.
        LogCapture log;
        mRecorder->SetCaptureFileName(outside);
        EXPECT_EQ(mRecorder->GetNumberedFileName(), inside);
        EXPECT_EQ(log.Count(QStringLiteral("capture file refused")), 1);
    }
}

TEST_F(ZMediaRecorderTest, AutomaticNumbers)
{
    const QString videos = QDir(StagingVideosPath()).absolutePath();
    const QString name = videos + QStringLiteral("/Cam_UID_{1}Capture.avi");
    mRecorder->SetCaptureFileName(name);
    mRecorder->SetAutoNumberEnabled(true);
    // The number has to be set after the name, because setting a name puts it back to 0. It is
    // inserted before the extension, so "Capture.avi" becomes "Capture3.avi".
    mRecorder->SetAutoNumberCount(3);
    EXPECT_EQ(mRecorder->GetNumberedFileName(), videos + QStringLiteral("/Cam_UID_{1}Capture3.avi"));

    // Off: the name as it is, and the counter does not move.
    mRecorder->SetAutoNumberEnabled(false);
    mRecorder->AdvanceAutoNumber();
    EXPECT_EQ(mRecorder->GetAutoNumberCount(), 3);
    EXPECT_EQ(mRecorder->GetNumberedFileName(), name);

    // A name without "." carries the number in front.
    mRecorder->SetAutoNumberEnabled(true);
    mRecorder->SetCaptureFileName(QStringLiteral("plain"));
    mRecorder->SetAutoNumberCount(7);
    EXPECT_EQ(mRecorder->GetNumberedFileName(), videos + QStringLiteral("/7plain"));
}

TEST_F(ZMediaRecorderTest, AutomaticNumbersSkipFilesThatHoldSomething)
{
    const QString videos = QDir(StagingVideosPath()).absolutePath();
    QFile full(videos + QStringLiteral("/take1.avi"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    full.write("frames");
    full.close();
    // This file exists but has no content, unlike take1.avi with its six bytes. The numbering must
    // treat it as free.
    QFile empty(videos + QStringLiteral("/take2.avi"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();

    mRecorder->SetCaptureFileName(videos + QStringLiteral("/take.avi"));
    mRecorder->SetAutoNumberEnabled(true);
    mRecorder->mOutputResult = true;
    // The count is 0 after the new name. take1.avi holds data and is skipped, take2.avi is empty
    // and may be overwritten, so the count stops at 2 and that path goes to the back end.
    EXPECT_TRUE(mRecorder->PrepareNextFile());
    EXPECT_EQ(mRecorder->GetAutoNumberCount(), 2);
    EXPECT_EQ(
        mRecorder->mCalls.last(), QStringLiteral("SetOutputFile ") + videos + QStringLiteral("/take2.avi"));
}

TEST_F(ZMediaRecorderTest, RestoringAMementoBringsTheSettingsBackThroughTheSignalledSetters)
{
    NullVideoRecorder source(mDevices.get(), nullptr);
    QUuid camera = mCamA, microphone = mMicA, compressor;
    source.ChooseDevices(camera, microphone, compressor);
    // The values set here differ from what a new recorder starts with, such as volume 100 and no
    // muting, so finding them in the target proves that they came through the memento.
    source.SetVolume(40);
    source.SetMuted(true);
    source.SetCaptureFileName(QStringLiteral("kept.avi"));
    source.SetAutoNumberEnabled(true);
    // This follows the file name on purpose, since setting a name would put the count back to 0.
    source.SetAutoNumberCount(5);
    source.SetKeepActive(true);
    source.SetFirstFrameTime(QDateTime::fromSecsSinceEpoch(1000, Qt::UTC));
    source.SetMode(2);
    MRecorderMemento memento;
    source.FillMemento(memento);

    NullVideoRecorder target(mDevices.get(), nullptr);
    // The spies are attached before the restoration. One signal each means that the restoration
    // went through the setters, and went through each of them once.
    QSignalSpy volume(&target, &IMediaRecorder::NotifyVolumeChanged);
    QSignalSpy muting(&target, &IMediaRecorder::NotifyMutedChanged);
    memento.Restore(target);
    EXPECT_EQ(target.GetVolume(), 40);
    EXPECT_TRUE(target.IsMuted());
    ASSERT_EQ(volume.count(), 1);
    EXPECT_EQ(volume.first().first().toInt(), 40);
    ASSERT_EQ(muting.count(), 1);
    EXPECT_EQ(target.GetCameraID(), mCamA);
    EXPECT_EQ(target.GetMicrophoneID(), mMicA);
    EXPECT_TRUE(target.IsAutoNumberEnabled());
    EXPECT_EQ(target.GetAutoNumberCount(), 5);
    EXPECT_TRUE(target.GetKeepActive());
    EXPECT_EQ(target.GetMode(), 2);
    EXPECT_EQ(target.GetFirstFrameTime(), QDateTime::fromSecsSinceEpoch(1000, Qt::UTC));
    EXPECT_EQ(target.GetCaptureFileName(), source.GetCaptureFileName());
    EXPECT_TRUE(target.IsConnected());
    // The current state is the target's own.
    EXPECT_EQ(target.GetState(), State::Disconnected);
    EXPECT_NE(target.GetEUID(), source.GetEUID());
}

TEST_F(ZMediaRecorderTest, TheDestructorGivesEveryDeviceBack)
{
    ConnectA();
    EXPECT_EQ(UseCount(mCamA, DeviceType::Video), 1);
    // Destroyed here and not left to TearDown, because mDevices has to be alive still for its use
    // counts to be read. The reset in TearDown then finds an empty pointer and does nothing.
    mRecorder.reset();
    EXPECT_EQ(UseCount(mCamA, DeviceType::Video), 0);
    EXPECT_EQ(UseCount(mMicA, DeviceType::Audio), 0);
    EXPECT_EQ(ZKeepAwake::Instance().Level(), 0);
}

TEST(MediaRecorderHelpersTest, DiskFreeSpaceOfAFolderAndOfNothing)
{
    EXPECT_GT(GetDiskFreeSpace(QDir::tempPath()), 0);
    LogCapture log;
    // A folder that cannot be read counts as 0 bytes free, the same number a full disk would give,
    // so the log line is what tells the two apart.
    EXPECT_EQ(GetDiskFreeSpace(QStringLiteral("/no/such/folder/anywhere")), 0);
    EXPECT_TRUE(log.Contains(QStringLiteral("Unable to read Disk Free Space")));
}

} // namespace
