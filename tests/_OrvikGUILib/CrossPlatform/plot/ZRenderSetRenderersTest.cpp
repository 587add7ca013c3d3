/*
 * Drives a render set through inputs, runs, axes and appearance changes, and checks its renderers
 * and what it tells its surroundings. Adding a measurement makes renderers for its runs; their
 * notices go to the render set, which passes them on to the plot area, whose logs the tests read.
 * Data extents take another path, from the bundles through an aggregator to a collector. Renderers
 * move between a shown, a parked and a detached list, and the tests follow them through these. The
 * plot area's behavior is set before an input is added, and logs are cleared just before the step
 * under test.
 */
#include "tests/support/PrintQString.h"
#include "tests/support/bundles/ScriptedBundle2D.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/RecordingRenderSetCollector.h"
#include "tests/support/plot/ScriptedRenderSet.h"
#include "tests/support/plot/SelectorAxis.h"
#include "tests/support/renderers/CurveFitTestRenderer.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ISnapshotMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/NamingConventionID.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZHeldRendererOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"

#include <QGraphicsScene>
#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

#include "tests/_OrvikGUILib/CrossPlatform/plot/RenderSetFixture.h"
#include <memory>
#include <vector>

namespace {

TEST_F(RenderSetTest, NamesComeFromTheRepositoryAndThePlotArea)
{
    TestDataMeasurement* measurement = Register();
    measurement->SetShortName(QStringLiteral("Pos"));
    measurement->SetLongName(QStringLiteral("Position"));
    // A token with a fresh id that no source in the repository has. It gets the same text as the
    // null token.
    ZDataToken unknown;
    unknown.SetEUID(QUuid::createUuid());

    EXPECT_EQ(ZRenderSet::GetDataSourceName(WideToken(measurement)), measurement->GetDisplayShortName());
    EXPECT_EQ(ZRenderSet::GetDataSourceLongName(WideToken(measurement)), measurement->GetDisplayLongName());
    EXPECT_TRUE(ZRenderSet::GetDataSourceLongName(WideToken(measurement)).contains("Position"));
    EXPECT_EQ(ZRenderSet::GetDataSourceName(unknown), "Unknown Data Source");
    EXPECT_EQ(ZRenderSet::GetDataSourceName(ZDataToken::Null()), "Unknown Data Source");
    // A render set without a plot area has nobody to ask for the independent source and answers
    // with an error text.
    EXPECT_EQ(ZRenderSet(nullptr, nullptr).GetIndependentSourceName(), "ZRS Error: Plot Area Not Available");
}

// One measurement shows by the name its source is shown by (long unless it says otherwise, as a
// track's symbol "y"); two or more by their kind.
TEST_F(RenderSetTest, SelectorModeFollowsInputCountAndTheSourcesNaming)
{
    // Without inputs the mode is 2, the same as for one measurement shown by its long name.
    EXPECT_EQ(mRenderSet->GetDataSelectorMode(), 2);
    TestDataMeasurement* first = Register();
    mRenderSet->AddInputToken(WideToken(first));
    EXPECT_EQ(mRenderSet->GetDataSelectorMode(), 2);
    // The order matters: the mode is 2 beforehand, so going through 3, 1 and 2 changes the answer
    // at every step.
    for (int convention : { 3, 1, 2 }) {
        first->SetNamingConvention(convention);
        EXPECT_EQ(mRenderSet->GetDataSelectorMode(), convention);
    }
    // A convention outside the names (a custom name is the selector's own) shows the long name.
    first->SetNamingConvention(5);
    EXPECT_EQ(mRenderSet->GetDataSelectorMode(), 2);
    // Back to a convention of its own, so that the 0 below can come from the second input alone.
    first->SetNamingConvention(3);
    mRenderSet->AddInputToken(WideToken(Register()));
    EXPECT_EQ(mRenderSet->GetDataSelectorMode(), 0);
}

TEST_F(RenderSetTest, ZeroProportionsWithoutDataUseDefaultRanges)
{
    // The starting values differ from the expected ones, which shows that the outputs are filled
    // in although the call returns false.
    int sideX = -1, sideY = -1;
    double posX = 0, negX = 0, posY = 0, negY = 0;
    EXPECT_FALSE(mRenderSet->GetZeroProportions(sideX, posX, negX, sideY, posY, negY));
    EXPECT_EQ(sideX, 3);
    EXPECT_DOUBLE_EQ(posX, 1.0);
    // The two defaults differ: x reaches a tenth as far below zero as above it, y equally far both
    // ways.
    EXPECT_DOUBLE_EQ(negX, 0.1);
    EXPECT_EQ(sideY, 3);
    EXPECT_DOUBLE_EQ(posY, 1.0);
    EXPECT_DOUBLE_EQ(negY, 1.0);
}

TEST_F(RenderSetTest, InstanceIdsCountUpByOne)
{
    ZRenderSet next(&mPlotArea, nullptr);
    // Nothing takes a number between the fixture's render set and this one, so the difference is
    // exactly one.
    EXPECT_EQ(next.GetInstanceIdentifier(), mRenderSet->GetInstanceIdentifier() + 1);
    EXPECT_GE(mRenderSet->GetInstanceIdentifier(), 1);
}

TEST_F(RenderSetTest, ReleasedRendererLosesItsOwnerAndIsDeletedWithTheRenderSet)
{
    mPlotArea.mBehavior = 2;
    TestDataMeasurement* measurement = Register({ 1, 1 });
    // Two runs make two renderers, so one is left to show that releasing the other does not touch
    // it.
    mRenderSet->AddInput(WideToken(measurement), true, false);
    ASSERT_EQ(mRenderSet->GetRenderers().size(), 2);
    ZTwoDimensionDataRender* released = mRenderSet->GetRenderers().first();

    // As the renderer does when its data set goes for good: it lets go of the owner, then tells it.
    released->SetOwner(nullptr);
    // Moves the renderer from the shown list to the detached one. The render set no longer owns it
    // in the renderer's eyes, but still deletes it when it goes.
    mRenderSet->OnRendererRemoved(released, released->GetDataToken());
    EXPECT_EQ(released->GetOwner(), nullptr);
    EXPECT_FALSE(mRenderSet->HoldsRenderer(released));
    EXPECT_EQ(mRenderSet->GetDetachedRenderers(), QList<ZTwoDimensionDataRender*>({ released }));

    // Released twice, or a stranger: the lists stay.
    mRenderSet->OnRendererRemoved(released, ZDataToken());
    mRenderSet->OnRendererRemoved(nullptr, ZDataToken());
    EXPECT_EQ(mRenderSet->GetRenderers().size(), 1);
    EXPECT_EQ(mRenderSet->GetDetachedRenderers().size(), 1);

    // The render set left its measurement's events: a later run must not reach the freed object.
    mRenderSet.reset();
    // Recording a third run sends the event a forgotten subscription would deliver to the deleted
    // render set.
    measurement->Add(3, 1);
}

TEST_F(RenderSetTest, RendererFollowsTheDataAreaAndReportsMarkerMarginsOnlyWhenMarkersShow)
{
    mPlotArea.mBehavior = 1;
    TestDataMeasurement* measurement = Register({ 1 });
    mRenderSet->AddInput(WideToken(measurement), true, false);
    ASSERT_EQ(mRenderSet->GetRenderers().size(), 1);
    ZTwoDimensionDataRender* renderer = mRenderSet->GetRenderers().first();
    ZDataRenderBasicProperties& properties = renderer->GetBasicProperties();
    // The renderer covers the data area from the start, here 400 by 300.
    EXPECT_EQ(renderer->boundingRect(), QRectF(0, 0, 400, 300));
    mPlotArea.mDataArea.setRect(0, 0, 200, 100);
    // Passes the data area's present rectangle on to the renderers. A new size is set first, so
    // the check shows that the old one is not kept.
    mRenderSet->UpdateRendererGeometry();
    EXPECT_EQ(renderer->boundingRect(), QRectF(0, 0, 200, 100));

    double left = 0, right = 0, bottom = 0, top = 0;
    properties.mShowDataPoints = true;
    properties.mDataPointSize = 6;
    properties.mShowDataSymbol = true;
    properties.mDataSymbolSize = 9;
    // The larger of the two marker sizes is the margin: with points of 6 and symbols of 9 it is 9,
    // not 6 and not 15.
    ASSERT_TRUE(renderer->GetMarkerMargins(left, right, bottom, top));
    EXPECT_DOUBLE_EQ(left, 9.0);
    EXPECT_DOUBLE_EQ(top, 9.0);

    properties.mShowDataPoints = false;
    properties.mShowDataSymbol = false;
    // With both kinds of marker off there is no margin to report, and the call says so by
    // returning false.
    EXPECT_FALSE(renderer->GetMarkerMargins(left, right, bottom, top));

    ZDataToken wide = WideToken(measurement);
    // The measurement-wide token matches a renderer of one of its runs, unlike the token of
    // another measurement.
    EXPECT_TRUE(renderer->UsesDataToken(wide, 16));
    EXPECT_FALSE(renderer->UsesDataToken(WideToken(Register()), 16));
}

TEST_F(RenderSetTest, MarkersPadTheDependentRangeThroughTheDependentAxis)
{
    QGraphicsScene scene;
    auto* axis = new ZLinearAxis(nullptr, nullptr, nullptr, false, true);
    scene.addItem(axis);
    // The axis needs a real height, here 400, because marker sizes in pixels are converted to
    // values along it.
    axis->setGeometry(QRectF(0, 0, 60, 400));
    mRenderSet->SetDependentAxis(axis);
    EXPECT_EQ(axis->GetOwner(), mRenderSet.get());

    double xMin = 0, xMax = 10, yMin = 0, yMax = 10;
    // Without renderers there are no markers, so the call returns false.
    EXPECT_FALSE(mRenderSet->PadRangeForMarkers(true, true, xMin, xMax, yMin, yMax));

    mPlotArea.mBehavior = 2;
    TestDataMeasurement* measurement = Register({ 1, 1 });
    mRenderSet->AddInput(WideToken(measurement), true, false);
    ASSERT_EQ(mRenderSet->GetRenderers().size(), 2);
    ZDataRenderBasicProperties& small = mRenderSet->GetRenderers()[0]->GetBasicProperties();
    small.mShowDataPoints = true;
    small.mDataPointSize = 4;
    small.mShowDataSymbol = false;
    // The larger markers of a hidden renderer do not count.
    ZDataRenderBasicProperties& hidden = mRenderSet->GetRenderers()[1]->GetBasicProperties();
    hidden.mShowDataSymbol = true;
    hidden.mDataSymbolSize = 40;
    mRenderSet->GetRenderers()[1]->SetShown(false);

    // The span is what 4 pixels cover on this axis over the range 0 to 10. The padded range must
    // be -span to 10 + span; were the hidden renderer counted, its 40 pixels would give a wider
    // one.
    const double span = axis->PixelsToValueSpanForRange(4, 0, 10);
    ASSERT_GT(span, 0.0);
    EXPECT_TRUE(mRenderSet->PadRangeForMarkers(true, true, xMin, xMax, yMin, yMax));
    EXPECT_DOUBLE_EQ(yMin, -span);
    EXPECT_DOUBLE_EQ(yMax, 10 + span);
    // The test plot area has no independent axis: x stays.
    EXPECT_DOUBLE_EQ(xMin, 0);
    EXPECT_DOUBLE_EQ(xMax, 10);

    // The call before changed the range in place, so it is set back for the next one.
    yMin = 0;
    yMax = 10;
    // With the second flag off the lower end stays at 0.
    EXPECT_TRUE(mRenderSet->PadRangeForMarkers(true, false, xMin, xMax, yMin, yMax));
    EXPECT_DOUBLE_EQ(yMin, 0);

    // The axis stays the plot area's, but no longer names a freed owner.
    mRenderSet.reset();
    EXPECT_EQ(axis->GetOwner(), nullptr);
}

// A run of the measurement holding the given values, read back by index.
ZDataToken FillRun(TestDataMeasurement* measurement, const std::vector<double>& values)
{
    // The rows are 0.1 apart: { 0, 1, 2, 3 } becomes the pairs (0, 0), (0.1, 1), (0.2, 2) and
    // (0.3, 3). The forced policy is passed so that values can be written directly into the run.
    ZDataSet* run = measurement->Add(1);
    for (size_t index = 0; index < values.size(); ++index)
        run->AppendValue(ZDataValue::MakeSet(index * 0.1), ZDataValue::MakeSet(values[index]),
            ZDataSet::EditPolicy::Forced);
    return run->GetToken();
}

TEST_F(RenderSetTest, RendererMapsRowsOntoTheDataAreaWithYUpwards)
{
    // The repository returns a more general bundle type. The cast gives null if it is not a
    // two-dimensional one, and the assertion stops the test before it is used.
    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(mRepository->CreateBundle2D(nullptr));
    ASSERT_NE(bundle, nullptr);
    bundle->SetAlignmentMode(1);
    // Input 0 supplies x and input 1 supplies y, from two measurements. Row 1 thus pairs 1 with 2.
    bundle->SetInput(0, FillRun(Register(), { 0, 1, 2, 3 }));
    bundle->SetInput(1, FillRun(Register(), { 0, 2, 1, 4 }));
    // Made without axes, so the points are scaled by the data's own extent.
    ZTwoDimensionDataRender renderer(
        &mPlotArea.mDataArea, bundle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false, true);

    const QVector<QPointF> points = renderer.MapPoints();

    ASSERT_EQ(points.size(), 4);
    // x runs from 0 to 3 over 400 pixels, y from 0 to 4 over 300 with zero at the bottom. Row 1,
    // (1, 2), lands at 400 / 3 and 300 - 150 = 150; row 2, (2, 1), at 800 / 3 and 300 - 75 = 225.
    const QPointF expected[] = { { 0, 300 }, { 400.0 / 3, 150 }, { 800.0 / 3, 225 }, { 400, 0 } };
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        // A tolerance is needed because thirds of 400 have no exact floating-point value.
        EXPECT_NEAR(points[index].x(), expected[index].x(), 1e-9);
        EXPECT_NEAR(points[index].y(), expected[index].y(), 1e-9);
    }
}

