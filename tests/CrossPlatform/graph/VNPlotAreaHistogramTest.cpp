/*
 * Drives a histogram pane inside a graphics scene and checks its bins, separators, stacking,
 * overlays, loaded settings, wheel zoom and undo steps. The fixture creates the data repository
 * and the undo stack before the pane and destroys them after it, since measurement changes and
 * zooms go through these shared instances. Series arrive in two ways: AddSeries puts a renderer
 * straight over in-memory bars, while the measurement test lets the pane build its renderer from
 * repository data. Tests that read bin rectangles or separator lines first call Relayout, which
 * brings them up to date with the series and the bin mode.
 */
#include "CrossPlatform/graph/VNPlotAreaHistogram.h"

#include "CrossPlatform/graph/VNRedoUndoHistogramRenderSetMeasurementChange.h"
#include "CrossPlatform/graph/VNRenderSetHistogram.h"
#include "CrossPlatform/scope/VNHistogramAxis.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZUndoPlotAreaMouseWheelZoom.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRendererHistogram.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/support/bundles/HistogramTestBundle.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/PlotAreaFixtures.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QGraphicsScene>
#include <QGraphicsSceneWheelEvent>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A 500 x 400 histogram pane in a scene, with series over in-memory bins.
class VNPlotAreaHistogramTest : public ::testing::Test
{
protected:
    // Settings are emptied first so that values stored by another test can't shift the defaults
    // checked here, such as the bin range -10 .. 10.
    void SetUp() override
    {
        ZSettings().clear();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        ZUndoStack::Initialize(true);
        // The pane is handed the address of mDisplay, which stays valid because TearDown deletes
        // the pane before the fixture's members are destroyed.
        mPane = new VNPlotAreaHistogram(nullptr, &mDisplay);
        mScene.addItem(mPane);
        mPane->setGeometry(QRectF(0, 0, 500, 400));
    }
    // A QGraphicsScene deletes the items it still holds, so the pane is taken out first and then
    // deleted by hand. Done here rather than left to the scene's destructor, the pane goes while
    // the undo stack, the repository and the bundles still exist.
    void TearDown() override
    {
        mScene.removeItem(mPane);
        delete mPane;
        ZUndoStack::DestroyInstance();
        ZDataRepository::DestroyInstance();
    }

    // Bar i is appended at its lower edge i - 0.5, so at width 1 it is centred on the value i:
    // counts 1, 2, 3 give bars from -0.5, 0.5 and 1.5. The counts are taken as drawn heights, so a
    // series that stands on another must pass its summed tops. The caller doesn't delete the
    // returned renderer.
    VNTwoDimensionDataRenderHistogram* AddSeries(const std::vector<double>& counts)
    {
        // The renderer receives a raw pointer to the bundle. Each bundle is its own heap object,
        // so that pointer stays good when the vector grows for a second series.
        mBundles.push_back(std::make_unique<HistogramTestBundle>());
        for (size_t i = 0; i < counts.size(); ++i)
            mBundles.back()->AppendBar(double(i) - 0.5, counts[i]);
        return new VNMeasurementDataRendererHistogram(mPane, mBundles.back().get(), nullptr,
            mPane->GetHistogramRenderSet(), nullptr, mPane->GetHistogramAxis(), mPane->GetCountAxis(), mPane,
            nullptr, false, true);
    }
    // Sends a wheel event directly to the pane through the scene, so no view or real mouse is
    // needed. The point (250, 150) must stay the same as in the reference zoom of the wheel test,
    // because the two results are compared.
    void Turn(int delta, Qt::KeyboardModifiers modifiers)
    {
        QGraphicsSceneWheelEvent event(QEvent::GraphicsSceneWheel);
        event.setPos(QPointF(250, 150));
        event.setScenePos(mPane->mapToScene(QPointF(250, 150)));
        event.setDelta(delta);
        event.setModifiers(modifiers);
        event.setOrientation(Qt::Vertical);
        mScene.sendEvent(mPane, &event);
    }
    double CountSpan() const
    {
        return mPane->GetCountAxis()->GetMaximum() - mPane->GetCountAxis()->GetMinimum();
    }

    std::vector<std::unique_ptr<HistogramTestBundle>> mBundles;
    RecordingPlotAreaOwner mDisplay;
    QGraphicsScene mScene;
    VNPlotAreaHistogram* mPane = nullptr;
};

