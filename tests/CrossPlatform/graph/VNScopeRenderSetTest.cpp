/*
 * Checks how a scope render set differs from the ordinary graph one: in the look of new renderers,
 * the lock state of an added run, and the answers it gives as a bundle owner. The fixture sets up
 * a pane whose display settings differ from what scope renderers should show, so an inherited
 * setting becomes visible. Data goes through the single ZDataRepository instance, which must exist
 * before bundles or sources are added and is destroyed last.
 */
#include "CrossPlatform/graph/VNScopeRenderSet.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNContinuousDataRenderer.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNScopeDataRenderer.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/support/bundles/ScriptedBundle2D.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/FitCounting.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A display that checks fit kinds for every pane and names one selection set.
class ScopeDisplay : public RecordingPlotAreaOwner
{
public:
    // Answers 1 and 5 whatever the list holds, so a scope renderer without fits cannot be
    // explained by a display that had none to offer.
    void GetSelectedCurveFitTypes(const ZCheckListWithStateType&, QVector<int>& types) override
    {
        types = { 1, 5 };
    }
    // The id is made once per display, which lets a test compare it with the one a bundle
    // received.
    void GetSelectionSetId(QUuid& id) override { id = mSelection; }
    QUuid mSelection = QUuid::createUuid();
};

using FitCountingScopeRenderSet = FitCounting<VNScopeRenderSet>;

class VNScopeRenderSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Settings are cleared before the pane is built, so values stored earlier cannot shape it.
        ZSettings().clear();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        ZNumberedObjectID::ResetNumberBook();
        mPane = std::make_unique<VNPlotArea>(nullptr, &mDisplay, nullptr, true);
        mPane->SetBehaviorWhenNewDataSetAdded(2);
        // Everything a graph pane would hand its new renderers.
        mPane->mShowCurveFits = true;
        // Each of these is the opposite of, or a different number from, what the tests expect of a
        // new scope renderer; a thickness of 3 here stands against an expected 2.
        mPane->mShowAreaUnderCurve = true;
        mPane->mShowDataPoints = true;
        mPane->mLineThicknessSetting = 3;
        mRenderSet = std::make_unique<FitCountingScopeRenderSet>(mPane.get(), nullptr);
    }
    void TearDown() override
    {
        // The render set holds a raw pointer to the pane and goes first; the repository goes last
        // because both may still have data in it.
        mRenderSet.reset();
        mPane.reset();
        ZNumberedObjectID::ResetNumberBook();
        ZDataRepository::DestroyInstance();
    }

    // The bundle is registered before the renderer is made for it. The caller owns the returned
    // renderer and must let it go before TearDown, which a local variable in the test does.
    std::unique_ptr<ZTwoDimensionDataRender> Create(ScriptedBundle2D* bundle, bool loading)
    {
        ZDataRepository::Instance()->AddBundle(bundle);
        return std::unique_ptr<ZTwoDimensionDataRender>(mRenderSet->CreateRenderer(
            mPane->GetDataArea(), bundle, nullptr, nullptr, nullptr, loading, true));
    }

    ScopeDisplay mDisplay;
    std::unique_ptr<VNPlotArea> mPane;
    std::unique_ptr<FitCountingScopeRenderSet> mRenderSet;
};

TEST_F(VNScopeRenderSetTest, ScopeRenderersTakeNothingOfThePanesLook)
{
    auto points = Create(new ScriptedBundle2D, false);
    ASSERT_NE(dynamic_cast<VNScopeDataRenderer*>(points.get()), nullptr);
    EXPECT_EQ(static_cast<VNScopeDataRenderer*>(points.get())->GetVisualLayerer(), nullptr);
    EXPECT_EQ(mRenderSet->mFitRequests, 0);
    EXPECT_FALSE(points->GetShowCurveFits());
    EXPECT_FALSE(points->mShowAreaUnderCurve);

    // A computed bundle gets a continuous renderer instead of a scope one, and it too ignores the
    // pane: no points, and thickness 2 although the pane says 3.
    auto line = Create(new ComputedBundle, false);
    ASSERT_NE(dynamic_cast<VNContinuousDataRenderer*>(line.get()), nullptr);
    EXPECT_FALSE(line->mShowDataPoints);
    EXPECT_EQ(line->mLineThicknessSetting, 2);
    EXPECT_FALSE(line->mShowAreaUnderCurve);

    // With the loading flag set, the same kind of bundle does show points and has thickness 3, so
    // the scope look applies only to renderers made afresh.
    auto loaded = Create(new ComputedBundle, true);
    EXPECT_TRUE(loaded->mShowDataPoints);
    EXPECT_EQ(loaded->mLineThicknessSetting, 3);
}

TEST_F(VNScopeRenderSetTest, ARunOfTheLockedKindStartsUnlocked)
{
    // The kind 1007 is given both to the measurement and to the token below, so the two describe
    // the same source.
    auto* measurement = new TestDataMeasurement(1007);
    ZDataRepository::Instance()->AddDataSource(measurement);
    measurement->Add(1, 12);
    ZNumberedObjectID::AddLoadedNumber(RunNamespaceName, 1);
    ZDataToken token;
    token.SetEUID(measurement->GetEUID());
    token.SetDataSourceType(1007);
    mRenderSet->AddInput(token, true, false);
    // Fatal because the next line reads the first renderer.
    ASSERT_EQ(mRenderSet->GetRenderers().size(), 1);
    EXPECT_FALSE(mRenderSet->GetRenderers()[0]->mLockRenderer);
}

TEST_F(VNScopeRenderSetTest, BundlesShareTheDisplaysSelectionSetAndFollowTheirSources)
{
    ZData::IDataBundle2D* bundle = mRenderSet->CreateBundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetSelectionSetId(), mDisplay.mSelection);
    // The bundle is handed back through the repository rather than deleted directly.
    ZDataRepository::Instance()->DeleteBundle(bundle);

    const ZData::IDataBundleOwner& scope = *mRenderSet;
    EXPECT_TRUE(scope.WantsSnapshotTimeOffset());
    // A random id names no known source, so the answer cannot depend on one being present.
    EXPECT_TRUE(scope.AcceptsSourceReplacement(QUuid::createUuid()));
    // Built on the same pane, so the opposite answers come from the render set's class and not
    // from its surroundings.
    VNRenderSet graph(mPane.get(), nullptr);
    const ZData::IDataBundleOwner& plain = graph;
    EXPECT_FALSE(plain.WantsSnapshotTimeOffset());
    EXPECT_FALSE(plain.AcceptsSourceReplacement(QUuid::createUuid()));
}

} // namespace