TEST_F(RenderSetTest, ShownRunsExtentsArriveThroughTheAggregatorAndScaleTheDependentAxis)
{
    RecordingRenderSetCollector collector;
    QGraphicsScene scene;
    auto* axis = new ZLinearAxis(nullptr, nullptr, nullptr, false, true);
    scene.addItem(axis);
    axis->setGeometry(QRectF(0, 0, 60, 400));
    auto* renderSet = new ScriptedRenderSet(&mPlotArea, &collector);
    // Replaces and deletes the fixture's render set. The raw pointer stays usable for the scripted
    // members as long as mRenderSet holds the object.
    mRenderSet.reset(renderSet);
    ZTwoDimensionDataRenderAggregator* aggregator = renderSet->GetRendererAggregator();
    ASSERT_NE(aggregator, nullptr);
    // Making the render set is enough to hand its aggregator to the collector.
    EXPECT_EQ(collector.mManaged, QList<ZTwoDimensionDataRenderAggregator*> { aggregator });
    renderSet->SetDependentAxis(axis);
    mPlotArea.mBehavior = 2;
    // Must be on before the input is added, because adding is what asks for the extents.
    mPlotArea.mAutoScaling = 1;
    renderSet->AddInput(WideToken(Register({ 1, 1 })), true, false);
    ASSERT_EQ(renderSet->mBundles.size(), 2);
    ASSERT_EQ(aggregator->GetManagedRecords().size(), 2);
    // Adding asked for the new extents; nothing has answered yet.
    EXPECT_GT(aggregator->GetRangeRequest(), 0);
    // One pending answer for each of the two renderers.
    EXPECT_EQ(aggregator->GetPendingRanges(), 2);

    double mins[2] = { 0, 0 };
    double maxs[2] = { 0, 0 };
    bool hasY = false;
    // While the answers are outstanding there is no range to give.
    EXPECT_FALSE(renderSet->GetDataRange(mins, maxs, hasY));
    // The axis refuses the empty range of no data and keeps its last commanded one.
    const auto commanded = [axis] {
        const ZLinearScaleValues::Snapshot state = axis->GetScaleValues().GetSnapshot();
        return std::make_pair(state.mLastCommandedMinimum, state.mLastCommandedMaximum);
    };
    const auto unanswered = commanded();
    renderSet->StoreDataRangeAsCommanded();
    EXPECT_EQ(commanded(), unanswered);
    // Without extents scaling asks the bundles; the answer goes to the plot area's collector.
    renderSet->ScaleToFitData(true, false);
    // Still two and not four: asking again does not add to the answers being waited for.
    EXPECT_EQ(aggregator->GetPendingRanges(), 2);
    // The arguments are the input, then minimum and maximum. x is 0..2 and 0..3, which joins to
    // 0..3; y is 1..4 and -2..2, which joins to -2..4.
    renderSet->mBundles[0]->AnswerStatistics(0, 0, 2);
    renderSet->mBundles[0]->AnswerStatistics(1, 1, 4);
    renderSet->mBundles[1]->AnswerStatistics(0, 0, 3);
    renderSet->mBundles[1]->AnswerStatistics(1, -2, 2);
    // One entry for four answers: the joined ranges are reported when the last is in, not after
    // each bundle.
    EXPECT_EQ(collector.mLog, QStringList({ "ranges x 0..3 y -2..4 reason 2" }));

    ASSERT_TRUE(renderSet->GetDataRange(mins, maxs, hasY));
    EXPECT_TRUE(hasY);
    // Checked as bounds, so a range that reaches a little beyond the values passes too.
    EXPECT_LE(mins[1], -2);
    EXPECT_GE(maxs[1], 4);
    renderSet->StoreDataRangeAsCommanded();
    EXPECT_EQ(commanded(), std::make_pair(mins[1], maxs[1]));
    // With the extents known, scaling sets the axis directly, to exactly the range that
    // GetDataRange gave.
    renderSet->ScaleToFitData(true, false);
    EXPECT_DOUBLE_EQ(axis->GetMinimum(), mins[1]);
    EXPECT_DOUBLE_EQ(axis->GetMaximum(), maxs[1]);

    // A renderer that lets go of the render set leaves the aggregator and forgets it.
    ZTwoDimensionDataRender* released = renderSet->GetRenderers().first();
    ASSERT_EQ(released->GetAggregator(), aggregator);
    // The owner is cleared before the notice, the order in which a renderer leaves by itself.
    released->SetOwner(nullptr);
    renderSet->OnRendererRemoved(released, released->GetDataToken());
    EXPECT_EQ(released->GetAggregator(), nullptr);
    EXPECT_EQ(aggregator->GetManagedRecords().size(), 1);

    // The render set's renderers leave the aggregator before they go, and the aggregator its collector.
    mRenderSet.reset();
    EXPECT_EQ(collector.mLog.last(), "removed");
    EXPECT_TRUE(collector.mManaged.isEmpty());
}

