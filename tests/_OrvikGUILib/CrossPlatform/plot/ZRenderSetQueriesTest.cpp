/*
 * Asks a render set about units, names, renderers, axes and numbers, and checks the answers
 * against a live repository and a plot area whose replies the test sets. The fixture makes a new
 * repository and render set for each test. Measurements are registered first, then added as
 * inputs, and the render set is queried last. Tests that give it an axis on the stack reset the
 * render set before that axis goes out of scope. The last two tests do without the fixture: one
 * needs a full plot area in a scene, the other a process of its own.
 */
#include "tests/support/PrintQString.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/ConcretePlotArea.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"
#include "tests/support/plot/SelectorAxis.h"
#include "tests/support/plot/TestPlotArea.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ILinearAxisOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QGraphicsScene>
#include <QPointer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// A plot area that also owns axes, as the real one does, with an independent axis of its own.
class AxisOwningPlotArea : public TestPlotArea, public ILinearAxisOwner
{
public:
    bool GetPlotAreaFlag31() const override { return mScrolls; }
    int GetInteractionState() const override { return mInteraction; }
    bool AllowsMeasurementSelector() const override { return true; }
    bool AskRenderSet(ZLinearAxis*) override { return false; }
    void RequestMeasurementChange(ZLinearAxis*, const ZDataToken&, const ZDataToken&) override { }
    void ReplaceMeasurement(ZLinearAxis*, const ZDataToken&, const ZDataToken&) override { }
    void AddAxis() override { }
    void RemoveAxis(ZLinearAxis*) override { }
    // Null until a test sets the field, which is how the unit queries first run without an
    // independent axis.
    ZLinearAxis* GetIndependentAxis() const override { return mIndependentAxis; }

    // These fields are the answers the overrides above give, so a test changes what the plot area
    // says by writing them.
    bool mScrolls = false;
    int mInteraction = 0;
    // Not owned. A test that points it at a local axis clears it again before that axis is gone.
    ZLinearAxis* mIndependentAxis = nullptr;
};

class RenderSetQueriesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TemporaryStaging();
        // The repository is one shared instance: it must exist before measurements are registered,
        // and TearDown destroys it so the next test starts with an empty one.
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        ASSERT_NE(mRepository, nullptr);
        mPlotArea.mBehavior = 2;
        mRenderSet = std::make_unique<ZRenderSet>(&mPlotArea, nullptr);
    }
    void TearDown() override
    {
        // The render set follows measurements held by the repository, so it goes first.
        mRenderSet.reset();
        ZDataRepository::DestroyInstance();
    }

    // Makes a measurement with one run per entry of groups, numbered from 1: { 1, 1 } gives runs 1
    // and 2, both in group 1. An empty list gives no runs, and a unit of -1 leaves the
    // measurement's default unit. The caller does not delete the result.
    TestDataMeasurement* Register(const std::vector<int32_t>& groups = {}, int32_t unit = -1)
    {
        auto* measurement = new TestDataMeasurement(1007);
        if (unit != -1)
            measurement->SetDefaultUnit(unit);
        // Added before its runs, so the repository already knows the measurement when they are
        // recorded.
        mRepository->AddDataSource(measurement);
        int number = 0;
        for (int32_t group : groups)
            measurement->Add(++number, group);
        return measurement;
    }

    ZDataRepository* mRepository = nullptr;
    AxisOwningPlotArea mPlotArea;
    std::unique_ptr<ZRenderSet> mRenderSet;
};

TEST_F(RenderSetQueriesTest, AnAxisOfTheRenderSetScrollsAndTakesThePointerAsThePlotAreaSays)
{
    // Two rounds with opposite values show that the answers are passed on and not fixed.
    mPlotArea.mScrolls = true;
    mPlotArea.mInteraction = 3;
    EXPECT_TRUE(mRenderSet->GetPlotAreaFlag31());
    EXPECT_EQ(mRenderSet->GetInteractionState(), 3);
    mPlotArea.mScrolls = false;
    mPlotArea.mInteraction = 0;
    EXPECT_FALSE(mRenderSet->GetPlotAreaFlag31());
    EXPECT_EQ(mRenderSet->GetInteractionState(), 0);

    // A plot area that owns no axes, or none at all: the answers of an idle plot area.
    TestPlotArea plain;
    // The casts give both entries one type, which the braced list needs. The first owner is a plot
    // area without the axis owner interface, the second is none at all.
    for (IRenderSetOwner* owner :
        { static_cast<IRenderSetOwner*>(&plain), static_cast<IRenderSetOwner*>(nullptr) }) {
        // The fixture's plot area is set to other answers, so a reply taken from it by mistake
        // would fail the checks.
        mPlotArea.mScrolls = true;
        mPlotArea.mInteraction = 3;
        ZRenderSet other(owner, nullptr);
        EXPECT_FALSE(other.GetPlotAreaFlag31());
        EXPECT_EQ(other.GetInteractionState(), 0);
    }
}

