// 300 tracking clicks on one tracked object of an analysis overlay with axes at (100, 400) and 0.01 m
// per picture unit, whose x and y data sets a shown 640 x 480 content table follows; each click is
// timed until the table shows its x and y. The plain baseline, in the same run and with the same kind
// of table shown, appends the same two values to two data sets directly and adds one plain ellipse
// item to the scene per click. Aim: at most three times it.
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/videoanalysis/TestOverlayOwner.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/SetFrameTrackRequestEventArgs.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCalibration.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCoordinates.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepository.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepositoryDataStorage.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDragHandle.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZSinglePointTracker.h"
#include "bench/BenchGuiApplication.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <QCoreApplication>
#include <QGraphicsEllipseItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QGraphicsWidget>
#include <QThread>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {
// Pits two ways of getting 300 points into a shown table against each other. In the first, each
// click enters a video overlay as a mouse press and release, comes back as a frame track request,
// and a handler writes it to the tracked object whose data sets feed the table. In the second, the
// two values are appended to the data sets by hand. Both call World() first for the repository
// they share, build everything else anew per iteration, and add up only the time spent per click,
// so that set-up and teardown stay out of the result.
constexpr int Clicks = 300;
constexpr int Run = 4;

// The order matters here: the application comes before any graphics widget, and the repository
// must exist before Instance() can be used to add the run.
struct ClickWorld
{
    ClickWorld()
    {
        BenchGuiApplication();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        ZDataRepository::Instance()->CreateParameterRun(0, Run, QStringLiteral("Run 4"));
        // The data sets' statistics come home through the main thread's queue.
        mMainQueue.Attach(QThread::currentThread());
    }
    WinThreadWithMessageQueue mMainQueue;
};

// The function-local static is built on the first call and kept until the program exits, so the
// second benchmark reuses the repository instead of creating it again. The first call decides
// which thread the queue is attached to.
void World()
{
    static ClickWorld world;
}

// Where click i falls, and the picture point's world x and y with the axes and bar below.
QPointF ClickAt(int click)
{
    // Click 0 falls at (110, 390), which is (0.10, 0.10) in world terms; click 150 falls at (260,
    // 340), which is (1.60, 0.60). The remainder makes y climb for 100 clicks and then start
    // again, so y stays between 291 and 390 while x runs to 409, inside the 640 x 480 picture.
    return QPointF(110 + click, 390 - (click % 100));
}

// A 640 x 480 content table of two columns over the two data sets, shown in a view.
class ShownTable
{
public:
    // The columns are appended before their input indexes are read, and each index then ties one
    // token to one column. Events are processed after show(), so that opening the view does not
    // count towards the first click. The scene is held by reference and must outlive this object.
    ShownTable(QGraphicsScene& scene, const ZDataToken& x, const ZDataToken& y)
        : mScene(scene)
    {
        ZDataRepository* repository = ZDataRepository::Instance();
        mBundle = dynamic_cast<ZData::IDataBundlenD*>(repository->CreateBundlenD(nullptr));
        mBundle->SetAlignmentMode(1);
        mTable = new ZDataContentTable(nullptr, mBundle);
        mTable->setGeometry(QRectF(0, 0, 640, 480));
        mTable->AppendColumns(2);
        mBundle->SetInput(mTable->GetColumnInfo(0).inputIndex, x);
        mBundle->SetInput(mTable->GetColumnInfo(1).inputIndex, y);
        mScene.addItem(mTable);
        mView = std::make_unique<QGraphicsView>(&mScene);
        mView->resize(660, 500);
        mView->show();
        QCoreApplication::processEvents();
        mTable->RefreshNow();
    }
    // The table leaves the scene, which hands its ownership back, and is deleted before the bundle
    // it was built on. The view is a member and goes after this body.
    ~ShownTable()
    {
        mScene.removeItem(mTable);
        delete mTable;
        ZDataRepository::Instance()->DeleteBundle(mBundle);
    }

    // Refreshes the table and the view until the row shows both values.
    bool WaitForRow(int row)
    {
        // Each round refreshes and then lets queued events run, because new data may still be on
        // its way. The cells need only have text; their values are not compared. After 100 rounds
        // a row that stays empty gives false instead of an endless wait.
        for (int round = 0; round < 100; ++round) {
            mTable->RefreshNow();
            QCoreApplication::processEvents();
            if (!mTable->GetCellText(row, 0).isEmpty() && !mTable->GetCellText(row, 1).isEmpty())
                return true;
        }
        return false;
    }

private:
    QGraphicsScene& mScene;
    ZData::IDataBundlenD* mBundle = nullptr;
    ZDataContentTable* mTable = nullptr;
    std::unique_ptr<QGraphicsView> mView;
};

// What the tracking commands do with a click: the point goes to the object.
class ClickTaker : public ZEventHandlerHost
{
public:
    void On(IOverlayTrackedObject* object, const SetFrameTrackRequestEventArgs& arguments)
    {
        object->SetTrackPointAt(arguments.mTime.GetValue(), arguments.mX.GetValue(), arguments.mY.GetValue());
    }
};

ZDataToken TokenOf(ZDepositoryDataStorage* storage)
{
    return ZDataRepository::Instance()->GetDataSetToken(storage->GetMeasurementId(), storage->GetDataSetId());
}

// Plays a whole drag of the origin handle: start at the old position, move, finish at the new one.
// Setting the position alone would skip the two calls that tell the axes about the drag.
void MoveAxes(ZCoordinates* axes, const QPointF& origin)
{
    ZDragHandle* handle = axes->GetOriginHandle();
    axes->OnHandleDragStarted(handle, handle->pos());
    handle->setPos(origin);
    axes->OnHandleDragFinished(handle, origin);
}

