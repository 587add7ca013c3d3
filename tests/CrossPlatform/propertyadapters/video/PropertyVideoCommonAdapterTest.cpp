/*
 * Tests which video rows a display offers, from the bare rules up to a display with real runs. The
 * first tests feed hand-made facts to the static metadata function and compare the attributes of
 * the open, sync and analyse rows. The next ones install the adapter factory, build a display in a
 * scene and pick its adapters out of its property objects, also while a dialog is open. The last
 * fixture adds the repository, the experiment controller and a scripted player, and follows the
 * analyse row as monitoring and recording change the current run.
 */
#include "CrossPlatform/propertyadapters/video/PropertyVideoCommonAdapter.h"

#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "CrossPlatform/properties/ZMetaDataAttributes.h"
#include "CrossPlatform/propertyadapters/video/PropertyVideoRecorderAdapter.h"
#include "CrossPlatform/propertyadapters/video/VideoDisplayAdapterFactory.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "tests/CrossPlatform/movie/MovieUndoFixture.h"
#include "tests/CrossPlatform/propertyadapters/video/VideoAdapterFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/TrackingWorkspace.h"
#include "video/services/datasources/ZFileSet.h"
#include "video/services/datasources/ZVideoDataSource.h"

#include <QGraphicsScene>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Facts = PropertyVideoCommonAdapter::Facts;

// Needs nothing but a property name and facts: MetaDataOf is static and its result is parsed by
// Read. The row rules can thus be tested without a display, a player or a recorder.
QString Attribute(const char* property, const Facts& facts, const char* attribute)
{
    const QString name = QString::fromLatin1(property);
    return ZMetaDataAttributes::Read(name, PropertyVideoCommonAdapter::MetaDataOf(name, facts))
        .Value(QString::fromLatin1(attribute));
}

// One display situation and what each row shows: facing and enabled of the open, sync and analyse
// rows, and the analyse row's tool-bar separator ("" when not set).
struct RowCase
{
    const char* mWhat;
    Facts mFacts;
    const char* mOpen[2];
    const char* mSync[2];
    const char* mAnalyze[2];
    const char* mAnalyzeSeparator;
};

// Facts that a case does not set keep their defaults, so a case lists only what matters to it. The
// change is optional: an empty std::function tests false and is skipped, since calling it would
// throw.
Facts With(int state, int mode, std::function<void(Facts&)> change = {})
{
    Facts facts;
    facts.mState = state;
    facts.mMode = mode;
    if (change)
        change(facts);
    return facts;
}