TEST_F(VNPlotAreaHistogramTest, PaneIsMadeWithItsAxesAndOneHistogramRenderSet)
{
    // The ASSERTs end the test before a null axis or render set would be dereferenced further
    // down. The span of 20 between -10 and 10 is also what the bin width limits in later tests are
    // worked out from.
    ASSERT_NE(mPane->GetHistogramAxis(), nullptr);
    ASSERT_NE(mPane->GetHistogramRenderSet(), nullptr);
    EXPECT_EQ(mPane->GetRenderSets().size(), 1);
    ASSERT_NE(mPane->GetCountAxis(), nullptr);
    EXPECT_EQ(mPane->GetHistogramRenderSet()->GetDependentAxis(), mPane->GetCountAxis());
    EXPECT_DOUBLE_EQ(mPane->GetHistogramAxis()->GetMinimum(), -10);
    EXPECT_DOUBLE_EQ(mPane->GetHistogramAxis()->GetMaximum(), 10);
    EXPECT_DOUBLE_EQ(mPane->GetCountAxis()->GetMinimum(), 0);
    EXPECT_DOUBLE_EQ(mPane->GetCountAxis()->GetMaximum(), 10);
    EXPECT_FALSE(mPane->GetShowMajorGridLines());
    EXPECT_FALSE(mPane->GetShowMinorGridLines());
    EXPECT_FALSE(mPane->mShowDataPoints);
    EXPECT_FALSE(mPane->GetShowOriginLine());
}

TEST_F(VNPlotAreaHistogramTest, RangesWithoutHistogramRenderSetAreTheMarkers)
{
    ZRenderSet* renderSet = mPane->GetRenderSets().first();
    // Removing the set only detaches it from the pane; the test then owns it and has to delete it.
    ASSERT_TRUE(mPane->RemoveRenderSet(renderSet));
    delete renderSet;
    // With no render set to ask, the two getters answer with fixed markers.
    EXPECT_DOUBLE_EQ(mPane->GetRangeStart(), -77.7);
    EXPECT_DOUBLE_EQ(mPane->GetRangeEnd(), 77.7);
    // The other operations only keep their own setting.
    mPane->SetRangeStart(-3);
    // There are no bins to lay out here, so the call has to get through without a render set and
    // leave the separator list empty.
    mPane->Relayout(false, false);
    EXPECT_TRUE(mPane->GetVerticalGridlines().isEmpty());
    EXPECT_DOUBLE_EQ(mPane->GetTotalCountAtBin(0), 0.0);
}

TEST_F(VNPlotAreaHistogramTest, BinsGetOneMoreSeparatorThanThereAreBins)
{
    // Counts 1, 2, 3: the values 0, 1, 1, 2, 2, 2 binned at width 1.
    AddSeries({ 1, 2, 3 });
    // The separators follow from the layout, so it has to run between adding the series and
    // reading the lines.
    mPane->Relayout(false, false);
    ASSERT_EQ(mPane->GetHistogramRenderSet()->GetBinCount(), 3);
    const QVector<QLineF>& lines = mPane->GetVerticalGridlines();
    ASSERT_EQ(lines.size(), 4);
    const QRectF area = mPane->GetDataArea()->geometry();
    VNHistogramAxis* axis = mPane->GetHistogramAxis();
    // The lines are in pane coordinates while the bin rectangles belong to the data area, hence
    // the mapping. The last round asks for bin 3, one past the last of the three bins: its left
    // edge is where the third bin ends, which gives the closing separator.
    for (int i = 0; i < lines.size(); ++i) {
        EXPECT_DOUBLE_EQ(
            lines[i].x1(), mPane->mapFromItem(mPane->GetDataArea(), axis->GetBinRect(i).bottomLeft()).x());
        EXPECT_DOUBLE_EQ(lines[i].y1(), area.bottom());
        EXPECT_DOUBLE_EQ(lines[i].y2(), area.top());
    }
    // Bins count from 0, so bin 2 is the third one and holds the three values 2.
    EXPECT_DOUBLE_EQ(mPane->GetTotalCountAtBin(2), 3.0);

    // The switch acts at once, without a Relayout in between: the list empties and then returns
    // with 3 + 1 = 4 lines.
    mPane->SetShowBinSeparators(false);
    EXPECT_TRUE(mPane->GetVerticalGridlines().isEmpty());
    mPane->SetShowBinSeparators(true);
    EXPECT_EQ(mPane->GetVerticalGridlines().size(), 4);
}

