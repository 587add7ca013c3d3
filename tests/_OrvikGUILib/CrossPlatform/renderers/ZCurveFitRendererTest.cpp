#include "tests/support/bundles/TableTestBundle2D.h"
#include "tests/support/plot/FakeLinearAxisOwner.h"
#include "tests/support/plot/SceneAxis.h"
#include "tests/support/renderers/FixedCurveFitBundle.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataCurveFitFunction.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRenderer.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZCurveFitRenderer.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZLinearCurveFitRenderer.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using Kind = ZData::IDataCurveFitFunction;

class CurveFitRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mDataArea = new QGraphicsRectItem(0, 0, 400, 300);
        mDataArea->setPen(Qt::NoPen);
        mScene.addItem(mDataArea);
        mXAxis = MakeAxis(true, 400);
        mYAxis = MakeAxis(false, 300);
    }

    ZLinearAxis* MakeAxis(bool horizontal, int length)
    {
        return MakeSceneAxis(mScene, &mAxisOwner, horizontal, length);
    }

    // A renderer of the bundle over the data area, drawing one black pixel line without antialiasing.
    template <typename Renderer = ZCurveFitRenderer>
    Renderer* Make(FixedCurveFitBundle* bundle, int32_t fitType, double xLow, double xHigh, double yLow,
        double yHigh, double width = 400)
    {
        mXAxis->SetRange(xLow, xHigh);
        mYAxis->SetRange(yLow, yHigh);
        EXPECT_EQ(mXAxis->GetMinimum(), xLow);
        EXPECT_EQ(mYAxis->GetMaximum(), yHigh);
        auto* renderer = new Renderer(mDataArea, &mItem, bundle, nullptr, nullptr, mYAxis);
        renderer->SetCurveFitType(fitType);
        renderer->setGeometry(QRectF(0, 0, width, 300));
        renderer->mColorChoiceStrategy = 0;
        renderer->mBaseColor = QColor(200, 0, 0);
        renderer->mAntialiasedDrawing = false;
        renderer->SetIndependentAxis(mXAxis);
        renderer->RestartRefresh();
        mItem.SetCurveFitRenderer(renderer);
        return renderer;
    }

    QImage Paint(ZContinuousDataRenderer* renderer)
    {
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        renderer->paint(&painter, nullptr, nullptr);
        return image;
    }

    // Paints until the walk ends; the number of paints it took.
    int PaintToEnd(ZContinuousDataRenderer* renderer, QImage* last = nullptr)
    {
        int paints = 0;
        do {
            QImage image = Paint(renderer);
            if (last)
                *last = image;
            ++paints;
        } while (renderer->IsRefreshing() && paints < 100);
        return paints;
    }

    QPointF Pixel(double x, double y) const
    {
        return QPointF(mXAxis->ValueToPixel(x), mYAxis->ValueToPixel(y));
    }

    static bool Crosses(const QLineF& line, double pixelX)
    {
        return std::min(line.x1(), line.x2()) < pixelX && std::max(line.x1(), line.x2()) > pixelX;
    }

    // Curve-coloured pixels in one column of the image.
    static int ColouredInColumn(const QImage& image, int column)
    {
        int count = 0;
        for (int row = 0; row < image.height(); ++row)
            count += image.pixelColor(column, row) == QColor(200, 0, 0) ? 1 : 0;
        return count;
    }

    TestClock mClock;
    FakeLinearAxisOwner mAxisOwner;
    ZCurveFitDisplayItem mItem { 0 };
    QGraphicsScene mScene;
    QGraphicsRectItem* mDataArea = nullptr;
    ZLinearAxis* mXAxis = nullptr;
    ZLinearAxis* mYAxis = nullptr;
};

// Each fit over an axis that holds its break (or none), and what the finished curve must show.
struct CurveCase
{
    const char* mName;
    int mKind;
    int mTerms;
    QVector<double> mParameters;
    int32_t mFitType;
    double mBreakX; // NaN: the curve has no break
    bool mLeftBranch;
    bool mRightBranch;
};

class CurveShapeTest : public CurveFitRendererTest, public ::testing::WithParamInterface<CurveCase>
{
};