// A run recorded for a shown measurement is followed while it is still empty: with scaling for new runs
// on, its extents are asked for and reported once its values are in; with it off nothing is asked.
TEST_F(RenderSetTest, AFollowedRunsExtentsAreReportedOnlyWhenNewRunsScale)
{
    // 1 and 0 switch scaling for new runs on and off; the rest of the steps are the same, so any
    // difference comes from this setting.
    for (const int scaling : { 1, 0 }) {
        SCOPED_TRACE(scaling);
        RecordingRenderSetCollector collector;
        QGraphicsScene scene;
        auto* axis = new ZLinearAxis(nullptr, nullptr, nullptr, false, true);
        scene.addItem(axis);
        axis->setGeometry(QRectF(0, 0, 60, 400));
        auto* renderSet = new ScriptedRenderSet(&mPlotArea, &collector);
        mRenderSet.reset(renderSet);
        renderSet->SetDependentAxis(axis);
        mPlotArea.mBehavior = 1;
        mPlotArea.mAutoScaling = scaling;
        // No runs yet: the measurement becomes an input, but there is nothing to make a renderer
        // for.
        TestDataMeasurement* sound = Register();
        renderSet->AddInput(WideToken(sound), true, false);
        ASSERT_TRUE(renderSet->GetRenderers().isEmpty());
        ZTwoDimensionDataRenderAggregator* aggregator = renderSet->GetRendererAggregator();
        // Taken before the run is recorded, so that the request caused by the run can be told from
        // earlier ones.
        const int requests = aggregator->GetRangeRequest();

        // Recording the run is the step under test. The render set hears of it and makes the
        // renderer itself.
        sound->Add(1);
        ASSERT_EQ(renderSet->GetRenderers().size(), 1) << "the run was not followed";
        ASSERT_EQ(renderSet->mBundles.size(), 1);
        EXPECT_EQ(aggregator->GetRangeRequest() > requests, scaling != 0);
        // The bundle answers in both rounds. With scaling off the same answer must not turn into a
        // report.
        renderSet->mBundles[0]->AnswerStatistics(0, 0, 2);
        renderSet->mBundles[0]->AnswerStatistics(1, -0.5, 0.5);
        // The answer goes to the plot area's collector, which scales the axes with it.
        EXPECT_EQ(collector.mLog.contains(QStringLiteral("ranges x 0..2 y -0.5..0.5 reason 2")), scaling != 0)
            << qPrintable(collector.mLog.join(QStringLiteral("; ")));
        // Scene, axis and collector belong to this round of the loop, so the render set must go
        // before the round ends.
        mRenderSet.reset();
    }
}