void TrackClickToData(benchmark::State& state)
{
    World();
    for (auto _ : state) {
        // Every iteration gets its own scene, overlay and tracked object, so the table begins
        // without rows and click i fills row i, which WaitForRow relies on.
        QGraphicsScene scene(0, 0, 640, 480);
        auto* player = new QGraphicsWidget();
        player->resize(640, 480);
        scene.addItem(player);
        TestOverlayOwner owner;
        owner.mRunNumber = Run;
        auto* overlay = dynamic_cast<ZVideoOverlay*>(CreateVideoOverlay(player, &owner, 0));
        OrvikVideo::VideoInfo info;
        info.mFrameSize = QSize(640, 480);
        info.mFramesPerSecond = 30.0;
        info.mNumberOfFrames = Clicks;
        info.mStopFrameTime = Clicks / 30.0;
        info.mRunNumber = Run;
        overlay->SetVideoInfo(info);
        overlay->SetOverlayState(OverlayState::UserInteraction);
        MoveAxes(dynamic_cast<ZCoordinates*>(overlay->GetAxesTool()), QPointF(100, 400));
        // The bar is 100 picture units long, so at 0.01 m per unit it stands for 1 m.
        dynamic_cast<ZCalibration*>(overlay->GetCalibrationTool())
            ->SetBarEnds({ QPointF(50, 100), QPointF(50, 200) });
        ClickTaker taker;
        overlay->FrameTrackRequested.AddHandler(ZTwoArgDelegate(&taker, &ClickTaker::On));
        overlay->SetReplayBusyQuery([] { return false; });
        auto* tracker = dynamic_cast<ZSinglePointTracker*>(overlay->CreateTrackedObject());
        overlay->SetActiveTrackedObject(tracker);
        {
            // The table has a block of its own, so that it and its bundle are gone before the
            // overlay whose tracker supplies the data sets is deleted.
            ShownTable table(scene, TokenOf(tracker->GetStorage(ZSinglePointTracker::XPosition)),
                TokenOf(tracker->GetStorage(ZSinglePointTracker::YPosition)));
            double seconds = 0;
            for (int click = 0; click < Clicks; ++click) {
                const auto start = std::chrono::steady_clock::now();
                OrvikVideo::OverlayFrame frame;
                frame.mTime = click / 30.0;
                // Moves on by one frame, 1/30 s, before each click; otherwise all clicks would
                // share one time and not make a row each.
                overlay->SetCurrentFrame(frame);
                QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
                press.setPos(ClickAt(click));
                press.setButton(Qt::LeftButton);
                press.setButtons(Qt::LeftButton);
                // The event goes straight to the overlay, past the view and the scene's search for
                // the item under the mouse, so its position is in the overlay's own coordinates.
                scene.sendEvent(overlay, &press);
                QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
                release.setPos(ClickAt(click));
                release.setButton(Qt::LeftButton);
                scene.sendEvent(overlay, &release);
                if (!table.WaitForRow(click)) {
                    state.SkipWithError("the table did not show a clicked point");
                    break;
                }
                seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
            state.SetIterationTime(seconds);
        }
        // Has to happen before the scope ends: the overlay was given pointers to the owner and the
        // taker, and its player is deleted by the scene.
        DeleteVideoOverlay(overlay);
    }
}
BENCHMARK(TrackClickToData)->Unit(benchmark::kMillisecond)->UseManualTime();

void TrackClickToData_Baseline(benchmark::State& state)
{
    World();
    for (auto _ : state) {
        QGraphicsScene scene(0, 0, 640, 480);
        // Two video-analysis data sets of the same run, as the tracker has them.
        auto depository = std::make_unique<ZDepository>();
        ZDepositoryDataStorage* storages[2];
        ZDataSet* dataSets[2];
        for (int quantity = 0; quantity < 2; ++quantity) {
            storages[quantity] = depository->AddStorage(Run, 1280, 6, QStringLiteral("X"),
                QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("Object 1"), nullptr, nullptr, true);
            // A failed cast gives null, which is carried on as a null data set, so the one check
            // after the loop covers both quantities.
            auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(
                ZDataRepository::Instance()->GetDataSource(storages[quantity]->GetMeasurementId()));
            dataSets[quantity]
                = measurement ? measurement->GetDataSet(storages[quantity]->GetDataSetId()) : nullptr;
        }
        if (!dataSets[0] || !dataSets[1]) {
            state.SkipWithError("no data sets to append to");
            break;
        }
        {
            ShownTable table(scene, TokenOf(storages[0]), TokenOf(storages[1]));
            double seconds = 0;
            for (int click = 0; click < Clicks; ++click) {
                const auto start = std::chrono::steady_clock::now();
                const QPointF picture = ClickAt(click);
                const ZDataValue time = ZDataValue::MakeSet(click / 30.0);
                // Does by hand what axes and bar do for a tracked click: for click 150, (260 -
                // 100) * 0.01 = 1.60 and (400 - 340) * 0.01 = 0.60. y is subtracted from 400
                // because picture y grows downwards.
                dataSets[0]->AppendValue(time, ZDataValue::MakeSet((picture.x() - 100) * 0.01));
                dataSets[1]->AppendValue(time, ZDataValue::MakeSet((400 - picture.y()) * 0.01));
                scene.addItem(new QGraphicsEllipseItem(QRectF(picture - QPointF(6, 6), QSizeF(12, 12))));
                if (!table.WaitForRow(click)) {
                    state.SkipWithError("the table did not show an appended point");
                    break;
                }
                seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
            state.SetIterationTime(seconds);
        }
    }
}
BENCHMARK(TrackClickToData_Baseline)->Unit(benchmark::kMillisecond)->UseManualTime();
} // namespace