TEST_F(RenderSetQueriesTest, UnitsAndTheirNamesComeFromTheAxesBundles)
{
    // Without axes both units are 0, and the name is that of unit 0, not an error text.
    EXPECT_EQ(mRenderSet->GetDependentUnitType(), 0);
    EXPECT_EQ(mRenderSet->GetIndependentUnitType(), 0);
    EXPECT_EQ(mRenderSet->GetIndependentUnitName(), ZHWResourceInfo::Instance().GetUnitName(0));

    ZLinearAxis dependent(nullptr, nullptr, nullptr, false, true);
    ZLinearAxis independent(nullptr, nullptr, nullptr, true, true);
    mRenderSet->SetDependentAxis(&dependent);
    mPlotArea.mIndependentAxis = &independent;
    TestDataMeasurement* length = Register({}, 1280);
    TestDataMeasurement* time = Register({}, 256);
    // The dependent unit arrives through an input of the render set, the independent one through
    // the plot area's own axis. Different units, 1280 and 256, would reveal a mix-up.
    mRenderSet->AddInput(length->GetDataToken(), false, false);
    independent.SetMeasurement(time->GetDataToken());

    EXPECT_EQ(mRenderSet->GetDependentUnitType(), 1280);
    EXPECT_EQ(mRenderSet->GetDependentUnitName(), ZHWResourceInfo::Instance().GetUnitName(1280));
    EXPECT_EQ(mRenderSet->GetIndependentUnitType(), 256);
    EXPECT_EQ(mRenderSet->GetIndependentUnitName(), ZHWResourceInfo::Instance().GetUnitName(256));

    // Without a plot area the unit type is still 0, but the name becomes the error text.
    ZRenderSet detached(nullptr, nullptr);
    EXPECT_EQ(detached.GetIndependentUnitType(), 0);
    EXPECT_EQ(detached.GetIndependentUnitName(), "ZRS Error: Plot Area Not Available");
    // Both axes are locals and go before TearDown runs, so the render set has to let go of them
    // here.
    mRenderSet.reset();
    mPlotArea.mIndependentAxis = nullptr;
}

TEST_F(RenderSetQueriesTest, SelectorTextIsTheDependentAxisSelectorsOrTheErrorText)
{
    EXPECT_EQ(mRenderSet->GetDependentAxisSelectorText(), "ZRS Error: Dependent Axis Not Available");
    // An axis without a selector gives the same text as no axis.
    ZLinearAxis plainAxis(nullptr, nullptr, nullptr, false, true);
    mRenderSet->SetDependentAxis(&plainAxis);
    EXPECT_EQ(mRenderSet->GetDependentAxisSelectorText(), "ZRS Error: Dependent Axis Not Available");

    SelectorAxis axis;
    mRenderSet->SetDependentAxis(&axis);
    // The axis is set before the input is added, so its selector already shows the input when the
    // texts are compared.
    mRenderSet->AddInput(Register()->GetDataToken(), false, false);
    EXPECT_EQ(mRenderSet->GetDependentAxisSelectorText(), axis.mSelector->GetText());
    // The axis is a local, so the render set must go before it.
    mRenderSet.reset();
}

