#include "CrossPlatform/graph/VNRenderSetHistogram.h"

#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/graph/VNPlotAreaHistogram.h"
#include "CrossPlatform/scope/VNHistogramAxis.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNHistogramStatsRenderer.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRendererHistogram.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/support/bundles/HistogramTestBundle.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include <QFontMetricsF>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Bins of width 1 from a data start, with the bin range that the render set sets, reported as known.
class RangedHistogramBundle : public HistogramTestBundle
{
public:
    RangedHistogramBundle(double dataStart, int bins)
        : mDataStart(dataStart)
        , mStart(dataStart)
        , mEnd(dataStart + bins)
    {
        for (int i = 0; i < bins; ++i)
            AppendBar(dataStart + i, 1);
    }
    bool HasDataLowestEdge() override { return true; }
    double GetDataLowestEdge() override { return mDataStart; }
    double GetMinimumBinValue() override { return mStart; }
    void SetMinimumBinValue(double value) override { mStart = value; }
    bool HasMaximumBinValue() override { return true; }
    double GetMaximumBinValue() override { return mEnd; }
    void SetMaximumBinValue(double value) override { mEnd = value; }
    void UpdateBins() override { ++mRecomputed; }

    double mDataStart;
    double mStart;
    double mEnd;
    int mRecomputed = 0;
};

// A pane with its count axis over 0 .. 10, a 300 px histogram axis whose slots the render set sets,
// and histogram renderers over in-memory bins.
class VNRenderSetHistogramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZSettings().clear();
        ZDataRepository::CreateInstance();
        ZUndoStack::Initialize(true);
        // The shipped texts: the range label's pattern and the decimal point.
        UseEnglishNumberTexts();
        mPane = std::make_unique<VNPlotArea>(nullptr, &mDisplay, nullptr, true);
        mPane->resize(400, 300);
        QVector<ZLinearAxis*> axes;
        mPane->GetDependentAxes(axes);
        ASSERT_FALSE(axes.isEmpty());
        mCountAxis = axes.first();
        mCountAxis->resize(40, 200);
        mCountAxis->SetRange(0, 10);
        mAxis = std::make_unique<VNHistogramAxis>(nullptr, nullptr, nullptr, nullptr);
        mAxis->resize(300, 40);
        // Without gaps three bins take 100 pixels each.
        mAxis->SetBarGap(0);
        mRenderSet = std::make_unique<VNRenderSetHistogram>(mPane.get(), nullptr);
        mRenderSet->SetDependentAxis(mCountAxis);
    }
    void TearDown() override
    {
        mRenderSet.reset();
        mAxis.reset();
        mPane.reset();
        ZUndoStack::DestroyInstance();
        ZDataRepository::DestroyInstance();
    }

    // Bins from a first lower edge with the given heights (stacked tops for a stacked series).
    VNTwoDimensionDataRenderHistogram* AddSeries(double firstEdge, const std::vector<double>& heights)
    {
        mBundles.push_back(std::make_unique<HistogramTestBundle>());
        for (size_t i = 0; i < heights.size(); ++i)
            mBundles.back()->AppendBar(firstEdge + double(i), heights[i]);
        // The render set adopts the renderer that names it as owner.
        return new VNMeasurementDataRendererHistogram(mPane.get(), mBundles.back().get(), nullptr,
            mRenderSet.get(), nullptr, mAxis.get(), mCountAxis, mPane.get(), nullptr, false, true);
    }
    RangedHistogramBundle* AddRangedSeries(double dataStart, int bins)
    {
        auto* bundle = new RangedHistogramBundle(dataStart, bins);
        mBundles.emplace_back(bundle);
        new VNMeasurementDataRendererHistogram(mPane.get(), bundle, nullptr, mRenderSet.get(), nullptr,
            mAxis.get(), mCountAxis, mPane.get(), nullptr, false, true);
        return bundle;
    }
    double Pixel(double count) const { return mCountAxis->ValueToPixel(count); }
    static QStringList Texts(const QVector<VNHistogramAxisLabel>& labels)
    {
        QStringList texts;
        for (const VNHistogramAxisLabel& label : labels)
            texts << label.mText;
        return texts;
    }
    static QString Format(double value, int decimals)
    {
        ZNumberFormatter formatter;
        formatter.SetSNLowerExponent(-4);
        formatter.SetSNUpperExponent(4);
        formatter.SetOutputFormatMode(ZNumberFormatter::FixedDecimalsMode);
        formatter.SetFixedDecimals(decimals);
        return formatter.FormatValue(value);
    }

    RecordingPlotAreaOwner mDisplay;
    std::vector<std::unique_ptr<HistogramTestBundle>> mBundles;
    std::unique_ptr<VNPlotArea> mPane;
    ZLinearAxis* mCountAxis = nullptr;
    std::unique_ptr<VNHistogramAxis> mAxis;
    std::unique_ptr<VNRenderSetHistogram> mRenderSet;
};

