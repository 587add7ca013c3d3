// The plot area over runs: what its renderers draw, hover searches, the render set changes that reach
// the renderers, and render sets moved between plot areas.
#include "tests/support/bundles/ScriptedBundle2D.h"
#include "tests/support/plot/PlotAreaFixtures.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"
#include "tests/support/plot/ScenePicture.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphSelectionTool.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZAxisUsage.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZTwoDimensionDataRenderAggregator.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QGraphicsSceneHoverEvent>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

TEST_F(PlotAreaWithRunTest, DrawsTheTraceWhereSamplesMapThroughTheAxes)
{
    ZTwoDimensionDataRender* renderer = ShowRun({ 1, 2, 5, 8, 9 }, { 1, 3, 8, 1, 2 });
    ZDataRenderBasicProperties& properties = renderer->GetBasicProperties();
    properties.mBaseColor = QColor(200, 0, 100);
    properties.mApplyMasterOpacity = false;
    properties.mAntialiasedDrawing = false;
    const QColor background(10, 220, 30);
    mScene.setBackgroundBrush(background);
    renderer->ResetDrawing();

    const QImage image = ScenePicture(mScene, QSize(600, 400));

    const std::pair<double, double> samples[] = { { 2, 3 }, { 5, 8 }, { 8, 1 } };
    for (const auto& [x, y] : samples) {
        const QPoint pixel = SceneOf(x, y).toPoint();
        SCOPED_TRACE(
            QStringLiteral("%1,%2 at %3,%4").arg(x).arg(y).arg(pixel.x()).arg(pixel.y()).toStdString());
        EXPECT_EQ(image.pixelColor(pixel), properties.mBaseColor);
    }
    // The margin around the pane, left of the axes and right of the data area.
    const QRectF data = mPlotArea->GetDataArea()->geometry();
    for (const QPoint& pixel :
        { QPoint(2, 2), QPoint(2, 200), QPoint(597, 200), QPoint(int(data.right()) + 3, 100) }) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(pixel.x()).arg(pixel.y()).toStdString());
        EXPECT_EQ(image.pixelColor(pixel), background);
    }
}

TEST_F(PlotAreaWithRunTest, HoverSearchesOnlyAfterAMoveOfMoreThanFivePixels)
{
    ShowRun({ 1, 2, 5, 8, 9 }, { 1, 3, 8, 1, 2 });
    const QPointF sample = SceneOf(5, 8);

    // The pointer's move over the plot area starts the search; the answer comes later.
    QGraphicsSceneHoverEvent move(QEvent::GraphicsSceneHoverMove);
    move.setScenePos(sample + QPointF(3, 1));
    move.setPos(mPlotArea->mapFromScene(move.scenePos()));
    mScene.sendEvent(mPlotArea, &move);
    EXPECT_EQ(mPlotArea->GetHoverSearchCount(), 1);
    EXPECT_EQ(mOwner.mNearestReports, 0);
    ASSERT_TRUE(WaitForNearestReports(1));
    EXPECT_EQ(mOwner.mLastRow, 2);
    EXPECT_NE(mPlotArea->GetHoverMarker(), nullptr);
    EXPECT_EQ(mPlotArea->GetLastNearestPoint().mRow, 2);

    // Manhattan moves of up to 5 pixels return at once and ask nobody.
    for (const QPointF& step : { QPointF(5, 0), QPointF(-2, -3), QPointF(0, 5), QPointF(2.5, 2.5) }) {
        EXPECT_FALSE(mPlotArea->SearchNearestToHover(sample + QPointF(3, 1) + step, 0));
    }
    EXPECT_EQ(mPlotArea->GetHoverSearchCount(), 1);
    EXPECT_FALSE(WaitForNearestReports(2, 50));

    // Far from every sample the nearest is still reported, but not kept as touched.
    ASSERT_TRUE(mPlotArea->SearchNearestToHover(SceneOf(8, 3.5), 0));
    ASSERT_TRUE(WaitForNearestReports(2));
    EXPECT_EQ(mOwner.mLastRow, 4);
    EXPECT_EQ(mPlotArea->GetLastNearestPoint().mRow, 2);
    ASSERT_TRUE(mPlotArea->SearchNearestToHover(SceneOf(8, 1.05), 0));
    ASSERT_TRUE(WaitForNearestReports(3));
    EXPECT_EQ(mOwner.mLastRow, 3);
    EXPECT_EQ(mPlotArea->GetLastNearestPoint().mRow, 3);
}

