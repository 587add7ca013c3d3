#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphSelectionTool.h"

// The product's graph selection tool; the graph panes fit their axes to the selections of tools of this
// kind only.
class VNGraphSelectionTool : public ZGraphSelectionTool
{
    Q_OBJECT

public:
    using ZGraphSelectionTool::ZGraphSelectionTool;
};
