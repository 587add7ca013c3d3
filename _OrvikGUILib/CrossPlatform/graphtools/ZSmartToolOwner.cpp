#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolOwner.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphTool.h"

ZSmartToolOwner::ZSmartToolOwner(ZGraphVisualLayerer* layerer)
    : mLayerer(layerer)
{
}

ZSmartToolOwner::~ZSmartToolOwner() = default;

void ZSmartToolOwner::AddToolToList(ZGraphTool* tool)
{
    if (tool && !mTools.contains(tool))
        mTools.append(tool);
}

void ZSmartToolOwner::RemoveToolFromList(ZGraphTool* tool)
{
    mTools.removeAll(tool);
}

void ZSmartToolOwner::BroadcastToTools(int value, bool first, bool second)
{
    const QList<ZGraphTool*> tools = mTools;
    for (ZGraphTool* tool : tools)
        tool->OwnerBroadcast(value, first, second);
}

void ZSmartToolOwner::PlaceToolsAgain()
{
    const QList<ZGraphTool*> tools = mTools;
    for (ZGraphTool* tool : tools)
        tool->PlaceAgain();
}

void ZSmartToolOwner::RefreshTools()
{
    const QList<ZGraphTool*> tools = mTools;
    for (ZGraphTool* tool : tools)
        tool->Refresh();
}

void ZSmartToolOwner::NotifyDataAvailable(const ZDataToken& token, bool available, bool second)
{
    (void)second;
    const QList<ZGraphTool*> tools = mTools;
    for (ZGraphTool* tool : tools)
        tool->SetDataAvailable(token, available);
}

void ZSmartToolOwner::NotifyPlotAreasChanged()
{
    const QList<ZGraphTool*> tools = mTools;
    for (ZGraphTool* tool : tools)
        tool->OnPlotAreasChanged();
}

void ZSmartToolOwner::NotifyDataSetVisibility(const QUuid& dataSet, bool shown)
{
    const QList<ZGraphTool*> tools = mTools;
    for (ZGraphTool* tool : tools)
        tool->DataSetVisibilityChanged(dataSet, shown);
}

void ZSmartToolOwner::SetToolsFont(const QFont& font)
{
    mToolFont = font;
    const QList<ZGraphTool*> tools = mTools;
    for (ZGraphTool* tool : tools)
        tool->SetToolFont(font);
}

void ZSmartToolOwner::ToolCreated(ZGraphTool* tool, int kind)
{
    (void)kind;
    AddToolToList(tool);
}

void ZSmartToolOwner::OnToolFocusChanged(ZGraphTool& tool, ToolFocusChangedEventArgs& arguments)
{
    (void)tool;
    OnToolActivated(arguments);
}

void ZSmartToolOwner::RemoveTool(ZGraphTool& tool)
{
    RemoveToolFromList(&tool);
}