TEST_F(RenderSetTest, InputDefinitionsNameTheShownRenderersAndTheRenderSet)
{
    mPlotArea.mBehavior = 2;
    mRenderSet->AddInput(WideToken(Register({ 1, 1 })), true, false);
    const QList<ZTwoDimensionDataRender*>& renderers = mRenderSet->GetRenderers();
    ASSERT_EQ(renderers.size(), 2);
    // Written straight into the properties, which sends no notice; the definitions below read the
    // present value.
    renderers[0]->GetBasicProperties().mActive = false;

    QVector<ZTwoDimensionDataRendererInputDefinition> all;
    mRenderSet->GetRendererInputDefinitions(all, false);
    QVector<ZTwoDimensionDataRendererInputDefinition> active;
    // The flag limits the list to active renderers, which leaves the second one.
    mRenderSet->GetRendererInputDefinitions(active, true);
    QVector<ZTwoDimensionDataRendererInputDefinition> ofRun;
    // Asking by token ignores whether a renderer is active: the one found here was switched off
    // above.
    mRenderSet->GetRendererInputDefinitionsForToken(renderers[0]->GetDataToken(), ofRun);

    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].GetOwner(), renderers[0]);
    EXPECT_EQ(all[1].GetOwner(), renderers[1]);
    // The kind of a definition is the number of its render set, which tells definitions of several
    // render sets apart.
    EXPECT_EQ(all[1].GetKind(), mRenderSet->GetInstanceIdentifier());
    EXPECT_EQ(all[1].GetYToken().GetDataSetID(), renderers[1]->GetDataToken().GetDataSetID());
    ASSERT_EQ(active.size(), 1);
    EXPECT_EQ(active[0].GetOwner(), renderers[1]);
    ASSERT_EQ(ofRun.size(), 1);
    EXPECT_EQ(ofRun[0].GetOwner(), renderers[0]);
}

// Counts the hooks that appearance notices reach.
class HookCountingProperties : public ZDataRenderBasicProperties
{
public:
    // Both hooks raise one counter, so a test sees how many changes got through, whichever value
    // changed.
    void LineThicknessSettingChanged() override { ++mHooks; }
    void MasterOpacityChanged() override { ++mHooks; }
    int mHooks = 0;
};

TEST_F(RenderSetTest, AppearanceNoticesStoreChangedValuesInTheRecordOfTheirSourceOnly)
{
    const QUuid euid = QUuid::createUuid();
    // Null stands for no properties given: the source still gets a record.
    mRenderSet->SetRendererAppearance(euid, nullptr);
    ZDataRenderBasicProperties* record = mRenderSet->GetRendererAppearance(euid);
    ASSERT_NE(record, nullptr);
    // A copy of the plot area's own properties, never the plot area's object itself.
    EXPECT_NE(record, &mPlotArea.mBasicProperties);
    // A source with a record shares that record; one without falls back to the plot area's own
    // properties.
    EXPECT_EQ(mRenderSet->GetSharedAppearance(euid), record);
    EXPECT_EQ(mRenderSet->GetSharedAppearance(QUuid::createUuid()), &mPlotArea.mBasicProperties);

    mRenderSet->OnLineThicknessSettingChanged(euid, 3);
    // 0.25 lies below the least opacity, so the minimum is what is stored.
    mRenderSet->OnMasterOpacityChanged(euid, 0.25);
    EXPECT_EQ(record->mLineThicknessSetting, 3);
    EXPECT_EQ(record->mMasterOpacity, ZDataRenderBasicProperties::MinimumMasterOpacity);

    // A source without record changes no record.
    const QUuid stranger = QUuid::createUuid();
    // The existing record shows its data points, so it would turn false here if the notice reached
    // the wrong source.
    mRenderSet->OnShowDataPointsChanged(stranger, false);
    EXPECT_EQ(mRenderSet->GetRendererAppearance(stranger), nullptr);
    EXPECT_TRUE(record->mShowDataPoints);
}

// Makes AdoptRendererAppearance callable from the tests, which need to hand in a record of their
// own that counts its hooks.
class AdoptingRenderSet : public ZRenderSet
{
public:
    using ZRenderSet::AdoptRendererAppearance;
    using ZRenderSet::ZRenderSet;
};

// The least opacity is stored for one below it, in the source's record and the plot area's template;
// the same value again sends no notice, and a source without record keeps everything as it is.
TEST_F(RenderSetTest, OpacityBelowTheLeastIsStoredAsTheLeast)
{
    const QUuid euid = QUuid::createUuid();
    auto* record = new HookCountingProperties;
    AdoptingRenderSet renderSet(&mPlotArea, nullptr);
    // The render set takes the record over and deletes it. The test keeps the pointer for reading.
    renderSet.AdoptRendererAppearance(euid, record);
    struct Case
    {
        double mGiven;
        double mStored;
        int mHooks;
    };
    // Each case starts from what the one before stored. The second 0.5 is compared with the stored
    // 1.0, differs and runs the hook again, while the second 40 equals the stored 40 and does not.
    // -3 is raised to 1.0, and 900 is lowered to the maximum.
    const Case cases[] = { { 0.5, 1.0, 1 }, { 0.5, 1.0, 2 }, { 40, 40, 3 }, { 40, 40, 3 }, { -3, 1.0, 4 },
        { 900, ZDataRenderBasicProperties::MaximumMasterOpacity, 5 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mGiven);
        renderSet.OnMasterOpacityChanged(euid, c.mGiven);
        EXPECT_EQ(record->mMasterOpacity, c.mStored);
        EXPECT_EQ(mPlotArea.mBasicProperties.mMasterOpacity, c.mStored);
        EXPECT_EQ(record->mHooks, c.mHooks);
    }
    // The underscore is there because template is a reserved word.
    const double template_ = mPlotArea.mBasicProperties.mMasterOpacity;
    // A source without a record must not change the plot area's template either.
    renderSet.OnMasterOpacityChanged(QUuid::createUuid(), 7);
    EXPECT_EQ(mPlotArea.mBasicProperties.mMasterOpacity, template_);
}

TEST_F(RenderSetTest, AnUnchangedAppearanceValueRunsNoHook)
{
    AdoptingRenderSet renderSet(&mPlotArea, nullptr);
    const QUuid euid = QUuid::createUuid();
    auto* record = new HookCountingProperties;
    renderSet.AdoptRendererAppearance(euid, record);
    // Adopting the same record again keeps it.
    renderSet.AdoptRendererAppearance(euid, record);
    // Passing the record's own value makes the notice a repeat, whatever the default is.
    renderSet.OnLineThicknessSettingChanged(euid, record->mLineThicknessSetting);
    EXPECT_EQ(record->mHooks, 0);
    // One more than the present value is certain to differ, so exactly one hook runs.
    renderSet.OnLineThicknessSettingChanged(euid, record->mLineThicknessSetting + 1);
    EXPECT_EQ(record->mHooks, 1);
    // A replaced record is deleted by the render set (the sanitizer reports a leak otherwise).
    renderSet.SetRendererAppearance(euid, &mPlotArea.mBasicProperties);
    // The plot area's properties were copied into the new record: sharing the object would let one
    // source's changes alter the plot area's.
    EXPECT_NE(renderSet.GetRendererAppearance(euid), &mPlotArea.mBasicProperties);
}

TEST_F(RenderSetTest, TokenAtAnIndexOutsideTheInputsIsTheNullToken)
{
    TestDataMeasurement* first = Register({ 1 });
    TestDataMeasurement* second = Register({ 1 });
    mRenderSet->AddInputToken(WideToken(first));
    mRenderSet->AddInputToken(WideToken(second));
    EXPECT_EQ(mRenderSet->GetTokenAt(0).GetEUID(), first->GetEUID());
    EXPECT_EQ(mRenderSet->GetTokenAt(1).GetEUID(), second->GetEUID());
    // With two inputs the valid indexes are 0 and 1, so these are the nearest ones outside on
    // either side.
    for (int index : { -1, 2 }) {
        EXPECT_TRUE(mRenderSet->GetTokenAt(index).GetEUID().isNull()) << index;
    }
}

