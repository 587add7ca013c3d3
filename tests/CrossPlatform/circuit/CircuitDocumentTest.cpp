/*
 * Saves circuits to XML elements and loads them into another diagram, then compares the two
 * through MapPicture, which describes joints by position and kind and so does not depend on object
 * addresses. Elements written by hand cover what a saved circuit would not contain: unknown kinds,
 * wires without usable ends and wires on top of each other. Connectors left without items are
 * deleted late, so DeleteLater runs after building or loading and before the joints are compared.
 */
#include "tests/CrossPlatform/circuit/CircuitDiagramFixture.h"

#include "tests/support/LogCapture.h"

#include <QDomDocument>

using CircuitDocumentTest = VNCircuitDiagramTest;

namespace {

// Takes the coordinates as text, so that a test can write values such as nan that no number
// attribute would hold in a saved circuit. The line is already in the tree when it is returned.
QDomElement AddLine(QDomDocument& document, QDomElement& lines, const QString& x1, const QString& y1,
    const QString& x2, const QString& y2)
{
    QDomElement line = document.createElement(QStringLiteral("CircuitLine"));
    QDomElement position = document.createElement(QStringLiteral("CircuitComponentPos"));
    position.setAttribute(QStringLiteral("x1"), x1);
    position.setAttribute(QStringLiteral("y1"), y1);
    position.setAttribute(QStringLiteral("x2"), x2);
    position.setAttribute(QStringLiteral("y2"), y2);
    line.appendChild(position);
    lines.appendChild(line);
    return line;
}

} // namespace

TEST_F(CircuitDocumentTest, ASavedCircuitLoadsWithTheSameItemsAndJointsAndKeepsTheSelection)
{
    QDomDocument empty;
    QDomElement nothing = empty.createElement(QStringLiteral("VNCircuitDisplay"));
    mCircuit->Save(nothing);
    // Even an empty circuit writes both elements, components first and lines last.
    EXPECT_EQ(nothing.firstChildElement().tagName(), QStringLiteral("CircuitComponents"));
    EXPECT_EQ(nothing.lastChildElement().tagName(), QStringLiteral("CircuitLines"));
    EXPECT_FALSE(nothing.firstChildElement().hasChildNodes());

    // The terminals are at (0, 80) and (160, 80) for the battery and at (0, 400) and (160, 400)
    // for the resistor, so the wires join them into a closed loop.
    CircuitGraphicsItem* battery = Make(CircuitItemSourceType, QPointF(0, 0));
    CircuitGraphicsItem* resistor = Make(CircuitItemResistorType, QPointF(0, 320));
    Wire(QPointF(0, 80), QPointF(0, 400));
    Wire(QPointF(160, 80), QPointF(160, 400));
    DeleteLater();
    const QStringList saved = MapPicture(*mCircuit);
    // Selected before saving, because the check after Save is that the selection and its order
    // survive it.
    mCircuit->SelectItems({ battery, resistor }, true);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("VNCircuitDisplay"));
    mCircuit->Save(element);
    EXPECT_EQ(mCircuit->GetSelectedItems(), (QList<GraphicsComponent*> { battery, resistor }));
    EXPECT_EQ(element.firstChildElement(QStringLiteral("CircuitComponents")).childNodes().size(), 2);
    EXPECT_EQ(element.firstChildElement(QStringLiteral("CircuitLines")).childNodes().size(), 2);

    VNCircuitDiagram loaded(nullptr, nullptr);
    mScene.addItem(&loaded);
    loaded.Load(element);
    DeleteLater();
    EXPECT_EQ(MapPicture(loaded), saved);
    EXPECT_EQ(loaded.GetAllItems().size(), 4);
    // The diagram is a local object, so it is taken back from the scene, which otherwise owns its
    // items, before it is destroyed.
    mScene.removeItem(&loaded);
}

