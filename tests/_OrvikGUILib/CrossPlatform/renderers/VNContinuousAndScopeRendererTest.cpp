/*
 * Runs the continuous and the scope renderer through the shared statistics overlay fixture, then
 * checks how the scope renderer spreads its drawing over paints. Two thin subclasses give both
 * renderers the constructor parameters the fixture template passes, so the same fixture code can
 * build either one. The burst tests build their own plot area, axes and renderer instead, and
 * drive it by hand: set the bundle's burst mode, report a change, paint into an image, then read
 * the row counters.
 */
#include "tests/support/renderers/StatisticsOverlayFixture.h"

#include "_OrvikGUILib/CrossPlatform/renderers/VNContinuousDataRenderer.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNScopeDataRenderer.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNStatisticsSingleValueRenderer.h"
#include "framework/core/language/ZResourceManager.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The two product renderers made as the fixture makes its renderers.
class FixtureContinuousRenderer : public VNContinuousDataRenderer
{
public:
    // The curve fit owner is left unnamed because the base constructor has no place for it; the
    // parameter stays so that the argument list matches the fixture's.
    FixtureContinuousRenderer(QGraphicsItem* parent, ZData::IDataBundle2D* bundle,
        ITwoDimensionDataRendererOwner* owner, ICurveFitDisplayItemOwner*, ZLinearAxis* xAxis,
        ZLinearAxis* yAxis, ZPlotArea* plotArea, ZTwoDimensionDataRenderAggregator* aggregator,
        bool scrollOnStart, bool show)
        : VNContinuousDataRenderer(
            parent, bundle, owner, xAxis, yAxis, plotArea, aggregator, scrollOnStart ? 1 : 0, show)
    {
    }
};

class FixtureScopeRenderer : public VNScopeDataRenderer
{
public:
    // Unlike the continuous renderer, this base takes the curve fit owner, and also a third
    // argument that the fixture's list lacks, passed as null.
    FixtureScopeRenderer(QGraphicsItem* parent, ZData::IDataBundle2D* bundle,
        ITwoDimensionDataRendererOwner* owner, ICurveFitDisplayItemOwner* curveFitOwner, ZLinearAxis* xAxis,
        ZLinearAxis* yAxis, ZPlotArea* plotArea, ZTwoDimensionDataRenderAggregator* aggregator,
        bool scrollOnStart, bool show)
        : VNScopeDataRenderer(parent, bundle, nullptr, owner, curveFitOwner, xAxis, yAxis, plotArea,
            aggregator, scrollOnStart ? 1 : 0, show)
    {
    }
};

// A table bundle that may report burst mode.
class BurstBundle : public StatisticsTestBundle
{
public:
    // Read from the field at each call, so a test can switch the mode between two changes on the
    // same bundle.
    int GetBurstMode() override { return mBurstMode; }
    int mBurstMode = 0;
};

using ContinuousRendererTest = StatisticsOverlayTestOf<FixtureContinuousRenderer>;
using ScopeRendererTest = StatisticsOverlayTestOf<FixtureScopeRenderer>;

TEST_F(ContinuousRendererTest, LabelsItsBoxesWithItsOwnTextsAndMakesNoFits)
{
    ShowAll();
    auto* minimum = dynamic_cast<VNStatisticsSingleValueRenderer*>(
        Overlay(false, ZTwoDimensionDataRender::StatisticMinimum));
    // An assertion rather than an expectation, since the next line dereferences the result of the
    // cast.
    ASSERT_NE(minimum, nullptr) << "the product's value boxes";
    EXPECT_EQ(minimum->GetName(), QStringLiteral("_Minimum_"));
    EXPECT_EQ(
        Overlay(false, ZTwoDimensionDataRender::StatisticMaximum)->GetName(), QStringLiteral("_Maximum_"));
    EXPECT_EQ(Overlay(false, ZTwoDimensionDataRender::StatisticMean)->GetName(), QStringLiteral("_Mean_"));
    EXPECT_EQ(Overlay(false, ZTwoDimensionDataRender::StatisticStandardDeviation)->GetName(),
        QStringLiteral("_Standard Deviation_"));
    EXPECT_EQ(
        Overlay(false, ZTwoDimensionDataRender::StatisticCount)->GetName(), QStringLiteral("ZTDDR Count"));
    EXPECT_EQ(mRenderer->GetLabelFormat(), QStringLiteral("ZTDDR %1: %2"));

    // A null result alone could hide an item that was still stored, so the list is checked as
    // well.
    EXPECT_EQ(mRenderer->CreateCurveFitItem(1, false, 1), nullptr);
    EXPECT_TRUE(mRenderer->GetCurveFitItems().isEmpty());

    // The owner keeps no set for the source: the defaults of the basic properties stay.
    const ZDataRenderBasicProperties defaults;
    EXPECT_EQ(Properties().mLineThicknessSetting, defaults.mLineThicknessSetting);
    EXPECT_EQ(Properties().mShowDataPoints, defaults.mShowDataPoints);
}

