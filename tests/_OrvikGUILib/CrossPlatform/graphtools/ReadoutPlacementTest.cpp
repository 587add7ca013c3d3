#include "_OrvikGUILib/CrossPlatform/graphtools/ReadoutPlacement.h"

#include <QCoreApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

const QRectF Area(0, 0, 400, 300);
const QSizeF BoxSize(100, 50);

// A box without an outline: its bounds are its rectangle.
QGraphicsRectItem* Box(const QRectF& rect, QGraphicsItem* parent)
{
    auto* item = new QGraphicsRectItem(rect, parent);
    item->setPen(Qt::NoPen);
    return item;
}

bool ClearOfAll(const QRectF& box, const QList<QRectF>& taken)
{
    for (const QRectF& other : taken) {
        if (box.intersects(other))
            return false;
    }
    return true;
}

TEST(ReadoutPlacement, ANewBoxGoesToTheNearestPlaceInsideTheAreaClearOfTheOthers)
{
    struct Case
    {
        const char* name;
        QPointF preferred;
        QList<QRectF> taken;
        QPointF expected;
    } cases[] = {
        { "room where it is wanted", QPointF(150, 100), {}, QPointF(150, 100) },
        { "wanted past the right edge", QPointF(350, 100), {}, QPointF(300, 100) },
        { "wanted above the top", QPointF(150, -30), {}, QPointF(150, 0) },
        // The nearest free corner is just below the box already there, a gap apart.
        { "on a box already shown", QPointF(150, 100), { QRectF(140, 80, 120, 40) }, QPointF(150, 125) },
        // Below both is farther than above the first.
        { "above one box and another below it", QPointF(150, 100),
            { QRectF(140, 80, 120, 40), QRectF(100, 125, 200, 60) }, QPointF(150, 25) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPointF place = ReadoutPlacement::FreePlace(Area, BoxSize, c.preferred, c.taken);
        EXPECT_NEAR(place.x(), c.expected.x(), 1.01);
        EXPECT_NEAR(place.y(), c.expected.y(), 1.01);
        const QRectF box(place, BoxSize);
        EXPECT_TRUE(Area.contains(box));
        EXPECT_TRUE(ClearOfAll(box, c.taken));
    }
}

TEST(ReadoutPlacement, WithNoRoomLeftTheBoxStaysWhereItWasWantedInsideTheArea)
{
    const QList<QRectF> full { QRectF(0, 0, 400, 140), QRectF(0, 160, 400, 140) };
    EXPECT_EQ(ReadoutPlacement::FreePlace(Area, BoxSize, QPointF(380, 120), full), QPointF(300, 120));
}

// A statistic's box follows its value: where the value puts it when that is free, else where it stood
// while that is still free, else at the nearest free place; it is not moved by the asking.
TEST(ReadoutPlacement, ABoxThatFollowsAValueGoesThereOrStaysWhereItStoodWhenThatIsTaken)
{
    QGraphicsScene scene;
    auto* area = scene.addRect(Area);
    auto* other = Box(QRectF(0, 0, 120, 40), area);
    other->setPos(140, 80);
    ReadoutPlacement::MarkAsReadout(*other);
    auto* box = Box(QRectF(QPointF(), BoxSize), area);
    struct Case
    {
        const char* name;
        QPointF preferred;
        QPointF had;
        QPointF expected;
    } cases[] = {
        { "its value's place is free", QPointF(10, 200), QPointF(250, 200), QPointF(10, 200) },
        { "its value's place is taken", QPointF(150, 90), QPointF(250, 200), QPointF(250, 200) },
        { "both are taken", QPointF(150, 90), QPointF(140, 70), QPointF(150, 125) },
        { "its value is above the plot", QPointF(10, -40), QPointF(140, 70), QPointF(10, 0) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->setPos(c.had);
        const QPointF place = ReadoutPlacement::ClearPlaceOrStay(*box, Area, *area, c.preferred, c.had);
        EXPECT_NEAR(place.x(), c.expected.x(), 1.01);
        EXPECT_NEAR(place.y(), c.expected.y(), 1.01);
        EXPECT_EQ(box->pos(), c.had);
    }
}

// Only the marked read-outs that are shown count, at any depth under the area, the box itself left out.
TEST(ReadoutPlacement, TheShownReadoutsAreTheVisibleMarkedBoxesUnderTheArea)
{
    QGraphicsScene scene;
    auto* area = scene.addRect(QRectF(0, 0, 400, 300));
    area->setPos(50, 20);
    auto* shown = Box(QRectF(0, 0, 80, 30), area);
    shown->setPos(10, 10);
    ReadoutPlacement::MarkAsReadout(*shown);
    auto* tool = Box(QRectF(0, 0, 5, 5), area);
    auto* nested = Box(QRectF(0, 0, 60, 20), tool);
    nested->setPos(100, 200);
    ReadoutPlacement::MarkAsReadout(*nested);
    auto* hidden = Box(QRectF(0, 0, 60, 20), area);
    ReadoutPlacement::MarkAsReadout(*hidden);
    hidden->hide();
    auto* marker = Box(QRectF(0, 0, 20, 20), area);
    marker->setPos(300, 100);
    auto* placed = Box(QRectF(0, 0, 100, 50), area);
    ReadoutPlacement::MarkAsReadout(*placed);

    const QList<QRectF> found = ReadoutPlacement::ShownReadouts(*area, placed);
    EXPECT_EQ(found, (QList<QRectF> { QRectF(10, 10, 80, 30), QRectF(100, 200, 60, 20) }));

    // Placed, the box keeps clear of both and stays in the area.
    const QPointF at = ReadoutPlacement::PlaceClear(*placed, QRectF(0, 0, 400, 300), *area);
    const QRectF box(at, QSizeF(100, 50));
    EXPECT_TRUE(QRectF(0, 0, 400, 300).contains(box));
    EXPECT_TRUE(ClearOfAll(box, found)) << at.x() << "," << at.y();
    EXPECT_EQ(placed->pos(), at);
}

// A range drawn over the data yields: kept clear of while there is room, covered before a read-out.
TEST(ReadoutPlacement, ARangeBoxIsCoveredOnlyWhenThereIsNoRoomBesideItAndTheReadouts)
{
    struct Case
    {
        const char* name;
        QRectF range;
    } cases[] = {
        // Room below the range, left of the table: clear of both.
        { "room beside the range", QRectF(150, 0, 100, 150) },
        // The range spans the free part of the plot: the box goes over it, never over the table.
        { "no room beside the range", QRectF(60, 0, 240, 300) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QGraphicsScene scene;
        auto* area = scene.addRect(Area);
        auto* range = Box(c.range, area);
        ReadoutPlacement::MarkAsYieldingReadout(*range);
        auto* table = Box(QRectF(300, 100, 100, 200), area);
        ReadoutPlacement::MarkAsReadout(*table);
        auto* placed = Box(QRectF(0, 0, 140, 120), area);
        ReadoutPlacement::MarkAsReadout(*placed);
        placed->setPos(250, 150);
        const QPointF at = ReadoutPlacement::PlaceClear(*placed, Area, *area);
        const QRectF box(at, QSizeF(140, 120));
        EXPECT_TRUE(Area.contains(box));
        EXPECT_FALSE(box.intersects(table->rect())) << at.x() << "," << at.y();
        EXPECT_EQ(box.intersects(c.range), c.range.width() > 200) << at.x() << "," << at.y();
    }
}

// A plot too small for a read-out at its size still shows it whole and apart: smaller, at the largest size
// that has room, and at its own size again once there is room.
TEST(ReadoutPlacement, ABoxWithoutRoomAtItsSizeIsMadeSmallerUntilItFitsAndGrowsBackWithRoom)
{
    QGraphicsScene scene;
    auto* area = scene.addRect(Area);
    // The left 250 pixels are taken: 150 by 300 are free.
    auto* table = Box(QRectF(0, 0, 250, 300), area);
    ReadoutPlacement::MarkAsReadout(*table);
    auto* placed = Box(QRectF(0, 0, 200, 100), area);
    ReadoutPlacement::MarkAsReadout(*placed);
    placed->setPos(100, 100);
    ReadoutPlacement::PlaceClear(*placed, Area, *area);
    EXPECT_DOUBLE_EQ(placed->scale(), 0.7);
    const QRectF shown = placed->sceneBoundingRect();
    EXPECT_TRUE(Area.contains(shown)) << shown.x() << "," << shown.y();
    EXPECT_FALSE(shown.intersects(table->sceneBoundingRect())) << shown.x() << "," << shown.y();

    table->setRect(QRectF(0, 0, 100, 100));
    ReadoutPlacement::PlaceClear(*placed, Area, *area);
    EXPECT_DOUBLE_EQ(placed->scale(), 1.0);
    EXPECT_FALSE(placed->sceneBoundingRect().intersects(table->sceneBoundingRect()));
}

// A statistic's box follows its value and can go elsewhere: a read-out with no room even at half its size
// takes its place, clear of those that stand where they are, and the statistic is told to move.
TEST(ReadoutPlacement, AReadoutWithNoRoomAtAllTakesTheStatisticsPlaceAndTellsItToMove)
{
    QGraphicsScene scene;
    auto* area = scene.addRect(Area);
    auto* legend = Box(QRectF(0, 0, 200, 300), area);
    ReadoutPlacement::MarkAsReadout(*legend);
    auto* statistic = new QGraphicsWidget(area);
    statistic->setGeometry(QRectF(200, 0, 200, 300));
    ReadoutPlacement::MarkAsFollowingReadout(*statistic);
    struct Watcher : QObject
    {
        int covered = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            covered += event->type() == ReadoutPlacement::CoveredEvent() ? 1 : 0;
            return false;
        }
    } watcher;
    statistic->installEventFilter(&watcher);
    auto* placed = Box(QRectF(0, 0, 180, 120), area);
    ReadoutPlacement::MarkAsReadout(*placed);
    placed->setPos(100, 100);
    ReadoutPlacement::PlaceClear(*placed, Area, *area);
    EXPECT_DOUBLE_EQ(placed->scale(), 1.0);
    const QRectF shown = placed->sceneBoundingRect();
    EXPECT_TRUE(Area.contains(shown));
    EXPECT_FALSE(shown.intersects(legend->sceneBoundingRect())) << shown.x() << "," << shown.y();
    // From the event loop, once the placing is over.
    EXPECT_EQ(watcher.covered, 0);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(watcher.covered, 1);
}

// A read-out as its owner places it, again each time it is told another lies on it: a tool's box placed
// clear of the others, or a statistic that goes to its value's place.
class PlacedReadout : public QObject
{
public:
    PlacedReadout(
        QGraphicsItem& area, const QRectF& areaRect, const QSizeF& size, const QPointF& at, bool follows)
        : mBox(new QGraphicsWidget(&area))
        , mArea(area)
        , mAreaRect(areaRect)
        , mWanted(at)
        , mFollows(follows)
    {
        mBox->resize(size);
        mBox->setPos(at);
        follows ? ReadoutPlacement::MarkAsFollowingReadout(*mBox) : ReadoutPlacement::MarkAsReadout(*mBox);
        mBox->installEventFilter(this);
    }
    void Place()
    {
        if (!mFollows) {
            ReadoutPlacement::PlaceClear(*mBox, mAreaRect, mArea);
            return;
        }
        double scale = 1.0;
        const QPointF at
            = ReadoutPlacement::ClearPlaceOrStay(*mBox, mAreaRect, mArea, mWanted, mBox->pos(), &scale);
        mBox->setScale(scale);
        mBox->setPos(at);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != ReadoutPlacement::CoveredEvent())
            return false;
        ++mCovered;
        Place();
        return true;
    }

    QGraphicsWidget* mBox;
    QGraphicsItem& mArea;
    QRectF mAreaRect;
    QPointF mWanted;
    bool mFollows;
    int mCovered = 0;
};

// Each pair of the rectangles that lie on each other, and each that reaches out of the area, named.
QStringList Misplaced(const QRectF& area, const QList<QRectF>& boxes)
{
    QStringList found;
    for (int i = 0; i < boxes.size(); ++i) {
        if (!area.contains(boxes[i]))
            found << QStringLiteral("%1 out").arg(i);
        for (int j = i + 1; j < boxes.size(); ++j) {
            const QRectF shared = boxes[i].intersected(boxes[j]);
            if (shared.width() > 0.5 && shared.height() > 0.5)
                found << QStringLiteral("%1 on %2").arg(i).arg(j);
        }
    }
    return found;
}

// A laptop's small plot with a legend, two fits' boxes and four statistics: the first fit's box, placed
// where its run is, leaves no room for the second beside the legend, nor the two fits for the statistics,
// even at half their size. The read-outs the placement moves are arranged again at one smaller size, and
// each stands apart inside the plot; a box a teacher dragged, and the legend, stay where they are.
TEST(ReadoutPlacement, ReadoutsWithNoRoomAtHalfTheirSizeAreArrangedAgainApartInsideThePlot)
{
    const QRectF plot(0, 0, 489, 138);
    for (const bool dragged : { false, true }) {
        SCOPED_TRACE(dragged ? "a statistic's place taken by a dragged box" : "every box placed");
        QGraphicsScene scene;
        auto* area = scene.addRect(plot);
        auto* legend = Box(QRectF(0, 0, 178, 91), area);
        legend->setPos(311, 15);
        ReadoutPlacement::MarkAsReadout(*legend);
        std::vector<std::unique_ptr<PlacedReadout>> readouts;
        for (const QPointF& at : { QPointF(44, 0), QPointF(190, 0) }) {
            readouts.push_back(std::make_unique<PlacedReadout>(*area, plot, QSizeF(210, 182), at, false));
            readouts.back()->Place();
        }
        QGraphicsWidget* kept = nullptr;
        if (dragged) {
            // Dragged along the bottom, where the statistics would go.
            readouts.push_back(
                std::make_unique<PlacedReadout>(*area, plot, QSizeF(60, 20), QPointF(), false));
            readouts.back()->Place();
            kept = readouts.back()->mBox;
            kept->setPos(200, 112);
            ReadoutPlacement::MarkAsStaying(*kept);
        }
        for (const QSizeF& size : { QSizeF(202, 29), QSizeF(201, 29), QSizeF(170, 29), QSizeF(169, 29) }) {
            readouts.push_back(std::make_unique<PlacedReadout>(*area, plot, size, QPointF(0, 0), true));
            readouts.back()->Place();
        }
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QList<QRectF> places { legend->sceneBoundingRect() };
        for (const auto& readout : readouts)
            places << readout->mBox->sceneBoundingRect();
        EXPECT_TRUE(Misplaced(plot, places).isEmpty()) << qPrintable(Misplaced(plot, places).join(", "));
        EXPECT_EQ(legend->pos(), QPointF(311, 15));
        if (kept) {
            EXPECT_EQ(kept->pos(), QPointF(200, 112));
            EXPECT_DOUBLE_EQ(kept->scale(), 1.0);
        }
        // Each of the others at half its size or more.
        for (const auto& readout : readouts)
            EXPECT_GE(readout->mBox->scale(), 0.5);
        // Arranged, they stay: placed again, none is told to move.
        for (const auto& readout : readouts)
            readout->mCovered = 0;
        for (const auto& readout : readouts) {
            if (readout->mBox != kept)
                readout->Place();
        }
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QList<QRectF> again { legend->sceneBoundingRect() };
        for (const auto& readout : readouts) {
            again << readout->mBox->sceneBoundingRect();
            EXPECT_EQ(readout->mCovered, 0);
        }
        EXPECT_TRUE(Misplaced(plot, again).isEmpty()) << qPrintable(Misplaced(plot, again).join(", "));
    }
}

// With no room for every read-out even arranged at half their size, the box lies inside the plot and the
// others are not moved for it, however often it is placed.
TEST(ReadoutPlacement, WithNoRoomEvenArrangedTheOthersStayWhereTheyAre)
{
    const QRectF plot(0, 0, 200, 100);
    QGraphicsScene scene;
    auto* area = scene.addRect(plot);
    std::vector<std::unique_ptr<PlacedReadout>> readouts;
    for (const QPointF& at : { QPointF(0, 0), QPointF(100, 0) }) {
        readouts.push_back(std::make_unique<PlacedReadout>(*area, plot, QSizeF(190, 190), at, false));
        readouts.back()->Place();
    }
    QCoreApplication::processEvents();
    const QRectF first = readouts[0]->mBox->sceneBoundingRect();
    const QRectF second = readouts[1]->mBox->sceneBoundingRect();
    auto statistic = std::make_unique<PlacedReadout>(*area, plot, QSizeF(150, 29), QPointF(0, 0), true);
    for (int i = 0; i < 3; ++i) {
        statistic->Place();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(plot.contains(statistic->mBox->sceneBoundingRect()));
    EXPECT_EQ(readouts[0]->mBox->sceneBoundingRect(), first);
    EXPECT_EQ(readouts[1]->mBox->sceneBoundingRect(), second);
    EXPECT_EQ(readouts[0]->mCovered + readouts[1]->mCovered, 0);
}

} // namespace