// Offsets, area and smoothing reach the active renderers of a render set, one undo step each; the
// inactive one is left alone. Offsets in minor divisions follow each axis's own scale.
TEST_F(PlotAreaWithRunTest, RenderSetChangesReachItsActiveRenderersAsUndoSteps)
{
    ZUndoStack::Initialize(true);
    ZUndoStack* stack = ZUndoStack::Instance();
    ZTwoDimensionDataRender* active = ShowRun({ 1, 2, 3 }, { 1, 2, 3 });
    ZTwoDimensionDataRender* inactive = ShowRun({ 1, 2, 3 }, { 3, 2, 1 });
    inactive->GetBasicProperties().mActive = false;
    ZRenderSet* renderSet = mPlotArea->GetRenderSets().first();
    ZDataRenderBasicProperties& properties = active->GetBasicProperties();
    properties.mDependentOffset = 1.5;
    properties.mIndependentOffset = 0.5;
    const auto minorStep = [](ZLinearAxis* axis) {
        const ZLinearScaleValues& scale = axis->GetScaleValues();
        return scale.GetMajorDivisionSize() / scale.GetNumberOfMinorDivisions();
    };
    const double stepY = minorStep(mAxis);
    const double stepX = minorStep(mPlotArea->GetIndependentAxis());
    ASSERT_GT(stepY, 0.0);

    struct Case
    {
        const char* mName;
        int mAxes;
        int mKind;
        double mX;
        double mDependent;
        double mIndependent;
        int mSteps;
    };
    const Case cases[] = {
        { "set dependent", 1, 1, 4, 4, 0.5, 1 },
        { "two minor divisions on x", 2, 2, 2, 4, 0.5 + 2 * stepX, 1 },
        { "one minor division less on both", 0, 3, 1, 4 - stepY, 0.5 + stepX, 2 },
        { "no such axes", 5, 1, 7, 4 - stepY, 0.5 + stepX, 0 },
        { "unknown kind clears", 1, 9, 7, 0, 0.5 + stepX, 1 },
        { "cleared on both", 0, 0, 9, 0, 0, 2 },
    };
    int steps = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        renderSet->SetOffsetsUndoable(c.mAxes, c.mKind, c.mX);
        steps += c.mSteps;
        EXPECT_EQ(stack->ActiveIndex(), steps);
        EXPECT_DOUBLE_EQ(properties.mDependentOffset, c.mDependent);
        EXPECT_DOUBLE_EQ(properties.mIndependentOffset, c.mIndependent);
        EXPECT_DOUBLE_EQ(inactive->GetBasicProperties().mDependentOffset, 0.0);
    }
    stack->SetActiveIndex(0);
    EXPECT_DOUBLE_EQ(properties.mDependentOffset, 1.5);
    EXPECT_DOUBLE_EQ(properties.mIndependentOffset, 0.5);

    renderSet->SetAreaUnderCurveUndoable(true);
    renderSet->SetSmoothingSpanUndoable(5);
    EXPECT_EQ(stack->ActiveIndex(), 2);
    EXPECT_TRUE(properties.mShowAreaUnderCurve);
    EXPECT_EQ(properties.mDataSmoothingSpan, 5);
    EXPECT_FALSE(inactive->GetBasicProperties().mShowAreaUnderCurve);
    EXPECT_EQ(inactive->GetBasicProperties().mDataSmoothingSpan, 0);
}