TEST_F(VNPlotAreaHistogramTest, StackedSeriesShowOneAboveTheOtherInASharedBin)
{
    // The second series' heights are its stacked tops: 1 + 2 and 2 + 3.
    VNTwoDimensionDataRenderHistogram* lower = AddSeries({ 1, 2 });
    VNTwoDimensionDataRenderHistogram* upper = AddSeries({ 3, 5 });
    lower->mBaseColor = QColor(200, 30, 30);
    upper->mBaseColor = QColor(30, 30, 200);
    // Filled bars, a line one wide and no antialiasing leave the plain fill colour at a bar's
    // centre, so the pixel checks below can ask for exact equality.
    for (VNTwoDimensionDataRenderHistogram* renderer : { lower, upper }) {
        renderer->mFillDescenderOrRectangle = true;
        renderer->mShowConnectingLines = true;
        renderer->mAntialiasedDrawing = false;
        renderer->mLineThicknessSetting = 1;
        renderer->FitToDataArea();
    }
    // The mode has to be set before the layout, because the rectangles read next depend on it. In
    // bin 1 the lower bar then covers the counts 0 to 2 and the upper one 2 to 5.
    mPane->SetBinModeStyle(VNRenderSetHistogram::Stacked);
    mPane->Relayout(false, false);
    ASSERT_EQ(lower->GetBinRectangles().size(), 2);
    ASSERT_EQ(upper->GetBinRectangles().size(), 2);
    const QRectF below = lower->GetBinRectangles().at(1);
    const QRectF above = upper->GetBinRectangles().at(1);
    // The same slot, the upper bar standing on the lower one.
    EXPECT_DOUBLE_EQ(below.left(), above.left());
    EXPECT_DOUBLE_EQ(below.right(), above.right());
    // Scene y grows downwards, so the upper bar's bottom is the edge it shares with the lower
    // bar's top.
    EXPECT_DOUBLE_EQ(above.bottom(), below.top());
    // More than 4 high, a bar has its centre clear of its outline, so the sampled pixel shows the
    // fill.
    ASSERT_GT(below.height(), 4);
    ASSERT_GT(above.height(), 4);

    const QRectF scene = mPane->sceneBoundingRect();
    QImage image(scene.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read and saved.
        QPainter painter(&image);
        mScene.render(&painter, QRectF(image.rect()), scene);
    }
    // Goes from renderer to scene coordinates and then subtracts the pane's corner. That is enough
    // to find the pixel because the image has the size of the rendered scene area, so nothing is
    // scaled.
    auto pixel = [&](VNTwoDimensionDataRenderHistogram* renderer, const QRectF& bar) {
        const QPointF at = renderer->mapToScene(bar.center()) - scene.topLeft();
        return image.pixelColor(at.toPoint());
    };
    EXPECT_EQ(pixel(lower, below), lower->GetRenderColor());
    EXPECT_EQ(pixel(upper, above), upper->GetRenderColor());
    // Both centres go through the same renderer's mapping, so the smaller y means the upper bar
    // really is higher on screen.
    EXPECT_LT(lower->mapToScene(above.center()).y(), lower->mapToScene(below.center()).y());
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures");
    QDir().mkpath(folder);
    EXPECT_TRUE(image.save(folder + QStringLiteral("/histogram-stacked.png")));
}

TEST_F(VNPlotAreaHistogramTest, StatisticIdsChooseTheOverlays)
{
    VNTwoDimensionDataRenderHistogram* renderer = AddSeries({ 1, 2 });
    // Each call replaces the whole choice instead of adding to it. Ids 2 and 7 bring the mean and
    // the RMS; the next call, with 1, 6 and 8, names neither, and both are off again.
    mPane->SetStatistics(true, { 2, 7 });
    EXPECT_TRUE(renderer->GetShowStatistics());
    EXPECT_TRUE(renderer->GetShowMean());
    EXPECT_TRUE(renderer->GetShowRms());
    EXPECT_FALSE(renderer->GetShowStandardDeviation());
    EXPECT_FALSE(renderer->GetShowTotalCount());
    EXPECT_FALSE(renderer->GetShowMostProbable());

    mPane->SetStatistics(true, { 1, 6, 8 });
    EXPECT_FALSE(renderer->GetShowMean());
    EXPECT_FALSE(renderer->GetShowRms());
    mPane->SetStatistics(true, { 3, 4, 5 });
    EXPECT_TRUE(renderer->GetShowStandardDeviation());
    EXPECT_TRUE(renderer->GetShowTotalCount());
    EXPECT_TRUE(renderer->GetShowMostProbable());
}