// A render set whose renderers make curve-fit items, as the product renderers do.
class FitMakingRenderSet : public ZRenderSet
{
public:
    using ZRenderSet::ZRenderSet;
    // The render set calls this for each renderer it makes, so the tests may cast its renderers to
    // CurveFitTestRenderer. The render set passes itself as the owner; axes, plot area and flags
    // are not needed and stay unnamed.
    ZTwoDimensionDataRender* CreateRenderer(QGraphicsItem* dataArea, ZData::IDataBundle2D* bundle,
        ZLinearAxis*, ZLinearAxis*, ZPlotArea*, bool, bool) override
    {
        return new CurveFitTestRenderer(dataArea, bundle, this);
    }
};

TEST_F(RenderSetTest, CurveFitOfATokenIsTheLastItemOfItsLastRenderer)
{
    // Replaced before any input is added, as renderers made earlier would be of another type.
    mRenderSet = std::make_unique<FitMakingRenderSet>(&mPlotArea, nullptr);
    mPlotArea.mBehavior = 2;
    TestDataMeasurement* first = Register({ 1, 1 });
    TestDataMeasurement* second = Register({ 1 });
    mRenderSet->AddInput(WideToken(first), true, false);
    mRenderSet->AddInput(WideToken(second), true, false);
    const QList<ZTwoDimensionDataRender*>& renderers = mRenderSet->GetRenderers();
    ASSERT_EQ(renderers.size(), 3);
    // The static cast is not checked at run time. It holds because FitMakingRenderSet makes all
    // the renderers in this list.
    auto fits = [&](int index) { return static_cast<CurveFitTestRenderer*>(renderers[index]); };
    fits(0)->AddCurveFit(1, true);
    ZCurveFitDisplayItem* lastOfFirstRun = fits(0)->AddCurveFit(2, true);
    // At this point renderer 0 has two fits, renderer 1 none and renderer 2 one.
    ZCurveFitDisplayItem* ofSecond = fits(2)->AddCurveFit(5, false);

    // A run's own token selects its renderer, and the second of its two fits is the answer.
    EXPECT_EQ(mRenderSet->GetCurveFitForToken(renderers[0]->GetDataToken()), lastOfFirstRun);
    EXPECT_EQ(mRenderSet->GetCurveFitForToken(WideToken(second)), ofSecond);
    // The measurement's last renderer has no fit: the earlier run's fits are not looked at.
    EXPECT_EQ(mRenderSet->GetCurveFitForToken(WideToken(first)), nullptr);
    // A fit on the measurement's last renderer changes the answer for the measurement-wide token
    // from null to that fit.
    ZCurveFitDisplayItem* ofLastRun = fits(1)->AddCurveFit(4, true);
    EXPECT_EQ(mRenderSet->GetCurveFitForToken(WideToken(first)), ofLastRun);
    // A measurement that is not an input has no renderer here, and so no fit.
    EXPECT_EQ(mRenderSet->GetCurveFitForToken(WideToken(Register({ 1 }))), nullptr);
}

TEST_F(RenderSetTest, AnAdoptedRendererHandsItsCurveFitItemsToTheRenderSet)
{
    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(mRepository->CreateBundle2D(nullptr));
    ASSERT_NE(bundle, nullptr);
    // Made outside the render set and without an owner, so neither it nor its fit has one before
    // the adoption.
    auto* renderer = new CurveFitTestRenderer(&mPlotArea.mDataArea, bundle);
    ZCurveFitDisplayItem* item = renderer->AddCurveFit(1, true);
    ASSERT_EQ(item->GetOwner(), nullptr);

    // Adoption sets the owner on the renderer and on the curve-fit items it already has, so their
    // notices find the render set.
    mRenderSet->OnRendererCreated(renderer);

    EXPECT_TRUE(mRenderSet->HoldsRenderer(renderer));
    EXPECT_EQ(renderer->GetOwner(), mRenderSet.get());
    EXPECT_EQ(item->GetOwner(), mRenderSet.get());
}

// One notice and the trace it must leave. The action takes the render set as an argument, so the
// same one can be played on an attached and on a detached render set.
struct RelayCase
{
    const char* mName;
    std::function<void(ZRenderSet&, ZTwoDimensionDataRender&)> mAct;
    QString mExpected;
    // False for the notices that are not about one renderer; the token check is left out for them.
    bool mCarriesToken;
};

class RelayTest : public RenderSetTest, public ::testing::WithParamInterface<RelayCase>
{
};

TEST_P(RelayTest, RendererAndCurveFitNoticesReachThePlotAreaWithTheRenderersToken)
{
    const RelayCase& c = GetParam();
    mRenderSet->AddInput(WideToken(Register({ 1 })), true, false);
    ASSERT_EQ(mRenderSet->GetRenderers().size(), 1);
    ZTwoDimensionDataRender& renderer = *mRenderSet->GetRenderers().first();
    // Adding the input has sent notices of its own, which must not count.
    mPlotArea.mRelays.clear();

    c.mAct(*mRenderSet, renderer);

    // The whole list is compared, so a notice passed on twice would fail as well.
    EXPECT_EQ(mPlotArea.mRelays, QStringList { c.mExpected });
    if (c.mCarriesToken)
        EXPECT_EQ(mPlotArea.mRelayedToken, renderer.GetDataToken());

    // Detached, the render set passes nothing on.
    ZRenderSet detached(nullptr, nullptr);
    mPlotArea.mRelays.clear();
    // The renderer still belongs to the attached render set. What is tested is that the detached
    // one, having no plot area, stays quiet.
    c.mAct(detached, renderer);
    EXPECT_TRUE(mPlotArea.mRelays.isEmpty());
}

// One item shared by the curve-fit cases. It is built at the first call and lives to the end of
// the program, so the pointer stays valid for every case.
ZCurveFitDisplayItem* SomeFit()
{
    static ZCurveFitDisplayItem item(1);
    return &item;
}