// Each active run moves by the same amount of data, whatever offset it had; undo puts each back.
TEST_F(PlotAreaWithRunTest, OffsetsMoveEveryActiveRunByTheSameDataAmount)
{
    ZUndoStack::Initialize(true);
    ZUndoStack* stack = ZUndoStack::Instance();
    QList<ZTwoDimensionDataRender*> runs;
    for (double start : { 0.0, 0.5, 2.0 }) {
        ZTwoDimensionDataRender* run = ShowRun({ 1, 2, 3 }, { 1, 2, 3 });
        run->mDependentOffset = start;
        run->DependentOffsetChanged();
        runs << run;
    }
    const auto firstValue = [](ZTwoDimensionDataRender* run) {
        ZDataValue x;
        ZDataValue y;
        EXPECT_EQ(run->GetBundle()->GetRawDataAtIndex2D(0, x, y), 0);
        return y.GetValue();
    };
    QList<double> before;
    for (ZTwoDimensionDataRender* run : runs)
        before << firstValue(run);
    const ZLinearScaleValues& scale = mAxis->GetScaleValues();
    const double step = 2 * scale.GetMajorDivisionSize() / scale.GetNumberOfMinorDivisions();
    ASSERT_GT(step, 0.0);

    mPlotArea->GetRenderSets().first()->SetOffsetsUndoable(1, 2, 2);
    EXPECT_EQ(stack->ActiveIndex(), 3);
    for (int index = 0; index < runs.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_NEAR(firstValue(runs.at(index)) - before.at(index), step, 1e-12);
    }
    stack->SetActiveIndex(0);
    for (int index = 0; index < runs.size(); ++index)
        EXPECT_NEAR(firstValue(runs.at(index)), before.at(index), 1e-12);
}

// Only the shown, unlocked renderers of the token change; as undo steps or directly.
TEST_F(PlotAreaWithRunTest, TokenRenderersAreHiddenAndShownAgain)
{
    ZUndoStack::Initialize(true);
    ZUndoStack* stack = ZUndoStack::Instance();
    ZTwoDimensionDataRender* first = ShowRun({ 1, 2, 3 }, { 1, 2, 3 });
    ZTwoDimensionDataRender* other = ShowRun({ 1, 2, 3 }, { 3, 2, 1 });
    ZRenderSet* renderSet = mPlotArea->GetRenderSets().first();

    renderSet->SetTokenRenderersVisible(first->GetDataToken(), false, true);
    EXPECT_FALSE(first->GetBasicProperties().mShowRenderer);
    EXPECT_TRUE(other->GetBasicProperties().mShowRenderer);
    EXPECT_EQ(stack->ActiveIndex(), 1);
    stack->Undo();
    EXPECT_TRUE(first->GetBasicProperties().mShowRenderer);

    other->GetBasicProperties().mLockRenderer = true;
    renderSet->SetTokenRenderersVisible(other->GetDataToken(), false, false);
    EXPECT_TRUE(other->GetBasicProperties().mShowRenderer) << "a locked renderer stays";
    renderSet->SetTokenRenderersVisible(first->GetDataToken(), false, false);
    EXPECT_FALSE(first->GetBasicProperties().mShowRenderer);
    EXPECT_EQ(stack->ActiveIndex(), 0) << "no undo step without pushUndo";
}

// The pane's own properties and every active renderer take the statistics choice in one step; only
// the codes 0 to 4 count.
TEST_F(PlotAreaWithRunTest, StatisticsReachThePaneAndItsActiveRenderersInOneStep)
{
    ZUndoStack::Initialize(true);
    ZUndoStack* stack = ZUndoStack::Instance();
    ZTwoDimensionDataRender* active = ShowRun({ 1, 2, 3 }, { 1, 2, 3 });
    ZTwoDimensionDataRender* inactive = ShowRun({ 1, 2, 3 }, { 3, 2, 1 });
    inactive->GetBasicProperties().mActive = false;
    const auto selection = [](const ZDataRenderBasicProperties& p) {
        return std::vector<bool> { p.mShowSelectedStatistics, p.mShowTabularStatistics,
            p.mShowMinimumStatistic, p.mShowMaximumStatistic, p.mShowMeanStatistic,
            p.mShowStandardDeviationStatistic, p.mShowCountStatistic };
    };
    const std::vector<bool> before = selection(active->GetBasicProperties());
    const std::vector<bool> chosen { true, true, true, false, false, false, true };

    mPlotArea->SetStatisticsOptions(true, true, { 0, 4, 9 }, true);
    EXPECT_EQ(stack->ActiveIndex(), 1);
    EXPECT_EQ(selection(active->GetBasicProperties()), chosen);
    EXPECT_EQ(selection(*mPlotArea), chosen);
    EXPECT_EQ(selection(inactive->GetBasicProperties()), before);
    stack->Undo();
    EXPECT_EQ(selection(active->GetBasicProperties()), before);
    EXPECT_EQ(selection(*mPlotArea), before);

    // Not undoable: applied, nothing recorded.
    mPlotArea->SetStatisticsOptions(true, false, { 2 }, false);
    EXPECT_EQ(stack->ActiveIndex(), 0);
    EXPECT_TRUE(active->GetBasicProperties().mShowMeanStatistic);
    EXPECT_FALSE(active->GetBasicProperties().mShowMinimumStatistic);
    EXPECT_TRUE(active->GetBasicProperties().mShowSelectedStatistics);
}