TEST_F(VNPlotAreaHistogramTest, TypedWidthsOutOfRangeAreRefusedAndLoadedOnesClamped)
{
    // Puts down a known valid width, so that a refusal can be told from a change: after each
    // refused value both the pane and its render set must still say 0.5.
    ASSERT_TRUE(mPane->SetBinWidth(0.5, false));
    for (double width : { 0.0, -1.0, std::nan(""), -HUGE_VAL }) {
        EXPECT_FALSE(mPane->SetBinWidth(width, true)) << width;
        EXPECT_DOUBLE_EQ(mPane->GetBinWidth(), 0.5);
        EXPECT_DOUBLE_EQ(mPane->GetHistogramRenderSet()->GetBinWidth(), 0.5);
    }
    // The range -10 .. 10 holds at most 100,000 bins of the clamped width.
    for (double loaded : { 1e-9, 1e-300, 0.0, -1.0, std::nan("") }) {
        mPane->ApplyLoadedBinWidth(loaded);
        EXPECT_GT(mPane->GetBinWidth(), 0.0) << loaded;
        // The tiny relative allowance covers rounding when 20 is divided by a width that itself
        // came from a division.
        EXPECT_LE(20.0 / mPane->GetBinWidth(), 100000.0 * (1 + 1e-12)) << loaded;
    }
}

TEST_F(VNPlotAreaHistogramTest, SavedSettingsOpenBoundedWhateverTheFileSays)
{
    const double nan = std::nan("");
    const struct
    {
        const char* name;
        double width, start, end;
        int style;
        double expectedStart, expectedEnd;
        int expectedStyle;
    } cases[] = {
        { "plain", 0.5, -2, 4, 2, -2, 4, 2 },
        { "width 0", 0, -10, 10, 0, -10, 10, 0 },
        { "width -1", -1, -10, 10, 1, -10, 10, 1 },
        { "width NaN", nan, -10, 10, 0, -10, 10, 0 },
        { "width 1e-300", 1e-300, -10, 10, 0, -10, 10, 0 },
        { "huge range", 1, -1e308, 1e308, 0, -10, 10, 0 },
        { "width 0 over a finite huge range", 0, -10, 1e308, 0, -10, 1e308, 0 },
        { "infinite end", 1, 0, HUGE_VAL, 0, -10, 10, 0 },
        { "reversed range", 1, 5, -5, 0, -5, 5, 0 },
        { "unknown label style", 1, -10, 10, 9, -10, 10, 0 },
        { "negative label style", 1, -10, 10, -1, -10, 10, 0 },
    };
    // The cases share one pane, so each load has to override whatever the previous one left
    // behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mPane->ApplyLoadedSettings(c.width, c.start, c.end, c.style);
        VNRenderSetHistogram* renderSet = mPane->GetHistogramRenderSet();
        EXPECT_DOUBLE_EQ(renderSet->GetRangeStart(), c.expectedStart);
        EXPECT_DOUBLE_EQ(renderSet->GetRangeEnd(), c.expectedEnd);
        EXPECT_EQ(renderSet->GetLabelStyle(), c.expectedStyle);
        const double width = mPane->GetBinWidth();
        // Checked with an ASSERT because a zero or NaN width would make the division below
        // meaningless. For the plain case that division gives 6 / 0.5 = 12 bins; for the range up
        // to 1e308 the width must be about 1e303 or more.
        ASSERT_TRUE(std::isfinite(width) && width > 0);
        EXPECT_LE((c.expectedEnd - c.expectedStart) / width, 100000.0 * (1 + 1e-12));
        EXPECT_DOUBLE_EQ(renderSet->GetBinWidth(), width);
    }
    // Without a render set the pane keeps its own settings only.
    ZRenderSet* renderSet = mPane->GetRenderSets().first();
    ASSERT_TRUE(mPane->RemoveRenderSet(renderSet));
    delete renderSet;
    // The bin limit comes from the range passed in, so it holds without a render set as well:
    // 1e-300 is raised to at least 0.0002.
    mPane->ApplyLoadedSettings(1e-300, -10, 10, 7);
    EXPECT_GE(mPane->GetBinWidth(), 20.0 / 100000);
}

