#pragma once
#include "CrossPlatform/movie/VNVideoAnalysisApplicationServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayTrackedObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "tests/CrossPlatform/movie/MovieTestTexts.h"
#include "tests/support/videoanalysis/TestOverlayOwner.h"
#include "tests/support/videoanalysis/TestToolObject.h"

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsWidget>
#include <QObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

// Calls a function with what an event of one argument carries.
template <typename A> class EventProbe : public ZEventHandlerHost
{
public:
    explicit EventProbe(std::function<void(A)> call)
        : mCall(std::move(call))
    {
    }
    void On(A argument) { mCall(argument); }
    auto Delegate() { return ZOneArgDelegate(this, &EventProbe::On); }

private:
    std::function<void(A)> mCall;
};

// An overlay property adapter as the commands see it: it counts its refresh requests.
class RefreshCounter : public QObject
{
    Q_OBJECT

public:
    int mRefreshes = 0;

signals:
    void UpdateProperties(bool all);

public:
    RefreshCounter()
    {
        connect(
            this, &RefreshCounter::UpdateProperties, this, [this](bool all) { mRefreshes += all ? 1 : 0; });
    }
};

// A real overlay over a movie of 10 frames at 10 frames a second (0 to 0.9 s) on an offscreen scene,
// with its real tools and tracked objects, the program's undo stack and the application's analysis
// services installed. The owner shows every frame the overlay asks for at once. The ruler, angle and
// circle tools, which the overlay library does not have yet, are test tools with 2, 3 and 2 handles.
class VideoAnalysisFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(LoadEnglishMovieTexts()); }

    VideoAnalysisFixture()
    {
        SetStagingDir(QDir(mStaging.path()));
        CreateStagingSubfolders();
        ZDataRepository::CreateInstance();
        ZDataRepository::Instance()->CreateParameterRun(0, 4, QStringLiteral("Run 4"));
        ZNumberedObjectID::ResetNumberBook();
        ZUndoStack::Initialize(true);
        mServices = VNVideoAnalysisApplicationServices::Instance();
        mPrevious = InstallVideoAnalysisServices(mServices);
        mScene.addItem(mPlayer);
        mOwner.mVideoInfo = Info();
        mOverlay = dynamic_cast<ZVideoOverlay*>(CreateVideoOverlay(mPlayer, &mOwner, 0, nullptr, Creators()));
        mOverlay->SetVideoInfo(Info());
        mOverlay->SetOverlayState(OverlayState::UserInteraction);
        mOverlay->FrameRequested.AddHandler(mFrames.Delegate());
        Show(0.0);
    }

    ~VideoAnalysisFixture() override
    {
        ZUndoStack::DestroyInstance();
        DeleteVideoOverlay(mOverlay);
        InstallVideoAnalysisServices(mPrevious);
        VNVideoAnalysisApplicationServices::DestroyInstance();
        ZDataRepository::DestroyInstance();
        ZNumberedObjectID::ResetNumberBook();
    }

    static OrvikVideo::VideoInfo Info()
    {
        OrvikVideo::VideoInfo info;
        info.mFrameSize = QSize(640, 480);
        info.mFramesPerSecond = 10.0;
        info.mNumberOfFrames = 10;
        info.mStartFrameTime = 0.0;
        info.mStopFrameTime = 0.9;
        info.mRunNumber = 4;
        return info;
    }

    static OverlayObjectCreators Creators()
    {
        static const ToolObjectCreatorTable tools = [] {
            ToolObjectCreatorTable table = ToolObjectCreators();
            table[OverlayObjectType::DistanceTool] = [](QGraphicsObject* overlay) -> ZToolObject* {
                return new TestToolObject(overlay, OverlayObjectType::DistanceTool, 2);
            };
            table[OverlayObjectType::AngleTool] = [](QGraphicsObject* overlay) -> ZToolObject* {
                return new TestToolObject(overlay, OverlayObjectType::AngleTool, 3);
            };
            table[OverlayObjectType::RadiusTool] = [](QGraphicsObject* overlay) -> ZToolObject* {
                return new TestToolObject(overlay, OverlayObjectType::RadiusTool, 2);
            };
            return table;
        }();
        OverlayObjectCreators creators;
        creators.mTools = &tools;
        return creators;
    }

    // The owner shows the frame at the time.
    void Show(double time)
    {
        mOwner.mTime = time;
        mOverlay->SetCurrentFrame(mOwner.GetCurrentFrame());
    }

    IOverlayTrackedObject* NewTrackedObject()
    {
        IOverlayTrackedObject* object = mOverlay->CreateTrackedObject();
        mOverlay->SetActiveTrackedObject(object);
        return object;
    }

    // The point of the frame, or (-1, -1) without one.
    static QPointF PointAt(IOverlayTrackedObject* object, double time)
    {
        std::optional<double> x;
        std::optional<double> y;
        if (!object->GetTrackPointAt(time, x, y) || !x || !y)
            return QPointF(-1.0, -1.0);
        return QPointF(*x, *y);
    }

    // Points read back from the data sets come through the calibration in single precision.
    static bool Near(const QPointF& a, const QPointF& b) { return (a - b).manhattanLength() < 1e-3; }

    static ZUndoStack* Stack() { return ZUndoStack::Instance(); }

    QTemporaryDir mStaging;
    VNVideoAnalysisApplicationServices* mServices = nullptr;
    IVideoOverlayApplicationServicesProvider* mPrevious = nullptr;
    TestOverlayOwner mOwner;
    QGraphicsScene mScene;
    QGraphicsWidget* mPlayer = new QGraphicsWidget();
    ZVideoOverlay* mOverlay = nullptr;
    EventProbe<VideoOverlayFrameEventArgs&> mFrames { [this](VideoOverlayFrameEventArgs& frame) {
        Show(frame.mTime);
    } };
};