// Only the measurement's last run shows; a locked renderer of an older run stays shown.
TEST_F(PlotAreaWithRunTest, ShowingTheLatestDataSetHidesTheOlderRuns)
{
    mPlotArea->SetBehaviorWhenNewDataSetAdded(2);
    ZRenderSet* renderSet = mPlotArea->GetRenderSets().first();
    auto* measurement = Register();
    ZDataToken wide;
    wide.SetEUID(measurement->GetEUID());
    wide.SetDataSourceType(1007);
    for (int number = 1; number <= 3; ++number) {
        ZDataSet* run = measurement->Add(number);
        run->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(1.0), ZDataSet::EditPolicy::Forced);
    }
    renderSet->AddInput(wide, true, false);
    const QList<ZTwoDimensionDataRender*> renderers = renderSet->GetRenderers();
    ASSERT_EQ(renderers.size(), 3);
    renderers[0]->GetBasicProperties().mLockRenderer = true;

    renderSet->ShowLatestDataSet(wide);
    EXPECT_TRUE(renderers[0]->mShowRenderer) << "locked";
    EXPECT_FALSE(renderers[1]->mShowRenderer);
    EXPECT_TRUE(renderers[2]->mShowRenderer);

    // A run without renderer gets one, shown; a measurement the repository does not know changes nothing.
    ZDataSet* fourth = measurement->Add(4);
    fourth->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(1.0), ZDataSet::EditPolicy::Forced);
    const int count = renderSet->GetRenderers().size();
    renderSet->ShowLatestDataSet(wide);
    ASSERT_GE(renderSet->GetRenderers().size(), count);
    ZTwoDimensionDataRender* latest = renderSet->GetRenderers().last();
    EXPECT_EQ(latest->GetDataToken().GetDataSetID(), fourth->GetID());
    EXPECT_TRUE(latest->mShowRenderer);
    EXPECT_FALSE(renderers[2]->mShowRenderer);
    ZDataToken unknown = wide;
    unknown.SetEUID(QUuid::createUuid());
    renderSet->ShowLatestDataSet(unknown);
    EXPECT_TRUE(latest->mShowRenderer);
}

class PlotAreaHoverCollectionTest : public PlotAreaWithRunTest
{
protected:
    // A render set on a left axis of its own with one shown renderer over a scripted bundle.
    ScriptedBundle2D* AddScriptedRenderSet()
    {
        ZLinearAxis* axis
            = mRenderSetCount++ == 0 ? mAxis : mPlotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
        axis->SetRange(0, 10);
        auto* bundle = new ScriptedBundle2D;
        mRepository->AddBundle(bundle);
        ZRenderSet* renderSet = mPlotArea->GetRenderSets().last();
        new ZTwoDimensionDataRender(mPlotArea->GetDataArea(), bundle, renderSet, nullptr,
            mPlotArea->GetIndependentAxis(), axis, mPlotArea, renderSet->GetRendererAggregator(), false,
            true);
        return bundle;
    }
    int mRenderSetCount = 0;
};

