/*
 * Checks how the circuit diagram keeps its connector map in step with its components while they
 * are made, moved, withdrawn, merged and deleted, and also its search for places, selection,
 * simulation results and drawing. Components here measure 160 by 160 with terminals at (0, 80) and
 * (160, 80), so two placed 160 apart meet at one connector. Most tests change the circuit, let
 * deferred deletions run with DeleteLater, and then compare the map as a list of texts. Connectors
 * replaced by a change can linger until that call.
 */
#include "tests/CrossPlatform/circuit/CircuitDiagramFixture.h"

#include "CrossPlatform/circuit/ComponentImageSymbol.h"
#include "CrossPlatform/circuit/Connector.h"
#include "CrossPlatform/circuit/ICircuitDisplay.h"
#include "CrossPlatform/circuit/VNCircuitDiagram.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ui/SceneMouse.h"

#include <QDir>
#include <QGraphicsRectItem>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

TEST_F(VNCircuitDiagramTest, ComponentsOnAdjacentPlacesShareTheConnectorAtTheirTouchingTerminals)
{
    CircuitGraphicsItem* battery = Make(CircuitItemSourceType, QPointF(0, 0));
    CircuitGraphicsItem* resistor = Make(CircuitItemResistorType, QPointF(160, 0));
    ASSERT_NE(battery, nullptr);
    ASSERT_NE(resistor, nullptr);
    DeleteLater();
    // Four terminals give three connectors, because the battery's right one and the resistor's
    // left one both lie at (160, 80). The numbers are item types, 2 for the battery and 1 for the
    // resistor, and a connector with just one item is marked.
    EXPECT_EQ(MapPicture(*mCircuit), (QStringList { "0,80:2 marked", "160,80:2+1", "320,80:1 marked" }));
    // A limit of 0 finds only a connector centred exactly on the point.
    Connector* shared = mCircuit->FindNearestConnector(QPointF(160, 80), 0);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(mCircuit->GetItemsAt(shared), (QList<GraphicsComponent*> { battery, resistor }));
    EXPECT_EQ(mCircuit->GetAllItems(), (QList<GraphicsComponent*> { battery, resistor }));
    EXPECT_EQ(mCircuit->GetConnectorsOf(resistor).size(), 2);
    // The resistor's own point (0, 80) maps to (160, 80) in the diagram.
    EXPECT_EQ(mCircuit->FindConnectorAt(resistor->mapToItem(mCircuit, QPointF(0, 80))), shared);
    EXPECT_EQ(resistor->GetFirstConnector(), shared);
}

TEST_F(VNCircuitDiagramTest, MovingAComponentAwaySplitsTheSharedConnectorAndMovingItBackMerges)
{
    Make(CircuitItemSourceType, QPointF(0, 0));
    CircuitGraphicsItem* resistor = Make(CircuitItemResistorType, QPointF(160, 0));
    const QStringList joined = MapPicture(*mCircuit);
    // Setting the position is enough: the item's own position handling updates the map, with no
    // further call to the diagram.
    resistor->setPos(400, 0);
    DeleteLater();
    EXPECT_EQ(MapPicture(*mCircuit),
        (QStringList { "0,80:2 marked", "160,80:2 marked", "400,80:1 marked", "560,80:1 marked" }));
    resistor->setPos(160, 0);
    DeleteLater();
    EXPECT_EQ(MapPicture(*mCircuit), joined);
}

