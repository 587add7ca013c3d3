#include "CrossPlatform/graphtools/VNSmartToolOwner.h"

#include "CrossPlatform/scope/VNMultiPlotAreaToolUndoRedoDeleteTool.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphSelectionTool.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSpanMultiplePlotAreaTool.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"

#include <QtDebug>

VNSmartToolOwner::VNSmartToolOwner(ZGraphVisualLayerer* layerer)
    : ZSmartToolOwner(layerer)
{
}

VNSmartToolOwner::~VNSmartToolOwner() = default;

namespace {

void LogRefusedKind(int kind, int tokenCount)
{
    // Stand-in until the graph tools exist: no kind can be made yet.
    qInfo() << "VNSmartToolOwner: graph tool of kind" << kind << "for" << tokenCount
            << "data tokens not available";
}

} // namespace

ZGraphTool* VNSmartToolOwner::CreateToolOfKind(int kind, const QList<ZDataToken>& tokens)
{
    LogRefusedKind(kind, tokens.size());
    return nullptr;
}

void VNSmartToolOwner::ToolCreated(ZGraphTool* tool, int)
{
    if (!GetTools().contains(tool))
        AddTool(tool);
}

void VNSmartToolOwner::CreateToolWithUndo(int kind, ZPlotArea*, const QVariant&)
{
    LogRefusedKind(kind, 0);
}

void VNSmartToolOwner::CreateToolFromNearestPoint(
    int kind, ZPlotArea*, const ZData::ZFindNearestPointEventArgs&)
{
    LogRefusedKind(kind, 0);
}

void VNSmartToolOwner::SetToolsZValue()
{
    const QList<ZGraphTool*> tools = GetTools();
    for (ZGraphTool* tool : tools)
        tool->SetToolZValue(100);
}

void VNSmartToolOwner::ForwardFirstToolHook()
{
    const QList<ZGraphTool*> tools = GetTools();
    for (ZGraphTool* tool : tools)
        tool->OnPlotAreasChanged();
}

void VNSmartToolOwner::ForwardSecondToolHook(int first, int second, int third)
{
    const QList<ZGraphTool*> tools = GetTools();
    for (ZGraphTool* tool : tools)
        tool->OnPlotAreaChanged(first, second, third);
}

void VNSmartToolOwner::AddPlotAreaToTools(ZPlotArea* plotArea)
{
    const QList<ZGraphTool*> tools = GetTools();
    for (ZGraphTool* tool : tools)
        tool->OnPlotAreaAdded(plotArea);
}

void VNSmartToolOwner::RemovePlotAreaFromTools(ZPlotArea* plotArea)
{
    const QList<ZGraphTool*> tools = GetTools();
    for (ZGraphTool* tool : tools)
        tool->OnPlotAreaRemoved(plotArea);
}

bool VNSmartToolOwner::IsOwnItem(QGraphicsItem* item)
{
    const QList<ZGraphTool*> tools = GetTools();
    for (ZGraphTool* tool : tools) {
        if (tool->OwnsItem(item))
            return true;
    }
    return false;
}

void VNSmartToolOwner::OpenTools(const QDomElement&)
{
}

void VNSmartToolOwner::OnToolRemovalRequested(ZGraphTool* tool)
{
    RemoveTool(tool);
}

void VNSmartToolOwner::NearestPointFoundForTools(const ZData::ZFindNearestPointEventArgs& point)
{
    (void)point;
}

QList<ZGraphTool*> VNSmartToolOwner::DetachToolsOf(ZPlotArea* plotArea)
{
    QList<ZGraphTool*> detached;
    if (!plotArea)
        return detached;
    for (ZGraphTool* tool : GetTools()) {
        if (tool->GetPlotArea() == plotArea || plotArea->isAncestorOf(tool))
            detached << tool;
    }
    for (ZGraphTool* tool : detached) {
        tool->DetachFromGraph();
        RemoveTool(tool);
    }
    return detached;
}

void VNSmartToolOwner::ReattachToolsTo(const QList<ZGraphTool*>& tools, ZPlotArea* plotArea)
{
    (void)plotArea;
    for (ZGraphTool* tool : tools) {
        if (GetTools().contains(tool))
            continue;
        AddTool(tool);
        tool->ReattachToGraph();
    }
}

ZGraphTool* VNSmartToolOwner::ToolOfItem(const QGraphicsItem* item) const
{
    if (!item)
        return nullptr;
    for (ZGraphTool* tool : GetTools()) {
        if (tool == item || tool->isAncestorOf(item))
            return tool;
    }
    return nullptr;
}

bool VNSmartToolOwner::DeleteToolOfItem(const QGraphicsItem* item)
{
    ZGraphTool* tool = ToolOfItem(item);
    if (!tool || qobject_cast<ZGraphSelectionTool*>(tool))
        return false;
    RemoveTool(tool);
    delete tool;
    return true;
}

void VNSmartToolOwner::DeleteMultiPlotAreaTool(ZSpanMultiplePlotAreaTool* tool)
{
    if (!tool)
        return;
    auto* command = new VNMultiPlotAreaToolUndoRedoDeleteTool(tool, this);
    command->setText(ZResourceManager::GetString(12837));
    if (ZUndoStack* undo = ZUndoStack::Instance()) {
        undo->Push(command);
        return;
    }
    command->redo();
    delete command;
}

bool VNSmartToolOwner::AppendFocusedToolObjects(
    const QGraphicsItem* focus, QList<QPair<QObject*, bool>>& objects) const
{
    ZGraphTool* tool = ToolOfItem(focus);
    if (!tool)
        return false;
    const int before = objects.size();
    tool->CollectPropertyObjects(objects);
    return objects.size() > before;
}

QString VNSmartToolOwner::GetOwnerName() const
{
    return QStringLiteral("VNSmartToolOwner");
}