TEST_F(PlotAreaHoverCollectionTest, ReportsTheNearestOnceEveryRenderSetAnswered)
{
    ScriptedBundle2D* far = AddScriptedRenderSet();
    ScriptedBundle2D* near = AddScriptedRenderSet();
    ScriptedBundle2D* equal = AddScriptedRenderSet();
    mPlotArea->setGeometry(QRectF(0, 0, 600, 400));

    ASSERT_TRUE(mPlotArea->SearchNearestToHover(SceneOf(5, 5), 0));
    for (ScriptedBundle2D* bundle : { far, near, equal })
        ASSERT_EQ(bundle->mSearches.size(), 1);
    far->AnswerNearest(0, 9, 9);
    near->AnswerNearest(1, 5, 6);
    EXPECT_EQ(mOwner.mNearestReports, 0);
    // As near as the earlier answer: the earlier one stays.
    equal->AnswerNearest(2, 5, 6);
    EXPECT_EQ(mOwner.mNearestReports, 1);
    EXPECT_EQ(mOwner.mLastRow, 1);

    // A render set taken out (and kept, as an undo step keeps it) leaves the search it was asked in
    // and is not asked again; deleted while awaited, it is not waited for either.
    ASSERT_TRUE(mPlotArea->SearchNearestToHover(SceneOf(2, 2), 0));
    equal->AnswerNearest(2, 2, 2.5);
    std::unique_ptr<ZRenderSet> kept(mPlotArea->GetRenderSets().at(1));
    ASSERT_TRUE(mPlotArea->RemoveRenderSet(kept.get()));
    EXPECT_EQ(mOwner.mNearestReports, 1);
    far->AnswerNearest(0, 9, 9);
    EXPECT_EQ(mOwner.mNearestReports, 2);
    EXPECT_EQ(mOwner.mLastRow, 2);
    near->AnswerNearest(1, 9, 9);
    EXPECT_EQ(mOwner.mNearestReports, 2);
    ASSERT_TRUE(mPlotArea->SearchNearestToHover(SceneOf(8, 8), 0));
    EXPECT_EQ(near->mSearches.size(), 2);
    EXPECT_EQ(far->mSearches.size(), 3);
    kept.reset();
    ZRenderSet* deleted = mPlotArea->GetRenderSets().last();
    ASSERT_TRUE(mPlotArea->RemoveRenderSet(deleted));
    delete deleted;
    EXPECT_EQ(mOwner.mNearestReports, 2);
    far->AnswerNearest(0, 8, 8);
    EXPECT_EQ(mOwner.mNearestReports, 3);
    EXPECT_EQ(mOwner.mLastRow, 0);

    // Deleted while searching: nothing more is reported and nothing is left behind (ASan).
    ASSERT_TRUE(mPlotArea->SearchNearestToHover(SceneOf(2, 2), 0));
    delete std::exchange(mPlotArea, nullptr);
    EXPECT_EQ(mOwner.mNearestReports, 3);
}

// A render set taken out with its axis's place is searched no more; put into another plot area it
// brings its renderers there: parent, independent axis, aggregator and font.
TEST_F(PlotAreaHoverCollectionTest, RenderSetsMoveWithTheirRenderersBetweenPlotAreas)
{
    ScriptedBundle2D* first = AddScriptedRenderSet();
    ScriptedBundle2D* second = AddScriptedRenderSet();
    ZRenderSet* moved = mPlotArea->GetRenderSets().last();
    ZTwoDimensionDataRender* renderer = moved->GetRenderers().first();

    // A usage of no axis, or of an axis without render set, takes nothing; nor does an axis that is
    // gone, although a render set whose axis went matches a null axis.
    EXPECT_EQ(mPlotArea->RemoveRenderSetOfAxis(ZAxisUsage(mPlotArea, 0, 0)), nullptr);
    EXPECT_EQ(mPlotArea->RemoveRenderSetOfAxis(ZAxisUsage(mPlotArea, 3, -1)), nullptr);
    EXPECT_EQ(mPlotArea->RemoveRenderSetOfAxis(ZAxisUsage(mPlotArea, 1, 9)), nullptr);

    // As a drag to another plot area does: the render set first, then its axis.
    ZLinearAxis* movedAxis = moved->GetDependentAxis();
    const ZAxisUsage usage = mPlotArea->GetAxisUsage(movedAxis);
    std::unique_ptr<ZRenderSet> taken(mPlotArea->RemoveRenderSetOfAxis(usage));
    ASSERT_EQ(taken.get(), moved);
    ASSERT_EQ(mPlotArea->RemoveAxis(usage), movedAxis);
    EXPECT_FALSE(mPlotArea->GetRenderSets().contains(moved));
    EXPECT_EQ(moved->GetRenderSetAggregator(), nullptr);
    EXPECT_EQ(moved->GetRendererAggregator()->GetOwner(), nullptr);
    ASSERT_TRUE(mPlotArea->SearchNearestToHover(SceneOf(5, 5), 0));
    EXPECT_EQ(first->mSearches.size(), 1);
    EXPECT_EQ(second->mSearches.size(), 0);
    first->AnswerNearest(0, 5, 5);
    EXPECT_EQ(mOwner.mNearestReports, 1) << "the search did not wait for the render set taken out";

    RecordingPlotAreaOwner otherOwner;
    ConcretePlotArea* other = Make(&otherOwner, QSizeF(300, 200));
    other->GetIndependentAxis()->SetRange(0, 10);
    other->AddAxis(movedAxis, ZAxisUsage(other, 2, 0));
    other->AddRenderSet(taken.release());

    EXPECT_EQ(moved->GetPlotArea(), static_cast<IRenderSetOwner*>(other));
    EXPECT_EQ(moved->GetRenderSetAggregator(), other->GetRenderSetAggregator());
    EXPECT_EQ(moved->GetRendererAggregator()->GetOwner(), other->GetRenderSetAggregator());
    EXPECT_EQ(renderer->GetPlotArea(), other);
    EXPECT_EQ(renderer->parentItem(), other->GetDataArea());
    EXPECT_EQ(renderer->GetIndependentAxis(), other->GetIndependentAxis());
    EXPECT_EQ(renderer->boundingRect(), other->GetDataArea()->boundingRect());
    // The font reaches the renderers of render sets already there.
    QFont later(QStringLiteral("Sans"), 9);
    other->ZPlotAreaAppearanceControl::SetFont(later);
    EXPECT_EQ(renderer->GetBasicProperties().mFont, later);

    // The other plot area searches it now, and the first does not.
    ASSERT_TRUE(other->SearchNearestToHover(other->mapToScene(QPointF(150, 100)), 0));
    EXPECT_EQ(second->mSearches.size(), 1);
    second->AnswerNearest(0, 5, 5);
    EXPECT_EQ(otherOwner.mNearestReports, 1);
    EXPECT_EQ(mOwner.mNearestReports, 1);

    // The first plot area goes: the moved render set keeps nothing of it (ASan).
    delete std::exchange(mPlotArea, nullptr);
    EXPECT_EQ(renderer->GetPlotArea(), other);
    delete other;
}