TEST(VNRenderSetHistogramWidthTest, LabelDecimalsShowTheFractionOfTheWidth)
{
    const struct
    {
        double width;
        int decimals;
    } cases[] = { { 0.25, 2 }, { 3, 0 }, { 0.1, 1 }, { 0.5, 1 }, { 1, 0 }, { 0.125, 3 }, { 1e-12, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(VNRenderSetHistogram::ComputeLabelDecimals(c.width), c.decimals) << c.width;
}

TEST(VNRenderSetHistogramWidthTest, LoadedWidthsAreClampedToTheBinCap)
{
    // 20 units over at most 100,000 bins.
    EXPECT_DOUBLE_EQ(VNRenderSetHistogram::ClampLoadedBinWidth(1e-9, -10, 10), 2e-4);
    EXPECT_LE(20 / VNRenderSetHistogram::ClampLoadedBinWidth(1e-300, -10, 10), 100000.0 + 1e-6);
    EXPECT_DOUBLE_EQ(VNRenderSetHistogram::ClampLoadedBinWidth(std::nan(""), -10, 10), 1.0);
    EXPECT_DOUBLE_EQ(VNRenderSetHistogram::ClampLoadedBinWidth(-1, -10, 10), 1.0);
    EXPECT_DOUBLE_EQ(VNRenderSetHistogram::ClampLoadedBinWidth(0, -10, 10), 1.0);
    EXPECT_DOUBLE_EQ(VNRenderSetHistogram::ClampLoadedBinWidth(0.5, -10, 10), 0.5);
    // A width that is no width over a range too long for bins of 1 takes the smallest width it allows.
    for (double width : { 0.0, -1.0, std::nan("") })
        EXPECT_LE(1e308 / VNRenderSetHistogram::ClampLoadedBinWidth(width, 0, 1e308), 100000.0 * (1 + 1e-12))
            << width;
}

TEST_F(VNRenderSetHistogramTest, OnlyFiniteWidthsAboveZeroAreTaken)
{
    ASSERT_TRUE(mRenderSet->SetBinWidth(0.25, false));
    EXPECT_EQ(mRenderSet->GetLabelDecimals(), 2);
    for (double refused : { 0.0, -1.0, std::nan(""), HUGE_VAL }) {
        EXPECT_FALSE(mRenderSet->SetBinWidth(refused, true)) << refused;
        EXPECT_DOUBLE_EQ(mRenderSet->GetBinWidth(), 0.25);
        EXPECT_EQ(mRenderSet->GetLabelDecimals(), 2);
    }
}

TEST_F(VNRenderSetHistogramTest, BarsAreLaidOutSideBySideOverlaidOrStacked)
{
    VNTwoDimensionDataRenderHistogram* first = AddSeries(0, { 0, 2, 1 });
    VNTwoDimensionDataRenderHistogram* second = AddSeries(0, { 3, 5, 2 });
    // 320 pixels less a gap of 10 at each end: bars of 90 at a pitch of 100.
    mAxis->SetBarGap(10);
    mAxis->resize(320, 40);

    mRenderSet->SetBinModeStyle(VNRenderSetHistogram::SideBySide);
    mRenderSet->CountBins(false, false);
    ASSERT_EQ(mRenderSet->GetBinCount(), 3);
    ASSERT_EQ(first->GetBinRectangles().size(), 3);
    ASSERT_EQ(second->GetBinRectangles().size(), 3);
    // The two series share the bar of a bin in halves.
    EXPECT_EQ(first->GetBinRectangles().at(1), QRectF(QPointF(100, Pixel(2)), QPointF(145, Pixel(0))));
    EXPECT_EQ(second->GetBinRectangles().at(1), QRectF(QPointF(145, Pixel(5)), QPointF(190, Pixel(0))));

    mRenderSet->SetBinModeStyle(VNRenderSetHistogram::Overlay);
    mRenderSet->CountBins(false, false);
    // Overlaid bars fill the bar of the bin, last bin first.
    ASSERT_EQ(first->GetBinRectangles().size(), 3);
    EXPECT_EQ(first->GetBinRectangles().at(0), QRectF(QPointF(200, Pixel(1)), QPointF(290, Pixel(0))));
    EXPECT_EQ(first->GetBinRectangles().at(2), QRectF(QPointF(0, Pixel(0)), QPointF(90, Pixel(0))));
    EXPECT_EQ(second->GetBinRectangles().at(0), QRectF(QPointF(200, Pixel(2)), QPointF(290, Pixel(0))));

    mRenderSet->SetBinModeStyle(VNRenderSetHistogram::Stacked);
    mRenderSet->CountBins(false, false);
    // No bar for the first series' zero; the second one's bar of that bin then starts at 0.
    ASSERT_EQ(first->GetBinRectangles().size(), 2);
    EXPECT_EQ(first->GetBinRectangles().at(0), QRectF(QPointF(100, Pixel(2)), QPointF(190, Pixel(0))));
    ASSERT_EQ(second->GetBinRectangles().size(), 3);
    EXPECT_EQ(second->GetBinRectangles().at(0), QRectF(QPointF(0, Pixel(3)), QPointF(90, Pixel(0))));
    EXPECT_EQ(second->GetBinRectangles().at(1), QRectF(QPointF(100, Pixel(5)), QPointF(190, Pixel(2))));
}

TEST_F(VNRenderSetHistogramTest, SynchronisedBundlesShareOneBinRange)
{
    RangedHistogramBundle* first = AddRangedSeries(0, 5);
    RangedHistogramBundle* second = AddRangedSeries(3, 6);
    EXPECT_TRUE(mRenderSet->SynchronizeRanges(nullptr));
    for (RangedHistogramBundle* bundle : { first, second }) {
        EXPECT_DOUBLE_EQ(bundle->mStart, 0);
        EXPECT_DOUBLE_EQ(bundle->mEnd, 9);
        EXPECT_GT(bundle->mRecomputed, 0);
    }
    EXPECT_DOUBLE_EQ(mRenderSet->GetRangeStart(), 0);
    EXPECT_DOUBLE_EQ(mRenderSet->GetRangeEnd(), 9);
    // In step already: nothing changes.
    EXPECT_FALSE(mRenderSet->SynchronizeRanges(nullptr));
    // A bundle left out keeps its range.
    first->mStart = 0;
    first->mEnd = 5;
    second->mStart = 3;
    second->mEnd = 9;
    mRenderSet->SynchronizeRanges(second);
    EXPECT_DOUBLE_EQ(second->mStart, 3);
    mRenderSet->SetSynchronizeRanges(false);
    EXPECT_FALSE(mRenderSet->SynchronizeRanges(nullptr));
}

TEST_F(VNRenderSetHistogramTest, ReportedRangesWidenTheCommonRange)
{
    RangedHistogramBundle* first = AddRangedSeries(2, 3);
    RangedHistogramBundle* second = AddRangedSeries(4, 4);
    double start = 0;
    mRenderSet->OnBundleStartChanged(*first, start);
    ASSERT_TRUE(mRenderSet->IsRangeStartKnown());
    EXPECT_DOUBLE_EQ(mRenderSet->GetRangeStart(), 2);
    EXPECT_DOUBLE_EQ(second->mStart, 2);
    // A start inside the known range leaves it.
    second->mDataStart = 5;
    mRenderSet->OnBundleStartChanged(*second, start);
    EXPECT_DOUBLE_EQ(mRenderSet->GetRangeStart(), 2);

    double end = 0;
    mRenderSet->OnBundleEndChanged(*second, end);
    ASSERT_TRUE(mRenderSet->IsRangeEndKnown());
    // The smallest reported end, given to every bundle.
    EXPECT_DOUBLE_EQ(mRenderSet->GetRangeEnd(), 5);
    EXPECT_DOUBLE_EQ(first->mEnd, 5);
    EXPECT_DOUBLE_EQ(second->mEnd, 5);

    // The same width again keeps the known start; another one forgets it.
    ASSERT_TRUE(mRenderSet->SetBinWidth(mRenderSet->GetBinWidth(), false));
    EXPECT_TRUE(mRenderSet->IsRangeStartKnown());
    ASSERT_TRUE(mRenderSet->SetBinWidth(0.5, false));
    EXPECT_FALSE(mRenderSet->IsRangeStartKnown());
}

TEST_F(VNRenderSetHistogramTest, HiddenSeriesGetNoBarsAndDoNotCount)
{
    AddSeries(0, { 1, 2, 3, 4 });
    VNTwoDimensionDataRenderHistogram* shorter = AddSeries(0, { 1, 1 });
    mRenderSet->CountBins(false, false);
    EXPECT_EQ(mRenderSet->GetBinCount(), 4);
    EXPECT_EQ(mRenderSet->GetVisibleRendererCount(), 2);
    EXPECT_EQ(mAxis->GetSlotCount(), 4);

    shorter->mShowRenderer = false;
    mRenderSet->CountBins(false, false);
    EXPECT_EQ(mRenderSet->GetVisibleRendererCount(), 1);
    EXPECT_EQ(mRenderSet->GetFirstRenderer(), mRenderSet->GetRenderers().first());
}

TEST_F(VNRenderSetHistogramTest, LabelStylesWriteCentresEdgesOrBoth)
{
    // Three bins of width 1 from -0.5.
    AddSeries(-0.5, { 1, 2, 3 });
    mRenderSet->CountBins(false, false);
    mRenderSet->Relabel();
    ASSERT_EQ(mRenderSet->GetAnchorPoints().size(), 4);
    QVector<double> values;
    for (const VNRenderSetHistogram::AnchorPoint& point : mRenderSet->GetAnchorPoints())
        values << point.mValue;
    EXPECT_EQ(values, QVector<double>({ 0, 1, 2, 3 }));
    EXPECT_EQ(Texts(mAxis->GetCentreLabels()), QStringList({ "0", "1", "2" }));
    // Anchored under the middle of each slot.
    EXPECT_EQ(mAxis->GetCentreLabels().at(1).mAnchor, QPointF(150, 20));

    mRenderSet->SetLabelStyle(1);
    mRenderSet->Relabel();
    EXPECT_EQ(Texts(mAxis->GetEdgeLabels()),
        QStringList({ Format(-0.5, 1), Format(0.5, 1), Format(1.5, 1), Format(2.5, 1) }));
    EXPECT_EQ(Format(0.5, 1), "0.5");
    EXPECT_EQ(mAxis->GetEdgeLabels().at(1).mAnchor, QPointF(100, 20));

    // Both: the edge labels sit 15 px below the centre labels.
    mAxis->SetLabelStyleIndex(2);
    mRenderSet->SetLabelStyle(2);
    mRenderSet->Relabel();
    ASSERT_EQ(mAxis->GetEdgeLabels().size(), 4);
    EXPECT_DOUBLE_EQ(
        mAxis->GetEdgeLabels().at(0).mAnchor.y(), mAxis->GetCentreLabels().at(0).mAnchor.y() + 15);
    // Three labels or fewer all show.
    for (const VNHistogramAxisLabel& label : mAxis->GetCentreLabels())
        EXPECT_TRUE(label.mShown);
}

TEST_F(VNRenderSetHistogramTest, RangeLabelsTakeMoreDecimalsUntilNoTwoReadTheSame)
{
    // Four bins of width 0.25 from 0 on a histogram pane, whose axis maps pixels through its bins.
    VNPlotAreaHistogram pane(nullptr, &mDisplay);
    pane.resize(500, 300);
    VNHistogramAxis* axis = pane.GetHistogramAxis();
    ASSERT_NE(axis, nullptr);
    axis->resize(400, 40);
    mBundles.push_back(std::make_unique<HistogramTestBundle>());
    for (int i = 0; i < 4; ++i)
        mBundles.back()->AppendBar(0.25 * i, 1);
    new VNMeasurementDataRendererHistogram(&pane, mBundles.back().get(), nullptr,
        pane.GetHistogramRenderSet(), nullptr, axis, pane.GetCountAxis(), &pane, nullptr, false, true);
    ASSERT_TRUE(pane.SetBinWidth(0.25, false));
    pane.GetHistogramRenderSet()->SetLabelStyle(3);
    pane.GetHistogramRenderSet()->CountBins(false, false);
    pane.GetHistogramRenderSet()->Relabel();

    // The texts of d decimals for the bars' pixel edges, as the axis reads them back.
    auto texts = [&](int decimals) {
        QStringList list;
        for (int i = 0; i < 4; ++i) {
            const QRectF slot = axis->GetBinRect(i);
            list << ZResourceManager::GetString(12217).arg(Format(axis->PixelToValue(slot.left()), decimals),
                Format(axis->PixelToValue(slot.right()), decimals));
        }
        return list;
    };
    // Whole numbers repeat, so the first attempt is given up.
    const QStringList whole = texts(0);
    ASSERT_LT(QSet<QString>(whole.cbegin(), whole.cend()).size(), 4);
    int decimals = 1;
    for (; decimals < 10; ++decimals) {
        const QStringList list = texts(decimals);
        if (QSet<QString>(list.cbegin(), list.cend()).size() == 4)
            break;
    }
    EXPECT_EQ(Texts(axis->GetCentreLabels()), texts(decimals));
}

TEST_F(VNRenderSetHistogramTest, LabelRectanglesAreTwiceTheTextAroundTheAnchor)
{
    AddSeries(-0.5, { 1, 2, 3 });
    mRenderSet->CountBins(false, false);
    mRenderSet->Relabel();
    const VNHistogramAxisLabel& label = mAxis->GetCentreLabels().at(1);
    const QRectF text = QFontMetricsF(mAxis->GetLabelFont()).boundingRect(label.mText);
    EXPECT_DOUBLE_EQ(label.mRect.width(), 2 * text.width());
    EXPECT_DOUBLE_EQ(label.mRect.height(), 2 * text.height());
    EXPECT_DOUBLE_EQ(label.mRect.left(), text.left() + 150 - text.width() / 2);
}

TEST_F(VNRenderSetHistogramTest, LabelRectanglesFollowANewFontAndNewTexts)
{
    AddSeries(-0.5, { 1, 2, 3 });
    mRenderSet->SetLabelStyle(2);
    mRenderSet->CountBins(false, false);
    mRenderSet->Relabel();
    // Texts kept from the last recount are not measured again, but a new font or a new text is.
    auto expectMeasured = [&](const QVector<VNHistogramAxisLabel>& labels) {
        const QFontMetricsF metrics(mAxis->GetLabelFont());
        for (const VNHistogramAxisLabel& label : labels) {
            EXPECT_DOUBLE_EQ(label.mRect.width(), 2 * metrics.boundingRect(label.mText).width())
                << label.mText.toStdString();
            EXPECT_DOUBLE_EQ(label.mRect.height(), 2 * metrics.boundingRect(label.mText).height())
                << label.mText.toStdString();
        }
    };
    QFont larger = mAxis->GetLabelFont();
    larger.setPointSizeF(larger.pointSizeF() * 3);
    mAxis->SetLabelFont(larger);
    mRenderSet->Relabel();
    expectMeasured(mAxis->GetCentreLabels());
    expectMeasured(mAxis->GetEdgeLabels());
    // A width of 0.25 writes two decimals.
    const QStringList whole = Texts(mAxis->GetCentreLabels());
    ASSERT_TRUE(mRenderSet->SetBinWidth(0.25, false));
    mRenderSet->Relabel();
    ASSERT_NE(Texts(mAxis->GetCentreLabels()), whole);
    expectMeasured(mAxis->GetCentreLabels());
    expectMeasured(mAxis->GetEdgeLabels());
}

TEST_F(VNRenderSetHistogramTest, ManyBinsGetFourAnchorPoints)
{
    std::vector<double> heights(1000, 1.0);
    AddSeries(0, heights);
    mRenderSet->CountBins(false, false);
    mRenderSet->Relabel();
    EXPECT_TRUE(mRenderSet->HasManyBins());
    QVector<double> values;
    for (const VNRenderSetHistogram::AnchorPoint& point : mRenderSet->GetAnchorPoints())
        values << point.mValue;
    EXPECT_EQ(values, QVector<double>({ 0.5, 10.5, 980.5, 999.5 }));
    EXPECT_EQ(mAxis->GetCentreLabels().size(), 3);

    // Just below the threshold every bin gets a point, and one more.
    mBundles.back()->mX.removeLast();
    mBundles.back()->mY.removeLast();
    mRenderSet->CountBins(false, false);
    mRenderSet->Relabel();
    EXPECT_FALSE(mRenderSet->HasManyBins());
    EXPECT_EQ(mRenderSet->GetAnchorPoints().size(), 1000);
}

TEST(VNRenderSetHistogramThinningTest, StepSkipsOverlappingNeighbours)
{
    // Twelve labels 10 px apart, each 15 px wide: neighbours overlap, every second one does not.
    QVector<VNHistogramAxisLabel> twelve(12);
    for (int i = 0; i < twelve.size(); ++i)
        twelve[i].mRect = QRectF(10.0 * i, 0, 15, 10);
    EXPECT_EQ(VNRenderSetHistogram::ThinningStep(twelve, 200, true), 2);

    // Three labels or fewer stay at step 1, however they overlap.
    QVector<VNHistogramAxisLabel> three(3);
    for (VNHistogramAxisLabel& label : three)
        label.mRect = QRectF(0, 0, 50, 10);
    EXPECT_EQ(VNRenderSetHistogram::ThinningStep(three, 200, true), 1);

    // All on one spot, too many to run out of triples: after every pass centre labels beyond 100 keep
    // only the first and a last few; edge labels end at one past their passes.
    QVector<VNHistogramAxisLabel> stacked(700);
    for (VNHistogramAxisLabel& label : stacked)
        label.mRect = QRectF(0, 0, 50, 10);
    EXPECT_EQ(VNRenderSetHistogram::ThinningStep(stacked, 200, true), 697);
    EXPECT_EQ(VNRenderSetHistogram::ThinningStep(stacked, 50, false), 51);
}

TEST_F(VNRenderSetHistogramTest, StatisticsChangeIsOneUndoStepPerRenderSet)
{
    VNTwoDimensionDataRenderHistogram* first = AddSeries(0, { 1, 2 });
    VNTwoDimensionDataRenderHistogram* second = AddSeries(0, { 2, 1 });
    ZUndoStack* stack = ZUndoStack::Instance();
    const int before = stack->ActiveIndex();

    mRenderSet->SetStatistics(true, false, true, false, false, true);
    EXPECT_EQ(stack->ActiveIndex(), before + 1);
    for (VNTwoDimensionDataRenderHistogram* renderer : { first, second }) {
        EXPECT_TRUE(renderer->GetShowStatistics());
        EXPECT_TRUE(renderer->GetShowMean());
        EXPECT_TRUE(renderer->GetShowTotalCount());
        ASSERT_NE(renderer->GetMeanLine(), nullptr);
        EXPECT_TRUE(renderer->GetMeanLine()->isVisible());
    }
    stack->Undo();
    EXPECT_FALSE(first->GetShowStatistics());
    EXPECT_FALSE(second->GetShowMean());
    stack->Redo();
    EXPECT_TRUE(second->GetShowMean());

    // Without the master switch the overlays stay hidden whatever the others say.
    mRenderSet->SetStatistics(false, true, true, true, true, true);
    EXPECT_TRUE(first->GetShowMean());
    ASSERT_NE(first->GetMeanLine(), nullptr);
    EXPECT_FALSE(first->GetMeanLine()->isVisible());
}

} // namespace
