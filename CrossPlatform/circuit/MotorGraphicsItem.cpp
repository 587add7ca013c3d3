/*
 * Gives the motor its terminals and its two pictures, and keeps the pictures and the selection
 * frame in step with its state. Setup has to run before the pictures can follow a rotation; until
 * then itemChange leaves the work to the base class.
 */
#include "CrossPlatform/circuit/MotorGraphicsItem.h"

#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/ComponentImageSymbol.h"
#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphicsSvgItem.h"
#include "framework/core/language/ZResourceManager.h"

#include <QPainter>

MotorGraphicsItem::MotorGraphicsItem(const QString& symbolPath, QGraphicsItem* parent)
    : CircuitGraphicsItem(symbolPath, parent)
{
}

int MotorGraphicsItem::GetComponentType() const
{
    return VNCircuitLibrary::CircuitItemMotorType;
}

void MotorGraphicsItem::Setup()
{
    mTerminals = { QPointF(0, BoxSize / 2), QPointF(BoxSize, BoxSize / 2) };
    // Setup can run again: the symbol is made once, and the unique connection below keeps the
    // rotation slot from being called twice.
    if (!mSymbol)
        mSymbol = new ComponentImageSymbol(this);
    mSymbol->setTransformOriginPoint(boundingRect().center());
    mSymbol->SetSymbols(ZResourceManager::GetImagePath(QStringLiteral("CircuitsMotorHorizontal.svg")),
        ZResourceManager::GetImagePath(QStringLiteral("CircuitsMotorVertical.svg")));
    mSymbol->UpdateOrientation();
    connect(this, &CircuitGraphicsItem::NotifyRotateComponent, this,
        &CircuitGraphicsItem::SlotRotateComponentTriggered, Qt::UniqueConnection);
}

QVariant MotorGraphicsItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemRotationHasChanged && mSymbol) {
        mSymbol->UpdateOrientation();
        // The pictures turn back against the motor, so they stay upright.
        const double upright = -static_cast<float>(value.toDouble());
        // When the motor turns to 90, both pictures are set to -90, including the one not in use,
        // so either is right when it is shown.
        if (ZGraphicsSvgItem* image = mSymbol->GetHorizontalImage())
            image->setRotation(upright);
        if (ZGraphicsSvgItem* image = mSymbol->GetVerticalImage())
            image->setRotation(upright);
        update();
    }
    return CircuitGraphicsItem::itemChange(change, value);
}

void MotorGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    const bool selected = mSelected;
    // The base draws the drag outline; the selection frame is drawn here on the whole box.
    mSelected = false;
    CircuitGraphicsItem::paint(painter, option, widget);
    mSelected = selected;
    if (!selected)
        return;
    painter->save();
    painter->setPen(QPen(QColor(0xA5, 0xCD, 0xFF), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(boundingRect());
    painter->restore();
}