TEST_P(CurveShapeTest, CurveIsCompleteAndBreaksOnlyWhereTheFitHasNoValue)
{
    const CurveCase& c = GetParam();
    FixedCurveFitBundle bundle(c.mKind, c.mParameters, c.mTerms);
    ZCurveFitRenderer* renderer = Make(&bundle, c.mFitType, -5, 5, -10, 10);

    QImage image;
    const qint64 before = bundle.mEvaluations;
    PaintToEnd(renderer, &image);

    // Steep parts refine the walk, yet it costs no more than sampling every half pixel of the axis.
    EXPECT_LE(bundle.mEvaluations - before, 2 * 400 + 1);
    const QVector<QLineF>& segments = renderer->GetSegments();
    ASSERT_FALSE(segments.isEmpty());
    EXPECT_FALSE(renderer->IsRefreshing());
    if (std::isnan(c.mBreakX)) {
        // One connected line from the left edge to the right edge.
        for (int i = 1; i < segments.size(); ++i)
            EXPECT_EQ(segments.at(i).p1(), segments.at(i - 1).p2()) << i;
        EXPECT_NEAR(segments.first().x1(), 0.0, 1e-6);
        EXPECT_NEAR(segments.last().x2(), 400.0, 1e-6);
        return;
    }
    const double breakPixel = mXAxis->ValueToPixel(c.mBreakX);
    for (const QLineF& segment : segments)
        EXPECT_FALSE(Crosses(segment, breakPixel)) << segment.x1() << " " << segment.x2();
    // The branches are drawn, and no column of curve colour stands at the break.
    if (c.mLeftBranch)
        EXPECT_LT(segments.first().x1(), breakPixel - 20);
    else
        EXPECT_GE(segments.first().x1(), breakPixel);
    if (c.mRightBranch)
        EXPECT_GT(segments.last().x2(), breakPixel + 20);
    else
        EXPECT_LE(segments.last().x2(), breakPixel);
    const int column = static_cast<int>(std::floor(breakPixel));
    EXPECT_LT(ColouredInColumn(image, column), 60);
    // The drawn curve passes through the fit's value a little off the break.
    for (double x : { c.mBreakX - 2.5, c.mBreakX + 2.5 }) {
        ZDataValue y;
        bundle.GetDependentValueAt(ZDataValue::MakeSet(x), y);
        if (!y.IsSet() || y.GetValue() < -10 || y.GetValue() > 10)
            continue;
        const QPoint p = Pixel(x, y.GetValue()).toPoint();
        bool near = false;
        for (int dx = -1; dx <= 1 && !near; ++dx)
            for (int dy = -2; dy <= 2 && !near; ++dy)
                near = image.pixelColor(p.x() + dx, p.y() + dy) == QColor(200, 0, 0);
        EXPECT_TRUE(near) << x;
    }
}

const double NoBreak = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(Fits, CurveShapeTest,
    ::testing::Values(
        // y = 1 + 2 / (x - 0.5): the asymptote at x = 0.5.
        CurveCase {
            "Inverse", Kind::Inverse, 0, { 1, 2, 0.5 }, ZCurveFitRenderer::InverseFit, 0.5, true, true },
        // y = 2 ln(x) + 1 over an axis that spans zero: no value left of zero.
        CurveCase { "NaturalLog", Kind::LogNatural, 0, { 2, 1, 0, 1 }, ZCurveFitRenderer::NaturalLogFit, 0.0,
            false, true },
        CurveCase { "Quadratic", Kind::Polynomial, 3, { -4, 0.5, 0.5 }, 2, NoBreak, true, true }),
    [](const auto& info) { return std::string(info.param.mName); });

TEST_F(CurveFitRendererTest, LogarithmicFitsNeverJoinAcrossZero)
{
    // A curve with values on both sides of zero: only the fit type decides whether they are joined.
    struct Case
    {
        int32_t mFitType;
        bool mJoined;
    };
    for (const Case& c : { Case { ZCurveFitRenderer::NaturalLogFit, false },
             Case { ZCurveFitRenderer::Base10LogFit, false }, Case { 2, true } }) {
        FixedCurveFitBundle bundle(Kind::Polynomial, { 0 }, 1);
        bundle.mCurve = [](double x) {
            return x == 0.0 ? ZDataValue() : ZDataValue::MakeSet(0.1 * std::log(std::fabs(x)));
        };
        ZCurveFitRenderer* renderer = Make(&bundle, c.mFitType, -5, 5, -10, 10);
        PaintToEnd(renderer);
        bool crossed = false;
        for (const QLineF& segment : renderer->GetSegments())
            crossed = crossed || Crosses(segment, mXAxis->ValueToPixel(0.0));
        EXPECT_EQ(crossed, c.mJoined) << c.mFitType;
        delete renderer;
    }
}

