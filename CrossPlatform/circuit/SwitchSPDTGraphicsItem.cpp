/*
 * Models a three-terminal switch whose state decides which connector pair is joined, which picture
 * is shown and what its two toggle buttons offer. A click on a toggle button goes through a slot
 * to PushChange, which hands an undo command to the stack; SetState and ToggleState are where the
 * state changes, the picture follows and a run is requested. Path queries work out the joined
 * connectors afresh from the state and the terminal points, so nothing has to be updated when the
 * switch is moved or rewired. Buttons live in two containers, both filled by
 * CreateFloatingButtons.
 */
#include "CrossPlatform/circuit/SwitchSPDTGraphicsItem.h"

#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "CrossPlatform/circuit/UndoToggleSwitchSPDTComponent.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>

namespace {

// Part of the saved format: under another name, Load would not find the state in existing files
// and the switch would stay open.
const QString SpdtStateName = QStringLiteral("CircuitSwitchSPDTState");
const QString SpdtOpenIcon = QStringLiteral("ToolToggleSwitchOpen.svg");
const QString SpdtClosedIcon = QStringLiteral("ToolToggleSwitchClosed.svg");

} // namespace

SwitchSPDTGraphicsItem::SwitchSPDTGraphicsItem(const QString& symbolPath, QGraphicsItem* parent)
    : SwitchBaseGraphicsItem(symbolPath, parent)
    , mInstantButtons(new ZFloatingButtonContainer(this))
{
    const QRectF box(0, 0, BoxSize, BoxSize);
    // The order must match the Terminal enum, as ConnectorAtTerminal indexes this list with it:
    // common at the left, then top, then bottom.
    mTerminals = { QPointF(box.left(), box.center().y()), QPointF(box.center().x(), box.top()),
        QPointF(box.center().x(), box.bottom()) };
}

SwitchSPDTGraphicsItem::~SwitchSPDTGraphicsItem()
{
    mInstantButtons->Clear();
    delete mInstantButtons;
    mInstantButtons = nullptr;
}

void SwitchSPDTGraphicsItem::SetState(int state)
{
    // Recorded before the state is overwritten, because ToggleState picks the next throw from it
    // when the switch is open.
    mPreviousState = mState;
    mState = state;
    UpdatePicture();
    RequestSimulation();
}

void SwitchSPDTGraphicsItem::ToggleState()
{
    // Repeated toggling alternates the throws. A new switch is open with Top as its previous
    // state, so it goes to Bottom, then open (previous Bottom), then Top, then open again. Leaving
    // the open state does not touch mPreviousState; it is rewritten at the next opening.
    if (mState == Bottom || mState == Top) {
        mPreviousState = mState;
        mState = Open;
    } else if (mPreviousState == Bottom) {
        mState = Top;
    } else if (mPreviousState == Top) {
        mState = Bottom;
    }
    UpdatePicture();
    RequestSimulation();
}

void SwitchSPDTGraphicsItem::UpdatePicture()
{
    if (mState == Bottom)
        ShowPicture(QStringLiteral("SPDTclosed2.svg"));
    else if (mState == Top)
        ShowPicture(QStringLiteral("SPDTclosed.svg"));
    else
        ShowPicture(QStringLiteral("SPDTopen.svg"));
}

QString SwitchSPDTGraphicsItem::GetToggleToolTip() const
{
    return ZResourceManager::GetString(mState == Open ? 13433 : 13434);
}

int SwitchSPDTGraphicsItem::GetComponentType() const
{
    return VNCircuitLibrary::CircuitItemSwitchSPDTType;
}

Connector* SwitchSPDTGraphicsItem::ConnectorAtTerminal(int terminal) const
{
    if (!mDiagram || mTerminals.size() != 3)
        return nullptr;
    // Terminals are kept in the item's own coordinates; mapping them to the diagram takes the
    // switch's position and rotation into account, so the lookup holds for a turned switch.
    return mDiagram->FindConnectorAt(mapToItem(mDiagram.data(), mTerminals.at(terminal)));
}

int SwitchSPDTGraphicsItem::ThrownTerminal() const
{
    // State and terminal numbers run in opposite order, so a state must not be used as an index:
    // Bottom is state 1 but terminal 2, Top is state 2 but terminal 1.
    if (mState == Bottom)
        return BottomTerminal;
    if (mState == Top)
        return TopTerminal;
    return -1;
}

