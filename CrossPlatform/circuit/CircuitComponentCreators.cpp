/*
 * Makes a new item of one component class per function. The functions share the signature of
 * CircuitComponentCreator, so that their addresses can sit in the kinds' records and a caller can
 * create an item without knowing its class. The kind argument stays unnamed because the choice of
 * function already fixes the class. A new item is returned as it leaves its constructor, without a
 * position or a call of Setup.
 */
#include "CrossPlatform/circuit/CircuitComponentCreators.h"

#include "CrossPlatform/circuit/AmmeterGraphicsItem.h"
#include "CrossPlatform/circuit/CapacitorGraphicsItem.h"
#include "CrossPlatform/circuit/InductorGraphicsItem.h"
#include "CrossPlatform/circuit/LEDGraphicsItem.h"
#include "CrossPlatform/circuit/LampGraphicsItem.h"
#include "CrossPlatform/circuit/MotorGraphicsItem.h"
#include "CrossPlatform/circuit/ResistorGraphicsItem.h"
#include "CrossPlatform/circuit/SourceGraphicsItem.h"
#include "CrossPlatform/circuit/SwitchSPDTGraphicsItem.h"
#include "CrossPlatform/circuit/SwitchSPSTGraphicsItem.h"
#include "CrossPlatform/circuit/VoltmeterGraphicsItem.h"

GraphicsComponent* CreateResistorItem(QGraphicsItem* parent, int, const QString& symbolPath)
{
    // The item constructors take the path first and the parent second, the reverse of the
    // creators' own order.
    return new ResistorGraphicsItem(symbolPath, parent);
}

GraphicsComponent* CreateSourceItem(QGraphicsItem* parent, int, const QString& symbolPath)
{
    return new SourceGraphicsItem(symbolPath, parent);
}

GraphicsComponent* CreateLampItem(QGraphicsItem* parent, int, const QString& symbolPath)
{
    return new LampGraphicsItem(symbolPath, parent);
}

GraphicsComponent* CreateLEDItem(QGraphicsItem* parent, int, const QString& symbolPath)
{
    return new LEDGraphicsItem(symbolPath, parent);
}

GraphicsComponent* CreateMotorItem(QGraphicsItem* parent, int, const QString& symbolPath)
{
    return new MotorGraphicsItem(symbolPath, parent);
}

GraphicsComponent* CreateCapacitorItem(QGraphicsItem* parent, int, const QString& symbolPath)
{
    return new CapacitorGraphicsItem(symbolPath, parent);
}

// The inductor's record names the LED picture, so that is the path that arrives here when the
// caller goes by the record.
GraphicsComponent* CreateInductorItem(QGraphicsItem* parent, int, const QString& symbolPath)
{
    return new InductorGraphicsItem(symbolPath, parent);
}

GraphicsComponent* CreateSwitchSPSTItem(QGraphicsItem* parent, int, const QString& symbolPath)
{
    return new SwitchSPSTGraphicsItem(symbolPath, parent);
}

GraphicsComponent* CreateSwitchSPDTItem(QGraphicsItem* parent, int, const QString& symbolPath)
{
    return new SwitchSPDTGraphicsItem(symbolPath, parent);
}

GraphicsComponent* CreateVoltmeterItem(QGraphicsItem* parent, int, const QString& symbolPath)
{
    return new VoltmeterGraphicsItem(symbolPath, parent);
}

GraphicsComponent* CreateAmmeterItem(QGraphicsItem* parent, int, const QString& symbolPath)
{
    return new AmmeterGraphicsItem(symbolPath, parent);
}