TEST_F(CurveFitRendererTest, LinearFitIsTwoPointsAndOneSegmentFromEdgeToEdge)
{
    FixedCurveFitBundle bundle(Kind::Polynomial, { 1, 2 }, 2);
    auto* renderer = Make<ZLinearCurveFitRenderer>(&bundle, ZCurveFitRenderer::LinearFit, -5, 5, -10, 10);
    const qint64 before = bundle.mEvaluations;

    PaintToEnd(renderer);

    EXPECT_EQ(bundle.mEvaluations - before, 2);
    ASSERT_EQ(renderer->GetSegments().size(), 1);
    const QLineF line = renderer->GetSegments().first();
    // From the left edge of the axis to its right edge.
    EXPECT_NEAR(line.x1(), 0.0, 1e-6);
    EXPECT_NEAR(line.x2(), 400.0, 1e-6);
    const double leftX = mXAxis->PixelToValue(line.x1());
    const double rightX = mXAxis->PixelToValue(line.x2());
    EXPECT_NEAR(line.y1(), Pixel(leftX, 1 + 2 * leftX).y(), 0.5);
    EXPECT_NEAR(line.y2(), Pixel(rightX, 1 + 2 * rightX).y(), 0.5);
    EXPECT_EQ(renderer->GetCurveFitType(), ZCurveFitRenderer::LinearFit);
}

TEST_F(CurveFitRendererTest, BudgetFollowsWidthAndALongCurveCompletesOverSeveralPaints)
{
    FixedCurveFitBundle bundle(Kind::Polynomial, { 1, 0.5 }, 2);
    ZCurveFitRenderer* renderer = Make(&bundle, 2, -5, 5, -10, 10, 300);
    EXPECT_EQ(renderer->GetPointBudget(), 2000);
    renderer->resize(1000, 300);
    EXPECT_EQ(renderer->GetPointBudget(), 5000);
    renderer->resize(300, 300);
    EXPECT_EQ(renderer->GetPointBudget(), 2000);
    // Two points per pixel of an axis 1600 pixels long: more than one paint's budget.
    mXAxis->setGeometry(QRectF(0, 0, 1600, 30));

    EXPECT_TRUE(renderer->IsRefreshing());
    Paint(renderer);
    EXPECT_TRUE(renderer->IsRefreshing());
    const int afterFirst = renderer->GetSegments().size();
    EXPECT_EQ(afterFirst, 1999);

    // The timer repaints until the walk is done, then stops.
    int ticks = 0;
    while (renderer->IsRefreshing() && ticks < 100) {
        mClock.AdvanceMs(ZContinuousDataRenderer::RefreshIntervalMs);
        Paint(renderer);
        ++ticks;
    }
    EXPECT_GT(ticks, 0);
    EXPECT_LT(ticks, 100);
    EXPECT_GT(renderer->GetSegments().size(), afterFirst);
    EXPECT_GE(renderer->GetSegments().last().x2(), 1599.5);
    EXPECT_EQ(mClock.ArmedTimerCount(), 0);

    // A change of the axis starts the walk again from the left edge.
    ASSERT_TRUE(mXAxis->SetRange(-4, 4));
    EXPECT_TRUE(renderer->IsRefreshing());
    EXPECT_TRUE(renderer->GetSegments().isEmpty());
}

TEST_F(CurveFitRendererTest, AStepRefinedBelowTheSpacingOfDoublesStillReachesTheRightEdge)
{
    // Steep enough that the refinements shrink the step below the spacing of doubles at x.
    FixedCurveFitBundle bundle(Kind::Polynomial, { 0 }, 1);
    bundle.mCurve
        = [](double x) { return ZDataValue::MakeSet(9.0 * std::sin(x * 300.0 * 2.0 * M_PI / 10.0)); };
    ZCurveFitRenderer* renderer = Make(&bundle, 2, -5, 5, -10, 10);

    EXPECT_LT(PaintToEnd(renderer), 100);
    EXPECT_FALSE(renderer->IsRefreshing());
    ASSERT_FALSE(renderer->GetSegments().isEmpty());
    EXPECT_GE(renderer->GetSegments().last().x2(), 399.5);
}