TEST_F(VNPlotAreaHistogramTest, OriginLineSwitchEnablesItsColour)
{
    QStringList updates;
    QObject::connect(
        mPane, &VNPlotAreaHistogram::UpdateProperty, [&](QObject* object, const char* name, bool metaData) {
            // Keeps just the pane's own metadata notices and drops plain value changes, so the
            // list can be compared as a whole.
            if (object == mPane && metaData)
                updates << QString::fromLatin1(name);
        });
    EXPECT_TRUE(mPane->GetMetaData(QStringLiteral("OriginColorHistogram"))
                    .contains(QStringLiteral("<enabled>false</enabled>")));
    // Goes through Qt's property system by name; setProperty returns true only for a declared
    // property. The notice carries just a name, so the metadata is fetched again to see the new
    // state.
    ASSERT_TRUE(mPane->setProperty("ShowOriginLine", true));
    EXPECT_EQ(updates, QStringList({ "OriginColorHistogram" }));
    EXPECT_TRUE(mPane->GetMetaData(QStringLiteral("OriginColorHistogram"))
                    .contains(QStringLiteral("<enabled>true</enabled>")));
    // The separators' entry shows no name and leaves undo to the panel.
    const QString separators = mPane->GetMetaData(QStringLiteral("ShowBinSeparatorLines"));
    EXPECT_TRUE(separators.contains(QStringLiteral("<showDisplayName>false</showDisplayName>")));
    EXPECT_TRUE(separators.contains(QStringLiteral("<enabled>true</enabled>")));
}

TEST(VNPlotAreaHistogramWheelTest, FactorFollowsTheDelta)
{
    // The sign alone doesn't decide: 8 zooms in, but 4 and 0 zoom out like a backward turn. The
    // size of the turn has no influence, as 120 and 8 give the same factor.
    const struct
    {
        int delta;
        double factor;
    } cases[]
        = { { 120, 1.1 }, { 8, 1.1 }, { -120, 1 / 1.1 }, { 4, 1 / 1.1 }, { 0, 1 / 1.1 }, { -8, 1 / 1.1 } };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(VNPlotAreaHistogram::WheelZoomFactor(c.delta), c.factor) << c.delta;
}

TEST_F(VNPlotAreaHistogramTest, WheelZoomsTheCountsInOneUndoStepWhateverTheModifiers)
{
    ZUndoStack* stack = ZUndoStack::Instance();
    // What a zoom of the counts alone by a factor gives, at the wheel's point.
    auto reference = [&](double factor) {
        stack->Push(new ZUndoPlotAreaMouseWheelZoom(mPane, true, false, factor, QPointF(250, 150)));
        const double zoomed = CountSpan();
        stack->Undo();
        return zoomed;
    };
    const double span = CountSpan();
    const double in = reference(1.1);
    const double out = reference(1 / 1.1);
    // If a reference zoom changed nothing, the comparisons below would pass even with a dead
    // wheel.
    ASSERT_NE(in, span);
    ASSERT_NE(out, span);
    const double bins = mPane->GetHistogramAxis()->GetMaximum() - mPane->GetHistogramAxis()->GetMinimum();

    const struct
    {
        int delta;
        Qt::KeyboardModifiers modifiers;
        double expected;
    } cases[] = {
        { 120, Qt::NoModifier, in },
        { 120, Qt::ShiftModifier, in },
        { 120, Qt::ControlModifier, in },
        { -120, Qt::NoModifier, out },
        { 4, Qt::NoModifier, out },
        { -120, Qt::ShiftModifier | Qt::ControlModifier, out },
    };
    for (const auto& c : cases) {
        const int before = stack->ActiveIndex();
        Turn(c.delta, c.modifiers);
        EXPECT_EQ(stack->ActiveIndex(), before + 1) << c.delta;
        EXPECT_DOUBLE_EQ(CountSpan(), c.expected) << c.delta << " " << int(c.modifiers);
        // The bins are never zoomed by the wheel.
        EXPECT_DOUBLE_EQ(
            mPane->GetHistogramAxis()->GetMaximum() - mPane->GetHistogramAxis()->GetMinimum(), bins);
        // Restores the starting range, which the next case needs because its expected span was
        // measured from there.
        stack->Undo();
        EXPECT_DOUBLE_EQ(CountSpan(), span);
    }
}

