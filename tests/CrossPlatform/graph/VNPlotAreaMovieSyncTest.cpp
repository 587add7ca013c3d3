/*
 * Checks when a graph pane offers a point for syncing the movie and what a click on it does. Each
 * test sets the sync switch, adds a run with AddRun and then has Touch imitate a mouse resting on
 * one of its rows. The pane takes its decision from the switch, the run being played back and the
 * type of the horizontal source. The experiment control and its settings are shared beyond one
 * test, so the fixture puts back what it changes there.
 */
#include "CrossPlatform/graph/VNPlotArea.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QGraphicsScene>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A pane over the repository's run 2, replayed by the active settings; the movie sync is off at first.
class MovieSyncPaneTest : public ::testing::Test
{
protected:
    // The undo stack is destroyed before it is initialised so that it starts empty, as the click
    // test expects absolute indexes. Runs 2 and 3 have to exist before AddRun can look up their
    // row ids. The playback run is remembered before it is replaced, for TearDown to restore.
    void SetUp() override
    {
        ZSettings().clear();
        TemporaryStaging();
        // The cursor image is the picture the build lays beside the programs.
        mPreviousResources = GetBaseDir();
        SetResourceDir(QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/Resources")));
        ZDataRepository::CreateInstance();
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        ZDataRepository::Instance()->CreateParameterRun(0, 2, QStringLiteral("Run 2"));
        ZDataRepository::Instance()->CreateParameterRun(0, 3, QStringLiteral("Run 3"));
        mControl = ZExperimentControl::Instance();
        ASSERT_NE(mControl, nullptr);
        mSettings = mControl->GetActiveSettings();
        ASSERT_NE(mSettings, nullptr);
        mOldRun = mSettings->GetPlaybackRun();
        mSettings->SetPlaybackRun(ZNumberedObjectID(2, RunNamespaceName), false);
        mPane = new VNPlotArea(nullptr, &mOwner, nullptr, true);
        mScene.addItem(mPane);
    }
    // The undo stack goes while the pane that pushed its steps still exists, and the repository
    // goes after the pane whose renderers draw from it. The pane needs no removal from the scene,
    // because a QGraphicsItem takes itself out when it is destroyed.
    void TearDown() override
    {
        mControl->SetMovieTimeSync(false);
        mSettings->SetPlaybackRun(mOldRun, false);
        ZUndoStack::DestroyInstance();
        delete mPane;
        ZDataRepository::DestroyInstance();
        SetResourceDir(mPreviousResources);
    }

    // A renderer of the run's values over a horizontal source of that type.
    ZTwoDimensionDataRender* AddRun(uint32_t runNumber, int32_t horizontalType)
    {
        // The row id ties the values to their run, so the run number must be one that SetUp
        // created.
        const QUuid runId = ZDataRepository::GetDataParameterManager()->GetRunRowId(runNumber);
        auto* horizontal = new TestDataMeasurement(horizontalType);
        auto* vertical = new TestDataMeasurement(1007);
        ZDataRepository::Instance()->AddDataSource(horizontal);
        ZDataRepository::Instance()->AddDataSource(vertical);
        auto* bundle
            = dynamic_cast<ZData::IDataBundle2D*>(ZDataRepository::Instance()->CreateBundle2D(nullptr));
        ZDataSet* times = horizontal->Add(int32_t(runNumber));
        ZDataSet* values = vertical->Add(int32_t(runNumber), 1, runId);
        // Rows 0 to 10 hold their own index in both sources, so row 3 lies at (3, 3).
        for (int row = 0; row <= 10; ++row) {
            times->AppendValue(
                ZDataValue::MakeSet(row), ZDataValue::MakeSet(row), ZDataSet::EditPolicy::Forced);
            values->AppendValue(
                ZDataValue::MakeSet(row), ZDataValue::MakeSet(row), ZDataSet::EditPolicy::Forced);
        }
        // Input 0 is the horizontal source and input 1 the vertical one; swapped, the type under
        // test would end up on the wrong axis.
        bundle->SetInput(0, times->GetToken());
        bundle->SetInput(1, values->GetToken());
        ZRenderSet* renderSet = mPane->GetRenderSet(0);
        return new ZTwoDimensionDataRender(mPane->GetDataArea(), bundle, renderSet, nullptr,
            mPane->GetIndependentAxis(), renderSet->GetDependentAxis(), mPane,
            renderSet->GetRendererAggregator(), false, true);
    }
    // The mouse rests on row 3 of the run (where the bundle holds one), and the search reports that
    // row with these values.
    void Touch(ZTwoDimensionDataRender* renderer, double x, double y)
    {
        ZDataValue rowX, rowY;
        // Zero means the row could be read. Its values are turned into pixels on the renderer's
        // axes and then into a scene position, so the hover really lands on the row.
        if (renderer->GetBundle()->GetRawDataAtIndex2D(3, rowX, rowY) == 0) {
            const QPointF row(renderer->GetIndependentAxis()->ValueToPixel(rowX.GetValue()),
                renderer->GetDependentAxis()->ValueToPixel(rowY.GetValue()));
            mPane->SearchNearestToHover(renderer->mapToScene(row), 0);
        }
        // The reported values may differ from the stored ones. With 4.5 and 3.0 against the stored
        // (3, 3), a test can tell that the sync point is taken from the search result.
        ZData::ZFindNearestPointEventArgs point;
        point.mRow = 3;
        point.mX = ZDataValue::MakeSet(x);
        point.mY = ZDataValue::MakeSet(y);
        mPane->NearestPointFound(renderer, point, 0);
    }

    RecordingPlotAreaOwner mOwner;
    QGraphicsScene mScene;
    VNPlotArea* mPane = nullptr;
    ZExperimentControl* mControl = nullptr;
    ExperimentControls::IExperimentSettings* mSettings = nullptr;
    ZNumberedObjectID mOldRun;
    QDir mPreviousResources;
};

TEST_F(MovieSyncPaneTest, OnlyThePlayedBackRunOverTimeOffersTheMovieSyncPoint)
{
    struct Case
    {
        const char* name;
        bool sync;
        uint32_t run;
        int32_t horizontalType;
        bool offered;
    };
    // The first case meets all three conditions and each of the others breaks exactly one, so a
    // failure points to the condition that was ignored. Type 1002 is the time source here, 1007 is
    // not.
    const Case cases[] = {
        { "played-back run over time", true, 2, 1002, true },
        { "sync off", false, 2, 1002, false },
        { "another run", true, 3, 1002, false },
        { "not over time", true, 2, 1007, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mControl->SetMovieTimeSync(c.sync);
        ZTwoDimensionDataRender* renderer = AddRun(c.run, c.horizontalType);
        Touch(renderer, 4.5, 3.0);
        // A default QPointF is (0, 0) and stands for no point, so the touched values must be
        // something else.
        EXPECT_EQ(mPane->GetMovieSyncPoint(), c.offered ? QPointF(4.5, 3.0) : QPointF());
        // The sync cursor only where the point is offered (over a run not over time the bundle has
        // no row 3 to touch, so the hand stays open there).
        EXPECT_EQ(mPane->GetDataArea()->cursor().shape() == Qt::BitmapCursor, c.offered);
        // Run 3 is still touched, so it gets the ordinary hand for a point even though no sync is
        // offered.
        if (c.run == 3)
            EXPECT_EQ(mPane->GetDataArea()->cursor().shape(), Qt::PointingHandCursor);
        // Leaving the point forgets it.
        mPane->NearestPointFound(renderer, ZData::ZFindNearestPointEventArgs(), 1000);
        // The point has to be gone before the next case, or a case that offers nothing could see
        // the old one.
        EXPECT_EQ(mPane->GetMovieSyncPoint(), QPointF());
    }
}

TEST_F(MovieSyncPaneTest, AClickAtTheMovieSyncPointIsOnePlaybackStep)
{
    mControl->SetMovieTimeSync(true);
    ZTwoDimensionDataRender* renderer = AddRun(2, 1002);
    ZUndoStack* stack = ZUndoStack::Instance();
    // Made without a parent, so the test owns the action. Its text follows the step on top of the
    // stack.
    std::unique_ptr<QAction> undoAction(stack->CreateUndoAction(nullptr, QString()));

    Touch(renderer, 4.5, 3.0);
    // A click reaches the pane as a data area drag that was cancelled.
    mPane->DataAreaTranslationCancelled();
    EXPECT_EQ(stack->ActiveIndex(), 1);
    // Only the end of the text is compared, because the action puts its own prefix before the
    // step's name.
    EXPECT_TRUE(undoAction->text().endsWith(ZResourceManager::GetString(12852)));

    // Once the mouse left the point a click moves nothing.
    mPane->NearestPointFound(renderer, ZData::ZFindNearestPointEventArgs(), 1000);
    mPane->DataAreaTranslationCancelled();
    EXPECT_EQ(stack->ActiveIndex(), 1);
}

} // namespace
