/*
 * Checks that curve fits asked for from a plot pane's menu reach the right renderers and can be
 * undone and redone. The fixture builds a pane with a scripted display as its owner, a new
 * repository and a new undo stack, and each test hangs its own renderers on render set 0. One test
 * goes through UserSetCurveFit and follows the step on the stack; the other calls
 * ApplyCurveFitSelectionsToRenderers directly, where the display's mTypes decide which fits are
 * made.
 */
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/graph/VNRenderSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/support/bundles/ScriptedBundle2D.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"
#include "tests/support/renderers/CurveFitTestRenderer.h"

#include <QAction>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A display whose curve-fit menu ticks the given types.
class FitTypesOwner : public RecordingPlotAreaOwner
{
public:
    // The check list passed in is not read: what counts as ticked is whatever the test put in
    // mTypes, and an empty list means no fits.
    void GetSelectedCurveFitTypes(const ZCheckListWithStateType&, QVector<int>& types) override
    {
        types = mTypes;
    }
    QVector<int> mTypes;
};

class PaneCurveFitRequestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZSettings().clear();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        ZNumberedObjectID::ResetNumberBook();
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mStack = ZUndoStack::Instance();
        mPane = std::make_unique<VNPlotArea>(nullptr, &mOwner, nullptr, true);
    }
    void TearDown() override
    {
        // The stack is destroyed while the pane still exists, so no recorded step outlives the
        // pane it works on.
        ZUndoStack::DestroyInstance();
        mPane.reset();
        ZNumberedObjectID::ResetNumberBook();
        ZDataRepository::DestroyInstance();
    }

    ZTwoDimensionDataRender* AddRenderer(bool active)
    {
        auto* bundle = new ScriptedBundle2D;
        ZDataRepository::Instance()->AddBundle(bundle);
        auto* renderer = new CurveFitTestRenderer(
            mPane->GetDataArea(), bundle, static_cast<VNRenderSet*>(mPane->GetRenderSet(0)));
        renderer->mActive = active;
        return renderer;
    }
    QString UndoText() const
    {
        // A throwaway action supplies the text, and taking it from section 1 on cuts it after the
        // first space, so "Undo A b" is read as "A b". The parent deletes the action on return.
        QObject parent;
        return mStack->CreateUndoAction(&parent, QString())->text().section(QLatin1Char(' '), 1);
    }

    FitTypesOwner mOwner;
    ZUndoStack* mStack = nullptr;
    std::unique_ptr<VNPlotArea> mPane;
};

// A linear fit added from the pane's menu: the fit item is made on the active renderer only, taken
// away by undo and made again by redo, one step named after the fit each time.
TEST_F(PaneCurveFitRequestTest, ALinearFitFromThePaneIsMadeRemovedAndMadeAgain)
{
    ZTwoDimensionDataRender* active = AddRenderer(true);
    // The inactive renderer sits on the same render set, so a fit that ignored the active flag
    // would show up on it.
    ZTwoDimensionDataRender* inactive = AddRenderer(false);
    ZCheckListWithStateType ticked = mPane->GetCurveFitSelections();
    ticked.mChecks[1] = true;
    ticked.mState = true;
    const QString text = mPane->AddCurveFitText().arg(mPane->CurveFitName(1));
    ASSERT_FALSE(mPane->CurveFitName(1).isEmpty());
    const int before = mStack->ActiveIndex();

    mPane->UserSetCurveFit(1, true, ticked);
    EXPECT_EQ(mStack->ActiveIndex(), before + 1);
    EXPECT_EQ(UndoText(), text);
    EXPECT_NE(active->GetCurveFitItem(1), nullptr);
    EXPECT_EQ(inactive->GetCurveFitItem(1), nullptr);
    EXPECT_TRUE(mPane->GetShowCurveFits());

    mStack->Undo();
    EXPECT_EQ(active->GetCurveFitItem(1), nullptr);
    // The default of false also covers a selection with no entry for type 1.
    EXPECT_FALSE(mPane->GetCurveFitSelections().mChecks.value(1, false));
    mStack->Redo();
    EXPECT_NE(active->GetCurveFitItem(1), nullptr);
    EXPECT_EQ(mStack->ActiveIndex(), before + 1);
}

// Renderers that came later take the ticked fits once, and only while the menu and the pane's fits
// are switched on.
TEST_F(PaneCurveFitRequestTest, LaterRenderersTakeTheTickedFits)
{
    mOwner.mTypes = { 1, 5 };
    ZTwoDimensionDataRender* renderer = AddRenderer(true);
    ZCheckListWithStateType menu = mPane->GetCurveFitSelections();
    menu.mState = false;
    // Only the menu's state is off while the pane shows its fits, so the null below can come from
    // that switch alone.
    mPane->SetCurveFitSelections(menu);
    mPane->SetShowCurveFits(true);
    mPane->ApplyCurveFitSelectionsToRenderers();
    EXPECT_EQ(renderer->GetCurveFitItem(1), nullptr) << "the menu is switched off";

    menu.mState = true;
    mPane->SetCurveFitSelections(menu);
    mPane->ApplyCurveFitSelectionsToRenderers();
    mPane->ApplyCurveFitSelectionsToRenderers();
    EXPECT_NE(renderer->GetCurveFitItem(1), nullptr);
    EXPECT_NE(renderer->GetCurveFitItem(5), nullptr);
    EXPECT_EQ(renderer->GetCurveFitItems().size(), 2) << "applying twice makes no second item";
}

} // namespace