TEST_F(VNCircuitDiagramTest, WithdrawAndRestoreGiveTheSameMapAndRemovingLeavesNoConnectorWithoutItems)
{
    Make(CircuitItemSourceType, QPointF(0, 0));
    CircuitGraphicsItem* resistor = Make(CircuitItemResistorType, QPointF(160, 0));
    const QStringList joined = MapPicture(*mCircuit);
    // Withdrawing keeps the component alive but hidden, without a parent and off the map. The
    // diagram remembers it in a separate list until it is restored.
    mCircuit->WithdrawItem(resistor);
    DeleteLater();
    EXPECT_FALSE(resistor->isVisible());
    EXPECT_EQ(resistor->parentItem(), nullptr);
    EXPECT_EQ(mCircuit->GetWithdrawnItems(), QList<GraphicsComponent*> { resistor });
    // The battery's connector at (160, 80) was shared until now. Its mark is worked out again
    // here, since it has one item left.
    mCircuit->RefreshConnectorMarks();
    EXPECT_EQ(MapPicture(*mCircuit), (QStringList { "0,80:2 marked", "160,80:2 marked" }));
    // Two steps bring the item back, and the map is compared only after both: it has to be in the
    // diagram again before its terminals can join connectors.
    mCircuit->RestoreItem(resistor);
    mCircuit->ReattachItem(resistor);
    DeleteLater();
    EXPECT_TRUE(resistor->isVisible());
    EXPECT_TRUE(mCircuit->GetWithdrawnItems().isEmpty());
    EXPECT_EQ(MapPicture(*mCircuit), joined);

    mCircuit->RemoveItem(resistor, true);
    DeleteLater();
    EXPECT_EQ(MapPicture(*mCircuit), (QStringList { "0,80:2 marked", "160,80:2 marked" }));
    // Looks through the diagram's child objects and not its map, so a connector that dropped out
    // of the map but was never deleted is found as well.
    for (Connector* connector : mCircuit->findChildren<Connector*>())
        EXPECT_FALSE(mCircuit->GetItemsAt(connector).isEmpty()) << connector->GetCenter().x();
}

TEST_F(VNCircuitDiagramTest, AComponentDeletedWhileWithdrawnOrInTheMapLeavesNoPointerBehind)
{
    CircuitGraphicsItem* battery = Make(CircuitItemSourceType, QPointF(0, 0));
    CircuitGraphicsItem* resistor = Make(CircuitItemResistorType, QPointF(160, 0));
    mCircuit->WithdrawItem(resistor);
    // Deleted directly, without telling the diagram first, so the diagram's list of withdrawn
    // items has to drop the pointer by itself. The battery below does the same for an item still
    // in the map.
    delete resistor;
    EXPECT_TRUE(mCircuit->GetWithdrawnItems().isEmpty());
    delete battery;
    EXPECT_TRUE(mCircuit->GetAllItems().isEmpty());
    EXPECT_TRUE(mCircuit->GetAllConnectors().isEmpty());
}

TEST_F(VNCircuitDiagramTest, UnknownKindsAndPlacesOutsideTheDiagramCreateNothing)
{
    LogCapture log;
    // 12 is the number wires carry in the map, and it is refused here like the unknown ones:
    // CreateComponent does not make wires.
    for (int kind : { 0, 12, 99, -1 })
        EXPECT_EQ(mCircuit->CreateComponent(kind, QPointF()), nullptr) << kind;
    const double infinity = std::numeric_limits<double>::infinity();
    // 1e300 is a finite number, so a check for NaN and infinity alone would let it through.
    for (const QPointF& at : { QPointF(std::nan(""), 0), QPointF(0, infinity), QPointF(1e300, 0) })
        EXPECT_EQ(mCircuit->CreateComponent(CircuitItemResistorType, at), nullptr) << at.x();
    EXPECT_TRUE(mCircuit->GetAllItems().isEmpty());
    // Four kinds and three places make at least seven log lines, one for each refusal.
    EXPECT_GE(log.Count(QStringLiteral("VNCircuitDiagram::CreateComponent")), 7);
    EXPECT_FALSE(mCircuit->AddConnectorForComponentAt(QPointF(std::nan(""), 0), nullptr));
}