TEST(PropertyVideoCommonAdapterRows, EachDisplayStateShowsAndEnablesItsRows)
{
    // Cases next to each other often differ in one fact and so show what it decides. Adding
    // mAnalysis to the movie file leaves the facings at 6, 2 and 2 but disables open and sync,
    // while analyse stays enabled. Clearing mIdle for the still image disables analyse alone.
    const RowCase cases[] = {
        { "empty", With(0, 0), { "0", "false" }, { "0", "false" }, { "0", "false" }, "true" },
        { "movie file", With(1, 1, [](Facts& f) { f.mFile = f.mHasPlayer = true; }), { "6", "true" },
            { "2", "true" }, { "2", "true" }, "" },
        { "movie while analysing", With(1, 1, [](Facts& f) { f.mFile = f.mHasPlayer = f.mAnalysis = true; }),
            { "6", "false" }, { "2", "false" }, { "2", "true" }, "" },
        { "still image", With(2, 2, [](Facts& f) { f.mStillImage = true; }), { "6", "true" },
            { "0", "false" }, { "2", "true" }, "" },
        { "still image, analysing", With(2, 2, [](Facts& f) { f.mStillImage = f.mAnalysis = true; }),
            { "6", "false" }, { "0", "false" }, { "2", "true" }, "" },
        { "still image, controller recording",
            With(2, 2, [](Facts& f) { f.mStillImage = true, f.mIdle = false; }), { "6", "true" },
            { "0", "false" }, { "2", "false" }, "" },
        { "camera's frozen picture", With(2, 3, [](Facts& f) { f.mStillImage = f.mHasRecorder = true; }),
            { "0", "false" }, { "0", "false" }, { "0", "true" }, "true" },
        { "camera", With(3, 3, [](Facts& f) { f.mHasRecorder = true; }), { "0", "false" }, { "0", "false" },
            { "0", "false" }, "true" },
        { "camera, analysis mode", With(3, 1, [](Facts& f) { f.mHasRecorder = f.mBusy = true; }),
            { "0", "false" }, { "0", "false" }, { "2", "false" }, "true" },
        { "sensor camera gone, no runs", With(4, 4, [](Facts& f) { f.mHasRecorder = true; }),
            { "0", "false" }, { "2", "false" }, { "2", "false" }, "" },
        { "sensor camera with runs",
            With(5, 5,
                [](Facts& f) {
                    // With mVideoIdKnown and mFile set, sync and analyse are enabled. The next
                    // case drops both facts: the rows keep the facings 6, 2 and 2, but only open
                    // stays enabled.
                    f.mHasRecorder = f.mVideoData = f.mVideoIdKnown = f.mHasPlayer = f.mFile = true;
                }),
            { "6", "true" }, { "2", "true" }, { "2", "true" }, "" },
        { "sensor camera with an unknown run",
            With(5, 5, [](Facts& f) { f.mHasRecorder = f.mVideoData = f.mHasPlayer = true; }),
            { "6", "true" }, { "2", "false" }, { "2", "false" }, "" },
        { "sensor camera busy",
            With(5, 5,
                [](Facts& f) { f.mHasRecorder = f.mVideoData = f.mVideoIdKnown = f.mBusy = f.mFile = true; }),
            { "6", "true" }, { "2", "false" }, { "2", "false" }, "" },
        { "failed player", With(0, 1, [](Facts& f) { f.mHasPlayer = f.mFailed = true; }), { "6", "true" },
            { "0", "false" }, { "0", "false" }, "true" },
        { "state 6", With(6, 1, [](Facts& f) { f.mFile = true; }), { "0", "false" }, { "0", "false" },
            { "0", "true" }, "true" },
        { "camera source ready", With(0, 0, [](Facts& f) { f.mSourceReady = true; }), { "6", "true" },
            { "0", "false" }, { "0", "false" }, "true" },
    };
    for (const RowCase& c : cases) {
        // Adds the name of the case to a failure message; without it the seven checks below would
        // not tell which case broke.
        SCOPED_TRACE(c.mWhat);
        EXPECT_EQ(Attribute("FileOpenProperty", c.mFacts, "facing"), c.mOpen[0]);
        EXPECT_EQ(Attribute("FileOpenProperty", c.mFacts, "enabled"), c.mOpen[1]);
        EXPECT_EQ(Attribute("SyncVideoProperty", c.mFacts, "facing"), c.mSync[0]);
        EXPECT_EQ(Attribute("SyncVideoProperty", c.mFacts, "enabled"), c.mSync[1]);
        EXPECT_EQ(Attribute("AnalyzeVideoProperty", c.mFacts, "facing"), c.mAnalyze[0]);
        EXPECT_EQ(Attribute("AnalyzeVideoProperty", c.mFacts, "enabled"), c.mAnalyze[1]);
        // An expected "" equals a null QString as well as an empty one, so it matches an attribute
        // that was not set.
        EXPECT_EQ(Attribute("AnalyzeVideoProperty", c.mFacts, "toolBarSeparatorAfter"), c.mAnalyzeSeparator);
    }
}

TEST(PropertyVideoCommonAdapterRows, TheSyncTipNamesANonZeroOffset)
{
    ASSERT_TRUE(LoadEnglishMovieTexts());
    Facts facts = With(1, 1);
    const QString none = Attribute("SyncVideoProperty", facts, "toolTip");
    // Only the offset changes between the two readings. The tip must then begin with the whole
    // earlier tip and name 1.5 after it, so the offset is added to the text and does not replace
    // it.
    facts.mTimeOffset = 1.5;
    const QString offset = Attribute("SyncVideoProperty", facts, "toolTip");
    EXPECT_NE(none, offset);
    EXPECT_TRUE(offset.startsWith(none)) << qPrintable(offset);
    EXPECT_TRUE(offset.contains(QStringLiteral("1.5"))) << qPrintable(offset);
}

class PropertyVideoCommonAdapterTest : public VideoAdapterFixture
{
protected:
    QGraphicsScene mScene;
};

