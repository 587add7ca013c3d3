#include "_OrvikGUILib/CrossPlatform/plot/model/ZReadoutLayout.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>

namespace {

using Box = ZReadoutLayout::Box;
using Input = ZReadoutLayout::Input;
using Place = ZReadoutLayout::Place;

const QRectF Area(0, 0, 600, 400);

Box MakeBox(const QString& key, int kind, const QSizeF& size, const QPointF& wish)
{
    Box box;
    box.mKey = key;
    box.mKind = kind;
    box.mSize = size;
    box.mWish = wish;
    box.mAvoidsPoints = kind != ZReadoutLayout::Statistic;
    return box;
}

Box Legend(const QSizeF& size = QSizeF(120, 90))
{
    Box box = MakeBox(QStringLiteral("legend"), ZReadoutLayout::Legend, size,
        QPointF(Area.right() - size.width() - 4, Area.top() + 4));
    box.mScales = { 1.0 };
    box.mAvoidsYielding = false;
    return box;
}

Box Statistic(const QString& name, double y)
{
    return MakeBox(name, ZReadoutLayout::Statistic, QSizeF(110, 20), QPointF(0, y));
}

QRectF PlacedRect(const Input& input, const QVector<Place>& places, int index)
{
    return QRectF(places[index].mTopLeft, input.mBoxes[index].mSize * places[index].mScale);
}

// Every box inside the area, and none on another or closer to it than the gap.
QStringList Misplaced(const Input& input, const QVector<Place>& places)
{
    QStringList found;
    for (int i = 0; i < places.size(); ++i) {
        const QRectF one = PlacedRect(input, places, i);
        if (!input.mArea.contains(one))
            found << input.mBoxes[i].mKey + QStringLiteral(" out of the area");
        for (int j = i + 1; j < places.size(); ++j) {
            const QRectF other = PlacedRect(input, places, j);
            if (one.adjusted(-input.mGap + 0.01, -input.mGap + 0.01, input.mGap - 0.01, input.mGap - 0.01)
                    .intersects(other))
                found << input.mBoxes[i].mKey + QStringLiteral(" on ") + input.mBoxes[j].mKey;
        }
    }
    return found;
}

int PointsUnder(const QRectF& place, const QVector<QRectF>& points)
{
    return int(std::count_if(
        points.begin(), points.end(), [&](const QRectF& point) { return place.intersects(point); }));
}

// A class's points on a rising line from the bottom left to the top right, as a graph of thirty runs'
// peaks against their heights draws them, each with the size of its symbol.
QVector<QRectF> RisingPoints(int count)
{
    QVector<QRectF> points;
    for (int i = 0; i < count; ++i) {
        const double x = 10 + (Area.width() - 20) * i / (count - 1);
        const double y = Area.bottom() - 10 - (Area.height() - 20) * i / (count - 1);
        points << QRectF(x - 4, y - 4, 8, 8);
    }
    return points;
}

TEST(ZReadoutLayoutTest, BoxesWithRoomTakeTheirWishesAndADraggedOneStaysWherePut)
{
    Input input;
    input.mArea = Area;
    input.mBoxes << Legend() << Statistic(QStringLiteral("Mean"), 200)
                 << MakeBox(QStringLiteral("fit"), ZReadoutLayout::Readout, QSizeF(150, 70), QPointF(40, 30));
    Box dragged
        = MakeBox(QStringLiteral("table"), ZReadoutLayout::Readout, QSizeF(100, 60), QPointF(560, 380));
    dragged.mStays = true;
    input.mBoxes << dragged;
    const QVector<Place> places = ZReadoutLayout::Compute(input);
    ASSERT_EQ(places.size(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(places[i].mTopLeft, input.mBoxes[i].mWish) << qPrintable(input.mBoxes[i].mKey);
        EXPECT_EQ(places[i].mScale, 1.0);
    }
    // Put half out of the plot, it stays as near as the plot allows.
    EXPECT_EQ(places[3].mTopLeft, QPointF(500, 340));
}

// However the boxes came and wherever they wished, none lies on another or leaves the area; those
// without room at their size are drawn smaller, down to half.
TEST(ZReadoutLayoutTest, BoxesStandApartInsideTheAreaSmallerWhereItIsCrowded)
{
    struct Case
    {
        const char* name;
        QRectF area;
        QVector<Box> boxes;
        double smallest;
    };
    // Eight statistics about one value, in a plot one box wide that holds them all stacked.
    QVector<Box> stacked;
    for (int i = 0; i < 8; ++i)
        stacked << Statistic(QStringLiteral("statistic %1").arg(i), 150 + 4 * i);
    for (Box& box : stacked)
        box.mSize = QSizeF(280, 33);
    const Box fit
        = MakeBox(QStringLiteral("fit 1"), ZReadoutLayout::Readout, QSizeF(180, 90), QPointF(200, 100));
    const Box fit2
        = MakeBox(QStringLiteral("fit 2"), ZReadoutLayout::Readout, QSizeF(180, 90), QPointF(200, 100));
    const Case cases[] = {
        { "four statistics of one value and the legend", Area,
            { Legend(), Statistic(QStringLiteral("Mean"), 190), Statistic(QStringLiteral("Std"), 190),
                Statistic(QStringLiteral("Min"), 190), Statistic(QStringLiteral("Max"), 190) },
            1.0 },
        { "two fits' boxes wishing one place beside the statistics", Area,
            { Legend(), fit, fit2, Statistic(QStringLiteral("Mean"), 120),
                Statistic(QStringLiteral("Count"), 20) },
            1.0 },
        { "eight statistics stacked in a narrow plot", QRectF(0, 0, 400, 300), stacked, 1.0 },
        { "a small plot", QRectF(0, 0, 300, 180),
            { Legend(QSizeF(100, 60)), fit, fit2, Statistic(QStringLiteral("Mean"), 80) }, 0.5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input input;
        input.mArea = c.area;
        input.mBoxes = c.boxes;
        const QVector<Place> places = ZReadoutLayout::Compute(input);
        EXPECT_TRUE(Misplaced(input, places).isEmpty()) << qPrintable(Misplaced(input, places).join("; "));
        for (const Place& place : places)
            EXPECT_GE(place.mScale, c.smallest);
        if (c.smallest == 1.0) {
            for (const Place& place : places)
                EXPECT_EQ(place.mScale, 1.0) << "a box was made smaller with room at its size";
        }
    }
}

// The same boxes give the same layout whatever order they are listed in (as a graph opened again meets
// its read-outs in another order than they were made), and placed at what it gave, each box stays.
TEST(ZReadoutLayoutTest, TheLayoutIsTheSameInEveryOrderAndStaysWhenItsPlacesAreWished)
{
    Input input;
    input.mArea = Area;
    input.mBoxes << Legend() << Statistic(QStringLiteral("Mean"), 150)
                 << Statistic(QStringLiteral("Std"), 150)
                 << MakeBox(
                        QStringLiteral("fit A"), ZReadoutLayout::Readout, QSizeF(160, 70), QPointF(420, 20))
                 << MakeBox(
                        QStringLiteral("fit B"), ZReadoutLayout::Readout, QSizeF(160, 70), QPointF(420, 20));
    input.mYielding << QRectF(300, 0, 120, 400);
    input.mPoints = RisingPoints(12);
    const QVector<Place> first = ZReadoutLayout::Compute(input);
    const auto placeOf = [](const Input& in, const QVector<Place>& places, const QString& key) {
        for (int i = 0; i < in.mBoxes.size(); ++i) {
            if (in.mBoxes[i].mKey == key)
                return places[i];
        }
        return Place();
    };
    QVector<int> order(input.mBoxes.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    int orders = 0;
    do {
        Input shuffled = input;
        for (int i = 0; i < order.size(); ++i)
            shuffled.mBoxes[i] = input.mBoxes[order[i]];
        const QVector<Place> places = ZReadoutLayout::Compute(shuffled);
        for (const Box& box : input.mBoxes)
            EXPECT_EQ(placeOf(shuffled, places, box.mKey), placeOf(input, first, box.mKey))
                << qPrintable(box.mKey) << " in order " << orders;
        ++orders;
    } while (std::next_permutation(order.begin(), order.end()));

    Input again = input;
    for (int i = 0; i < again.mBoxes.size(); ++i)
        again.mBoxes[i].mWish = first[i].mTopLeft;
    EXPECT_EQ(ZReadoutLayout::Compute(again), first);
}

// A legend over the points a graph draws moves where it hides none of them, as near its corner as that
// allows; where no place is clear, it takes the one that hides the fewest. A statistic keeps to its
// value's line over the data.
TEST(ZReadoutLayoutTest, TheLegendMovesOffThePointsAndAStatisticKeepsToItsLine)
{
    struct Case
    {
        const char* name;
        QVector<QRectF> points;
        int hidden;
    };
    QVector<QRectF> everywhere;
    for (int x = 0; x < 600; x += 30)
        for (int y = 0; y < 400; y += 30)
            everywhere << QRectF(x + 2, y + 2, 8, 8);
    QVector<QRectF> crowded;
    for (const QRectF& point : everywhere) {
        if (point.x() >= 130 || point.y() >= 100)
            crowded << point;
    }
    const Case cases[] = {
        { "thirty runs on a rising line", RisingPoints(30), 0 },
        { "points everywhere but in the top left corner", crowded, 0 },
        { "points everywhere", everywhere, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input input;
        input.mArea = Area;
        input.mPoints = c.points;
        input.mBoxes << Legend() << Statistic(QStringLiteral("Mean"), 100);
        const QVector<Place> places = ZReadoutLayout::Compute(input);
        const QRectF legend = PlacedRect(input, places, 0);
        EXPECT_TRUE(Area.contains(legend));
        if (c.hidden >= 0) {
            EXPECT_EQ(PointsUnder(legend, c.points), c.hidden);
        } else {
            // No place is clear: it hides no more than at its corner.
            EXPECT_LE(PointsUnder(legend, c.points),
                PointsUnder(QRectF(input.mBoxes[0].mWish, input.mBoxes[0].mSize), c.points));
        }
        EXPECT_EQ(places[1].mTopLeft, QPointF(0, 100)) << "the statistic left its line";
    }
    // With the points clear of its corner, it stays there.
    Input clear;
    clear.mArea = Area;
    clear.mPoints = { QRectF(20, 300, 8, 8), QRectF(100, 250, 8, 8) };
    clear.mBoxes << Legend();
    EXPECT_EQ(ZReadoutLayout::Compute(clear).first().mTopLeft, clear.mBoxes.first().mWish);
}

// A read-out keeps clear of a range drawn over the data while there is room beside it, and of the point
// it reads; with no room it covers the range rather than another read-out. The legend ignores ranges.
TEST(ZReadoutLayoutTest, ReadoutsKeepClearOfARangeWhileThereIsRoomAndOfTheirOwnPoint)
{
    Box fit = MakeBox(QStringLiteral("fit"), ZReadoutLayout::Readout, QSizeF(150, 60), QPointF(250, 150));
    fit.mOwnPoint = QRectF(100, 170, 12, 12);
    Input input;
    input.mArea = Area;
    input.mBoxes << fit << Legend();
    input.mYielding << QRectF(200, 0, 250, 400);
    QVector<Place> places = ZReadoutLayout::Compute(input);
    QRectF placed = PlacedRect(input, places, 0);
    EXPECT_FALSE(placed.intersects(input.mYielding.first())) << "the fit lies on the range";
    EXPECT_FALSE(placed.intersects(fit.mOwnPoint)) << "the fit hides its own point";
    EXPECT_EQ(places[1].mTopLeft, input.mBoxes[1].mWish) << "the legend moved off the range";

    // A range over the whole plot: the fit stays where it wished, on the range.
    input.mYielding = { Area };
    places = ZReadoutLayout::Compute(input);
    EXPECT_EQ(places[0].mTopLeft, QPointF(250, 150));
    EXPECT_TRUE(Misplaced(input, places).isEmpty());
}

} // namespace
