#include "tests/CrossPlatform/datapanel/VideoPageFixture.h"

#include "CrossPlatform/movie/VNVideoAnalysisApplicationServices.h"
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayTrackedObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlayApplicationServicesProvider.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "framework/constants/HardwareNames.h"
#include "hardware/measurements/VideoSensor.h"
#include "tests/support/video/ScriptedVideoServices.h"
#include "tests/support/video/player/ScriptedVideoPlayer.h"
#include "video/services/IAVDeviceEnumerator.h"
#include "video/services/datasources/IVideoFileDataSource.h"
#include "video/services/datasources/ZFileSet.h"

#include <QGraphicsScene>
#include <QPointer>

namespace {

class LiveDisplay : public VNVideoPlayer
{
public:
    using VNVideoPlayer::CreateNewAnalysis;
    using VNVideoPlayer::mPlayer;
    using VNVideoPlayer::ShowFileSet;
    using VNVideoPlayer::VNVideoPlayer;
};

// The hub's scripted camera with the movie source the repository makes for it, a video analysis
// display showing its movies, the application's analysis services and the video page, over the real
// controller on the test clock. Run 1 is recorded and tracked by one object before each test.
class VideoLiveRecordingTest : public VideoPageTest
{
protected:
    void SetUp() override
    {
        VideoPageTest::SetUp();
        if (HasFatalFailure())
            return;
        ZUndoStack::Initialize(true);
        mServices = VNVideoAnalysisApplicationServices::Instance();
        mPrevious = InstallVideoAnalysisServices(mServices);
        ASSERT_NE(Plug(1, QStringLiteral("S1")), nullptr);
        mVideoServices = std::make_unique<ScriptedVideoServices>(
            QStringList { QStringLiteral("Camera") }, QStringList { QStringLiteral("Microphone") });
        mHub->SetVideoServices(&mVideoServices->Services());
        mSensor = mHub->AddVideoFileSensor(
            mVideoServices->Devices().IdOf(OrvikVideo::DeviceType::Video, QStringLiteral("Camera")), true,
            true);
        ASSERT_NE(mSensor, nullptr);
        ASSERT_TRUE(mSensor->CanRecord());
        // The sampling catalog has no camera datasheet: the source the repository makes for a camera's
        // measurement is given by hand, bound to the camera all the same.
        mMovies = MovieSourceOf(mSensor);
        if (!mMovies)
            mMovies = AddMovie(mSensor, QStringLiteral("Camera"));

        mDisplay = new LiveDisplay(nullptr, VNVideoPlayer::VideoAnalysisDisplay);
        mScene.addItem(mDisplay);
        mDisplay->resize(640, 520);
        mDisplay->SetHostID(QUuid::createUuid());
        mPlayer = new ScriptedVideoPlayer(mDisplay->GetPage(1));
        mDisplay->mPlayer = mPlayer;
        mDisplay->CreatePlayer(mDisplay->GetPage(1));
        mDisplay->SetRecorderSensor(mSensor);
        mDisplay->SetVideoDataSource(mMovies);
        mDisplay->ShowPage(1, false);
        mDisplay->OnPageActivated();

        mFirstRun = Record(500);
        ASSERT_FALSE(RunId(mFirstRun).isNull());
        mDisplay->ShowFileSet(RunId(mFirstRun));
        ASSERT_EQ(mPlayer->GetRunNumber(), mFirstRun);
        mOverlay = dynamic_cast<ZVideoOverlay*>(
            mDisplay->CreateAnalysisOverlay(RunId(mFirstRun), mPlayer, mPlayer, nullptr, true));
        ASSERT_NE(mOverlay, nullptr);
        mBall = mOverlay->CreateTrackedObject();
        ASSERT_NE(mBall, nullptr);
        mMeasurements = MeasurementsOf(mBall);
        ASSERT_FALSE(mMeasurements.isEmpty());
    }
    void TearDown() override
    {
        delete mDisplay.data();
        mVideo.reset();
        ZUndoStack::DestroyInstance();
        InstallVideoAnalysisServices(mPrevious);
        VNVideoAnalysisApplicationServices::DestroyInstance();
        VideoPageTest::TearDown();
        mVideoServices.reset();
    }