bool SwitchSPDTGraphicsItem::ConnectsTerminals(Connector* a, Connector* b)
{
    const int thrown = ThrownTerminal();
    if (thrown < 0 || !a || !b || a == b)
        return false;
    Connector* common = ConnectorAtTerminal(CommonTerminal);
    Connector* contact = ConnectorAtTerminal(thrown);
    if (!common || !contact)
        return false;
    // Either order of the pair counts. Top and bottom are never joined to each other: in state
    // Top, common with top gives true, while common with bottom and top with bottom give false.
    return (a == common && b == contact) || (a == contact && b == common);
}

Connector* SwitchSPDTGraphicsItem::GetOtherConnector(Connector* connector)
{
    const int thrown = ThrownTerminal();
    if (thrown < 0 || !connector)
        return nullptr;
    Connector* common = ConnectorAtTerminal(CommonTerminal);
    Connector* contact = ConnectorAtTerminal(thrown);
    if (!common || !contact)
        return nullptr;
    if (connector == common)
        return contact;
    if (connector == contact)
        return common;
    // The connector is on the contact that is not thrown, or not on this switch at all, so the
    // path ends here.
    return nullptr;
}

void SwitchSPDTGraphicsItem::Save(QDomElement& element)
{
    CircuitGraphicsItem::Save(element);
    // The previous state is not saved, so a switch loaded open into a new item goes to Bottom on
    // its first toggle.
    XmlWriteIntAttribute(element, SpdtStateName, mState);
}

void SwitchSPDTGraphicsItem::Load(const QDomElement& element)
{
    CircuitGraphicsItem::Load(element);
    if (element.hasAttribute(SpdtStateName)) {
        int state = Open;
        const bool read = XmlReadIntAttribute(element, SpdtStateName, state);
        // Outside 0 to 2 the picture and the path queries would disagree on what the switch joins.
        if (!read || state < Open || state > Top) {
            qWarning().noquote() << "SwitchSPDTGraphicsItem::Load: state" << element.attribute(SpdtStateName)
                                 << "is none of 0, 1, 2; the switch loads open";
            state = Open;
        }
        // Set directly rather than through SetState, which would request a run and overwrite
        // mPreviousState. Without the attribute the state stays as it was, open in a new item.
        mState = state;
    }
    UpdatePicture();
}

bool SwitchSPDTGraphicsItem::IsFlipped() const
{
    // Whole turns drop out: a rotation of 540 leaves 180, which flips a horizontal switch.
    const int turn = static_cast<int>(rotation()) % 360;
    if (IsHorizontal())
        return turn != 0;
    return turn == 270 || turn == -270;
}

QPointF SwitchSPDTGraphicsItem::GetFloatingButtonPosition(int) const
{
    const QRectF rect = GetDiagramBoundingRect();
    const double size = ZToolFloatingButtonItem::ButtonSize;
    // The place depends on mButtonCount, not on the index passed in. With a button size s, an
    // unflipped horizontal switch puts its buttons at left and left + s; a flipped one starts from
    // the other end, at right - s and right - 2s.
    const double step = size * mButtonCount;
    const bool flipped = IsFlipped();
    if (IsHorizontal())
        return flipped ? QPointF(rect.right() - step - size, rect.top() - size)
                       : QPointF(rect.left() + step, rect.top() - size);
    return flipped ? QPointF(rect.right(), rect.bottom() - step - size)
                   : QPointF(rect.right(), rect.top() + step);
}