// Every component is made at the origin before it takes its saved place: whatever lies there, joined
// terminal to terminal, turned or on top of another, the loaded joints are the saved ones.
TEST_F(CircuitDocumentTest, LoadedJointsAreTheSavedOnesWhereverTheComponentsStand)
{
    struct Placed
    {
        int mKind;
        QPointF mAt;
        bool mUpright;
    };
    struct Case
    {
        const char* mName;
        QList<Placed> mItems;
    };
    // In the second case the lying resistor has terminals at (0, 80) and (160, 80). The upright
    // source at (80, 80) is centred on (160, 160), so its top terminal is at (160, 80), and the
    // upright resistor at (-80, 80) meets the other end at (0, 80).
    const Case cases[] = {
        { "at the origin and beside it, terminal to terminal",
            { { CircuitItemSourceType, QPointF(0, 0), false },
                { CircuitItemResistorType, QPointF(160, 0), false },
                { CircuitItemResistorType, QPointF(320, 0), false } } },
        { "turned ones meeting a lying one",
            { { CircuitItemResistorType, QPointF(0, 0), false },
                { CircuitItemSourceType, QPointF(80, 80), true },
                { CircuitItemResistorType, QPointF(-80, 80), true } } },
        { "two on one spot and one on the origin's terminals",
            { { CircuitItemResistorType, QPointF(320, 320), false },
                { CircuitItemResistorType, QPointF(320, 320), false },
                { CircuitItemSourceType, QPointF(0, 0), false } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        VNCircuitDiagram original(nullptr, nullptr);
        mScene.addItem(&original);
        for (const Placed& placed : c.mItems) {
            auto* item
                = dynamic_cast<CircuitGraphicsItem*>(original.CreateComponent(placed.mKind, placed.mAt));
            ASSERT_NE(item, nullptr);
            if (placed.mUpright) {
                item->RotateBy(90);
                // Turning moves the terminals after the item was joined at its first place, so it
                // is attached again where they are now.
                original.ReattachItem(item);
            }
        }
        DeleteLater();
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("VNCircuitDisplay"));
        original.Save(element);

        VNCircuitDiagram loaded(nullptr, nullptr);
        mScene.addItem(&loaded);
        loaded.Load(element);
        DeleteLater();
        EXPECT_EQ(MapPicture(loaded), MapPicture(original));
        EXPECT_EQ(loaded.GetAllConnectors().size(), original.GetAllConnectors().size());
        mScene.removeItem(&loaded);
        mScene.removeItem(&original);
    }
}

TEST_F(CircuitDocumentTest, UnknownKindsAndWiresThatAreNoneAreSkippedAndWiresOnOthersLoadShownOverlapping)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("VNCircuitDisplay"));
    QDomElement components = document.createElement(QStringLiteral("CircuitComponents"));
    for (const QString& kind :
        { QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("0"), QStringLiteral("x"), QString() }) {
        QDomElement component = document.createElement(QStringLiteral("CircuitComponent"));
        // A null string leaves the attribute out altogether, which is a different input from the
        // unreadable "x".
        if (!kind.isNull())
            component.setAttribute(QStringLiteral("CircuitComponentType"), kind);
        components.appendChild(component);
    }
    element.appendChild(components);
    QDomElement lines = document.createElement(QStringLiteral("CircuitLines"));
    AddLine(document, lines, "0", "80", "0", "400");
    // Lies exactly on the first wire.
    AddLine(document, lines, "0", "80", "0", "400");
    // Starts at 240, halfway along the first two wires. Its joint there must hold this wire alone,
    // as the others are not split.
    AddLine(document, lines, "0", "240", "0", "600");
    // Touches the first two wires only at 400 but lies wholly on the third, which runs from 240 to
    // 600.
    AddLine(document, lines, "0", "400", "0", "600");
    // This and the next three are no wires: one has no length, one has an end that is not a
    // number, one reaches to 1e300, and one runs diagonally.
    AddLine(document, lines, "40", "40", "40", "40");
    AddLine(document, lines, "nan", "0", "80", "0");
    AddLine(document, lines, "0", "0", "1e300", "0");
    AddLine(document, lines, "0", "0", "80", "80");
    element.appendChild(lines);

    LogCapture log;
    mCircuit->Load(element);
    DeleteLater();
    // One resistor and the four upright wires.
    EXPECT_EQ(mCircuit->GetAllItems().size(), 5);
    ASSERT_EQ(WireCount(), 4);
    // Each wire that lies on one loaded before it is shown overlapping, the first one is not.
    const QList<LinePathItem*> wires = mCircuit->GetAllWires();
    QList<bool> shown;
    for (LinePathItem* wire : wires)
        shown << (wire->GetStateColor() == QColor(Qt::red));
    EXPECT_EQ(shown, (QList<bool> { false, true, true, true }));
    EXPECT_EQ(log.Count(QStringLiteral("lies on another wire and is shown overlapping")), 3);
    EXPECT_EQ(log.Count(QStringLiteral("no length or no ends")), 4);
    EXPECT_TRUE(log.Contains(QStringLiteral("without a readable kind")));
    // The two are 12, the kind of wires, which do not belong among the components, and 0.
    EXPECT_EQ(log.Count(QStringLiteral("no component of kind")), 2);
    // The resistor without a saved place is centred on the origin.
    // The wires are taken as saved: their ends join what lies there, nothing is split.
    EXPECT_EQ(MapPicture(*mCircuit),
        (QStringList { "-80,0:1 marked", "0,240:12 marked", "0,400:12+12+12", "0,600:12+12", "0,80:12+12",
            "80,0:1 marked" }));
}
