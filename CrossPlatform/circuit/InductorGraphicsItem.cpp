/*
 * Supplies the inductor's component type and passes construction to the base, adding no state or
 * drawing.
 */
#include "CrossPlatform/circuit/InductorGraphicsItem.h"

#include "CrossPlatform/circuit/CircuitItemType.h"

InductorGraphicsItem::InductorGraphicsItem(const QString& symbolPath, QGraphicsItem* parent)
    : CircuitGraphicsItem(symbolPath, parent)
{
}

int InductorGraphicsItem::GetComponentType() const
{
    return VNCircuitLibrary::CircuitItemInductorType;
}
