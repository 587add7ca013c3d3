#include "CrossPlatform/circuit/GraphicsComponent.h"

#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"

#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>

#include <cmath>

GraphicsComponent::GraphicsComponent(ICircuitDiagram* owner, QGraphicsItem* parent)
    : QGraphicsObject(parent)
    , mDiagram(owner)
    , mFloatingButtons(new ZFloatingButtonContainer(this))
{
    // The menu's commands compare as changed only once the type's comparators are registered.
    ZCommand::RegisterMetaType();
}

GraphicsComponent::~GraphicsComponent()
{
    mFloatingButtons->Clear();
    delete mFloatingButtons;
}

void GraphicsComponent::AddToDiagram()
{
    if (!parentItem() && mDiagram)
        setParentItem(mDiagram.data());
    show();
    mHovered = false;
    update();
}

void GraphicsComponent::RemoveFromDiagram()
{
    hide();
    setParentItem(nullptr);
}

bool GraphicsComponent::ConnectsTerminals(Connector*, Connector*)
{
    return true;
}

QRectF GraphicsComponent::GetDiagramBoundingRect() const
{
    if (!mDiagram)
        return mapRectToParent(boundingRect());
    return mapToItem(mDiagram.data(), boundingRect()).boundingRect();
}

Connector* GraphicsComponent::GetOtherConnector(Connector*)
{
    return nullptr;
}

void GraphicsComponent::ShowFloatingButtons(bool suppress)
{
    if (suppress || !mFloatingButtons)
        return;
    mFloatingButtons->ShowButtons();
    if (IsSelected())
        HoldButtons(mFloatingButtons);
}

void GraphicsComponent::HoldButtons(ZFloatingButtonContainer* container)
{
    // A clicked item's buttons stay until it is deselected, however long the pointer takes to them
    // and whichever way it comes.
    for (ZToolFloatingButtonItem* button : container->GetButtons()) {
        button->mFadeDelay = 0;
        button->StopFadeTimer();
    }
}

void GraphicsComponent::HideFloatingButtons()
{
    if (mFloatingButtons)
        mFloatingButtons->Clear();
}

void GraphicsComponent::OnGroupDoubleClick(QGraphicsSceneMouseEvent*)
{
}

void GraphicsComponent::SetSymbolStandard(int)
{
}

Connector* GraphicsComponent::GetConnectorAt(const QPointF& itemPoint)
{
    if (!mDiagram)
        return nullptr;
    return mDiagram->FindConnectorAt(mapToItem(mDiagram.data(), itemPoint));
}

void GraphicsComponent::SetGroupPressPosition(const QPointF&)
{
}

Connector* GraphicsComponent::GetSecondConnector()
{
    if (!mDiagram || mTerminals.size() < 2)
        return nullptr;
    return mDiagram->FindConnectorAt(mapToItem(mDiagram.data(), mTerminals.at(1)));
}

QPointF GraphicsComponent::SnapToGrid(const QPointF& point) const
{
    return SnapPointToGrid(point);
}

QPointF GraphicsComponent::SnapPointToGrid(const QPointF& point)
{
    // std::round rounds halves away from zero; the single-precision step keeps the stored grid
    // positions exactly those the program always had.
    const auto snap = [](double value) {
        if (!std::isfinite(value))
            return 0.0;
        return static_cast<double>(static_cast<float>(std::round(value / GridStep) * GridStep));
    };
    return QPointF(snap(point.x()), snap(point.y()));
}

bool GraphicsComponent::IsDraggedByLeftButton() const
{
    return mDragButtons == Qt::LeftButton || QGuiApplication::mouseButtons() == Qt::LeftButton;
}

void GraphicsComponent::mousePressEvent(QGraphicsSceneMouseEvent*)
{
    // The base handler is left out on purpose: a press neither selects nor starts Qt's own move.
    mPressPosition = pos();
    mMoved = false;
}

void GraphicsComponent::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (mDiagram) {
        mDiagram->SetDragMode(true);
        SetOverlapping(mDiagram->IsOverlapping(this));
    }
    mDragButtons = event->buttons();
    QGraphicsObject::mouseMoveEvent(event);
    mDragButtons = Qt::NoButton;
    if (mMoved) {
        HideFloatingButtons();
        if (mDiagram)
            mDiagram->StopAnimation();
    }
}

bool GraphicsComponent::FinishLeftRelease(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    if (mDiagram)
        mDiagram->SetDragMode(false);
    mStateColor = Qt::lightGray;
    QGraphicsObject::mouseReleaseEvent(event);
    if (!mDiagram || !mDiagram->IsOverlapping(this))
        return false;
    setPos(mPressPosition);
    if (mDiagram) {
        mDiagram->UpdateItemGeometry(this);
        mDiagram->ReattachItem(this);
        mDiagram->Simulate();
    }
    return true;
}

void GraphicsComponent::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    FinishLeftRelease(event);
}

ICircuitDiagram* GraphicsComponent::GetDiagram() const
{
    return mDiagram.data();
}

QString GraphicsComponent::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data(propertyName);
    data.SetFacing(4);
    return data.ToXml();
}
