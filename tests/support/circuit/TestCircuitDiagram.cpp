/*
 * Implements the parts of the diagram that component tests depend on: creation from the library,
 * selection, overlap marks and the optional wire under a terminal. Components are child items, and
 * Components() works them out from the child list on each call, so there is no second list to keep
 * in step. Selection goes through the components: the select methods call SetSelected, while
 * mSelection itself is written by the add, remove and clear methods.
 */
#include "tests/support/circuit/TestCircuitDiagram.h"

#include "CrossPlatform/circuit/CircuitComponentInfo.h"
#include "CrossPlatform/circuit/CircuitComponentLabelItem.h"
#include "CrossPlatform/circuit/CircuitComponentLibrary.h"
#include "CrossPlatform/circuit/CircuitGraphicsItem.h"
#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/EditableComponentGraphicsItem.h"
#include "CrossPlatform/circuit/LinePathItem.h"

TestCircuitDiagram::TestCircuitDiagram(QGraphicsItem* parent)
    : ICircuitDiagram(parent)
{
    setObjectName(QStringLiteral("VNCircuitDiagram"));
}

TestCircuitDiagram::~TestCircuitDiagram()
{
    // The components call the diagram as they go: it must still be whole.
    mSelection.clear();
    // The child list is fetched again for each round because a deleted child leaves it, and may
    // take others with it. Left to the base class destructor, the deletion would come after this
    // class's members and overrides are gone.
    while (!childItems().isEmpty())
        delete childItems().constFirst();
}

QList<GraphicsComponent*> TestCircuitDiagram::Components() const
{
    QList<GraphicsComponent*> components;
    for (QGraphicsItem* child : childItems()) {
        // Other children, such as labels, are skipped by the cast.
        if (auto* component = dynamic_cast<GraphicsComponent*>(child))
            components.append(component);
    }
    return components;
}

QGraphicsItem* TestCircuitDiagram::CreateComponent(int kind, const QPointF& point)
{
    const CircuitComponentInfo* info = CircuitComponentLibrary::Instance().Find(kind);
    // An unknown kind, or one without a creator, yields null and leaves the diagram unchanged.
    if (!info || !info->mCreator)
        return nullptr;
    // The international image needs both style 2 and an entry that has one; otherwise the standard
    // image is used, as with the default style 1.
    const QString image = !info->mInternationalImage.isEmpty() && mComponentStyle == 2
        ? info->mInternationalImage
        : info->mImage;
    GraphicsComponent* item = info->mCreator(this, kind, image);
    if (!item)
        return nullptr;
    // Placed on the grid before Setup, so that Setup runs on an item already in its final
    // position.
    item->setPos(item->SnapToGrid(point));
    item->setAcceptHoverEvents(true);
    if (auto* component = dynamic_cast<CircuitGraphicsItem*>(item))
        component->Setup();
    return item;
}

void TestCircuitDiagram::UpdateItemGeometry(GraphicsComponent* item)
{
    ++mUpdateGeometryCount;
    // Must come before the label turns: boundingRect is the children's rectangle, and the scene
    // has to be told before it changes.
    prepareGeometryChange();
    if (item)
        item->UpdateLabelRotation();
    update();
}

void TestCircuitDiagram::SelectItem(GraphicsComponent* item, bool clearFirst)
{
    // Clearing comes first; the other way round, the new item would be deselected again.
    if (clearFirst)
        ClearSelection();
    if (item)
        item->SetSelected(true, false);
    update();
}

void TestCircuitDiagram::SelectItems(const QList<GraphicsComponent*>& items, bool clearFirst)
{
    // Cleared once before the loop, so the items add up instead of replacing each other. Null
    // entries are skipped.
    if (clearFirst)
        ClearSelection();
    for (GraphicsComponent* item : items) {
        if (item)
            item->SetSelected(true, false);
    }
    update();
}

void TestCircuitDiagram::AddToSelection(GraphicsComponent* item)
{
    // An item is listed once however often it is added, so GetSelectionCount counts distinct
    // items.
    if (item && !mSelection.contains(item))
        mSelection.append(item);
    update();
}

void TestCircuitDiagram::RemoveFromSelection(GraphicsComponent* item)
{
    mSelection.removeAll(item);
}

void TestCircuitDiagram::ClearSelection()
{
    // Loops over a copy, since deselecting an item may lead back to RemoveFromSelection, which
    // changes mSelection. The final clear also drops entries that no longer report themselves as
    // selected.
    const QList<GraphicsComponent*> selected = mSelection;
    for (GraphicsComponent* item : selected) {
        if (item->IsSelected())
            item->SetSelected(false, false);
    }
    mSelection.clear();
}

CircuitComponentLabelItem* TestCircuitDiagram::CreateLabelItem(GraphicsComponent* item)
{
    // Null for a null item and for components that are not editable.
    auto* editable = dynamic_cast<EditableComponentGraphicsItem*>(item);
    return editable ? new CircuitComponentLabelItem(this, editable) : nullptr;
}

int TestCircuitDiagram::SetCapacitorResistance(GraphicsComponent* item, double)
{
    // The resistance is ignored; the component's type is the answer, or 0 without an item.
    return item ? item->GetComponentType() : 0;
}

bool TestCircuitDiagram::GetAnimationData(
    GraphicsComponent*, double& current, QVector<double>&, QVector<double>&)
{
    current = 0;
    return false;
}

LinePathItem* TestCircuitDiagram::FindLineUnderTerminal(
    GraphicsComponent* item, QPointF& point, int& terminalIndex)
{
    // Counted before the checks, so searches that find nothing show up too; those leave point and
    // terminalIndex unchanged.
    ++mWireSearchCount;
    if (!mWireUnderTerminal || !item || item->GetTerminalPoints().isEmpty())
        return nullptr;
    terminalIndex = 0;
    // The terminal's position is converted from the item's coordinates to the diagram's.
    point = item->mapToItem(this, item->GetTerminalPoints().first());
    // A wire of no length that never leaves the terminal: the split finds nothing to shorten.
    if (!mWireStandIn)
        mWireStandIn = new LinePathItem(nullptr, this);
    return mWireStandIn;
}

bool TestCircuitDiagram::IsOverlapping(GraphicsComponent* item)
{
    bool overlapping = false;
    for (GraphicsComponent* other : Components()) {
        if (other == item || !other->isVisible())
            continue;
        // Only a shared area counts. Rectangles 10 wide starting at x 0 and 10 merely touch;
        // starting at 0 and 9 they share a strip 1 wide and overlap if their heights also meet.
        const QRectF common = other->GetOverlapRect().intersected(item->GetOverlapRect());
        const bool meets = common.width() > 0 && common.height() > 0;
        // Set for each visible neighbour, false included, so old marks are cleared; stopping at
        // the first hit would leave the rest stale. The item's own mark is not set here, and
        // hidden neighbours keep theirs.
        other->SetOverlapping(meets);
        overlapping = overlapping || meets;
    }
    return overlapping;
}

void TestCircuitDiagram::RefreshItems()
{
    for (GraphicsComponent* component : Components())
        component->Refresh();
}

QRectF TestCircuitDiagram::boundingRect() const
{
    // Follows the children, so it changes whenever one moves, appears or goes.
    return childrenBoundingRect();
}