TEST_F(VNCircuitDiagramTest, TheNearestConnectorIsFoundOnlyWithinItsLimit)
{
    Make(CircuitItemResistorType, QPointF(0, 0));
    EXPECT_NE(mCircuit->FindNearestConnector(QPointF(0, 80), 0), nullptr);
    EXPECT_EQ(mCircuit->FindNearestConnector(QPointF(0.5, 80), 0), nullptr);
    // The distance is 3 + 4 = 7, and a limit of exactly 7 still counts as within reach, while 6.9
    // does not.
    EXPECT_NE(mCircuit->FindNearestConnector(QPointF(3, 84), 7), nullptr);
    EXPECT_EQ(mCircuit->FindNearestConnector(QPointF(3, 84), 6.9), nullptr);
    // Manhattan distance: the right terminal is nearer to (150, 60) than the left one.
    EXPECT_EQ(mCircuit->FindConnectorAt(QPointF(150, 60))->GetCenter(), QPointF(160, 80));
    // FindConnectorAt takes no limit but has one of its own: the nearest connector is 4840 away
    // and is not returned.
    EXPECT_EQ(mCircuit->FindConnectorAt(QPointF(5000, 80)), nullptr);
}

TEST_F(VNCircuitDiagramTest, AddingAConnectorReusesOneCentredThereAndAPairIsAddedOnce)
{
    CircuitGraphicsItem* resistor = Make(CircuitItemResistorType, QPointF(0, 0));
    CircuitGraphicsItem* lamp = Make(CircuitItemLampType, QPointF(400, 0));
    Connector* left = mCircuit->FindNearestConnector(QPointF(0, 80), 0);
    // A connector is already centred at (0, 80), so the lamp joins it and no second one is made on
    // the same spot.
    EXPECT_TRUE(mCircuit->AddConnectorForComponentAt(QPointF(0, 80), lamp));
    EXPECT_EQ(mCircuit->GetItemsAt(left), (QList<GraphicsComponent*> { resistor, lamp }));
    LogCapture log;
    // The lamp was paired with this connector just above. Adding the pair again changes nothing,
    // returns false and leaves a log line.
    EXPECT_FALSE(mCircuit->InsertConnectorForComponent(left, lamp));
    EXPECT_TRUE(log.Contains(QStringLiteral("DID NOT ADD CONNECTOR TO MAP")));
    EXPECT_TRUE(mCircuit->AddConnectorForComponentAt(QPointF(40, 40), lamp));
    // The lamp has its own two terminals, the connector shared with the resistor and the new one
    // at (40, 40), where none lay before.
    EXPECT_EQ(mCircuit->GetConnectorsOf(lamp).size(), 4);
}

TEST_F(VNCircuitDiagramTest, MergingMovesTheLoneItemOrEveryItemOfTheFirst)
{
    CircuitGraphicsItem* a = Make(CircuitItemResistorType, QPointF(0, 0));
    CircuitGraphicsItem* b = Make(CircuitItemLampType, QPointF(0, 400));
    Connector* aLeft = mCircuit->FindNearestConnector(QPointF(0, 80), 0);
    Connector* bLeft = mCircuit->FindNearestConnector(QPointF(0, 480), 0);
    // The two connectors lie 400 apart, so merging goes by the connectors passed in and not by
    // their distance. The second survives with the items of both.
    EXPECT_TRUE(mCircuit->MergeConnectors(aLeft, bLeft));
    // The lone item moves; the items stay in the order they joined the circuit.
    EXPECT_EQ(mCircuit->GetItemsAt(bLeft), (QList<GraphicsComponent*> { a, b }));
    // The emptied connector is looked for only after deferred deletions have run.
    DeleteLater();
    EXPECT_FALSE(mCircuit->GetAllConnectors().contains(aLeft));
}

