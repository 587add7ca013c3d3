#include "CrossPlatform/circuit/SwitchBaseGraphicsItem.h"

#include "CrossPlatform/circuit/ComponentImageSymbol.h"
#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "framework/core/language/ZResourceManager.h"

SwitchBaseGraphicsItem::SwitchBaseGraphicsItem(const QString& symbolPath, QGraphicsItem* parent)
    : CircuitGraphicsItem(symbolPath, parent)
{
    mSymbol = new ComponentImageSymbol(this);
    mSymbol->SetSymbol(symbolPath);
}

QString SwitchBaseGraphicsItem::GetMetaData(const QString& propertyName)
{
    return CircuitGraphicsItem::GetMetaData(propertyName);
}

void SwitchBaseGraphicsItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    CircuitGraphicsItem::hoverEnterEvent(event);
    ShowFloatingButtons(true);
}

void SwitchBaseGraphicsItem::ShowPicture(const QString& fileName)
{
    if (mSymbol)
        mSymbol->ReloadSymbol(ZResourceManager::GetImagePath(fileName));
    update();
}

void SwitchBaseGraphicsItem::RequestSimulation()
{
    if (mDiagram)
        mDiagram->Simulate();
}