TEST_F(PropertyVideoCommonAdapterTest, TheInstalledFactoryGivesAnEmptyDisplayRowsThatShowNowhere)
{
    // Install is static, so the factory outlasts the display made here. The tests that install it
    // pass null at the end, after the display is deleted.
    IVideoDisplayAdapterFactory::Install(&VideoDisplayAdapterFactory::Instance());
    auto* display = new VNVideoPlayer(nullptr, VNVideoPlayer::MovieDisplay);
    mScene.addItem(display);
    QList<QPair<QObject*, bool>> objects;
    display->GetPropertyObjects(objects);
    PropertyVideoCommonAdapter* adapter = nullptr;
    // The adapter is found by its type, not by its place in the list, so other property objects
    // may come before or after it.
    for (const auto& entry : objects) {
        if (auto* common = qobject_cast<PropertyVideoCommonAdapter*>(entry.first))
            adapter = common;
    }
    ASSERT_NE(adapter, nullptr);
    EXPECT_FALSE(adapter->GetAnalyzeVideo());
    for (const char* row : { "FileOpenProperty", "SyncVideoProperty", "AnalyzeVideoProperty" })
        EXPECT_EQ(Meta(*adapter, row, "facing"), QStringLiteral("0")) << row;
    QSignalSpy updates(adapter, &PropertyAdapter::UpdateProperty);
    adapter->OnRunChoiceCancelled();
    // Counts the updates sent by this one call, as the spy is made just before it; which rows they
    // name is not checked.
    EXPECT_EQ(updates.size(), 3);
    // Deleting the item also takes it out of the scene, so the scene does not delete it a second
    // time.
    delete display;
    IVideoDisplayAdapterFactory::Install(nullptr);
}

} // namespace

namespace {

// The display's own recorder adapter opens the exposure dialog beside the live picture and shows
// there only the picture settings, for the time the dialog is open.
TEST_F(PropertyVideoCommonAdapterTest, TheDisplaysRecorderAdapterOpensTheExposureDialogOverTheCamera)
{
    IVideoDisplayAdapterFactory::Install(&VideoDisplayAdapterFactory::Instance());
    auto* display = new VNVideoPlayer(nullptr, VNVideoPlayer::MovieDisplay);
    mScene.addItem(display);
    display->setGeometry(0, 0, 480, 320);
    display->SetHostID(QUuid::createUuid());
    ScriptedCameraRecorder* recorder = NewRecorder();
    // The recorder is set before the property objects are fetched, so the adapter found below must
    // already hold it.
    display->SetRecorder(recorder, Camera(), OrvikVideo::NullDeviceUID, QUuid(), nullptr, nullptr);
    QList<QPair<QObject*, bool>> objects;
    display->GetPropertyObjects(objects);
    PropertyVideoRecorderAdapter* adapter = nullptr;
    for (const auto& entry : objects) {
        if (auto* found = qobject_cast<PropertyVideoRecorderAdapter*>(entry.first))
            adapter = found;
    }
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->GetRecorder(), recorder);
    // The exposure dialog row has facing 4 here, whereas a recorder adapter built without a
    // display reports 0 for it.
    EXPECT_EQ(Meta(*adapter, "ExposureDialogProperty", "facing"), QStringLiteral("4"));

    // Has to exist before the signal is sent, because the dialogs opened are read back from it.
    TrackingWorkspace workspace;
    // The dialog is opened and closed again within this emit, so the lines below see the state
    // after closing.
    emit adapter->ExposureDialogTriggered();
    ASSERT_NE(recorder->GetVideoWindow(), nullptr);
    ASSERT_EQ(workspace.mPropertyDialogs.size(), 1);
    // value(0) gives a default entry for an empty list, so a dialog opened without objects fails
    // this check instead of reading out of range.
    EXPECT_EQ(workspace.mPropertyDialogs.first().mObjects.value(0).data(), adapter);
    EXPECT_EQ(workspace.mPropertyDialogs.first().mFlags, QList<int> { 1 });
    // The dialog closed: the recording rows are back.
    EXPECT_EQ(Meta(*adapter, "FrameRateProperty", "facing"), QStringLiteral("1"));
    // The display lets go of the recorder before it is deleted.
    display->SetRecorder(nullptr, QUuid(), QUuid(), QUuid(), nullptr, nullptr);
    delete display;
    IVideoDisplayAdapterFactory::Install(nullptr);
}

