/*
 * Turns mouse input on a circuit component into selection and undoable moves and turns, and shows
 * or hides its floating buttons to match. A left release is sorted into a real move, a slight move
 * or a click. A click only starts mClickTimer and OnClickTimer does the selecting, so a double
 * click or the context menu can still stop it. Moves and turns push their command and the drops of
 * terminals onto wires inside one undo macro, so one undo takes back both.
 */
#include "CrossPlatform/circuit/CircuitGraphicsItem.h"

#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "CrossPlatform/circuit/UndoComponentItemMove.h"
#include "CrossPlatform/circuit/UndoDropComponentOnLine.h"
#include "CrossPlatform/circuit/UndoRotateItem.h"
#include "CrossPlatform/properties/ui/controllers/ZPropertyContextMenu.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/IModifierSource.h"

#include <QDebug>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>

#include <memory>

bool CircuitGraphicsItem::IsClickPending() const
{
    return mClickTimer.IsActive();
}

void CircuitGraphicsItem::CancelClick()
{
    mClickTimer.Stop();
}

QGraphicsObject* CircuitGraphicsItem::ButtonParent() const
{
    // A selected component sits in the diagram's selection group, which is no object: its buttons
    // stay under the diagram, in whose coordinates they are placed.
    if (mDiagram)
        return mDiagram.data();
    return parentObject();
}

// Stopping the timer drops the click of the first release; the flag keeps the release still to
// come from starting the timer again.
void CircuitGraphicsItem::SwallowClick()
{
    mClickTimer.Stop();
    mSwallowNextClick = true;
}

void CircuitGraphicsItem::CreateFloatingButtons(ZFloatingButtonContainer* container)
{
    // The count rises only after a button is added, so while a position is asked for it holds the
    // number already placed: 0 for delete, 1 for rotate.
    mButtonCount = 0;
    if (!container)
        return;
    QGraphicsObject* parent = ButtonParent();
    ZToolFloatingButtonItem* remove
        = container->AddButton(ZResourceManager::GetImagePath(QStringLiteral("delete.svg")), parent,
            GetFloatingButtonPosition(0), true);
    remove->setToolTip(ZResourceManager::GetString(13426));
    remove->setZValue(100);
    connect(remove, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
        &GraphicsComponent::NotifyDeleteComponent);
    mButtonCount = 1;
    ZToolFloatingButtonItem* rotate
        = container->AddButton(ZResourceManager::GetImagePath(QStringLiteral("rotateComponent.svg")), parent,
            GetFloatingButtonPosition(1), true);
    rotate->setToolTip(ZResourceManager::GetString(13431));
    rotate->setZValue(100);
    connect(rotate, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
        &CircuitGraphicsItem::SlotRotateComponentTriggered);
    mButtonCount = 2;
}

void CircuitGraphicsItem::SlotRotateComponentTriggered()
{
    HideFloatingButtons();
    ZUndoStack* stack = ZUndoStack::Instance();
    stack->BeginMacro(ZResourceManager::GetString(13432));
    // The turn is pushed before the drop, because the terminals must be looked up where the turn
    // has left them.
    stack->Push(new UndoRotateItem(this, mDiagram.data()));
    DropTerminalsOnLines();
    stack->EndMacro();
    mRotateTimer.Start();
}

void CircuitGraphicsItem::SlotRotateComponentFinished()
{
    ShowFloatingButtons(false);
}

void CircuitGraphicsItem::OnRotateSettled(ZTimer&, ZTimerElapsedEventArgs&)
{
    SlotRotateComponentFinished();
}

