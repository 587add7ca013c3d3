/*
 * Removes a list of items as one step and restores them, with a single simulation per direction.
 * Redo rebuilds mTerminals in step with mItems and undo pairs the two by index, so both lists must
 * keep the same order.
 */
#include "CrossPlatform/circuit/UndoComponentItemGroupDelete.h"

#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/GraphicsComponent.h"
#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "framework/core/language/ZResourceManager.h"

#include <algorithm>

namespace {

// The step is named after what goes: one wire, one component, or several items.
QString GroupDeleteText(const QList<GraphicsComponent*>& items)
{
    // An empty list, a null first entry, or two or more items get the general text.
    if (items.size() != 1 || !items.first())
        return ZResourceManager::GetString(13429);
    const bool wire = items.first()->GetComponentType() == VNCircuitLibrary::CircuitItemLineType;
    return ZResourceManager::GetString(wire ? 13436 : 13427);
}

} // namespace

UndoComponentItemGroupDelete::UndoComponentItemGroupDelete(
    const QList<GraphicsComponent*>& items, ICircuitDiagram* diagram)
    : QUndoCommand(GroupDeleteText(items))
    , mDiagram(diagram)
{
    for (GraphicsComponent* item : items)
        mItems.append(item);
}

void UndoComponentItemGroupDelete::redo()
{
    // Without this a second redo would append to the old lists: three items would have six lists,
    // and undo would read the outdated first three.
    mTerminals.clear();
    if (!mDiagram)
        return;
    // Out of the selection first, so that every terminal point is the diagram's.
    mDiagram->ClearSelection();
    for (const QPointer<GraphicsComponent>& item : qAsConst(mItems)) {
        if (!item) {
            // An empty list holds the place of a destroyed item, so that with three items and the
            // second gone, the third still finds its points at index 2.
            mTerminals.append(QVector<QPointF>());
            continue;
        }
        item->SetHovered(false);
        item->SetSelected(false, false);
        // Read before the item is taken out, while its points still describe its place in the
        // diagram.
        mTerminals.append(item->GetDiagramTerminalPoints());
        mDiagram->RemoveItem(item.data(), false);
        item->RemoveFromDiagram();
    }
    mDiagram->Simulate();
}

void UndoComponentItemGroupDelete::undo()
{
    if (!mDiagram)
        return;
    mDiagram->ClearSelection();
    const int count = std::min(mItems.size(), mTerminals.size());
    for (int i = 0; i < count; ++i) {
        GraphicsComponent* item = mItems.at(i).data();
        if (!item)
            continue;
        item->AddToDiagram();
        for (const QPointF& point : mTerminals.at(i))
            mDiagram->AddConnectorForComponentAt(point, item);
        item->SetSelected(true, false);
    }
    mDiagram->Simulate();
    mDiagram->setFocus();
}