void SwitchSPDTGraphicsItem::CreateFloatingButtons(ZFloatingButtonContainer* container)
{
    if (!container)
        return;
    const double size = ZToolFloatingButtonItem::ButtonSize;
    QGraphicsObject* parent = ButtonParent();
    // The general container gets the delete and rotate buttons; the toggle buttons further down
    // are for mInstantButtons alone.
    if (container != mInstantButtons) {
        mButtonCount = 0;
        ZToolFloatingButtonItem* remove
            = container->AddButton(ZResourceManager::GetImagePath(QStringLiteral("delete.svg")), parent,
                GetFloatingButtonPosition(0), true);
        if (remove) {
            remove->setToolTip(ZResourceManager::GetString(13426));
            remove->setZValue(100);
            connect(remove, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
                &GraphicsComponent::NotifyDeleteComponent);
        }
        // Must be raised before the next position is asked for, or the rotate button would land on
        // the delete button. It also counts when no button was returned, which leaves that place
        // empty.
        ++mButtonCount;
        ZToolFloatingButtonItem* rotate
            = container->AddButton(ZResourceManager::GetImagePath(QStringLiteral("rotateComponent.svg")),
                parent, GetFloatingButtonPosition(1), true);
        if (rotate) {
            rotate->setToolTip(ZResourceManager::GetString(13431));
            rotate->setZValue(100);
            connect(rotate, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
                &CircuitGraphicsItem::SlotRotateComponentTriggered);
        }
        ++mButtonCount;
        return;
    }
    // Made anew on every show, so that they show the action of the present state.
    container->Clear();
    const QRectF rect = GetDiagramBoundingRect();
    const bool flipped = IsFlipped();
    QPointF left;
    QPointF right;
    // Each button sits beside the contact it throws to, at the end away from the common terminal.
    // Unturned, the left button is below the right end and the right button above it; at 180
    // degrees the bottom contact points up, so the left button moves above the left end. Upright,
    // they stand on either side in the same way.
    if (IsHorizontal()) {
        left
            = flipped ? QPointF(rect.left(), rect.top() - size) : QPointF(rect.right() - size, rect.bottom());
        right
            = flipped ? QPointF(rect.left(), rect.bottom()) : QPointF(rect.right() - size, rect.top() - size);
    } else {
        left
            = flipped ? QPointF(rect.right(), rect.top()) : QPointF(rect.left() - size, rect.bottom() - size);
        right
            = flipped ? QPointF(rect.left() - size, rect.top()) : QPointF(rect.right(), rect.bottom() - size);
    }
    // Each button shows the action it takes: closing its throw, or opening the switch from it.
    const bool leftCloses = mState != Bottom;
    // In state Bottom the left button offers to open the switch, while the right one still offers
    // to close and throws it straight from bottom to top.
    const bool rightCloses = mState != Top;
    ZToolFloatingButtonItem* rightButton = container->AddButton(
        ZResourceManager::GetImagePath(rightCloses ? SpdtClosedIcon : SpdtOpenIcon), parent, right, true);
    if (rightButton) {
        rightButton->setZValue(100);
        rightButton->setToolTip(ZResourceManager::GetString(rightCloses ? 13433 : 13434));
        connect(rightButton, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
            &SwitchSPDTGraphicsItem::SlotInstantSwitchStateRightTriggered);
    }
    ZToolFloatingButtonItem* leftButton = container->AddButton(
        ZResourceManager::GetImagePath(leftCloses ? SpdtClosedIcon : SpdtOpenIcon), parent, left, true);
    if (leftButton) {
        leftButton->setZValue(100);
        leftButton->setToolTip(ZResourceManager::GetString(leftCloses ? 13433 : 13434));
        connect(leftButton, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
            &SwitchSPDTGraphicsItem::SlotInstantSwitchStateLeftTriggered);
    }
}

void SwitchSPDTGraphicsItem::ShowFloatingButtons(bool suppress)
{
    SwitchBaseGraphicsItem::ShowFloatingButtons(suppress);
    mInstantButtons->ShowButtons();
    if (IsSelected())
        HoldButtons(mInstantButtons);
}

void SwitchSPDTGraphicsItem::HideFloatingButtons()
{
    SwitchBaseGraphicsItem::HideFloatingButtons();
    // The destructor sets the pointer to null after deleting the container, hence the test.
    if (mInstantButtons)
        mInstantButtons->Clear();
}

void SwitchSPDTGraphicsItem::PushChange(bool toggle, int state)
{
    ZUndoStack::PushOrRun(new UndoToggleSwitchSPDTComponent(this, toggle, state, mDiagram.data()));
}

void SwitchSPDTGraphicsItem::SlotSwitchStateTriggered()
{
    // Asks for a toggle, so the next state is left to the switch's history instead of being named
    // here as the left and right slots do.
    PushChange(true, Open);
}

void SwitchSPDTGraphicsItem::SlotInstantSwitchStateLeftTriggered()
{
    // The same test on mState chose the button's icon and tip, so the click does what the button
    // showed.
    PushChange(false, mState == Bottom ? Open : Bottom);
    // Follows the change, because the buttons are rebuilt from mState and would otherwise keep
    // offering the action just taken.
    ShowFloatingButtons(true);
}

void SwitchSPDTGraphicsItem::SlotInstantSwitchStateRightTriggered()
{
    PushChange(false, mState == Top ? Open : Top);
    ShowFloatingButtons(true);
}
