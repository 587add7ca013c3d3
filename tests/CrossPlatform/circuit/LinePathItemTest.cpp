/*
 * Checks the wire item of a circuit: how its two ends turn into a segment, a direction, bounds and
 * terminals, when a connector may be inserted into it, and how it is saved and loaded. Wires are
 * either resized step by step, as in a drag, or given both ends at once, and the expected segments
 * list their ends in ascending order whichever way the wire was drawn. The loading tests pass the
 * ends through an XML element and then look at the circuit's connector map.
 */
#include "tests/CrossPlatform/circuit/CircuitDiagramFixture.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "tests/support/LogCapture.h"

#include <QDomDocument>

#include <limits>

using LinePathItemTest = VNCircuitDiagramTest;

namespace {

// Builds the element that Load reads, with the ends as attributes of a child element. Seventeen
// significant digits bring a double back exactly, and a NaN or 1e300 also survives as text, which
// the refusal cases need.
QDomElement LineElement(QDomDocument& document, double x1, double y1, double x2, double y2)
{
    QDomElement element = document.createElement(QStringLiteral("CircuitLine"));
    QDomElement position = document.createElement(QStringLiteral("CircuitComponentPos"));
    position.setAttribute(QStringLiteral("x1"), QString::number(x1, 'g', 17));
    position.setAttribute(QStringLiteral("y1"), QString::number(y1, 'g', 17));
    position.setAttribute(QStringLiteral("x2"), QString::number(x2, 'g', 17));
    position.setAttribute(QStringLiteral("y2"), QString::number(y2, 'g', 17));
    element.appendChild(position);
    return element;
}

} // namespace

TEST_F(LinePathItemTest, TheFreeEndFollowsAlongTheAxisAndCrossingTheFixedEndFlipsTheWire)
{
    LinePathItem wire(mCircuit, mCircuit);
    wire.SetOrientation(LinePathItem::Horizontal);
    wire.ResizeTo(QPointF(200, 80));
    EXPECT_TRUE(wire.IsPositioned());
    // The first resize puts both ends on the given point, so the wire counts as positioned with
    // length zero, and later calls move only the free end.
    EXPECT_EQ(wire.GetSegment(), QLineF(200, 80, 200, 80));

    struct Step
    {
        QPointF mTo;
        QLineF mSegment;
        // True while the free end lies left of the fixed one. The segment still runs left to
        // right: dragging to 80 gives 80 to 200 with the flag set, so the flag tells which end is
        // the fixed one.
        bool mFlipped;
    };
    // The fixed end stays at 200 throughout: right, left past it, back right past it, onto it.
    const Step steps[] = {
        { QPointF(320, 80), QLineF(200, 80, 320, 80), false },
        { QPointF(280, 80), QLineF(200, 80, 280, 80), false },
        { QPointF(80, 80), QLineF(80, 80, 200, 80), true },
        { QPointF(120, 80), QLineF(120, 80, 200, 80), true },
        { QPointF(360, 80), QLineF(200, 80, 360, 80), false },
        { QPointF(200, 80), QLineF(200, 80, 200, 80), false },
    };
    // All steps act on the same wire, so each starts from the state the last one left. Going from
    // 80 to 120 stays on the left and keeps the flip, while going from 120 to 360 crosses 200 and
    // takes it back.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.mTo.x());
        wire.ResizeTo(step.mTo);
        EXPECT_EQ(wire.GetSegment(), step.mSegment);
        EXPECT_EQ(wire.IsFlipped(), step.mFlipped);
        EXPECT_EQ(wire.GetLength(), step.mSegment.length());
    }
    // Terminals are in the wire's own coordinates. The last step shrank it to length zero, so both
    // lie at the origin.
    EXPECT_EQ(wire.GetTerminalPoints(), (QVector<QPointF> { QPointF(0, 0), QPointF(0, 0) }));
}

TEST_F(LinePathItemTest, GeometryDirectionAndTheInsertButtonFollowTheEnds)
{
    LinePathItem wire(mCircuit, mCircuit);
    EXPECT_EQ(wire.GetDirection(), LinePathItem::NoDirection);
    wire.SetOrientation(LinePathItem::Vertical);
    wire.SetEndsQuiet(QPointF(40, 0), QPointF(40, 200));
    EXPECT_EQ(wire.GetDirection(), LinePathItem::Downwards);
    EXPECT_FALSE(wire.IsHorizontal());
    // The bounds reach 10 to each side of the line. The overlap rectangle is the same one shifted
    // by the wire's start at (40, 0), so x runs from 30 to 50.
    EXPECT_EQ(wire.boundingRect(), QRectF(-10, 0, 20, 200));
    EXPECT_EQ(wire.GetOverlapRect(), QRectF(30, 0, 20, 200));
    EXPECT_EQ(wire.GetTerminalPoints(), (QVector<QPointF> { QPointF(0, 0), QPointF(0, 200) }));
    EXPECT_EQ(wire.GetComponentType(), CircuitItemLineType);
    EXPECT_FALSE(wire.IsCurrentLimiting());

    struct Anchor
    {
        // On this wire of length 200 an anchor 21 from an end is refused and one 22 away is
        // accepted: 200 - 179 = 21 fails, 200 - 178 = 22 passes. The anchor at x 61 is 21 beside
        // the line and still passes.
        QPointF mAt;
        bool mInsert;
    };
    const Anchor anchors[] = {
        { QPointF(40, 100), true },
        { QPointF(40, 21), false },
        { QPointF(61, 22), true },
        { QPointF(40, 179), false },
        { QPointF(40, 178), true },
    };
    for (const Anchor& anchor : anchors) {
        SCOPED_TRACE(anchor.mAt.y());
        wire.SetButtonAnchor(anchor.mAt);
        EXPECT_EQ(wire.CanInsertConnector(), anchor.mInsert);
    }
    // Keeping 22 from both ends takes a length of at least 44, so a wire of 40 has no place for a
    // connector wherever the anchor is.
    wire.SetEndsQuiet(QPointF(40, 0), QPointF(40, 40));
    wire.SetButtonAnchor(QPointF(40, 100));
    EXPECT_FALSE(wire.CanInsertConnector());
}