TEST_F(RenderSetQueriesTest, AdapterDescriptionShowsTheDependentNameThroughTheQuickCalculation)
{
    // A kind of its own, so that no other test's labels change.
    constexpr int32_t kind = 41;
    ZQuickCalcAdapter::SetQuickCalcTemplate(kind, QStringLiteral("\u0394(%1)"));
    TestDataMeasurement* position = Register();
    position->SetShortName(QStringLiteral("Pos"));
    mRenderSet->AddInput(position->GetDataToken(), false, false);
    // The expected name is asked for, not written out, so the test does not depend on how a short
    // name is decorated.
    const QString name = ZRenderSet::GetDataSourceName(position->GetDataToken());

    EXPECT_EQ(mRenderSet->GetAdapterDescription(ZAdapterToken::MakeQuickCalc(kind)),
        QStringLiteral("\u0394(%1)").arg(name));
    // A kind without text leaves the name; without input the name is the unknown source's.
    EXPECT_EQ(mRenderSet->GetAdapterDescription(ZAdapterToken::MakeQuickCalc(kind + 1)), name);
    // A second render set without inputs on the same plot area: the template is still applied,
    // here to the name for an unknown source.
    EXPECT_EQ(ZRenderSet(&mPlotArea, nullptr).GetAdapterDescription(ZAdapterToken::MakeQuickCalc(kind)),
        QStringLiteral("\u0394(Unknown Data Source)"));
}

TEST_F(RenderSetQueriesTest, RenderersAreFoundActivatedAndChangedByToken)
{
    // Renderers 0 and 1 belong to the first measurement, renderer 2 to the second. The indexes
    // below rely on this order.
    TestDataMeasurement* first = Register({ 1, 1 });
    TestDataMeasurement* second = Register({ 1 });
    mRenderSet->AddInput(first->GetDataToken(), true, false);
    mRenderSet->AddInput(second->GetDataToken(), true, false);
    const QList<ZTwoDimensionDataRender*>& renderers = mRenderSet->GetRenderers();
    ASSERT_EQ(renderers.size(), 3);

    // The list starts with one entry to show that tokens are appended: 3 is the number added, 4
    // the size afterwards.
    QList<ZDataToken> tokens { ZDataToken::Null() };
    EXPECT_EQ(mRenderSet->GetRendererTokens(tokens), 3);
    ASSERT_EQ(tokens.size(), 4);
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(tokens[index + 1], renderers[index]->GetDataToken()) << index;

    // A run is found by its own token only; the measurement-wide token names no one run.
    EXPECT_EQ(mRenderSet->FindRendererForToken(renderers[1]->GetDataToken()), renderers[1]);
    EXPECT_EQ(mRenderSet->FindRendererForToken(first->GetDataToken()), nullptr);
    // This measurement has a run but was never added as an input.
    EXPECT_EQ(mRenderSet->FindRendererForToken(Register({ 1 })->GetDataToken()), nullptr);

    // Writing the field alone tells nobody, so ActiveChanged follows. Those notices reach the plot
    // area too, hence the clearing of its log before the step under test.
    for (ZTwoDimensionDataRender* renderer : renderers) {
        renderer->mActive = false;
        renderer->ActiveChanged();
    }
    mPlotArea.mRelays.clear();
    // Here the measurement-wide token does match: it activates each run of its measurement, while
    // a run's own token, used further down, activates that run.
    mRenderSet->ActivateRenderersForToken(first->GetDataToken());
    EXPECT_TRUE(renderers[0]->mActive);
    EXPECT_TRUE(renderers[1]->mActive);
    EXPECT_FALSE(renderers[2]->mActive);
    // Each activation is noticed, as the plot area hears.
    EXPECT_EQ(mPlotArea.mRelays.filter(QStringLiteral("active 1")).size(), 2);
    mRenderSet->ActivateRenderersForToken(renderers[2]->GetDataToken());
    EXPECT_TRUE(renderers[2]->mActive);
    // Leaves one inactive renderer between two active ones for the changes below.
    renderers[1]->mActive = false;

    // Only the active renderers change, and their bundles follow the notices.
    mRenderSet->SetDependentOffsetOfActive(1.5);
    mRenderSet->SetIndependentOffsetOfActive(-2.0);
    mRenderSet->SetSmoothingPointCountOfActive(5);
    for (int index : { 0, 2 }) {
        SCOPED_TRACE(index);
        EXPECT_DOUBLE_EQ(renderers[index]->mDependentOffset, 1.5);
        EXPECT_DOUBLE_EQ(renderers[index]->mIndependentOffset, -2.0);
        EXPECT_EQ(renderers[index]->mDataSmoothingSpan, 5);
        ZAdapterSetting setting;
        // Input 1 is the dependent one and carries smoothing and an offset. Input 0 is the
        // independent one and carries its own offset.
        EXPECT_TRUE(
            renderers[index]->GetBundle()->GetInputAdapter(1, ZAdapterToken::CategorySmooth, setting));
        EXPECT_TRUE(
            renderers[index]->GetBundle()->GetInputAdapter(1, ZAdapterToken::CategoryOffset, setting));
        EXPECT_TRUE(
            renderers[index]->GetBundle()->GetInputAdapter(0, ZAdapterToken::CategoryOffset, setting));
    }
    // The inactive renderer keeps its zeros, and its bundle gets no smoothing adapter.
    EXPECT_DOUBLE_EQ(renderers[1]->mDependentOffset, 0.0);
    EXPECT_EQ(renderers[1]->mDataSmoothingSpan, 0);
    ZAdapterSetting setting;
    EXPECT_FALSE(renderers[1]->GetBundle()->GetInputAdapter(1, ZAdapterToken::CategorySmooth, setting));
}