TEST_F(VNCircuitDiagramTest, AFreePlaceIsTheRectangleItselfTheNearestFreeGridPlaceOrNone)
{
    Make(CircuitItemInductorType, QPointF(0, 0));
    // Free: the rectangle's own place, the origin included.
    EXPECT_EQ(mCircuit->FindFreePlace(QRectF(400, 0, 160, 160)), QPointF(400, 0));
    EXPECT_EQ(mCircuit->FindFreePlace(QRectF(-300, -300, 160, 160)), QPointF(-300, -300));
    // This rectangle overlaps the inductor at the origin, so the search has to move it.
    const std::optional<QPointF> moved = mCircuit->FindFreePlace(QRectF(40, 40, 160, 160));
    ASSERT_TRUE(moved.has_value());
    QList<GraphicsComponent*> hits;
    EXPECT_FALSE(mCircuit->GetItemsInRect(QRectF(*moved, QSizeF(160, 160)), hits));
    // The search steps by 40 from the wanted place, so the offset in each direction is a multiple
    // of 40. A negative offset gives a zero remainder too.
    EXPECT_EQ(std::fmod(moved->x() - 40, 40), 0);
    EXPECT_EQ(std::fmod(moved->y() - 40, 40), 0);
    // Moving right, x 160 is a step clear of the body, which ends at 145, and only 120 away. An
    // answer further off than 160 would not be the nearest.
    EXPECT_LE((*moved - QPointF(40, 40)).manhattanLength(), 160);

    // The origin as the answer of a search is a place too.
    VNCircuitDiagram other(nullptr, nullptr);
    mScene.addItem(&other);
    // The wanted place covers y 40 to 200 and overlaps this inductor, which starts at 160. One
    // step up covers 0 to 160 and only touches it, so the answer is the origin, which must not be
    // mistaken for no place.
    other.CreateComponent(CircuitItemInductorType, QPointF(0, 160));
    EXPECT_EQ(other.FindFreePlace(QRectF(0, 40, 160, 160)), QPointF(0, 0));
    // The scene owns the items added to it, so the local diagram is taken out again before it is
    // destroyed.
    mScene.removeItem(&other);
}

TEST_F(VNCircuitDiagramTest, AFullyBlockedAreaGivesNoPlace)
{
    // Twenty by twenty components without gaps cover -1600 to 1600 in both directions, which is
    // more than the search reaches.
    for (int row = -10; row < 10; ++row) {
        for (int column = -10; column < 10; ++column)
            Make(CircuitItemInductorType, QPointF(column * 160, row * 160));
    }
    EXPECT_EQ(mCircuit->FindFreePlace(QRectF(0, 0, 160, 160)), std::nullopt);
}

TEST_F(VNCircuitDiagramTest, DraggingAComponentOverAnotherColoursBothAndTheReleaseSnapsBack)
{
    CircuitGraphicsItem* item = Make(CircuitItemResistorType, QPointF(0, 0));
    CircuitGraphicsItem* other = Make(CircuitItemLampType, QPointF(320, 0));
    const QPointF centre = item->mapToScene(80, 80);
    SceneMouse mouse(mScene);
    mouse.Press(centre);
    mouse.Move(centre + QPointF(300, 0));
    mouse.Move(centre + QPointF(300, 0));
    // Moved by 300, the item covers x 300 to 460 and so overlaps the lamp, which starts at 320.
    EXPECT_EQ(item->GetStateColor(), QColor(Qt::red));
    EXPECT_EQ(other->GetStateColor(), QColor(Qt::red));
    EXPECT_TRUE(mCircuit->IsDragMode());
    mouse.Release(centre + QPointF(300, 0));
    EXPECT_EQ(item->pos(), QPointF(0, 0));
    EXPECT_FALSE(mCircuit->IsDragMode());
    // A drag that ends where it began must leave nothing to undo.
    EXPECT_EQ(UndoCount(), 0);
    DeleteLater();
    // The connector has to return with the item and not stay where the drag took it.
    EXPECT_EQ(mCircuit->FindNearestConnector(QPointF(160, 80), 0)->GetCenter(), QPointF(160, 80));
}

