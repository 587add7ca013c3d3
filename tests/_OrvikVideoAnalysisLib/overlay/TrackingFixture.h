/*
 * Sets up a calibrated video analysis with a live data repository for tests of point tracking. The
 * constructor prepares the staging folder and the repository, swaps the inherited overlay for one
 * with the program's own tracked objects, then places axes and calibration bar. Tests create a
 * tracker, click on the picture at given times and read the stored times and values back. Clicks
 * reach the tracker's data through a handler that TakeClicks has to connect first.
 */
#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/SetFrameTrackRequestEventArgs.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepository.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepositoryDataStorage.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZSinglePointTracker.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/paths/ProgramPaths.h"
#include "tests/_OrvikVideoAnalysisLib/overlay/AxesCalibrationFixture.h"

#include <QGraphicsSceneMouseEvent>
#include <QTemporaryDir>

// A movie analysis of 640 by 480 pixels at 30 frames a second with the program's own tools and
// tracked objects, over the real repository with the owner's run 4; axes at (100, 400) and 0.01 m
// per picture unit.
class TrackingFixture : public AxesCalibrationFixture
{
protected:
    TrackingFixture()
    {
        // The data sets keep their values in files of the staging folder.
        SetStagingDir(QDir(mStaging.path()));
        CreateStagingSubfolders();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        mRepository->CreateParameterRun(0, 4, QStringLiteral("Run 4"));
        // The base class made its overlay with test objects as tracks. Its tool pointers go stale
        // here, until Calibrate fetches them from the new overlay.
        DeleteVideoOverlay(mOverlay);
        mOverlay = MakeRealOverlay();
        Calibrate();
    }

    ~TrackingFixture() override
    {
        // The overlay goes while the repository still exists, the reverse of the order in which
        // they were made.
        DeleteVideoOverlay(mOverlay);
        ZDataRepository::DestroyInstance();
    }

    // Leaves out the creators argument that the base class passes, and so gets the default tracked
    // objects. The caller has to delete the result with DeleteVideoOverlay unless it is stored in
    // mOverlay.
    ZVideoOverlay* MakeRealOverlay(int startMode = 0)
    {
        auto* overlay = dynamic_cast<ZVideoOverlay*>(CreateVideoOverlay(mPlayer, &mOwner, startMode));
        OrvikVideo::VideoInfo info;
        info.mFrameSize = QSize(640, 480);
        info.mFramesPerSecond = 30.0;
        // 300 frames at 30 a second last 10 s, matching the stop time below.
        info.mNumberOfFrames = 300;
        info.mStopFrameTime = 10.0;
        info.mRunNumber = 4;
        overlay->SetVideoInfo(info);
        overlay->SetOverlayState(OverlayState::UserInteraction);
        return overlay;
    }

    // A function of its own because ASSERT_NE returns from a void function and cannot be used in a
    // constructor.
    void Calibrate()
    {
        mAxes = dynamic_cast<ZCoordinates*>(mOverlay->GetAxesTool());
        mCalibration = dynamic_cast<ZCalibration*>(mOverlay->GetCalibrationTool());
        mConverter = dynamic_cast<Z3DConverter*>(mOverlay->GetCoordinateSystemConverter());
        ASSERT_NE(mAxes, nullptr);
        ASSERT_NE(mCalibration, nullptr);
        MoveAxes(QPointF(100, 400));
        // The bar is 100 picture units long, which at 0.01 m per unit stands for 1 m.
        mCalibration->SetBarEnds({ QPointF(50, 100), QPointF(50, 200) });
    }

    // Plays a whole drag of the origin handle: start at the old position, move, finish at the new
    // one.
    void MoveAxes(const QPointF& origin)
    {
        ZDragHandle* handle = mAxes->GetOriginHandle();
        mAxes->OnHandleDragStarted(handle, handle->pos());
        handle->setPos(origin);
        mAxes->OnHandleDragFinished(handle, origin);
    }

    ZSinglePointTracker* NewTracker()
    {
        // Null if the overlay creates another kind of object.
        return dynamic_cast<ZSinglePointTracker*>(mOverlay->CreateTrackedObject());
    }

    // A left click on the picture at the frame time, taken as the tracking commands take it.
    void Click(ZSinglePointTracker* tracker, double time, const QPointF& position)
    {
        // The active object and the frame time must be in place before the press, as the click
        // carries neither.
        mOverlay->SetActiveTrackedObject(tracker);
        mOverlay->SetReplayBusyQuery([] { return false; });
        OrvikVideo::OverlayFrame frame;
        frame.mTime = time;
        mOverlay->SetCurrentFrame(frame);
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        // The event goes straight to the overlay, so its position is given in the overlay's own
        // coordinates and no scene position is set.
        press.setPos(position);
        press.setButton(Qt::LeftButton);
        press.setButtons(Qt::LeftButton);
        mScene.sendEvent(mOverlay, &press);
        QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
        release.setPos(position);
        release.setButton(Qt::LeftButton);
        mScene.sendEvent(mOverlay, &release);
    }

    // What the tracking commands do with a click: the point goes to the active object.
    class ClickTaker : public ZEventHandlerHost
    {
    public:
        void On(IOverlayTrackedObject* object, const SetFrameTrackRequestEventArgs& arguments)
        {
            // Time, x and y arrive as value objects and are unpacked for the tracked object.
            object->SetTrackPointAt(
                arguments.mTime.GetValue(), arguments.mX.GetValue(), arguments.mY.GetValue());
        }
    };
    // Connects to the current overlay, so a test that replaces mOverlay has to call it again.
    void TakeClicks() { mOverlay->FrameTrackRequested.AddHandler(ZTwoArgDelegate(&mTaker, &ClickTaker::On)); }

    static QVector<double> Values(ZDepositoryDataStorage* storage)
    {
        QVector<double> times;
        QVector<double> values;
        // The storage fills both lists together; the times are dropped here, and the values in
        // Times.
        storage->GetTimesAndValues(times, values);
        return values;
    }
    static QVector<double> Times(ZDepositoryDataStorage* storage)
    {
        QVector<double> times;
        QVector<double> values;
        storage->GetTimesAndValues(times, values);
        return times;
    }

    // Outlives the destructor's body, so the folder is removed after the overlay and the
    // repository are gone.
    QTemporaryDir mStaging;
    ZDataRepository* mRepository = nullptr;
    // Lives longer than the overlay that calls it, since the destructor's body deletes the overlay
    // before members are destroyed.
    ClickTaker mTaker;
};