TEST_F(ScopeRendererTest, LabelsItsBoxesWithTheMeasurementTexts)
{
    Show(true, false, false, false, false);
    EXPECT_EQ(Overlay(false, ZTwoDimensionDataRender::StatisticMinimum)->GetName(),
        ZResourceManager::GetString(11493));
    // Without this, the comparison above would also pass if both texts were empty.
    EXPECT_FALSE(ZResourceManager::GetString(11493).isEmpty());
}

// A burst of 5000 rows is painted in one paint; outside burst mode a change starts the drawing over
// and leaves the rows per paint.
class ScopeBurstTest : public PlotAreaTest
{
protected:
    void SetUp() override
    {
        mPlotArea = Make(&mOwner);
        mYAxis = new FixedThicknessAxis(mPlotArea, 40);
        mPlotArea->InsertAxis(mYAxis, ZPlotArea::LeftAxis, 0);
        ASSERT_TRUE(mYAxis->SetRange(-1, 1));
        ASSERT_TRUE(mPlotArea->GetIndependentAxis()->SetRange(0, 5000));
        // The values run 0, 1/7 .. 6/7 and start over at row 7, so each of them lies inside the
        // axis range of -1 to 1, and the rows 0 to 4999 lie inside 0 to 5000.
        for (int row = 0; row < 5000; ++row)
            mBundle.Append(row, (row % 7) / 7.0);
        mRenderer = std::make_unique<VNScopeDataRenderer>(mPlotArea->GetDataArea(), &mBundle, nullptr,
            nullptr, nullptr, mPlotArea->GetIndependentAxis(), mYAxis, mPlotArea, nullptr, 0, true);
        mRenderer->SetAutoScroll(false);
        // Points only: each row is drawn as such, not per pixel column.
        mRenderer->mShowConnectingLines = false;
        mRenderer->mShowDataPoints = true;
    }
    void TearDown() override
    {
        // The renderer goes first: its parent item is the plot area's data area, and a graphics
        // item deletes its children, so the other order would leave this pointer to delete it a
        // second time.
        mRenderer.reset();
        delete mPlotArea;
        PlotAreaTest::TearDown();
    }
    void Change()
    {
        // Reports all rows as appended, 0 to 4999 here, although SetUp added them earlier. The
        // burst mode must be set before this call.
        ZData::ZBundleDataChangedEventArgs change(0, int(mBundle.mX.size()) - 1, int(mBundle.mX.size()) - 1,
            ZData::ChangeAppended, ZData::ReasonMeasurementDataChanged);
        mRenderer->OnBundleDataChanged(mBundle, change);
    }
    void PaintOnce()
    {
        // The painter is declared after the image and so is destroyed before it, as Qt requires of
        // a paint device.
        QImage image(mRenderer->boundingRect().size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        mRenderer->paint(&painter, nullptr, nullptr);
    }

    BurstBundle mBundle;
    ConcretePlotArea* mPlotArea = nullptr;
    ZLinearAxis* mYAxis = nullptr;
    std::unique_ptr<VNScopeDataRenderer> mRenderer;
};

TEST_F(ScopeBurstTest, ABurstIsDrawnInOnePaintAndOtherChangesStartOver)
{
    mBundle.mBurstMode = 1;
    Change();
    // Checked before painting: the change itself raises the limit to the number of rows.
    EXPECT_EQ(mRenderer->GetPointsPerPaint(), 5000);
    PaintOnce();
    // Rows count from zero, so after 5000 rows the last is 4999 and the next is one past the end.
    EXPECT_EQ(mRenderer->GetLastRow(), 4999);
    EXPECT_EQ(mRenderer->GetNextRow(), 5000) << "every row in the first paint";

    // (The paint itself may raise the rows per paint on a fast machine.)
    const int perPaint = mRenderer->GetPointsPerPaint();
    EXPECT_GE(perPaint, 5000);
    mBundle.mBurstMode = 0;
    Change();
    EXPECT_EQ(mRenderer->GetPointsPerPaint(), perPaint) << "kept after the bursts";
    // Zero and negative values both pass, as either puts the next row no later than the first.
    EXPECT_LE(mRenderer->GetNextRow(), 0) << "drawing starts again at the first row";
}

} // namespace