TEST_F(LinePathItemTest, ASelectedWireShowsInsertAndDeleteButtonsOnlyWhereAConnectorFits)
{
    LinePathItem* wire = Wire(QPointF(0, 80), QPointF(400, 80));
    // The middle of the wire, 200 from either end, so selecting it offers both buttons.
    wire->SetButtonAnchor(QPointF(200, 80));
    wire->SetSelected(true, true);
    EXPECT_EQ(mCircuit->GetSelectionCount(), 1);
    EXPECT_EQ(wire->GetFloatingButtons()->GetButtons().size(), 2);
    wire->SetSelected(false, false);
    EXPECT_FALSE(wire->GetFloatingButtons()->HasButtons());
    // Only 10 from the start. The anchor is moved while the wire is deselected and has no buttons,
    // so the next selection builds them for the new place.
    wire->SetButtonAnchor(QPointF(10, 80));
    wire->SetSelected(true, true);
    EXPECT_EQ(wire->GetFloatingButtons()->GetButtons().size(), 1);
}

TEST_F(LinePathItemTest, ASavedWireLoadsWithItsEndsAndJoinsWhatLiesThere)
{
    Make(CircuitItemResistorType, QPointF(0, 0));
    // Starts at (160, 80), on the resistor's right terminal, so that loading has something to
    // join.
    LinePathItem* saved = Wire(QPointF(160, 80), QPointF(160, 400));
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("CircuitLine"));
    saved->Save(element);
    const QDomElement position = element.firstChildElement(QStringLiteral("CircuitComponentPos"));
    EXPECT_EQ(position.attribute(QStringLiteral("x1")), QStringLiteral("160"));
    EXPECT_EQ(position.attribute(QStringLiteral("y2")), QStringLiteral("400"));
    // The saved wire must be gone before the copy loads, or both would lie on the same ends and
    // the map would list two wires there.
    delete saved;

    auto* loaded = new LinePathItem(mCircuit, mCircuit);
    loaded->Load(element);
    DeleteLater();
    EXPECT_EQ(loaded->GetSegment(), QLineF(160, 80, 160, 400));
    EXPECT_EQ(loaded->GetOrientation(), LinePathItem::Vertical);
    // Each entry is a connector's place followed by the type numbers of its items, here 1 for the
    // resistor and 12 for the wire. A connector with a single item is marked, and the shared one
    // at (160, 80) is not.
    EXPECT_EQ(MapPicture(*mCircuit), (QStringList { "0,80:1 marked", "160,400:12 marked", "160,80:1+12" }));
}

TEST_F(LinePathItemTest, LoadedEndsThatAreNoWireAreRefusedWithALogLine)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* mName;
        double mX1, mY1, mX2, mY2;
        bool mPlaced;
        // Given in ascending order: ends loaded as y 400 and y 120 come out as 120 to 400. It is
        // left empty for refused cases, where it is not compared.
        QLineF mSegment;
    };
    const Case cases[] = {
        { "equal x is vertical", 80, 400, 80, 120, true, QLineF(80, 120, 80, 400) },
        { "horizontal backwards", 400, 40, 80, 40, true, QLineF(80, 40, 400, 40) },
        { "diagonal", 0, 0, 120, 80, false, {} },
        { "not a number", nan, 0, 120, 0, false, {} },
        { "huge", 0, 0, 1e300, 0, false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        QDomDocument document;
        // A new wire for every case, so a refused load cannot seem positioned through the ends of
        // an earlier one.
        LinePathItem wire(mCircuit, mCircuit);
        LogCapture log;
        wire.Load(LineElement(document, c.mX1, c.mY1, c.mX2, c.mY2));
        EXPECT_EQ(wire.IsPositioned(), c.mPlaced);
        // The log line has to appear exactly when the ends are refused, so a good load that logs
        // also fails.
        EXPECT_EQ(log.Contains(QStringLiteral("LinePathItem::Load")), !c.mPlaced);
        if (c.mPlaced)
            EXPECT_EQ(wire.GetSegment(), c.mSegment);
        else
            EXPECT_TRUE(mCircuit->GetConnectorsOf(&wire).isEmpty());
    }
}