// The display's recorder dialog shows its recorder adapter's objects without the picture rows while
// it is open, and the rows come back when it closes.
TEST_F(PropertyVideoCommonAdapterTest, TheRecorderDialogLeavesThePictureRowsOutOnlyWhileItIsOpen)
{
    IVideoDisplayAdapterFactory::Install(&VideoDisplayAdapterFactory::Instance());
    auto* display = new VNVideoPlayer(nullptr, VNVideoPlayer::MovieDisplay);
    mScene.addItem(display);
    display->setGeometry(0, 0, 480, 320);
    display->SetHostID(QUuid::createUuid());
    ScriptedCameraRecorder* recorder = NewRecorder();
    display->SetRecorder(recorder, Camera(), OrvikVideo::NullDeviceUID, QUuid(), nullptr, nullptr);
    QList<QPair<QObject*, bool>> objects;
    display->GetPropertyObjects(objects);
    PropertyVideoRecorderAdapter* adapter = nullptr;
    for (const auto& entry : objects) {
        if (auto* found = qobject_cast<PropertyVideoRecorderAdapter*>(entry.first))
            adapter = found;
    }
    ASSERT_NE(adapter, nullptr);
    ASSERT_NE(display->GetRecorderVideoWidget(), nullptr);

    TrackingWorkspace workspace;
    QString facingWhileOpen;
    // The row has to be read from inside this hook, as the dialog is already closed when the call
    // below returns. The lambda captures by reference, so the text and the adapter pointer must
    // live until it has run.
    workspace.mWhileItemPropertyDialogOpen
        = [&] { facingWhileOpen = Meta(*adapter, "BrightnessProperty", "facing"); };
    // The slot is called by its name: renaming it still compiles, but invokeMethod then returns
    // false and the test stops here.
    ASSERT_TRUE(QMetaObject::invokeMethod(display, "SlotRecorderDialogClicked"));
    ASSERT_EQ(workspace.mPropertyDialogs.size(), 1);
    EXPECT_EQ(workspace.mPropertyDialogs.first().mObjects.value(0).data(), adapter);
    // Had the hook never run, the text would still be empty and not "0", so this also proves that
    // the dialog was open.
    EXPECT_EQ(facingWhileOpen, QStringLiteral("0"));
    EXPECT_EQ(Meta(*adapter, "BrightnessProperty", "facing"), QStringLiteral("1"));
    display->SetRecorder(nullptr, QUuid(), QUuid(), QUuid(), nullptr, nullptr);
    delete display;
    IVideoDisplayAdapterFactory::Install(nullptr);
}

} // namespace

namespace {

// A movie display over the experiment's runs: the repository, the real controller and a scripted
// player, with the display's own adapters.
class VideoCommonAdapterRunsTest : public MovieUndoFixture
{
protected:
    void SetUp() override
    {
        MovieUndoFixture::SetUp();
        if (HasFatalFailure())
            return;
        IVideoDisplayAdapterFactory::Install(&VideoDisplayAdapterFactory::Instance());
        mMovie = NewDisplay(VNVideoPlayer::MovieDisplay);
        GivePlayer(mMovie);
        // The source is added to the repository before the display gets it, and it starts without
        // file sets; the tests file the movies themselves.
        mSource = new ZVideoDataSource(QUuid::createUuid());
        ZDataRepository::Instance()->AddDataSource(mSource);
        mMovie->SetVideoDataSource(mSource);
        QList<QPair<QObject*, bool>> objects;
        mMovie->GetPropertyObjects(objects);
        for (const auto& entry : objects) {
            if (auto* common = qobject_cast<PropertyVideoCommonAdapter*>(entry.first))
                mAdapter = common;
        }
        ASSERT_NE(mAdapter, nullptr);
    }
    void TearDown() override
    {
        // The display is null when SetUp stopped early. Otherwise it gives up the source before
        // the base fixture is torn down.
        if (mMovie)
            mMovie->SetVideoDataSource(nullptr);
        IVideoDisplayAdapterFactory::Install(nullptr);
        MovieUndoFixture::TearDown();
    }
    // The run's movie filed in the source, as its camera files it.
    void FileMovieOf(const QUuid& runId, int runNumber)
    {
        mSource->CreateFileSet(runId, runNumber);
        ZFileSet* set = mSource->GetFileSet(runId);
        // A failed ASSERT only leaves this helper, and it requires a void return type. Callers
        // therefore wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_NE(set, nullptr);
        ASSERT_TRUE(set->SetFileName(VideoPath(QStringLiteral("run%1.avi").arg(runNumber))));
    }
    void ShowMovieOf(const QUuid& runId, int runNumber)
    {
        // A movie already filed is not filed again. The recorded run in the test below is filed
        // while the recording is going on, so showing it later skips this step.
        if (!mSource->GetFileSet(runId))
            ASSERT_NO_FATAL_FAILURE(FileMovieOf(runId, runNumber));
        mMovie->ShowFileSet(runId);
        // Makes sure the player has taken over this run's movie; otherwise the analyse row would
        // still answer for the one shown before.
        ASSERT_EQ(mMovie->GetPlayer()->GetFileSetID(), runId);
    }
    QString AnalysisOffered()
    {
        // Asks the live adapter, not the static function with made-up facts, so the state of the
        // controller, the repository and the player all count.
        return ZMetaDataAttributes::Read(QStringLiteral("AnalyzeVideoProperty"),
            mAdapter->GetMetaData(QStringLiteral("AnalyzeVideoProperty")))
            .Value(QStringLiteral("enabled"));
    }