TEST_F(VNPlotAreaHistogramTest, KeepDataInViewMarksSavedPanes)
{
    mPane->SetAutoScalingBehaviorWhenDataPointChanges(2);
    mPane->mAutoScalingBehaviorWhenDataPointChanges = 2;
    mPane->mAutoScalingBehaviorWhenNewDataSetAdded = 2;
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Display"));
    document.appendChild(root);
    // Save adds a ZPlotArea child to the element it is given, and Load likewise takes the parent,
    // not that child.
    mPane->Save(root);
    QDomElement element = root.firstChildElement(QStringLiteral("ZPlotArea"));
    ASSERT_FALSE(element.isNull());
    EXPECT_EQ(element.attribute(VNPlotAreaHistogram::KeepDataInViewKey), "1");

    // A pane saved with the mark keeps its behaviours.
    mPane->Load(root);
    EXPECT_EQ(mPane->mAutoScalingBehaviorWhenDataPointChanges, 2);
    EXPECT_EQ(mPane->mAutoScalingBehaviorWhenNewDataSetAdded, 2);

    // Without it, or without an element, both become 3.
    element.removeAttribute(VNPlotAreaHistogram::KeepDataInViewKey);
    mPane->Load(root);
    EXPECT_EQ(mPane->mAutoScalingBehaviorWhenDataPointChanges, 3);
    EXPECT_EQ(mPane->mAutoScalingBehaviorWhenNewDataSetAdded, 3);
    // Moved away from 3 again, so that the last check proves this Load set it and not the one
    // before.
    mPane->mAutoScalingBehaviorWhenNewDataSetAdded = 2;
    QDomElement empty = document.createElement(QStringLiteral("Empty"));
    mPane->Load(empty);
    EXPECT_EQ(mPane->mAutoScalingBehaviorWhenNewDataSetAdded, 3);
}

TEST_F(VNPlotAreaHistogramTest, MeasurementChangeKeepsItsRenderersAndTheHistogramAxis)
{
    auto* measurement = new TestDataMeasurement(1007);
    ZDataRepository::Instance()->AddDataSource(measurement);
    RecordRun(measurement, { 0, 1, 1, 2, 2, 2 });
    ZDataToken token;
    token.SetEUID(measurement->GetEUID());
    token.SetDataSourceType(1007);
    VNHistogramAxis* axis = mPane->GetHistogramAxis();
    // An offset and a scale unlike the reset values 0 and 1 make both the reset and its undo
    // visible.
    axis->SetOffset(7);
    axis->SetScale(2);
    ZUndoStack* stack = ZUndoStack::Instance();
    VNRenderSetHistogram* renderSet = mPane->GetHistogramRenderSet();
    // Every run of a new measurement is shown.
    mPane->SetBehaviorWhenNewDataSetAdded(2);

    // The last argument is an empty token because no measurement was assigned before.
    mPane->RequestMeasurementChange(axis, token, ZDataToken());
    ASSERT_EQ(renderSet->GetRenderers().size(), 1);
    ZTwoDimensionDataRender* made = renderSet->GetRenderers().first();
    EXPECT_NE(dynamic_cast<VNMeasurementDataRendererHistogram*>(made), nullptr);
    EXPECT_NE(dynamic_cast<ZData::IDataBundleHistogram*>(made->GetBundle()), nullptr);
    // A new measurement starts with its bins in view.
    EXPECT_DOUBLE_EQ(axis->GetOffset(), 0);
    EXPECT_DOUBLE_EQ(axis->GetScale(), 1);

    // Undoing the first assignment leaves nothing; the step holds the renderer meanwhile.
    stack->Undo();
    EXPECT_TRUE(renderSet->GetRenderers().isEmpty());
    EXPECT_NE(made->GetOwner(), renderSet);
    EXPECT_DOUBLE_EQ(axis->GetOffset(), 7);
    EXPECT_DOUBLE_EQ(axis->GetScale(), 2);

    stack->Redo();
    // Redo must bring back the very same renderer, not build a new one, so the pointer kept in
    // made is compared.
    EXPECT_EQ(renderSet->GetRenderers(), QList<ZTwoDimensionDataRender*>({ made }));
    EXPECT_EQ(made->GetOwner(), renderSet);
    // Undone once more, the stack's step deletes what it holds when the stack is cleared.
    stack->Undo();
    // From here on made points to a deleted object and must not be used.
    stack->Clear();
    EXPECT_TRUE(renderSet->GetRenderers().isEmpty());
}

} // namespace
