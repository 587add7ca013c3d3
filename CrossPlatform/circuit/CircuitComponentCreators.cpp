#include "CrossPlatform/circuit/CircuitComponentCreators.h"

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

GraphicsComponent* CreateResistorItem(QGraphicsItem*, int, const QString&)
{
    return NotAvailable("Resistor");
}

GraphicsComponent* CreateSourceItem(QGraphicsItem*, int, const QString&)
{
    return NotAvailable("Battery Source");
}

GraphicsComponent* CreateLampItem(QGraphicsItem*, int, const QString&)
{
    return NotAvailable("Lamp");
}

GraphicsComponent* CreateLEDItem(QGraphicsItem*, int, const QString&)
{
    return NotAvailable("LED");
}

GraphicsComponent* CreateMotorItem(QGraphicsItem*, int, const QString&)
{
    return NotAvailable("Motor");
}

GraphicsComponent* CreateCapacitorItem(QGraphicsItem*, int, const QString&)
{
    return NotAvailable("Capacitor");
}

GraphicsComponent* CreateInductorItem(QGraphicsItem*, int, const QString&)
{
    return NotAvailable("Inductor");
}

GraphicsComponent* CreateSwitchSPSTItem(QGraphicsItem*, int, const QString&)
{
    return NotAvailable("SwitchSPST");
}

GraphicsComponent* CreateSwitchSPDTItem(QGraphicsItem*, int, const QString&)
{
    return NotAvailable("SwitchSPDT");
}

GraphicsComponent* CreateVoltmeterItem(QGraphicsItem*, int, const QString&)
{
    return NotAvailable("Voltmeter");
}

GraphicsComponent* CreateAmmeterItem(QGraphicsItem*, int, const QString&)
{
    return NotAvailable("Ammeter");
}
