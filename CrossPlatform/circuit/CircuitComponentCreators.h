#pragma once
#include <QString>

class GraphicsComponent;
class QGraphicsItem;

// The creators of the component kinds, each with the diagram item as parent and the picture the
// diagram chose for the symbol standard; the diagram then places the item and sets it up. A kind
// whose item class is not in the program yet gives null, with a log line, and the diagram creates
// nothing.
GraphicsComponent* CreateResistorItem(QGraphicsItem* parent, int kind, const QString& symbolPath);
GraphicsComponent* CreateSourceItem(QGraphicsItem* parent, int kind, const QString& symbolPath);
GraphicsComponent* CreateLampItem(QGraphicsItem* parent, int kind, const QString& symbolPath);
GraphicsComponent* CreateLEDItem(QGraphicsItem* parent, int kind, const QString& symbolPath);
GraphicsComponent* CreateMotorItem(QGraphicsItem* parent, int kind, const QString& symbolPath);
GraphicsComponent* CreateCapacitorItem(QGraphicsItem* parent, int kind, const QString& symbolPath);
GraphicsComponent* CreateInductorItem(QGraphicsItem* parent, int kind, const QString& symbolPath);
GraphicsComponent* CreateSwitchSPSTItem(QGraphicsItem* parent, int kind, const QString& symbolPath);
GraphicsComponent* CreateSwitchSPDTItem(QGraphicsItem* parent, int kind, const QString& symbolPath);
GraphicsComponent* CreateVoltmeterItem(QGraphicsItem* parent, int kind, const QString& symbolPath);
GraphicsComponent* CreateAmmeterItem(QGraphicsItem* parent, int kind, const QString& symbolPath);