    UndoProbe* mMovie = nullptr;
    ZVideoDataSource* mSource = nullptr;
    PropertyVideoCommonAdapter* mAdapter = nullptr;
};

} // namespace

// The movie that monitoring is taking into its run is not offered for analysis; a recorded run's is,
// and so is the run just recorded, which ended the monitor run.
TEST_F(VideoCommonAdapterRunsTest, AnalysisIsOfferedForEveryMovieButTheMonitorRuns)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    EXPECT_TRUE(repository->GetCurrentParameterID().isNull()) << "no monitoring yet";
    // Makes run 1, an ordinary run to compare with the monitor run.
    mControl->CreateEmptyRun();
    const QUuid first = mControl->GetRunUid(Run(1));
    // The test adds no sensors, so recording without them is allowed before monitoring is started.
    mControl->SetAllowRecordingWithoutSensors(true);
    ASSERT_TRUE(mControl->StartMonitoring());
    mControl->Stop();
    ASSERT_EQ(mControl->GetState(), int(ExperimentControls::ExperimentControlState::Idle));
    // Read after Stop: the monitor run stays the current parameter run when monitoring has ended,
    // so its movie is still refused in the idle state.
    const QUuid monitor = repository->GetCurrentParameterID();
    ASSERT_FALSE(monitor.isNull()) << "monitoring made no run of its own";
    EXPECT_EQ(monitor, mControl->GetRunUid(Run(ZExperimentControl::MonitorRunNumber)));

    ASSERT_NO_FATAL_FAILURE(ShowMovieOf(first, 1));
    EXPECT_EQ(AnalysisOffered(), QStringLiteral("true")) << "a recorded run's movie";
    ASSERT_NO_FATAL_FAILURE(ShowMovieOf(monitor, ZExperimentControl::MonitorRunNumber));
    // The display, the source and the idle controller are the same as for run 1. Only the run
    // shown differs, so that alone turns the answer from true to false.
    EXPECT_EQ(AnalysisOffered(), QStringLiteral("false")) << "the monitor run's movie";

    // A recording takes the place of the monitor run: its movie is analysed right after it. The
    // controller knows no camera here, so it is told to keep the run that holds only a movie.
    mControl->SetKeepEmptyRuns(true);
    ZNumberedObjectID taken;
    // Fills in the number of the new run, from which its id and the name of its movie file are
    // taken below.
    ASSERT_TRUE(mControl->RecordNewRun(taken));
    const QUuid recorded = mControl->GetRunUid(taken);
    ASSERT_NO_FATAL_FAILURE(FileMovieOf(recorded, taken.GetNumber()));
    // The id is already null while the recording runs, so starting it ended the monitor run; Stop
    // does not bring it back.
    EXPECT_TRUE(repository->GetCurrentParameterID().isNull()) << "while recording";
    mControl->Stop();
    ASSERT_EQ(mControl->GetState(), int(ExperimentControls::ExperimentControlState::Idle));
    EXPECT_TRUE(repository->GetCurrentParameterID().isNull()) << "after the recording";
    EXPECT_EQ(mControl->GetCurrentRun(), taken);
    ASSERT_NO_FATAL_FAILURE(ShowMovieOf(recorded, taken.GetNumber()));
    EXPECT_EQ(AnalysisOffered(), QStringLiteral("true")) << "the run just recorded";
}
