#include "CrossPlatform/circuit/CircuitComponentCreators.h"

#include "CrossPlatform/circuit/AmmeterGraphicsItem.h"
#include "CrossPlatform/circuit/CapacitorGraphicsItem.h"
#include "CrossPlatform/circuit/InductorGraphicsItem.h"
#include "CrossPlatform/circuit/LEDGraphicsItem.h"
#include "CrossPlatform/circuit/LampGraphicsItem.h"
#include "CrossPlatform/circuit/MotorGraphicsItem.h"
#include "CrossPlatform/circuit/ResistorGraphicsItem.h"
#include "CrossPlatform/circuit/SourceGraphicsItem.h"
#include "CrossPlatform/circuit/VoltmeterGraphicsItem.h"

#include <QDebug>

namespace {

// The item classes of the kinds come with their own behaviour (pictures, results, switching);
// until a kind's class is in the program its creator makes nothing.
GraphicsComponent* NotAvailable(const char* kindName)
{
    qWarning().noquote() << "Circuit component" << kindName << "cannot be created yet: its item is not built";
    return nullptr;
}

} // namespace

GraphicsComponent* CreateResistorItem(QGraphicsItem* parent, int, const QString& symbolPath)
{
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

GraphicsComponent* CreateInductorItem(QGraphicsItem* parent, int, const QString& symbolPath)
{
    return new InductorGraphicsItem(symbolPath, parent);
}

GraphicsComponent* CreateSwitchSPSTItem(QGraphicsItem*, int, const QString&)
{
    return NotAvailable("SwitchSPST");
}

GraphicsComponent* CreateSwitchSPDTItem(QGraphicsItem*, int, const QString&)
{
    return NotAvailable("SwitchSPDT");
}

GraphicsComponent* CreateVoltmeterItem(QGraphicsItem* parent, int, const QString& symbolPath)
{
    return new VoltmeterGraphicsItem(symbolPath, parent);
}

GraphicsComponent* CreateAmmeterItem(QGraphicsItem* parent, int, const QString& symbolPath)
{
    return new AmmeterGraphicsItem(symbolPath, parent);
}
