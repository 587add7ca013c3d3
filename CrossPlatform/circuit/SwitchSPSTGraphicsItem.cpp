/*
 * Models a two-terminal switch whose single flag, mClosed, drives its picture, its path answer and
 * the action its toggle button offers. A click reaches SlotSwitchStateTriggered, which hands an
 * undo command to the stack and then shows the buttons again; Toggle flips the flag, swaps the
 * picture and requests a run. Loading sets the flag without a run. The toggle button has a
 * container of its own, while the other buttons come from the base class.
 */
#include "CrossPlatform/circuit/SwitchSPSTGraphicsItem.h"

#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "CrossPlatform/circuit/UndoToggleSwitchComponent.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomElement>

namespace {

// Existing files hold the state under this name; with another one they would load with the switch
// open.
const QString SpstStateName = QStringLiteral("CircuitSwitchSPSTState");

} // namespace

SwitchSPSTGraphicsItem::SwitchSPSTGraphicsItem(const QString& symbolPath, QGraphicsItem* parent)
    : SwitchBaseGraphicsItem(symbolPath, parent)
    , mInstantButtons(new ZFloatingButtonContainer(this))
{
}

SwitchSPSTGraphicsItem::~SwitchSPSTGraphicsItem()
{
    mInstantButtons->Clear();
    delete mInstantButtons;
    mInstantButtons = nullptr;
}

void SwitchSPSTGraphicsItem::Toggle()
{
    // Flipping is its own inverse: two calls bring back the first state, so no earlier state has
    // to be kept.
    mClosed = !mClosed;
    UpdatePicture();
    RequestSimulation();
}

QString SwitchSPSTGraphicsItem::GetToggleToolTip() const
{
    // Names the action, not the state: a closed switch gets the text for opening, the same one the
    // changeover switch uses.
    return ZResourceManager::GetString(mClosed ? 13434 : 13433);
}

int SwitchSPSTGraphicsItem::GetComponentType() const
{
    return VNCircuitLibrary::CircuitItemSwitchSPSTType;
}

bool SwitchSPSTGraphicsItem::ConnectsTerminals(Connector*, Connector*)
{
    // The connectors are not looked at, so the answer holds only for the two connectors of this
    // switch; the caller must not pass others.
    return mClosed;
}

void SwitchSPSTGraphicsItem::Save(QDomElement& element)
{
    CircuitGraphicsItem::Save(element);
    XmlWriteBoolAttribute(element, SpstStateName, mClosed);
}

void SwitchSPSTGraphicsItem::Load(const QDomElement& element)
{
    CircuitGraphicsItem::Load(element);
    bool closed = false;
    // The reader logs a text that is no boolean and reads it as false: open.
    if (XmlReadBoolAttribute(element, SpstStateName, closed))
        mClosed = closed;
    UpdatePicture();
}

void SwitchSPSTGraphicsItem::CreateFloatingButtons(ZFloatingButtonContainer* container)
{
    // Any other container, and null as well, is left to the base class, so only the toggle button
    // is made below.
    if (!container || container != mInstantButtons) {
        SwitchBaseGraphicsItem::CreateFloatingButtons(container);
        return;
    }
    // Made anew on every show, so that they show the action of the present state.
    container->Clear();
    // In the switch's own box, at the far end of the row (or column) of its other buttons, so that
    // the pointer reaches it without leaving the switch.
    const QRectF outline = GetOutlineRect();
    const double size = ZToolFloatingButtonItem::ButtonSize;
    // The button lies above the top edge, flush with the right end: for an outline from 0 to 100
    // and a button of 20, its corner is at x 80, y -20. Upright, it lies outside the right edge,
    // flush with the bottom.
    const QPointF at = IsHorizontal() ? QPointF(outline.right() - size, outline.top() - size)
                                      : QPointF(outline.right(), outline.bottom() - size);
    const QString icon
        = mClosed ? QStringLiteral("ToolToggleSwitchOpen.svg") : QStringLiteral("ToolToggleSwitchClosed.svg");
    ZToolFloatingButtonItem* button
        = container->AddButton(ZResourceManager::GetImagePath(icon), ButtonParent(), at, true);
    if (!button)
        return;
    button->setZValue(100);
    button->setToolTip(GetToggleToolTip());
    connect(button, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
        &SwitchSPSTGraphicsItem::SlotSwitchStateTriggered);
}

void SwitchSPSTGraphicsItem::ShowFloatingButtons(bool suppress)
{
    SwitchBaseGraphicsItem::ShowFloatingButtons(suppress);
    mInstantButtons->ShowButtons();
    if (IsSelected())
        HoldButtons(mInstantButtons);
}

void SwitchSPSTGraphicsItem::HideFloatingButtons()
{
    SwitchBaseGraphicsItem::HideFloatingButtons();
    // Null once the destructor has deleted the container.
    if (mInstantButtons)
        mInstantButtons->Clear();
}

void SwitchSPSTGraphicsItem::SlotSwitchStateTriggered()
{
    ZUndoStack::PushOrRun(new UndoToggleSwitchComponent(this, mDiagram.data()));
    // Comes after the command, so that the new button carries the icon and tip for the changed
    // state.
    ShowFloatingButtons(true);
}

void SwitchSPSTGraphicsItem::UpdatePicture()
{
    ShowPicture(mClosed ? QStringLiteral("SPSTclosed.svg") : QStringLiteral("SPSTopen.svg"));
}