TEST_F(CurveFitRendererTest, NothingIsDrawnWhileTheFitRunsAndTheAnchorIsTheCentre)
{
    FixedCurveFitBundle bundle(Kind::Polynomial, { 0, 0.2, 0.3 }, 3);
    ZCurveFitRenderer* renderer = Make(&bundle, 2, -5, 5, -10, 10);
    bundle.mRunning = true;
    const qint64 before = bundle.mEvaluations;

    const QImage image = Paint(renderer);

    EXPECT_EQ(bundle.mEvaluations, before);
    EXPECT_TRUE(renderer->GetSegments().isEmpty());
    EXPECT_EQ(image.pixelColor(200, static_cast<int>(Pixel(0, 0).y())), QColor(Qt::white));
    EXPECT_EQ(renderer->GetCurveAnchorPoint(), QPointF(200, 150));

    // Once the fit is done the anchor is the curve's point nearest the centre.
    bundle.mRunning = false;
    const QPointF anchor = renderer->GetCurveAnchorValue();
    EXPECT_NEAR(anchor.y(), 0.2 * anchor.x() + 0.3 * anchor.x() * anchor.x(), 1e-9);
    EXPECT_NEAR(anchor.x(), 0.0, 0.06);
}

TEST_F(CurveFitRendererTest, WithoutABundleTheAnchorIsTheMiddleAndTheStatusSaysSo)
{
    ZCurveFitRenderer* renderer = Make(nullptr, 2, 2, 6, -10, 30);

    EXPECT_EQ(renderer->GetCurveAnchorValue(), QPointF(4, 10));
    EXPECT_EQ(renderer->GetOwnerName(), QStringLiteral("CurveFit Bundle Failure"));
    Paint(renderer);
    EXPECT_TRUE(renderer->GetSegments().isEmpty());
    EXPECT_FALSE(renderer->IsRefreshing());
}

TEST_F(CurveFitRendererTest, AnchorSearchAndWalkEndOnAnAxisOfLargeValues)
{
    // Seconds since the epoch, over as narrow a range as the axis takes there.
    FixedCurveFitBundle bundle(Kind::Polynomial, { 5 }, 1);
    ZCurveFitRenderer* renderer = Make(&bundle, 2, 0, 1, 0, 10);
    const double epoch = 1.8e9;
    mXAxis->SetRange(epoch, epoch + 1e-6);
    ASSERT_GT(mXAxis->GetMinimum(), 1e9);

    const qint64 before = bundle.mEvaluations;
    const QPointF anchor = renderer->GetCurveAnchorValue();
    EXPECT_LE(bundle.mEvaluations - before, ZCurveFitRenderer::AnchorSteps);
    EXPECT_DOUBLE_EQ(anchor.y(), 5.0);
    EXPECT_LT(PaintToEnd(renderer), 5);
    EXPECT_FALSE(renderer->IsRefreshing());
}

TEST_F(CurveFitRendererTest, InfiniteValuesRunOffTheEdgeAndUnsetValuesAreSkipped)
{
    FixedCurveFitBundle bundle(Kind::Polynomial, { 1 }, 1);
    const double infinity = std::numeric_limits<double>::infinity();
    // A level line with no value left of -0.5, plus infinity on a short band and minus infinity on another.
    bundle.mCurve = [infinity](double x) {
        if (x < -0.5)
            return ZDataValue();
        if (x >= 0.0 && x < 0.02)
            return ZDataValue::MakeSet(infinity);
        if (x >= 0.5 && x < 0.52)
            return ZDataValue::MakeSet(-infinity);
        return ZDataValue::MakeSet(1.0);
    };
    ZCurveFitRenderer* renderer = Make(&bundle, 0, -1, 1, -10, 10);

    PaintToEnd(renderer);

    // Infinities sit at maximum + |maximum| = 20 and minimum - |maximum| = -20.
    const double top = mYAxis->ValueToPixel(20);
    const double bottom = mYAxis->ValueToPixel(-20);
    bool reachesTop = false;
    bool reachesBottom = false;
    for (const QLineF& segment : renderer->GetSegments()) {
        EXPECT_GE(std::min(segment.x1(), segment.x2()), mXAxis->ValueToPixel(-0.5) - 1.0);
        reachesTop = reachesTop || std::abs(std::min(segment.y1(), segment.y2()) - top) < 0.5;
        reachesBottom = reachesBottom || std::abs(std::max(segment.y1(), segment.y2()) - bottom) < 0.5;
    }
    EXPECT_TRUE(reachesTop);
    EXPECT_TRUE(reachesBottom);
}

