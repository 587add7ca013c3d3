/*
 * Drives a scope pane and an FFT pane through a mouse hover and checks which floating buttons come
 * up over a data point and that none do beside it. A test first places its pane, which also puts a
 * scripted bundle and its renderer on it; until then the pointers the hover uses are null. The
 * hover moves the bundle's row to the mouse, hands the pane a found point with a chosen distance
 * and reads the button container back.
 */
#include "tests/support/bundles/ScriptedBundle2D.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include "CrossPlatform/graph/VNPlotAreaFFT.h"
#include "CrossPlatform/graph/VNPlotAreaScope.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZFindNearestPointEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ZSettings.h"

#include <QGraphicsScene>
#include <gtest/gtest.h>

namespace {

// A scope or FFT pane in a scene with one run whose point can be put under the mouse.
class SpectrumAndScopeButtonsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZSettings().clear();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        // The undo stack is one shared instance, so one left by an earlier test goes before a
        // fresh one is made.
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
    }
    void TearDown() override
    {
        // The pane goes while the repository and the undo stack still exist. Deleting it also
        // takes it out of the scene, which is destroyed later as a member and would otherwise
        // delete it a second time.
        delete mPane;
        ZUndoStack::DestroyInstance();
        ZDataRepository::DestroyInstance();
    }
    void Place(VNPlotArea* pane)
    {
        mPane = pane;
        mScene.addItem(mPane);
        mPane->setGeometry(0, 0, 600, 400);
        mBundle = new ScriptedBundle2D;
        ZDataRepository::Instance()->AddBundle(mBundle);
        ZRenderSet* renderSet = mPane->GetRenderSet(0);
        mRenderer = new ZTwoDimensionDataRender(mPane->GetDataArea(), mBundle, renderSet, nullptr,
            mPane->GetIndependentAxis(), renderSet->GetDependentAxis(), mPane,
            renderSet->GetRendererAggregator(), false, true);
    }
    // The buttons shown once the mouse rests at the pane position, over a point or beside it.
    const QList<ZToolFloatingButtonItem*>& HoverAt(const QPointF& panePosition, bool touched)
    {
        const QPointF scene = mPane->mapToScene(panePosition);
        // Touched puts the row exactly under the mouse; otherwise it lies 200 units to the right
        // in the renderer's coordinates.
        const QPointF local = mRenderer->mapFromScene(scene) + (touched ? QPointF() : QPointF(200, 0));
        mBundle->SetRow(4, mPane->GetIndependentAxis()->PixelToValue(local.x()),
            mPane->GetRenderSet(0)->GetDependentAxis()->PixelToValue(local.y()));
        mPane->GetFloatingButtons()->Clear();
        // This call gives the pane the mouse position; the report of the found point below carries
        // none.
        mPane->SearchNearestToHover(scene, 0);
        ZData::ZFindNearestPointEventArgs point;
        point.mRow = 4;
        point.mFound = true;
        // The point counts as found in both cases, so the distance alone, 0 or 1000, decides
        // whether buttons appear.
        mPane->NearestPointFound(mRenderer, point, touched ? 0 : 1000);
        mPane->GetFloatingButtons()->ShowButtons();
        return mPane->GetFloatingButtons()->GetButtons();
    }

    RecordingPlotAreaOwner mOwner;
    QGraphicsScene mScene;
    VNPlotArea* mPane = nullptr;
    ScriptedBundle2D* mBundle = nullptr;
    ZTwoDimensionDataRender* mRenderer = nullptr;
};

TEST_F(SpectrumAndScopeButtonsTest, TheScopeOffersACoordinateToolOverAPointAndNothingBesideIt)
{
    Place(new VNPlotAreaScope(nullptr, &mOwner, nullptr, true));
    // The list is held by reference, so its checks come before the second hover, which clears the
    // container.
    const QList<ZToolFloatingButtonItem*>& buttons = HoverAt(QPointF(300, 200), true);
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->toolTip(), ZResourceManager::GetString(12832));
    EXPECT_DOUBLE_EQ(buttons[0]->zValue(), 100.0);
    // The position is the button's left edge: half a button left of 300 centres it on the mouse.
    EXPECT_DOUBLE_EQ(buttons[0]->pos().x(), 300 - ZToolFloatingButtonItem::ButtonSize / 2.0);
    EXPECT_TRUE(HoverAt(QPointF(300, 200), false).isEmpty());
}

TEST_F(SpectrumAndScopeButtonsTest, TheSpectrumOffersTwoButtonsSideBySide)
{
    Place(new VNPlotAreaFFT(nullptr, &mOwner, nullptr, true, nullptr, false, false));
    const QList<ZToolFloatingButtonItem*>& buttons = HoverAt(QPointF(300, 200), true);
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_DOUBLE_EQ(buttons[0]->pos().y(), buttons[1]->pos().y());
    // Apart, not one over the other.
    EXPECT_DOUBLE_EQ(buttons[1]->pos().x(), buttons[0]->pos().x() + ZToolFloatingButtonItem::ButtonSize + 5);
    EXPECT_DOUBLE_EQ(buttons[1]->zValue(), 100.0);
    // The tooltip is a text with a placeholder that the second string fills.
    EXPECT_EQ(
        buttons[1]->toolTip(), ZResourceManager::GetString(13466).arg(ZResourceManager::GetString(11118)));
    EXPECT_TRUE(HoverAt(QPointF(300, 200), false).isEmpty());
}

} // namespace
