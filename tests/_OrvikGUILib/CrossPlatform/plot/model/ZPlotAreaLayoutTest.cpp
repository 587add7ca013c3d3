/*
 * Checks the rectangles ZPlotAreaLayout::Compute gives for a plot's data area and its axes. Two
 * parameterized suites build their input with Pane. One compares exact positions, worked out by
 * hand, in a pane with room for everything. The other gives very small panes or a negative
 * thickness, and asks only that no rectangle has a negative side and that each dependent axis
 * still gets one.
 */
#include "_OrvikGUILib/CrossPlatform/plot/model/ZPlotAreaLayout.h"

#include <gtest/gtest.h>

namespace {

ZPlotAreaLayout::Input Pane(double width, double height)
{
    ZPlotAreaLayout::Input input;
    input.mBounds = QRectF(0, 0, width, height);
    input.mIndependentThickness = 30;
    return input;
}

// The axis lists run outward from the data area on both sides: entry 0 is the axis next to the
// data.
struct LayoutCase
{
    // Becomes part of the test's name, so it holds only letters, digits or underscores and differs
    // from the others in its suite.
    const char* mName;
    QVector<double> mLeft;
    QVector<double> mRight;
    bool mShowIndependent;
    bool mUseInsets;
    QRectF mDataArea;
    QVector<QRectF> mLeftAxes;
    QVector<QRectF> mRightAxes;
    QRectF mIndependentAxis;
};

class PlotAreaLayoutTest : public ::testing::TestWithParam<LayoutCase>
{
};

// A 600 x 400 pane whose independent axis is 30 pixels thick.
TEST_P(PlotAreaLayoutTest, PlacesDataAreaAndAxes)
{
    const LayoutCase& c = GetParam();
    ZPlotAreaLayout::Input input = Pane(600, 400);
    input.mLeftThicknesses = c.mLeft;
    input.mRightThicknesses = c.mRight;
    input.mShowIndependentAxis = c.mShowIndependent;
    input.mUseInsets = c.mUseInsets;
    // The insets are set in every case but count only with mUseInsets: TwoLeftAxes starts its data
    // at 101, not 70. With them on, the data area is 600 - 70 - 40 = 490 wide whatever the axes
    // need.
    input.mLeftInset = 70;
    input.mRightInset = 40;

    const ZPlotAreaLayout::Result result = ZPlotAreaLayout::Compute(input);

    EXPECT_EQ(result.mDataArea, c.mDataArea);
    EXPECT_EQ(result.mLeftAxes, c.mLeftAxes);
    EXPECT_EQ(result.mRightAxes, c.mRightAxes);
    EXPECT_EQ(result.mIndependentAxis, c.mIndependentAxis);
}

// Down the pane, 5 + 360 + 2 + 30 + 3 = 400. In TwoRightAxes the data ends at 8 + 531 = 539, the
// inner axis runs from 541 to 571 and the outer from 572 to 592, 8 short of the pane's edge.
INSTANTIATE_TEST_SUITE_P(Layouts, PlotAreaLayoutTest,
    ::testing::Values(
        // Padding 3 on each side inside the margin of 5; the independent axis below a gap of 2.
        LayoutCase {
            "NoDependentAxes", {}, {}, true, false, QRectF(8, 5, 584, 360), {}, {}, QRectF(8, 367, 584, 30) },
        // 3 + 40 + 50 + 2 + 1 = 96: the inner axis ends 2 px left of the data, the outer 1 px left
        // of the inner.
        LayoutCase { "TwoLeftAxes", { 40, 50 }, {}, true, false, QRectF(101, 5, 491, 360),
            { QRectF(59, 5, 40, 360), QRectF(8, 5, 50, 360) }, {}, QRectF(101, 367, 491, 30) },
        LayoutCase { "TwoRightAxes", {}, { 30, 20 }, true, false, QRectF(8, 5, 531, 360), {},
            { QRectF(541, 5, 30, 360), QRectF(572, 5, 20, 360) }, QRectF(8, 367, 531, 30) },
        // The independent axis's height and its gap and padding go to the data area.
        LayoutCase { "IndependentHidden", { 40 }, {}, false, false, QRectF(50, 5, 542, 390),
            { QRectF(8, 5, 40, 390) }, {}, QRectF() },
        LayoutCase { "OwnerInsets", { 40 }, {}, true, true, QRectF(70, 5, 490, 360),
            { QRectF(28, 5, 40, 360) }, {}, QRectF(70, 367, 490, 30) }),
    [](const auto& info) { return std::string(info.param.mName); });

struct BadSizeCase
{
    const char* mName;
    double mWidth;
    double mHeight;
    QVector<double> mLeft;
    QVector<double> mRight;
};

class PlotAreaLayoutBadSizeTest : public ::testing::TestWithParam<BadSizeCase>
{
};

TEST_P(PlotAreaLayoutBadSizeTest, GivesNoNegativeRectangle)
{
    const BadSizeCase& c = GetParam();
    ZPlotAreaLayout::Input input = Pane(c.mWidth, c.mHeight);
    input.mLeftThicknesses = c.mLeft;
    input.mRightThicknesses = c.mRight;

    const ZPlotAreaLayout::Result result = ZPlotAreaLayout::Compute(input);

    QVector<QRectF> all { result.mDataArea, result.mIndependentAxis };
    all << result.mLeftAxes << result.mRightAxes;
    for (const QRectF& rect : all) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4")
                         .arg(rect.x())
                         .arg(rect.y())
                         .arg(rect.width())
                         .arg(rect.height())
                         .toStdString());
        EXPECT_GE(rect.width(), 0.0);
        EXPECT_GE(rect.height(), 0.0);
    }
    // An axis without room keeps its entry in the result, so rectangles and thicknesses still
    // match by index.
    EXPECT_EQ(result.mLeftAxes.size(), c.mLeft.size());
    EXPECT_EQ(result.mRightAxes.size(), c.mRight.size());
}

// AxesWiderThanPane asks for 60 + 50 + 70 = 180 pixels of a pane 100 wide, so plain subtraction
// would leave the data area a negative width.
INSTANTIATE_TEST_SUITE_P(Sizes, PlotAreaLayoutBadSizeTest,
    ::testing::Values(BadSizeCase { "Empty", 0, 0, { 40 }, { 30 } }, BadSizeCase { "OnePixel", 1, 1, {}, {} },
        BadSizeCase { "AxesWiderThanPane", 100, 80, { 60, 50 }, { 70 } },
        BadSizeCase { "NegativeThickness", 200, 100, { -40 }, {} }),
    [](const auto& info) { return std::string(info.param.mName); });

} // namespace
