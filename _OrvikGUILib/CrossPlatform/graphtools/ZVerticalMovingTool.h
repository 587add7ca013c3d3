#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ZRestrictedMoveTool.h"

// A restricted move tool whose handle moves up and down only; every drag step of the handle, and every
// undo or redo of one, is raised as WidgetPointEvent with the tool's plot area and the offset. Main
// thread only.
class ZVerticalMovingTool : public ZRestrictedMoveTool
{
    Q_OBJECT

public:
    ZVerticalMovingTool(QGraphicsObject* parent, ZPlotArea* plotArea);
    virtual void OnBoxMoved(unsigned int reason, QPointF offset);
};