// Each case becomes a test named by its mName, so these names must be unique and free of spaces.
// The numbers in the expected text are the flags as the plot area logs them, 1 for true.
INSTANTIATE_TEST_SUITE_P(Notices, RelayTest,
    ::testing::Values(
        RelayCase { "DataChanged",
            [](ZRenderSet& set, ZTwoDimensionDataRender& r) { set.OnRendererDataChanged(&r, 6); },
            "data changed 6", true },
        RelayCase { "Selected",
            [](ZRenderSet& set, ZTwoDimensionDataRender& r) {
                // Three flags go in and the log shows two. Its 0 is the last flag, the one that is
                // false.
                set.OnRendererSelected(&r, true, true, false);
            },
            "selected 1 0", true },
        RelayCase { "Hidden",
            [](ZRenderSet& set, ZTwoDimensionDataRender& r) {
                set.OnRendererVisibilityChanged(&r, r.GetDataToken(), false);
            },
            "visibility 0", true },
        RelayCase { "SourceType",
            [](ZRenderSet& set, ZTwoDimensionDataRender& r) {
                // Two different types, so the text would show old and new being swapped.
                set.OnRendererSourceTypeChanging(&r, 1000, r.GetDataToken(), 1007, r.GetDataToken());
            },
            "source type 1000->1007", true },
        RelayCase { "Renamed",
            [](ZRenderSet& set, ZTwoDimensionDataRender& r) {
                set.OnRendererDataSetRenamed(&r, r.GetDataToken());
            },
            "renamed", true },
        RelayCase { "Locked",
            [](ZRenderSet& set, ZTwoDimensionDataRender& r) {
                set.OnRendererLockChanged(&r, r.GetDataToken(), true);
            },
            "lock 1", true },
        RelayCase { "Statistics",
            [](ZRenderSet& set, ZTwoDimensionDataRender&) {
                // Of the six flags the log shows two. The first and last are the ones set, so a
                // shift in the order of the arguments would show up as a 0.
                set.OnStatisticsSelectionChanged(true, false, false, false, false, true);
            },
            "statistics 1 1", false },
        RelayCase { "StatisticsItems",
            [](ZRenderSet& set, ZTwoDimensionDataRender& r) {
                set.OnRendererStatisticsItemsChanged(&r, true, true);
            },
            "statistics items 1 1", true },
        RelayCase { "FitActivated",
            [](ZRenderSet& set, ZTwoDimensionDataRender&) { set.CurveFitItemActivated(SomeFit(), true); },
            "fit activated 1", false },
        RelayCase { "FitCreated",
            [](ZRenderSet& set, ZTwoDimensionDataRender&) { set.CurveFitItemCreated(SomeFit(), true); },
            "fit created 1", false },
        RelayCase { "FitEnabled",
            [](ZRenderSet& set, ZTwoDimensionDataRender&) {
                set.CurveFitItemEnabledChanged(SomeFit(), false);
            },
            "fit enabled 0", false },
        RelayCase { "FitGoing",
            [](ZRenderSet& set, ZTwoDimensionDataRender&) { set.CurveFitItemGoingAway(SomeFit()); },
            "fit going", false }),
    [](const auto& info) { return std::string(info.param.mName); });

TEST_F(RenderSetTest, RendererChangesOfItsOwnReachThePlotArea)
{
    mRenderSet->AddInput(WideToken(Register({ 1 })), true, false);
    ASSERT_EQ(mRenderSet->GetRenderers().size(), 1);
    ZTwoDimensionDataRender* renderer = mRenderSet->GetRenderers().first();
    mPlotArea.mRelays.clear();

    renderer->mLockRenderer = true;
    // The lock is a plain field that needs its notice called after it, whereas SetShown changes
    // the state and sends the notice itself.
    renderer->LockRendererChanged();
    renderer->SetShown(false);

    EXPECT_EQ(mPlotArea.mRelays, QStringList({ "lock 1", "visibility 0" }));
    EXPECT_EQ(mPlotArea.mRelayedToken, renderer->GetDataToken());
}

TEST_F(RenderSetTest, ActivatedRendererMakesItsDependentAxisThePlotAreasSelectedOne)
{
    // Not put into a scene, so the test owns the axis and can delete it halfway through.
    auto* axis = new ZLinearAxis(nullptr, nullptr, nullptr, false, true);
    mRenderSet->SetDependentAxis(axis);
    mRenderSet->AddInput(WideToken(Register({ 1 })), true, false);
    ASSERT_EQ(mRenderSet->GetRenderers().size(), 1);
    ZTwoDimensionDataRender* renderer = mRenderSet->GetRenderers().first();
    mPlotArea.mRelays.clear();

    renderer->mActive = false;
    renderer->ActiveChanged();
    // Deactivating counts as well: the plot area hears of the change, updates its divisions and
    // gets the renderer's axis as the selected one.
    EXPECT_EQ(mPlotArea.mRelays, QStringList({ "active 0", "divisions" }));
    EXPECT_EQ(mPlotArea.mSelectedAxis, axis);

    // Once the axis is gone the plot area is given none rather than a freed one.
    delete axis;
    // The same notice after the axis was deleted. The null result shows that the render set did
    // not keep the old pointer.
    renderer->mActive = true;
    renderer->ActiveChanged();
    EXPECT_EQ(mPlotArea.mSelectedAxis, nullptr);
}

TEST_F(RenderSetTest, FFTSnapshotsAreShownOnlyFromAnFFTSnapshotMeasurement)
{
    // The kind of snapshots to make, whether the render set is limited to calibration runs, and
    // how many renderers must result.
    struct Case
    {
        int32_t mSnapshotKind;
        bool mCalibrationOnly;
        int mRenderers;
    };
    // Histogram snapshots (group 11) are ordinary candidates; FFT snapshots (group 8) only here.
    const Case cases[] = { { 2, false, 2 }, { 1, false, 2 }, { 2, true, 0 } };
    auto* base = new TestDataMeasurement(1000);
    mRepository->AddDataSource(base);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mSnapshotKind);
        // A new render set for each case, so the inputs of the case before are not counted.
        mRenderSet = std::make_unique<ZRenderSet>(&mPlotArea, nullptr);
        // Set before the input is added, because the runs are chosen then.
        mRenderSet->SetCalibrationRunsOnly(c.mCalibrationOnly);
        mPlotArea.mBehavior = 2;
        const ZDataToken token = mRepository->CreateSnapshotMeasurement(
            6, QStringLiteral("Snapshots"), base->GetEUID(), c.mSnapshotKind);
        auto* snapshots
            = dynamic_cast<ZData::ISnapshotMeasurement*>(mRepository->GetDataSource(token.GetEUID()));
        ASSERT_NE(snapshots, nullptr);
        // The snapshots exist before the measurement becomes an input, so AddInput itself has to
        // find them.
        for (int number : { 1, 2 }) {
            QUuid id;
            snapshots->CreateSnapshotDataSet(QStringLiteral("Snapshot %1").arg(number), id, number);
        }

        mRenderSet->AddInput(token, true, false);

        EXPECT_EQ(mRenderSet->GetRenderers().size(), c.mRenderers);
    }
}

TEST_F(RenderSetTest, DeletedAndRestoredRunsAreToldToThePlotAreaAndKeepTheirRenderer)
{
    mPlotArea.mBehavior = 2;
    TestDataMeasurement* measurement = Register({ 1, 1 });
    mRenderSet->AddInput(WideToken(measurement), true, false);
    ASSERT_EQ(mRenderSet->GetRenderers().size(), 2);
    // Copied, because the run's renderer leaves the shown list and the index then means another
    // one.
    const ZDataToken first = mRenderSet->GetRenderers()[0]->GetDataToken();
    mPlotArea.mLog.clear();

    // The run's renderer, told by its bundle, is parked until the undo.
    measurement->DeleteDataSet(first.GetDataSetID(), true);
    // The order is part of the check: the plot area hears of the run first and of its renderer
    // after that.
    EXPECT_EQ(mPlotArea.mLog, QStringList({ "data set removed", "renderer removed" }));
    EXPECT_EQ(mPlotArea.mDataSetNoticeToken.GetDataSetID(), first.GetDataSetID());
    // The flag given to DeleteDataSet, true here for a deletion that can be undone, arrives
    // unchanged.
    EXPECT_TRUE(mPlotArea.mDataSetRemovedFlag);
    measurement->UndeleteDataSet(first.GetDataSetID());
    EXPECT_EQ(mPlotArea.mLog, QStringList({ "data set removed", "renderer removed", "data set undeleted" }));
    EXPECT_EQ(mPlotArea.mDataSetNoticeToken.GetDataSetID(), first.GetDataSetID());
    // Shown and parked together are two, so no renderer was lost, whichever list it is in.
    EXPECT_EQ(mRenderSet->GetRenderers().size() + mRenderSet->GetParkedRenderers().size(), 2);

    // Once the input goes, the render set no longer follows its runs.
    mRenderSet->RemoveInput(WideToken(measurement));
    mPlotArea.mLog.clear();
    // The run exists again after the undo, so this is a real deletion, of which the render set
    // must not report anything.
    measurement->DeleteDataSet(first.GetDataSetID(), true);
    EXPECT_FALSE(mPlotArea.mLog.contains(QStringLiteral("data set removed")))
        << mPlotArea.mLog.join(", ").toStdString();
}