void CircuitGraphicsItem::DropTerminalsOnLines()
{
    if (!mDiagram)
        return;
    // The diagram splits the wire at the terminal, which leaves the terminal at the wire's end; a
    // wire that stays under a terminal must not be dropped on again and again.
    QVector<bool> dropped(mTerminals.size(), false);
    // Each round searches afresh, since a drop changes the wires. With two terminals on two wires,
    // round 0 drops one and round 1 the other; a terminal found a second time ends the loop early.
    for (int round = 0; round < mTerminals.size(); ++round) {
        QPointF point;
        int terminal = -1;
        LinePathItem* wire = mDiagram->FindLineUnderTerminal(this, point, terminal);
        if (!wire || terminal < 0)
            return;
        if (terminal >= mTerminals.size() || dropped.at(terminal)) {
            qWarning().noquote() << "CircuitGraphicsItem: terminal" << terminal
                                 << "is still on a wire after its drop; no further drop";
            return;
        }
        dropped[terminal] = true;
        ZUndoStack::Instance()->Push(new UndoDropComponentOnLine(wire, point, this, false, mDiagram.data()));
    }
}

void CircuitGraphicsItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    FinishLeftRelease(event);
    const bool swallow = mSwallowNextClick;
    // Cleared even when this release turns out to be a move, so the flag cannot swallow a later
    // click.
    mSwallowNextClick = false;
    const QPointF moved = pos() - mPressPosition;
    const double distanceSquared = moved.x() * moved.x() + moved.y() * moved.y();
    // A shift of (2, 1) from the press gives 4 + 1 = 5 and is a move; (1, 1) gives 2 and is not.
    if (distanceSquared >= MoveThresholdSquared) {
        ZUndoStack* stack = ZUndoStack::Instance();
        stack->BeginMacro(ZResourceManager::GetString(13446));
        stack->Push(new UndoComponentItemMove(this, mPressPosition, pos(), mDiagram.data()));
        DropTerminalsOnLines();
        stack->EndMacro();
        ShowFloatingButtons(false);
        return;
    }
    // The item was moved but ended near its start: no undo step is made, yet the circuit is
    // simulated again.
    if (mMoved) {
        if (mDiagram)
            mDiagram->Simulate();
        ShowFloatingButtons(false);
        return;
    }
    if (!swallow)
        mClickTimer.Start();
}

void CircuitGraphicsItem::OnClickTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    const IModifierSource* keys = IModifierSource::Current();
    const bool adding = keys && (keys->IsShiftDown() || keys->IsControlDown());
    // Clearing must come before SetSelected, or it would drop this item too. With Shift or Control
    // down the others stay selected, and the buttons show only for a single selected item.
    if (!adding && mDiagram)
        mDiagram->ClearSelection();
    SetSelected(true, true);
    if (mDiagram && mDiagram->GetSelectionCount() == 1)
        ShowFloatingButtons(false);
}

void CircuitGraphicsItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    // A click still waiting would otherwise select the item while the menu is open.
    CancelClick();
    auto menu = std::make_unique<ZPropertyContextMenu>(nullptr);
    menu->SetObjects({ ObjectEntry { this, true } });
    menu->Exec();
    menu.reset();
    event->accept();
    update();
}

void CircuitGraphicsItem::hoverEnterEvent(QGraphicsSceneHoverEvent*)
{
    if (mDiagram)
        mDiagram->MarkConnectorsOf(this);
    mHovered = true;
}

void CircuitGraphicsItem::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    if (mDiagram)
        mDiagram->RefreshConnectorMarksOf(this);
    mHovered = false;
}

QVariant CircuitGraphicsItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (mPositionHandlingSuppressed)
        return GraphicsComponent::itemChange(change, value);
    switch (change) {
    case ItemPositionChange:
        // Qt sets the position returned here in place of the proposed one, so a left drag moves in
        // grid steps.
        if (scene() && IsDraggedByLeftButton())
            return SnapToGrid(value.toPointF());
        break;
    case ItemPositionHasChanged:
        // A change of position made while the selection changes is no move by the user; counting
        // it would make the next release look like a drag.
        if (!mChangingSelection) {
            mMoved = true;
            emit NotifyTransformChanged();
        }
        break;
    case ItemTransformHasChanged:
    case ItemRotationHasChanged:
        // Copied before the signal, so that listeners calling GetRotation get the new angle.
        mRotation = rotation();
        emit NotifyTransformChanged();
        break;
    default:
        break;
    }
    return GraphicsComponent::itemChange(change, value);
}
