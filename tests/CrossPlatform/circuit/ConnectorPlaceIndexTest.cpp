/*
 * Connectors are filed by position in a ConnectorPlaceIndex and looked up again by place and by
 * pointer; a last test checks the same behaviour through the diagram. The index is handed plain
 * pointers and positions, so placing a connector anew is what moves its entry. Place tells by its
 * result whether the connector was new to the index.
 */
#include "tests/CrossPlatform/circuit/CircuitDiagramFixture.h"

#include "CrossPlatform/circuit/ConnectorPlaceIndex.h"

#include <limits>
#include <memory>

namespace {

// One placed connector and one question: whether asking at mAsked with mReach finds what was
// placed at mPlaced.
struct NearCase
{
    const char* mName;
    QPointF mPlaced;
    QPointF mAsked;
    double mReach;
    bool mFound;
};

} // namespace

using ConnectorPlaceIndexTest = VNCircuitDiagramTest;

TEST_F(ConnectorPlaceIndexTest, NearFindsEveryConnectorWithinReachAlsoAcrossCellEdges)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The reach holds along each axis, not straight across: around the origin the points differ by
    // 0.0008 in x and in y, about 0.00113 apart, and a reach of 0.001 still finds the connector. A
    // position that is not a number is accepted by Place but not found.
    const NearCase cases[] = {
        { "same spot", QPointF(30, 30), QPointF(30, 30), 0, true },
        { "across a cell edge", QPointF(19.9996, 5), QPointF(20.0004, 5), 0.001, true },
        { "across the origin", QPointF(-0.0004, -0.0004), QPointF(0.0004, 0.0004), 0.001, true },
        { "next cell, out of reach", QPointF(10, 10), QPointF(30, 10), 0.001, false },
        { "far off", QPointF(1e6, -1e6), QPointF(0, 0), 0.001, false },
        { "no position", QPointF(nan, 0), QPointF(0, 0), 0.001, false },
    };
    for (const NearCase& test : cases) {
        SCOPED_TRACE(test.mName);
        // Declared before the index, the connector outlives it, so the index does not end up
        // holding a dead pointer.
        auto connector = std::make_unique<Connector>(nullptr, nullptr);
        ConnectorPlaceIndex index;
        EXPECT_TRUE(index.Place(connector.get(), test.mPlaced));
        EXPECT_EQ(index.Near(test.mAsked, test.mReach).contains(connector.get()), test.mFound);
    }
}

TEST_F(ConnectorPlaceIndexTest, APlacedConnectorIsFoundOnlyWhereItWasPlacedLastAndNotOnceRemoved)
{
    Connector first(nullptr, nullptr);
    Connector second(nullptr, nullptr);
    ConnectorPlaceIndex index;
    EXPECT_TRUE(index.Place(&first, QPointF(70, 70)));
    EXPECT_TRUE(index.Place(&second, QPointF(70, 70)));
    // The connector is already filed, so Place returns false, yet it moves the entry from 70 to
    // 470. The other connector at the old spot stays.
    EXPECT_FALSE(index.Place(&first, QPointF(470, 70)));
    EXPECT_EQ(index.Near(QPointF(70, 70), 0), QVector<Connector*> { &second });
    EXPECT_EQ(index.Near(QPointF(470, 70), 0), QVector<Connector*> { &first });
    EXPECT_EQ(index.Find(&first), &first);
    index.Remove(&first);
    EXPECT_FALSE(index.Contains(&first));
    EXPECT_EQ(index.Find(&first), nullptr);
    EXPECT_TRUE(index.Near(QPointF(470, 70), 0).isEmpty());
    EXPECT_TRUE(index.Contains(&second));
}

// The diagram files its connectors by spot: a stale entry would join a wire to where a component was.
TEST_F(ConnectorPlaceIndexTest, AWireJoinsAMovedComponentAtItsNewTerminalsAndNotWhereItWas)
{
    CircuitGraphicsItem* resistor = Make(CircuitItemResistorType, QPointF(0, 320));
    ASSERT_NE(resistor, nullptr);
    resistor->setPos(QPointF(400, 320));
    // The position was set directly and not by a drag, so the diagram has to be told to file the
    // terminals anew, at (400, 400) and (560, 400).
    mCircuit->ReattachItem(resistor);
    Wire(QPointF(0, 400), QPointF(0, 600));
    Wire(QPointF(560, 400), QPointF(560, 600));
    DeleteLater();
    // The first wire starts where the left terminal used to be and stays alone; the second joins
    // the right terminal. The old spot (160, 400) is no longer in the map.
    EXPECT_EQ(MapPicture(*mCircuit),
        (QStringList {
            "0,400:12 marked", "0,600:12 marked", "400,400:1 marked", "560,400:1+12", "560,600:12 marked" }));
}