// The lists describe runs as group/number, with a star for one that is shown: 1/2* is run 2 of
// group 1, visible.
struct ParkingCase
{
    const char* mName;
    int mBehavior;
    QStringList mAfterDelete;
    // The two runs left, once the third is back.
    QStringList mAfterUndelete;
};

class RunParkingTest : public RenderSetTest, public ::testing::WithParamInterface<ParkingCase>
{
};

// A shown run deleted for undo is parked; under "latest only" the newest run left takes the view, and
// the run coming back is shown alone again. The renderer's own part of each step is played here.
TEST_P(RunParkingTest, AShownRunDeletedForUndoIsParkedAndComesBack)
{
    const ParkingCase& c = GetParam();
    // Starts with all runs shown, so that each of the three gets a renderer. The behavior under
    // test is set afterwards.
    mPlotArea.mBehavior = 2;
    TestDataMeasurement* measurement = Register({ 1, 1, 1 });
    mRenderSet->AddInput(WideToken(measurement), true, false);
    ASSERT_EQ(Shown(measurement), QStringList({ "1/1*", "1/2*", "1/3*" }));
    // Hiding the first two leaves run 3 as the visible one, the state that showing the latest
    // alone would have.
    mRenderSet->GetRenderers()[0]->SetShown(false);
    mRenderSet->GetRenderers()[1]->SetShown(false);
    mPlotArea.mBehavior = c.mBehavior;
    ZTwoDimensionDataRender* last = mRenderSet->GetRenderers()[2];
    const QUuid lastId = last->GetDataToken().GetDataSetID();
    mPlotArea.mLog.clear();
    // The renderer hears its bundle's report of the deletion and parks itself.
    measurement->DeleteDataSet(lastId, true);
    EXPECT_EQ(Shown(measurement), c.mAfterDelete);
    // Parked means out of the shown list but still owned by the render set, ready to come back.
    EXPECT_EQ(mRenderSet->GetParkedRenderers(), QList<ZTwoDimensionDataRender*> { last });
    EXPECT_EQ(last->GetOwner(), mRenderSet.get());
    EXPECT_TRUE(mPlotArea.mLog.contains(QStringLiteral("renderer removed")))
        << mPlotArea.mLog.join(", ").toStdString();

    measurement->UndeleteDataSet(lastId);
    // The first two entries are compared here. The third run's renderer is checked next: it is the
    // same object, back at its old place.
    EXPECT_EQ(Shown(measurement).mid(0, 2), c.mAfterUndelete);
    EXPECT_EQ(mRenderSet->GetRenderers().value(2), last);
    EXPECT_TRUE(mRenderSet->GetParkedRenderers().isEmpty());

    // Told twice, a parked renderer leaves the render set, which still deletes it in the end.
    mRenderSet->OnRendererDataSetDeleted(last);
    mRenderSet->OnRendererDataSetDeleted(last);
    EXPECT_TRUE(mRenderSet->GetParkedRenderers().isEmpty());
    EXPECT_FALSE(mRenderSet->GetRenderers().contains(last));
    EXPECT_EQ(last->GetOwner(), nullptr);
}

// Under LatestOnly run 2 takes over while run 3 is gone (1/2*) and is hidden again when it returns
// (1/2). Under AllRuns the two hidden runs stay as they were.
INSTANTIATE_TEST_SUITE_P(Behaviors, RunParkingTest,
    ::testing::Values(ParkingCase { "LatestOnly", 1, { "1/1", "1/2*" }, { "1/1", "1/2" } },
        ParkingCase { "AllRuns", 2, { "1/1", "1/2" }, { "1/1", "1/2" } }),
    [](const auto& info) { return std::string(info.param.mName); });

// While the render set is inactive its lists are left alone.
TEST_F(RenderSetTest, AnInactiveRenderSetParksNothing)
{
    mPlotArea.mBehavior = 2;
    TestDataMeasurement* measurement = Register({ 1 });
    mRenderSet->AddInput(WideToken(measurement), true, false);
    ASSERT_EQ(mRenderSet->GetRenderers().size(), 1);
    mRenderSet->SetActive(false);

    // On an active render set this call would move the renderer to the parked list.
    mRenderSet->OnRendererDataSetDeleted(mRenderSet->GetRenderers()[0]);

    EXPECT_EQ(mRenderSet->GetRenderers().size(), 1);
    EXPECT_TRUE(mRenderSet->GetParkedRenderers().isEmpty());
}

TEST_F(RenderSetTest, AxisSelectorNamesByInputCountUnlessTheAxisShowsACustomName)
{
    // A local axis, so the render set is reset at the end of the test, before the axis goes.
    SelectorAxis axis;
    mRenderSet->SetDependentAxis(&axis);
    ZDataSelectorGraphicsItem* selector = axis.mSelector;
    TestDataMeasurement* first = Register();
    TestDataMeasurement* second = Register();

    mRenderSet->AddInput(WideToken(first), false, false);
    EXPECT_EQ(selector->GetShowName(), ZData::NamingConventionID::LongName);
    mRenderSet->AddInput(WideToken(second), false, false);
    // With two measurements neither one's name fits both, so the selector shows the generic type.
    EXPECT_EQ(selector->GetShowName(), ZData::NamingConventionID::GenericTypeName);

    axis.SetShowCustomName(true);
    EXPECT_EQ(selector->GetShowName(), ZData::NamingConventionID::CustomName);
    // Going back to one input would normally change the name shown. While a custom name is set it
    // must not.
    mRenderSet->RemoveInputAndTell(WideToken(second));
    EXPECT_EQ(selector->GetShowName(), ZData::NamingConventionID::CustomName);
    axis.SetShowCustomName(false);
    // With the custom name off, the selector goes by the present count of one input and not by the
    // two it had when the custom name was set.
    EXPECT_EQ(selector->GetShowName(), ZData::NamingConventionID::LongName);
    mRenderSet.reset();
}

// An undo step's part while it holds renderers: it answers nothing.
class HoldingOwner : public ZHeldRendererOwner
{
public:
    // Empty on purpose: a notice from a held renderer must not move it between lists.
    void OnRendererDataSetDeleted(ZTwoDimensionDataRender*) override { }
    void OnRendererDataSetRestored(ZTwoDimensionDataRender*) override { }
    void OnRendererRemoved(ZTwoDimensionDataRender*, ZDataToken) override { }
};