TEST_F(PlotAreaHoverCollectionTest, RenderersAskThePlotAreaForSelectionToolsAndSimplifiedLooks)
{
    AddScriptedRenderSet();
    ZTwoDimensionDataRender* renderer = mPlotArea->GetRenderSets().first()->GetRenderers().first();
    EXPECT_FALSE(renderer->HasSelectionTools());
    ZGraphSelectionTool tool;
    mOwner.mSelectionTools[mPlotArea->GetIndependentAxis()] = { &tool };
    EXPECT_FALSE(renderer->HasSelectionTools()) << "a tool on another axis";
    EXPECT_TRUE(mPlotArea->GetRenderSets().first()->GetSelectionTools(renderer).isEmpty());
    mOwner.mSelectionTools[mAxis] = { &tool };
    EXPECT_TRUE(renderer->HasSelectionTools());
    // The renderer's owner answers the plot area's tools over the renderer.
    EXPECT_EQ(mPlotArea->GetRenderSets().first()->GetSelectionTools(renderer),
        QVector<ZGraphSelectionTool*> { &tool });

    ZDataRenderBasicProperties source;
    source.mShowConnectingLines = false;
    source.mShowDataPoints = true;
    source.mShowDataSymbol = true;
    source.mApplyMasterOpacity = false;
    source.mMasterOpacity = 40;
    struct Case
    {
        const char* mName;
        bool mSimplified;
        bool mLines;
        bool mPoints;
        double mOpacity;
        bool mActive;
    };
    const Case cases[] = {
        { "copied as given", false, false, true, 40, false },
        { "plain in a simplified plot area", true, true, false, 255, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mOwner.mSimplified = c.mSimplified;
        // The copy leaves Active alone; only the simplified plot area sets it.
        renderer->GetBasicProperties().mActive = false;
        renderer->ApplyBasicProperties(source);
        const ZDataRenderBasicProperties& applied = renderer->GetBasicProperties();
        EXPECT_EQ(applied.mShowConnectingLines, c.mLines);
        EXPECT_EQ(applied.mShowDataPoints, c.mPoints);
        EXPECT_EQ(applied.mShowDataSymbol, c.mPoints);
        EXPECT_EQ(applied.mApplyMasterOpacity, c.mSimplified);
        EXPECT_DOUBLE_EQ(applied.mMasterOpacity, c.mOpacity);
        EXPECT_EQ(applied.mActive, c.mActive);
        EXPECT_FALSE(applied.GetShowDependentUncertainty());
    }
}

} // namespace