TEST_F(VNCircuitDiagramTest, SelectionGoesThroughTheGroupAndClearingDeselectsEveryItem)
{
    CircuitGraphicsItem* a = Make(CircuitItemResistorType, QPointF(0, 0));
    CircuitGraphicsItem* b = Make(CircuitItemLampType, QPointF(400, 0));
    mCircuit->SelectItems({ a, b }, true);
    EXPECT_EQ(mCircuit->GetSelectionCount(), 2);
    EXPECT_EQ(mCircuit->GetSelectedItems(), (QList<GraphicsComponent*> { a, b }));
    mCircuit->ClearSelection();
    EXPECT_EQ(mCircuit->GetSelectionCount(), 0);
    EXPECT_FALSE(a->IsSelected());
    // After clearing, the item must be a direct child of the diagram again, whatever parent it had
    // while selected.
    EXPECT_EQ(a->parentItem(), mCircuit);
    EXPECT_TRUE(mCircuit->SelectItemAt(QPointF(480, 80)));
    EXPECT_TRUE(b->IsSelected());
}

TEST_F(VNCircuitDiagramTest, ResultsReachOnlyTheEntriesTheRunMadeAndNetSeriesNoteASignChange)
{
    CircuitGraphicsItem* resistor = Make(CircuitItemResistorType, QPointF(0, 0));
    CircuitGraphicsItem* lamp = Make(CircuitItemLampType, QPointF(400, 0));
    // Returns a reference to the entry, creating it if needed, so the test can write a value into
    // it and read the same entry again below.
    mCircuit->EnsureAnimationEntries(resistor) = 2;
    mCircuit->SetComponentCurrent(lamp, 25);
    mCircuit->SetComponentCurrent(resistor, 0.5);
    EXPECT_EQ(mCircuit->EnsureAnimationEntries(resistor), 0.5);
    // Both ends of the resistor are put on net 3. A net voltage goes to the connectors with that
    // number, so the lamp's stay at 0.
    for (Connector* connector : mCircuit->GetConnectorsOf(resistor))
        connector->SetNetNumber(3);
    mCircuit->SetNetVoltage(3, 1.5);
    for (Connector* connector : mCircuit->GetConnectorsOf(resistor))
        EXPECT_EQ(connector->GetVoltage(), 1.5);
    for (Connector* connector : mCircuit->GetConnectorsOf(lamp))
        EXPECT_EQ(connector->GetVoltage(), 0);
    // The pair is the lowest and the highest net number among the terminals, which are both 3
    // here.
    EXPECT_EQ(mCircuit->GetTerminalNetRange(resistor), qMakePair(3, 3));
    // Without an item the pair stays inverted, lowest above highest. Callers can tell from this
    // that there is no net.
    EXPECT_EQ(mCircuit->GetTerminalNetRange(nullptr), qMakePair(INT_MAX, INT_MIN));
    mCircuit->ClearNetVoltages();
    for (Connector* connector : mCircuit->GetConnectorsOf(resistor))
        EXPECT_EQ(connector->GetVoltage(), 0);
    auto* capacitor = Make<EditableComponentGraphicsItem>(CircuitItemCapacitorType, QPointF(800, 0));
    capacitor->SetComponentValue(4.7, 4608);
    // The expected product is about 32577.9. The tolerance of 1e-9 leaves no room for a factor
    // with more or fewer digits.
    EXPECT_NEAR(mCircuit->GetCapacitorChargeTime(1000), 4.7 * 1000 * 6.93147, 1e-9);
}