TEST_F(RenderSetTest, RenderersMoveOneListAtATimeToAStepAndBack)
{
    mPlotArea.mBehavior = 2;
    TestDataMeasurement* measurement = Register({ 1, 1, 1 });
    mRenderSet->AddInput(WideToken(measurement), true, false);
    // A copy, not a reference, because the render set's own list is emptied and refilled below.
    const QList<ZTwoDimensionDataRender*> made = mRenderSet->GetRenderers();
    ASSERT_EQ(made.size(), 3);
    HoldingOwner step;

    // Hands the renderers to the step as their new owner, in their order, and leaves them hidden
    // and inactive.
    QList<ZTwoDimensionDataRender*> held = mRenderSet->DetachActiveRenderers(&step);
    EXPECT_EQ(held, made);
    EXPECT_TRUE(mRenderSet->GetRenderers().isEmpty());
    for (ZTwoDimensionDataRender* renderer : held) {
        EXPECT_EQ(renderer->GetOwner(), &step);
        EXPECT_FALSE(renderer->mShowRenderer);
        EXPECT_FALSE(renderer->mActive);
    }

    // Parked, they come back hidden; detached again and reattached, they show as before.
    mRenderSet->RestoreParkedRenderers(held);
    EXPECT_EQ(mRenderSet->GetParkedRenderers(), made);
    EXPECT_EQ(Shown(measurement), QStringList({}));
    EXPECT_FALSE(made.first()->mShowRenderer);
    EXPECT_EQ(made.first()->GetOwner(), mRenderSet.get());
    held = mRenderSet->DetachParkedRenderers(&step);
    EXPECT_EQ(held, made);
    EXPECT_TRUE(mRenderSet->GetParkedRenderers().isEmpty());
    // Given back in two parts, 1 and 2 renderers, to show that reattaching appends and keeps the
    // order.
    mRenderSet->ReattachRenderers(held.mid(0, 1));
    mRenderSet->ReattachRenderers(held.mid(1));
    EXPECT_EQ(mRenderSet->GetRenderers(), made);
    EXPECT_EQ(Shown(measurement), QStringList({ "1/1*", "1/2*", "1/3*" }));

    // Restoring replaces the shown list; the renderers it drops stay with their holder.
    const QList<ZTwoDimensionDataRender*> ofRun2
        = mRenderSet->DetachRenderersOfToken(made.at(1)->GetDataToken(), &step);
    // Only run 2's renderer is taken; the other two stay shown until the next step takes them.
    EXPECT_EQ(ofRun2, QList<ZTwoDimensionDataRender*> { made.at(1) });
    EXPECT_EQ(mRenderSet->GetRenderers().size(), 2);
    held = mRenderSet->DetachActiveRenderers(&step);
    // The list given becomes the shown list, so run 2 alone is visible.
    mRenderSet->RestoreRenderers(ofRun2);
    EXPECT_EQ(Shown(measurement), QStringList({ "1/2*" }));
    // The step is a local, so its renderers go back to the render set before it disappears;
    // otherwise their owner would point to a destroyed object.
    mRenderSet->ReattachRenderers(held);
}

TEST_F(RenderSetTest, AllInputsGoWithTheirRenderersAndComeBackAsAList)
{
    TestDataMeasurement* first = Register({ 1 });
    TestDataMeasurement* second = Register({ 1 });
    mRenderSet->AddInput(WideToken(first), true, false);
    mRenderSet->AddInput(WideToken(second), true, false);
    // A copy of the tokens, as the render set's own list is about to be emptied.
    const QList<ZDataToken> inputs = mRenderSet->GetInputTokens();
    ASSERT_EQ(mRenderSet->GetRenderers().size(), 2);
    mPlotArea.mLog.clear();

    mRenderSet->RemoveAllInputs();
    EXPECT_TRUE(mRenderSet->GetInputTokens().isEmpty());
    EXPECT_TRUE(mRenderSet->GetRenderers().isEmpty());
    EXPECT_TRUE(mRenderSet->GetSubscribedSources().isEmpty());
    // One notice for each of the two inputs, not one for the whole removal.
    EXPECT_EQ(mPlotArea.mLog.count(QStringLiteral("input removed")), 2);

    // Brings the tokens back in their old order and follows both sources again.
    mRenderSet->RestoreInputs(inputs);
    EXPECT_EQ(mRenderSet->GetInputTokens(), inputs);
    EXPECT_EQ(mRenderSet->GetSubscribedSources().size(), 2);
}

TEST_F(RenderSetTest, VisibleInputDefinitionsSkipHiddenRenderers)
{
    mPlotArea.mBehavior = 2;
    mRenderSet->AddInput(WideToken(Register({ 1, 1, 1 })), true, false);
    const QList<ZTwoDimensionDataRender*>& renderers = mRenderSet->GetRenderers();
    ASSERT_EQ(renderers.size(), 3);
    // The middle one of three is hidden, so the result has to close the gap: definition 1 belongs
    // to renderer 2.
    renderers.at(1)->SetShown(false);

    const QVector<ZTwoDimensionDataRendererInputDefinition> definitions
        = mRenderSet->GetVisibleInputDefinitions();
    ASSERT_EQ(definitions.size(), 2);
    EXPECT_EQ(definitions.at(0).GetOwner(), renderers.at(0));
    EXPECT_EQ(definitions.at(1).GetOwner(), renderers.at(2));
    EXPECT_EQ(definitions.at(1).GetKind(), mRenderSet->GetInstanceIdentifier());
    EXPECT_EQ(definitions.at(1).GetYToken(), renderers.at(2)->GetDataToken());
}

// What a renderer batch and an input change tell the renderers and their curve fits, and the point
// the plot area hands down.
TEST_F(RenderSetTest, BatchesInputChangesAndPointsReachEveryShownRenderer)
{
    mRenderSet = std::make_unique<FitMakingRenderSet>(&mPlotArea, nullptr);
    mPlotArea.mBehavior = 2;
    mRenderSet->AddInput(WideToken(Register({ 1, 1 })), true, false);
    const QList<ZTwoDimensionDataRender*>& renderers = mRenderSet->GetRenderers();
    ASSERT_EQ(renderers.size(), 2);
    // The fit hangs on the second renderer alone. Its list records what it is told, together with
    // the id of the renderer that told it.
    auto* fit = static_cast<RecordingCurveFitItem*>(
        static_cast<CurveFitTestRenderer*>(renderers.at(1))->AddCurveFit(1, true));
    const QString id = renderers.at(1)->GetUniqueId().toString();

    // Puts both renderers into a batch, and through the second one the fit hears that its input is
    // about to change.
    mRenderSet->BeginRendererBatch();
    EXPECT_TRUE(renderers.at(0)->IsInBatch());
    EXPECT_TRUE(renderers.at(1)->IsInBatch());
    EXPECT_EQ(fit->mInputChanges, QStringList { "begin " + id });
    // Must follow each begin, as it takes the renderers out of the batch and tells the fit that
    // the change is over.
    mRenderSet->EndRendererBatch();
    EXPECT_FALSE(renderers.at(0)->IsInBatch());
    EXPECT_EQ(fit->mInputChanges, QStringList({ "begin " + id, "end " + id }));

    // Skipping curve fits tells them nothing.
    mRenderSet->BeginInputChange(true);
    mRenderSet->EndInputChange(true);
    // The list still holds the begin and end of the batch above and nothing new.
    EXPECT_EQ(fit->mInputChanges.size(), 2);

    // Each renderer receives the point once and with the same coordinates; the render set does not
    // convert it.
    mRenderSet->PassPointToRenderers(QPointF(3, 4));
    for (ZTwoDimensionDataRender* renderer : renderers)
        EXPECT_EQ(
            static_cast<CurveFitTestRenderer*>(renderer)->mReceivedPoints, QList<QPointF> { QPointF(3, 4) });
}

} // namespace