TEST_F(CurveFitRendererTest, DrawModesDrawTheSameCurve)
{
    FixedCurveFitBundle bundle(Kind::Inverse, { 1, 2, 0.5 }, 0);
    ZCurveFitRenderer* renderer = Make(&bundle, ZCurveFitRenderer::InverseFit, -5, 5, -10, 10);
    QImage polylines;
    PaintToEnd(renderer, &polylines);
    renderer->SetDrawMode(ZContinuousDataRenderer::DrawMode::Lines);
    const QImage lines = Paint(renderer);

    int differing = 0;
    for (int row = 0; row < 300; ++row)
        for (int column = 0; column < 400; ++column)
            differing += polylines.pixel(column, row) != lines.pixel(column, row) ? 1 : 0;
    EXPECT_LT(differing, 40);
    EXPECT_GT(ColouredInColumn(polylines, 100), 0);
}

TEST_F(CurveFitRendererTest, GoingAwayTellsTheBoxAndALostAxisStopsTheDrawing)
{
    FixedCurveFitBundle bundle(Kind::Polynomial, { 1, 2 }, 2);
    ZCurveFitRenderer* renderer = Make(&bundle, 2, -5, 5, -10, 10);
    EXPECT_EQ(mItem.GetCurveFitRenderer(), renderer);

    delete mYAxis;
    mYAxis = nullptr;
    EXPECT_EQ(renderer->GetDependentAxis(), nullptr);
    Paint(renderer);
    EXPECT_TRUE(renderer->GetSegments().isEmpty());
    EXPECT_EQ(renderer->GetCurveAnchorPoint(), QPointF(200, 150));

    delete renderer;
    EXPECT_EQ(mItem.GetCurveFitRenderer(), nullptr);
}

TEST_F(CurveFitRendererTest, AShownQuadraticFitIsDrawnOverTheMeasuredSeriesOnScreen)
{
    // The measured series: three rows of y = 1 + 0.5 x + 0.25 x², drawn blue with lines between them.
    TableTestBundle2D series;
    for (double x : { 0.0, 4.0, 8.0 })
        series.Append(x, 1 + 0.5 * x + 0.25 * x * x);
    auto* measured = new VNMeasurementDataRenderer(
        mDataArea, &series, nullptr, nullptr, nullptr, mXAxis, mYAxis, nullptr, nullptr, 0, true);
    measured->mColorChoiceStrategy = 0;
    measured->mBaseColor = QColor(0, 0, 255);
    measured->mAntialiasedDrawing = false;
    measured->mShowDataPoints = false;
    measured->mLineThicknessSetting = 1;

    FixedCurveFitBundle fit(Kind::Polynomial, { 1, 0.5, 0.25 }, 3);
    ZCurveFitRenderer* curve = Make(&fit, 2, -1, 9, 0, 25);
    curve->mLineThicknessSetting = 2;
    measured->RequestRedraw();

    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    for (int paint = 0; paint < 20 && (curve->IsRefreshing() || paint == 0); ++paint) {
        QPainter painter(&image);
        mScene.render(&painter, QRectF(0, 0, 400, 300), QRectF(0, 0, 400, 300));
        mClock.AdvanceMs(ZContinuousDataRenderer::RefreshIntervalMs);
    }
    ASSERT_FALSE(curve->IsRefreshing());

    // Off the rows the line of the series runs below the curve; the curve has its colour where the fit maps.
    for (double x : { 1.5, 3.0, 6.0 }) {
        const QPoint p = Pixel(x, 1 + 0.5 * x + 0.25 * x * x).toPoint();
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy)
            found = image.pixelColor(p.x(), p.y() + dy) == QColor(200, 0, 0);
        EXPECT_TRUE(found) << x;
    }
    // The series' own line is drawn too, at the middle of its first segment.
    const QPoint chord = Pixel(2.0, (1.0 + 7.0) / 2.0).toPoint();
    bool blue = false;
    for (int dy = -1; dy <= 1 && !blue; ++dy)
        blue = image.pixelColor(chord.x(), chord.y() + dy) == QColor(0, 0, 255);
    EXPECT_TRUE(blue);
    delete measured;
}

} // namespace