TEST(RenderSetAxisOwnerTest, ThePlotAreaDecidesAboutRemovingAndMovingTheDependentAxis)
{
    TemporaryStaging();
    ZDataRepository::CreateInstance();
    // The full plot area works with the repository and the undo stack, so both are set up before
    // it is made.
    ZUndoStack::Initialize(true);
    RecordingPlotAreaOwner owner;
    QGraphicsScene scene;
    // A QPointer turns null by itself should the plot area be deleted elsewhere, and deleting null
    // at the end is then harmless.
    QPointer<ConcretePlotArea> plotArea = new ConcretePlotArea(nullptr, &owner);
    scene.addItem(plotArea);
    plotArea->setGeometry(QRectF(0, 0, 600, 400));
    ZLinearAxis* axis = plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    ZRenderSet* renderSet = plotArea->FindRenderSetOfAxis(axis);
    ASSERT_NE(renderSet, nullptr);

    EXPECT_FALSE(renderSet->CanRemoveAxis(axis)) << "the only dependent axis";
    // The axis already stands on the left, so right is the one direction open to it. After the
    // move the answers swap.
    EXPECT_FALSE(renderSet->CanMoveAxisLeft(axis));
    ASSERT_TRUE(renderSet->CanMoveAxisRight(axis));
    renderSet->MoveAxisRight(axis);
    EXPECT_EQ(plotArea->GetRightAxes(), QList<ZLinearAxis*> { axis });
    EXPECT_TRUE(renderSet->CanMoveAxisLeft(axis));
    renderSet->MoveAxisLeft(axis);
    EXPECT_EQ(plotArea->GetLeftAxes(), QList<ZLinearAxis*> { axis });
    // A second axis, on the other side, is enough to make the first one removable.
    plotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
    EXPECT_TRUE(renderSet->CanRemoveAxis(axis));

    // Without a plot area to decide, the answers are no, and a move changes nothing.
    ZRenderSet detached(nullptr, nullptr);
    EXPECT_FALSE(detached.CanRemoveAxis(axis));
    EXPECT_FALSE(detached.CanMoveAxisRight(axis));
    detached.MoveAxisRight(axis);
    EXPECT_EQ(plotArea->GetLeftAxes(), QList<ZLinearAxis*> { axis });

    ZUndoStack::DestroyInstance();
    // The scene would delete its items only when this function ends, after the repository is gone.
    // Deleting the plot area here also takes it out of the scene, so it is not deleted twice.
    delete plotArea.data();
    ZDataRepository::DestroyInstance();
}

// The counter is program-wide, so the first render set is made in a program of its own.
TEST(RenderSetNumberTest, TheFirstRenderSetOfAProgramRunIsNumberOne)
{
    // The style is a flag for the whole test program, so it is kept here and put back at the end.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // The threadsafe style starts the program afresh for the child, so the counter begins anew.
    // The fast style would fork and inherit the numbers already handed out.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto firstNumbers = [] {
        int first = 0;
        int second = 0;
        {
            ZRenderSet one(nullptr, nullptr);
            ZRenderSet two(nullptr, nullptr);
            first = one.GetInstanceIdentifier();
            // The numbers are copied out so that both render sets are destroyed before the process
            // ends; _Exit runs no destructors.
            second = two.GetInstanceIdentifier();
        }
        // Without the exit handlers: the leak check would count the application object that a death
        // test's child leaves behind.
        std::_Exit(first == 1 && second == 2 ? 0 : 1);
    };
    EXPECT_EXIT(firstNumbers(), ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

} // namespace
