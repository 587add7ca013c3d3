#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphTool.h"

ZGraphTool::ZGraphTool(QGraphicsItem* parent)
    : QGraphicsWidget(parent)
{
}

ZGraphTool::~ZGraphTool() = default;

void ZGraphTool::ReportFocus(bool gained)
{
    ToolFocusChangedEventArgs arguments(this, gained);
    FocusChanged.Raise(*this, arguments);
}