    static ZData::IVideoDataSource* MovieSourceOf(Korvel::IVideoSensor* sensor)
    {
        QList<ZData::IDataSource*> sources;
        ZDataRepository::Instance()->ListDataSources(sources);
        for (ZData::IDataSource* source : sources) {
            auto* movies = dynamic_cast<ZData::IVideoDataSource*>(source);
            if (movies && movies->GetVideoSensor() == sensor)
                return movies;
        }
        return nullptr;
    }
    static QList<ZData::IVideoAnalysisMeasurement*> MeasurementsOf(IOverlayTrackedObject* object)
    {
        auto* info = dynamic_cast<ZData::IAnalysisObjectInfo*>(object);
        QList<ZData::IVideoAnalysisMeasurement*> found;
        QList<ZData::IDataSource*> sources;
        ZDataRepository::Instance()->ListDataSources(sources);
        for (ZData::IDataSource* source : sources) {
            auto* measurement = dynamic_cast<ZData::IVideoAnalysisMeasurement*>(source);
            if (measurement && info && measurement->GetAnalysisObject() == info)
                found << measurement;
        }
        return found;
    }
    QUuid RunId(int run) const { return mControl->GetRunUid(ZNumberedObjectID(run, RunNamespaceName)); }
    // Measurements of the object whose row holds a row of the run's data set.
    int MeasurementsShowingRun(int run) const
    {
        int shown = 0;
        for (ZData::IVideoAnalysisMeasurement* measurement : mMeasurements) {
            ZData::IDataInfo* set = measurement->GetDataSet(RunId(run));
            QTreeWidgetItem* row = set ? mVideo->GetDataSetItem(set) : nullptr;
            if (row && row->parent() == mVideo->GetSourceRow(measurement))
                ++shown;
        }
        return shown;
    }

    VNVideoAnalysisApplicationServices* mServices = nullptr;
    IVideoOverlayApplicationServicesProvider* mPrevious = nullptr;
    std::unique_ptr<ScriptedVideoServices> mVideoServices;
    VideoSensor* mSensor = nullptr;
    ZData::IVideoDataSource* mMovies = nullptr;
    QGraphicsScene mScene;
    QPointer<LiveDisplay> mDisplay;
    ScriptedVideoPlayer* mPlayer = nullptr;
    int mFirstRun = 0;
    ZVideoOverlay* mOverlay = nullptr;
    IOverlayTrackedObject* mBall = nullptr;
    QList<ZData::IVideoAnalysisMeasurement*> mMeasurements;
};

} // namespace

TEST_F(VideoLiveRecordingTest, ARecordedRunGetsARowUnderEachMeasurementOfTheTrackedObject)
{
    const int measurements = mMeasurements.size();
    ASSERT_EQ(MeasurementsShowingRun(mFirstRun), measurements);
    ASSERT_NE(mVideo->GetSensorRow(mSensor), nullptr);

    const int run = mFirstRun + 1;
    ZNumberedObjectID started;
    ASSERT_TRUE(mControl->RecordNewRun(started));
    ASSERT_EQ(started.GetNumber(), run);
    for (int step = 0; step < 2000 / PollMs; ++step) {
        mClock->AdvanceMs(PollMs);
        mHub->PollForData();
    }
    ZData::IDataInfo* movie = mMovies->AsVideoFileDataSource()->GetFileSet(RunId(run));
    ASSERT_NE(movie, nullptr) << "the camera records the run";
    EXPECT_NE(mVideo->GetDataSetItem(movie), nullptr) << "the movie's run row while it records";
    // The movie is analysed once it is recorded: until then the object's measurements have no data of
    // the run, and no row of it.
    EXPECT_EQ(MeasurementsShowingRun(run), 0) << "while it records";
    mControl->Stop();

    // The finished recording is analysed on its run, as the display does once its movie has opened:
    // the shown movie has no overlay yet, and the tracked object comes from the last analysis.
    mDisplay->ShowFileSet(RunId(run));
    int analysed = run;
    ZUndoStack::Instance()->BeginMacro(QStringLiteral("analyse"));
    mDisplay->CreateNewAnalysis(analysed);
    if (ZUndoStack::Instance()->IsInMacro())
        ZUndoStack::Instance()->EndMacro();
    ASSERT_NE(mDisplay->FindAnalysisOverlay(RunId(run)), nullptr);
    EXPECT_EQ(MeasurementsShowingRun(run), measurements) << "after the stop";
    EXPECT_EQ(MeasurementsShowingRun(mFirstRun), measurements) << "the first run keeps its rows";
}
