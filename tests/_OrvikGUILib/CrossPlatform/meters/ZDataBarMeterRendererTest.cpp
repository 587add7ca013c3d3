/*
 * The tests check a renderer that draws one bar per column beside an axis: which state a value
 * gets within a range, where its bar lies, which gridlines appear, what is painted, and how the
 * mouse selects and scrolls. FixedColumns supplies the values and records selections, and GridAxis
 * supplies the range and, on request, a fixed grid. ComputeBarRect takes its range and value as
 * arguments, so the geometry tests use the columns for their count alone. Painting tests set the
 * axis and the column values first, then draw into an image and look at single pixels.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/meters/IBarMeterColumnOwner.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZDataBarMeterRenderer.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QColor>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {
// Columns with fixed newest values, all drawn in one colour.
class FixedColumns : public IBarMeterColumnOwner
{
public:
    int GetColumnCount() const override { return int(mValues.size()); }
    int GetDataColumnCount() const override { return int(mValues.size()); }
    // A column out of range returns false and leaves the three outputs untouched.
    bool GetColumnValue(int column, ZDataValue& value, QString& text, QColor& colour) const override
    {
        if (column < 0 || column >= int(mValues.size()))
            return false;
        value = ZDataValue::MakeSet(mValues[size_t(column)]);
        text = QString::number(mValues[size_t(column)]);
        colour = mColour;
        return true;
    }
    bool GetSelectedStatistic(int&) const override { return false; }
    void ChangeColumnMeasurement(int, const ZDataToken&, const ZDataToken&) override { }
    void ChangeColumnUnit(int, int, int) override { }
    void UpdateBars() override { }
    void OnColumnStatistics(const ZStatisticsRecord&) override { }
    // Records the column, so the mouse tests can see both which one was chosen and how often.
    void SelectColumn(int column) override { mSelected.push_back(column); }
    void ShowDropIndicator(int, int) override { }
    void MoveColumn(int, int) override { }
    bool IsHorizontal() const override { return false; }
    bool AcceptsToken(const ZDataToken&) const override { return true; }

    // One column by default, so its stripe takes the whole area.
    std::vector<double> mValues { 0.0 };
    QColor mColour = QColor(0, 0, 255);
    std::vector<int> mSelected;
};

// An axis that reports the grid the test gives it.
class GridAxis : public ZLinearAxis
{
public:
    GridAxis(QGraphicsItem* parent, bool horizontal)
        : ZLinearAxis(parent, nullptr, nullptr, horizontal, true)
    {
    }
    void GetGridInfo(int& minorCount, int& majorCount, double& firstMajor, double& majorSize, double& span,
        int& decimals) override
    {
        // A negative count, the default, passes the question on to the real axis. A count of zero
        // or more replaces its answer, with no minor lines and with span left as the caller passed
        // it.
        if (mMajorCount < 0) {
            ZLinearAxis::GetGridInfo(minorCount, majorCount, firstMajor, majorSize, span, decimals);
            return;
        }
        minorCount = 0;
        majorCount = mMajorCount;
        firstMajor = mFirstMajor;
        majorSize = mMajorSize;
        decimals = 1;
    }
    int mMajorCount = -1;
    double mFirstMajor = 0.0;
    double mMajorSize = 1.0;
};

// A bar area of 200 by 100 beside its axis, both children of one widget, so that the axis's pixels
// are the bar area's.
class BarArea : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mScene.addItem(&mParent);
        mAxis = new GridAxis(&mParent, mHorizontal);
        mArea = new ZDataBarMeterRenderer(&mParent, &mColumns);
        Place(QSizeF(200, 100));
        mArea->SetAxis(mAxis);
    }
    // The two share the edge along which values run: the same left and width when horizontal, the
    // same top and height when vertical. A value's pixel on the axis is then its pixel in the
    // area, which matters again each time a test changes the size.
    void Place(const QSizeF& size)
    {
        if (mHorizontal) {
            mArea->setGeometry(QRectF(QPointF(40, 30), size));
            mAxis->setGeometry(QRectF(40, 30 + size.height(), size.width(), 30));
        } else {
            mArea->setGeometry(QRectF(QPointF(30, 30), size));
            mAxis->setGeometry(QRectF(0, 30, 30, size.height()));
        }
    }
    // The image has the size of the area and paint is called directly, so pixel coordinates are
    // the area's own. White means that nothing was drawn there.
    QImage Paint()
    {
        QImage image(mArea->size().toSize(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        mArea->paint(&painter, nullptr, nullptr);
        return image;
    }
    // Asks for column 0; the rectangle is copied out just when the caller wants it.
    BarState State(double minimum, double maximum, double value, QRectF* rect = nullptr)
    {
        QRectF out;
        const BarState state = mArea->ComputeBarRect(0, minimum, maximum, value, out);
        if (rect)
            *rect = out;
        return state;
    }

    // Read by SetUp, so a derived fixture has to set it in its constructor, which runs before
    // SetUp.
    bool mHorizontal = false;
    // Declared before mParent so that it is destroyed after it. The parent then leaves the scene
    // in its own destructor and takes the axis and the area along as its children; the other way
    // round, the scene would delete a member object.
    QGraphicsScene mScene;
    QGraphicsWidget mParent;
    FixedColumns mColumns;
    GridAxis* mAxis = nullptr;
    ZDataBarMeterRenderer* mArea = nullptr;
};

class HorizontalBarArea : public BarArea
{
protected:
    HorizontalBarArea() { mHorizontal = true; }
};
} // namespace

TEST_F(HorizontalBarArea, BarsRunFromTheLeftAndColumnsStackDownwards)
{
    mColumns.mValues = { 1, 2 };
    QRectF bar;
    // Here 20 units cover 200 pixels, so -5 lies at 50 and zero at 100. The bar runs between them,
    // in the lower of two 50-pixel stripes.
    EXPECT_EQ(int(mArea->ComputeBarRect(1, -10, 10, -5, bar)), int(BarState::ToZero));
    EXPECT_NEAR(bar.left(), 50.0, 1e-9);
    EXPECT_NEAR(bar.right(), 100.0, 1e-9);
    EXPECT_NEAR(bar.top(), 50.0, 1e-9);
    EXPECT_NEAR(bar.height(), 50.0, 1e-9);
    // From 2 to 10 there are 25 pixels per unit, so 6 ends at 100. Zero is outside the range, and
    // the bar starts at the left edge instead.
    EXPECT_EQ(int(mArea->ComputeBarRect(0, 2, 10, 6, bar)), int(BarState::FromMinimumEdge));
    EXPECT_NEAR(bar.left(), 0.0, 1e-9);
    EXPECT_NEAR(bar.right(), 100.0, 1e-9);
    EXPECT_NEAR(bar.top(), 0.0, 1e-9);
    // Stripes across the height: 2 columns of 50 pixels inset their bars.
    EXPECT_EQ(mArea->GetBarInset(10), 10.0);
}

// The table goes through ranges above zero, across zero and below zero. Zero itself depends on the
// range: in 0..10 it sits at the minimum and counts as at or below it, while in -10..10 it is a
// bar from zero. A value beyond the range also splits: 12 in 0..10 still starts at a real zero,
// but in 2..10 it fills the whole stripe.
TEST_F(BarArea, EveryValueFallsIntoTheStateOfItsRangeAndSign)
{
    struct Case
    {
        double mMinimum;
        double mMaximum;
        double mValue;
        BarState mState;
    };
    const Case cases[] = {
        { 0, 10, 12, BarState::FromZeroToMaximumEdge },
        { 0, 10, -2, BarState::NegativeBelowPositiveRange },
        { 0, 10, 5, BarState::FromZero },
        { 0, 10, 0, BarState::AtOrBelowPositiveMinimum },
        { 2, 10, 5, BarState::FromMinimumEdge },
        { 2, 10, 12, BarState::WholeStripePositive },
        { 2, 10, 1, BarState::AtOrBelowPositiveMinimum },
        { -10, 10, 0, BarState::FromZero },
        { -10, 10, 12, BarState::FromZeroToMaximumEdge },
        { -10, 10, -15, BarState::FromMinimumEdgeToZero },
        { -10, 10, -5, BarState::ToZero },
        { -10, 0, -5, BarState::ToZero },
        { -10, 0, -12, BarState::FromMinimumEdgeToZero },
        { -10, 0, 3, BarState::PositiveAboveNegativeRange },
        { -10, -2, -12, BarState::WholeStripeNegative },
        { -10, -2, -5, BarState::ToMaximumEdge },
        { -10, -2, -1, BarState::NegativeAboveNegativeMaximum },
        { -10, -2, 1, BarState::PositiveAboveNegativeRange },
        { 0, 10, std::nan(""), BarState::NoValue },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mMinimum << ".." << c.mMaximum << " value " << c.mValue);
        const BarState state = State(c.mMinimum, c.mMaximum, c.mValue);
        EXPECT_EQ(int(state), int(c.mState));
        // The sign tests rest on the numeric order of the states: 0 to 5 are positive, 6 to 11
        // negative, and NoValue has to be neither. A state inserted in between would shift these
        // groups.
        EXPECT_EQ(IsPositiveBarState(state), int(c.mState) < 6);
        EXPECT_EQ(IsNegativeBarState(state), int(c.mState) >= 6 && int(c.mState) <= 11);
    }
}

TEST_F(BarArea, BarsSpanFromTheirEndsAndShortBarsAroundZeroKeepTwoPixels)
{
    struct Case
    {
        double mMinimum;
        double mMaximum;
        double mValue;
        double mTop;
        double mBottom;
    };
    // The area is 100 high; values grow upwards from its bottom.
    const Case cases[] = {
        { 0, 10, 5, 50, 100 },
        { 2, 10, 6, 50, 100 },
        { -10, 10, 0, 49, 51 },
        { -10, 10, 0.001, 48, 50 },
        { -10, 10, -0.001, 50, 52 },
        { -10, 10, -15, 50, 100 },
        { -10, 10, 5, 25, 50 },
        { -10, -2, -6, 0, 50 },
        { 2, 10, 12, 0, 100 },
    };
    // In -10..10 one unit is 5 pixels and zero lies at 50. The value 0.001 would give a bar of
    // 0.005 pixels, so it is stretched to two, upwards to 48; -0.001 is stretched downwards to 52,
    // and an exact zero gets one pixel on each side. In -10..-2 the bar for -6 hangs from the top
    // edge, because zero lies above the range.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mMinimum << ".." << c.mMaximum << " value " << c.mValue);
        QRectF bar;
        State(c.mMinimum, c.mMaximum, c.mValue, &bar);
        EXPECT_NEAR(bar.top(), c.mTop, 1e-9);
        EXPECT_NEAR(bar.bottom(), c.mBottom, 1e-9);
        // The rectangle spans the full stripe of 200 pixels, although stripes this wide have an
        // inset; ComputeBarRect does not take it off.
        EXPECT_EQ(bar.left(), 0.0);
        EXPECT_EQ(bar.width(), 200.0);
    }
    // Three columns share the width; the third takes the last stripe.
    mColumns.mValues = { 1, 2, 3 };
    QRectF third;
    // Each stripe is 200 / 3 pixels wide, so the third starts at 400 / 3.
    mArea->ComputeBarRect(2, 0, 10, 5, third);
    EXPECT_NEAR(third.left(), 400.0 / 3.0, 1e-9);
    EXPECT_NEAR(third.width(), 200.0 / 3.0, 1e-9);
}

TEST(BarStateTest, LabelPlacementsAndVisibilityFollowTheStateGroups)
{
    // Indexed by the state's number, so the order of the entries has to follow the enum.
    const int vertical[] = { 1, 2, 0, 0, 0, 2, 1, 1, 1, 3, 0, 3, 8 };
    for (int code = 0; code <= 12; ++code) {
        SCOPED_TRACE(code);
        const BarState state = BarState(code);
        EXPECT_EQ(BarLabelPlacement(state, false), vertical[code]);
        // A horizontal placement is the vertical one plus 4, as 3 becomes 7, except that 8 is the
        // same in both directions.
        EXPECT_EQ(BarLabelPlacement(state, true), vertical[code] == 8 ? 8 : vertical[code] + 4);
        // A hidden bar still has a label placement, so the two answers have to be asked for
        // separately.
        const bool hidden = code == 0 || code == 4 || code == 6 || code == 10 || code == 12;
        EXPECT_EQ(BarIsVisible(state), !hidden);
    }
}

TEST_F(BarArea, StripesOfFiftyPixelsAndMoreInsetTheirBars)
{
    // Four columns make stripes of 196 / 4 = 49 and 200 / 4 = 50 pixels. The limit itself counts
    // as wide enough.
    mColumns.mValues = { 1, 2, 3, 4 };
    Place(QSizeF(196, 100));
    EXPECT_EQ(mArea->GetBarInset(10), 0.0) << "49-pixel stripes";
    Place(QSizeF(200, 100));
    EXPECT_EQ(mArea->GetBarInset(10), 10.0) << "50-pixel stripes";
}

TEST_F(BarArea, GridlinesDropTheBottomLineAndDrawZeroBlackOverGrey)
{
    ASSERT_TRUE(mAxis->SetRange(-50.0, 50.0));
    mAxis->mMajorCount = 4;
    mAxis->mFirstMajor = -50.0;
    mAxis->mMajorSize = 25.0;
    // The lines have to be computed again after the axis changes. One unit is one pixel here: the
    // steps -25, 0, 25 and 50 lie at 75, 50, 25 and 0 from the top, which puts zero at index 1 and
    // the line for 25 at index 2.
    mArea->ComputeVerticalGridlines();
    ASSERT_EQ(mArea->GetGridlines().size(), 4) << "the line for -50 lies on the bottom edge";
    ASSERT_EQ(mArea->GetZeroLineIndex(), 1);
    const int zeroRow = int(std::lround(mArea->GetGridlines().at(1).y1()));
    const int quarterRow = int(std::lround(mArea->GetGridlines().at(2).y1()));
    EXPECT_EQ(zeroRow, 50);
    EXPECT_EQ(quarterRow, 25);

    mColumns.mValues = { 0.0 };
    const QImage image = Paint();
    EXPECT_EQ(QColor(image.pixel(5, zeroRow)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(5, quarterRow)), QColor(192, 192, 192));
    // Three rows further down the ground is white again, so the line is a thin one.
    EXPECT_EQ(QColor(image.pixel(5, quarterRow + 3)), QColor(Qt::white));

    // A range from zero: the line for 0 is the bottom edge, and there is no zero line.
    ASSERT_TRUE(mAxis->SetRange(0.0, 100.0));
    mAxis->mFirstMajor = 0.0;
    mArea->ComputeVerticalGridlines();
    EXPECT_EQ(mArea->GetZeroLineIndex(), -1);
}

TEST_F(BarArea, TooManyDivisionsGiveNoGridAndTooManyVisitsStopAtForty)
{
    ASSERT_TRUE(mAxis->SetRange(0.0, 100.0));
    // A count of 41 is refused as a whole: the grid is left empty and the zero line index is -1,
    // with one log line giving the count.
    mAxis->mMajorCount = 41;
    {
        // Kept in its own scope, so this capture ends before the next one starts.
        LogCapture log;
        mArea->ComputeVerticalGridlines();
        EXPECT_TRUE(mArea->GetGridlines().isEmpty());
        EXPECT_EQ(mArea->GetZeroLineIndex(), -1);
        EXPECT_EQ(log.Count(QStringLiteral("ComputeVerticalGridlines INVALID Input: Major-41")), 1);
    }
    // The count of 10 passes the check but does not end the walk. From 1.0 in steps of 0.5 there
    // would be 199 lines up to 100, so the walk is cut off after 40 of them, at 20.5, and logged.
    mAxis->mMajorCount = 10;
    mAxis->mFirstMajor = 1.0;
    mAxis->mMajorSize = 0.5;
    LogCapture log;
    mArea->ComputeVerticalGridlines();
    EXPECT_EQ(mArea->GetGridlines().size(), 40);
    EXPECT_TRUE(log.Contains(QStringLiteral("SAFETY EXIT: First Major-1.0 Size-0.5 Unit Maximum-100.0")))
        << log.Lines().join('\n').toStdString();
}

TEST_F(BarArea, RoundedEndsMarkRealEndsAndOpenStripesOnlyTheirLongEdges)
{
    // No gridline falls inside the range.
    mAxis->mMajorCount = 0;
    // The first line lies far beyond both ranges used below, so no gridline crosses the pixels
    // looked at.
    mAxis->mFirstMajor = 1000.0;
    ASSERT_TRUE(mAxis->SetRange(2.0, 10.0));
    // A stripe of 40 pixels is below the 50-pixel limit and gets no inset. The bar then reaches
    // both sides, and its corners lie at x 1 and 38.
    Place(QSizeF(40, 100));
    mArea->ComputeVerticalGridlines();
    ASSERT_TRUE(mArea->GetGridlines().isEmpty());
    // In 2..10 the value 6 lies halfway, so the top of the bar is at row 50 and its corners show
    // in row 51.
    mColumns.mValues = { 6.0 };
    QImage image = Paint();
    const QColor blue(0, 0, 255);
    // State 1: the top (its value) is rounded, the bottom runs on square and unframed.
    EXPECT_EQ(QColor(image.pixel(1, 51)), QColor(Qt::white)) << "rounded corner at the value";
    EXPECT_EQ(QColor(image.pixel(38, 51)), QColor(Qt::white)) << "both corners at the value";
    EXPECT_EQ(QColor(image.pixel(38, 60)), blue) << "the long edge runs straight below the corner";
    EXPECT_EQ(QColor(image.pixel(20, 70)), blue);
    EXPECT_EQ(QColor(image.pixel(2, 99)), blue) << "square, filled min end";

    // State 5 from a range across zero: all four corners rounded.
    ASSERT_TRUE(mAxis->SetRange(-10.0, 10.0));
    // With 5 pixels per unit the bar runs from row 20, the value, to row 50, zero. Both ends are
    // real ones, so corners are checked just inside each, at rows 21 and 49.
    mColumns.mValues = { 6.0 };
    image = Paint();
    for (const QPoint& corner : { QPoint(1, 21), QPoint(38, 21), QPoint(1, 49), QPoint(38, 49) })
        EXPECT_EQ(QColor(image.pixel(corner)), QColor(Qt::white)) << corner.x() << "," << corner.y();
    EXPECT_EQ(QColor(image.pixel(20, 35)), blue);
    EXPECT_EQ(QColor(image.pixel(38, 35)), blue);

    ASSERT_TRUE(mAxis->SetRange(2.0, 10.0));
    // The value lies above the range and zero below it, so neither end of the bar is in view. The
    // long sides are framed, and the fill runs off both short ends.
    mColumns.mValues = { 12.0 };
    image = Paint();
    EXPECT_EQ(QColor(image.pixel(0, 50)), QColor(Qt::black)) << "long edge drawn";
    EXPECT_EQ(QColor(image.pixel(20, 0)), blue) << "no line across the open top";
    EXPECT_EQ(QColor(image.pixel(20, 99)), blue) << "no line across the open bottom";
}

TEST_F(BarArea, AClickSelectsTheColumnUnderThePointerAndADragScrollsInOneUndoStep)
{
    // The undo stack is shared by the whole process, so one left by another test is replaced with
    // an empty one.
    ZUndoStack::DestroyInstance();
    ZUndoStack::Initialize(true);
    mColumns.mValues = { 1, 2, 3, 4 };
    ASSERT_TRUE(mAxis->SetRange(0.0, 100.0));
    // Sends the event straight to the area, with no view involved. The left button is named as the
    // cause each time, while the buttons still held differ: left during press and move, none on
    // release.
    auto send = [&](QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons) {
        QGraphicsSceneMouseEvent event(type);
        event.setPos(at);
        event.setScenePos(mArea->mapToScene(at));
        event.setButton(Qt::LeftButton);
        event.setButtons(buttons);
        mScene.sendEvent(mArea, &event);
    };
    // Four columns of 50 pixels: 120 falls into the third, which has index 2.
    send(QEvent::GraphicsSceneMousePress, QPointF(120, 50), Qt::LeftButton);
    send(QEvent::GraphicsSceneMouseRelease, QPointF(120, 50), Qt::NoButton);
    EXPECT_EQ(mColumns.mSelected, std::vector<int>({ 2 }));
    // 100 is the border between columns 1 and 2.
    send(QEvent::GraphicsSceneMousePress, QPointF(100, 50), Qt::LeftButton);
    send(QEvent::GraphicsSceneMouseRelease, QPointF(100, 50), Qt::NoButton);
    EXPECT_EQ(mColumns.mSelected.back(), 1) << "a shared border belongs to the lower column";

    const int start = ZUndoStack::Instance()->ActiveIndex();
    send(QEvent::GraphicsSceneMousePress, QPointF(20, 50), Qt::LeftButton);
    // Two moves of 10 pixels each, so that the step count below shows whether they are merged into
    // one undo step.
    send(QEvent::GraphicsSceneMouseMove, QPointF(20, 60), Qt::LeftButton);
    send(QEvent::GraphicsSceneMouseMove, QPointF(20, 70), Qt::LeftButton);
    send(QEvent::GraphicsSceneMouseRelease, QPointF(20, 70), Qt::NoButton);
    // The two entries are those of the clicks above.
    EXPECT_EQ(mColumns.mSelected.size(), 2u) << "a drag selects nothing";
    EXPECT_NEAR(mAxis->GetMinimum(), 20.0, 1e-9) << "20 pixels down on a 100-pixel axis of 100 units";
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), start + 1);
    // One undo takes back the whole drag, not just its last move.
    ZUndoStack::Instance()->Undo();
    EXPECT_NEAR(mAxis->GetMinimum(), 0.0, 1e-9);
    ZUndoStack::DestroyInstance();
}