TEST_F(VNCircuitDiagramTest, PictureOfTheGridWithTwoComponentsAndTheirLooseTerminals)
{
    QGraphicsRectItem page(0, 0, 800, 400);
    mScene.addItem(&page);
    mCircuit->setParentItem(&page);
    Make(CircuitItemSourceType, QPointF(120, 120));
    Make(CircuitItemResistorType, QPointF(280, 120));
    // Selection and buttons are cleared first, so the picture shows just the grid, the two
    // components and their terminals.
    mCircuit->ClearSelection();
    for (GraphicsComponent* item : mCircuit->GetAllItems())
        item->HideFloatingButtons();
    DeleteLater();
    QImage picture(800, 400, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    mScene.render(&painter, QRectF(), QRectF(0, 0, 800, 400));
    // Painting has to be finished before the image is saved and its pixels are read.
    painter.end();
    EXPECT_TRUE(picture.save(QDir::current().absoluteFilePath(QStringLiteral("circuit_diagram.png"))));
    // A grid dot away from the components.
    EXPECT_NE(picture.pixel(40, 40), qRgb(255, 255, 255));
    // Halfway between grid points, where the background must stay white.
    EXPECT_EQ(picture.pixel(60, 60), qRgb(255, 255, 255));
    // The page is a local item that would delete its children with it. The diagram belongs to the
    // fixture, so it is taken off the page first.
    mCircuit->setParentItem(nullptr);
    mScene.removeItem(&page);
}

TEST_F(VNCircuitDiagramTest, ASelectedPairMovesItsSharedConnectorAndSplitsOneSharedWithAnItemLeftBehind)
{
    CircuitGraphicsItem* battery = Make(CircuitItemSourceType, QPointF(0, 0));
    CircuitGraphicsItem* resistor = Make(CircuitItemResistorType, QPointF(160, 0));
    Make(CircuitItemLampType, QPointF(320, 0));
    const QList<GraphicsComponent*> moving { battery, resistor };
    for (GraphicsComponent* item : moving) {
        // Without this the first move would be handled at once, and the battery would split from
        // the resistor before the resistor had moved. Suppressed, both move first and are attached
        // together afterwards.
        item->SetPositionHandlingSuppressed(true);
        item->moveBy(0, 400);
        item->SetPositionHandlingSuppressed(false);
    }
    mCircuit->ReattachItems(moving);
    DeleteLater();
    mCircuit->RefreshConnectorMarks();
    // The connector between the moving pair is still shared at (160, 480). The one at (320, 80)
    // splits: the resistor's end goes along to (320, 480) and the lamp, type 3, keeps the old
    // place.
    EXPECT_EQ(MapPicture(*mCircuit),
        (QStringList {
            "0,480:2 marked", "160,480:2+1", "320,480:1 marked", "320,80:3 marked", "480,80:3 marked" }));
}

TEST_F(VNCircuitDiagramTest, MissingConnectorsAreMadeAndJoinWhatLiesOnTheirSpot)
{
    CircuitGraphicsItem* battery = Make(CircuitItemSourceType, QPointF(0, 0));
    CircuitGraphicsItem* resistor = Make(CircuitItemResistorType, QPointF(160, 0));
    // Detaching takes the resistor off its connectors but leaves it in the diagram, which is the
    // state EnsureItemConnectors has to mend.
    mCircuit->DetachItem(resistor);
    DeleteLater();
    EXPECT_TRUE(mCircuit->GetConnectorsOf(resistor).isEmpty());
    LogCapture log;
    mCircuit->EnsureItemConnectors(resistor);
    DeleteLater();
    // One line for each of the two terminals.
    EXPECT_EQ(log.Count(QStringLiteral("missing a connector")), 2);
    Connector* shared = mCircuit->FindNearestConnector(QPointF(160, 80), 0);
    EXPECT_EQ(mCircuit->GetItemsAt(shared), (QList<GraphicsComponent*> { battery, resistor }));
    // The left terminal joined the battery's connector at (160, 80) and did not get a second one
    // there, so the circuit has three and not four.
    EXPECT_EQ(mCircuit->GetAllConnectors().size(), 3);
}

TEST_F(VNCircuitDiagramTest, ItemsInARectangleShareAnAreaWithItTouchingIsNotEnough)
{
    CircuitGraphicsItem* item = Make(CircuitItemInductorType, QPointF(0, 0));
    QList<GraphicsComponent*> hits;
    // The inductor's area ends at x 145, so a rectangle starting there touches it without
    // overlapping. Starting at 144 they share a strip one unit wide.
    EXPECT_FALSE(mCircuit->GetItemsInRect(QRectF(145, 15, 40, 40), hits));
    EXPECT_TRUE(mCircuit->GetItemsInRect(QRectF(144, 15, 40, 40), hits));
    EXPECT_EQ(hits, QList<GraphicsComponent*> { item });
}

namespace {

// A display that draws its components with the international symbols.
class InternationalDisplay : public ICircuitDisplay
{
public:
    // The same number SetSymbolStandard takes for the international pictures.
    int GetComponentStyle() override { return 2; }
    // Differs from the 0 a diagram without a display reports, so the test can tell that the
    // display was asked.
    int GetAnimationStyle() override { return 1; }
    double GetZoomFactor() override { return 1; }
};

} // namespace

TEST_F(VNCircuitDiagramTest, ADisplayWithTheInternationalStyleGetsTheInternationalPicturesWhereAKindHasOne)
{
    // Declared before the diagram that points to it, so it is destroyed after it.
    InternationalDisplay display;
    VNCircuitDiagram diagram(nullptr, &display);
    mScene.addItem(&diagram);
    auto* resistor
        = dynamic_cast<CircuitGraphicsItem*>(diagram.CreateComponent(CircuitItemResistorType, QPointF()));
    auto* led
        = dynamic_cast<CircuitGraphicsItem*>(diagram.CreateComponent(CircuitItemLEDType, QPointF(400, 0)));
    ASSERT_NE(resistor, nullptr);
    ASSERT_NE(led, nullptr);
    EXPECT_TRUE(resistor->GetSymbol()->GetHorizontalPath().endsWith(QStringLiteral("resistorINT.svg")));
    EXPECT_TRUE(led->GetSymbol()->GetHorizontalPath().endsWith(QStringLiteral("LED.svg")));
    EXPECT_EQ(diagram.GetAnimationStyle(), 1);
    EXPECT_EQ(mCircuit->GetAnimationStyle(), 0);
    EXPECT_EQ(mCircuit->GetCircuitDisplay(), nullptr);
    // The list is fetched again each round, because deleting one child can delete others, such as
    // its connectors, and a list taken beforehand would hold dead pointers.
    while (!diagram.childItems().isEmpty())
        delete diagram.childItems().constFirst();
    mScene.removeItem(&diagram);
}

TEST_F(VNCircuitDiagramTest, AComponentSelectedByItsClickShowsItsButtonsOnTheDiagram)
{
    CircuitGraphicsItem* item = Make(CircuitItemResistorType, QPointF(0, 0));
    // Hidden first, so the buttons found later can only come from the click.
    item->HideFloatingButtons();
    SceneMouse mouse(mScene);
    mouse.Press(item->mapToScene(80, 80));
    mouse.Release(item->mapToScene(80, 80));
    // The click takes effect only after a delay, during which a second one could make it a double
    // click. Moving the test clock forward saves waiting for it.
    mClock.AdvanceMs(CircuitGraphicsItem::ClickDelayMs);
    ASSERT_TRUE(item->IsSelected());
    EXPECT_EQ(mCircuit->GetSelectionCount(), 1);
    const QList<ZToolFloatingButtonItem*> buttons = item->GetFloatingButtons()->GetButtons();
    ASSERT_EQ(buttons.size(), 3);
    for (ZToolFloatingButtonItem* button : buttons) {
        // The buttons are children of the diagram and not of the component, so the position
        // checked below is in diagram coordinates.
        EXPECT_EQ(button->parentItem(), mCircuit);
        EXPECT_EQ(button->scene(), &mScene);
    }
    // Below the body, whose value is written above it.
    EXPECT_EQ(buttons.at(0)->pos(), QPointF(0, 140));
}
