#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ZRestrictedMoveTool.h"

// A restricted move tool whose handle moves left and right only; it reports no moves. Main thread only.
class ZHorizontalMovingTool : public ZRestrictedMoveTool
{
    Q_OBJECT

public:
    ZHorizontalMovingTool(QGraphicsObject* parent, ZPlotArea* plotArea);
};
