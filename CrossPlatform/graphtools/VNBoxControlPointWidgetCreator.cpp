/*
 * Supplies box handles that record undo steps, and Install makes this creator the process-wide
 * one, so handles requested through it afterwards are of that type.
 */
#include "CrossPlatform/graphtools/VNBoxControlPointWidgetCreator.h"

#include "CrossPlatform/graphtools/VNBoxControlPointWidget.h"

ZBoxControlPointWidget* VNBoxControlPointWidgetCreator::Create(
    QGraphicsItem* parent, QGraphicsWidget* owner, BoxControlPointType kind, bool resizable)
{
    return new VNBoxControlPointWidget(parent, owner, kind, resizable);
}

void VNBoxControlPointWidgetCreator::Install()
{
    ZBoxControlPointWidgetCreator::Instance();
    ZBoxControlPointWidgetCreator::SetInstance(new VNBoxControlPointWidgetCreator());
}
