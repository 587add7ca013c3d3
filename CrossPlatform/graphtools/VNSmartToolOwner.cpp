#include "CrossPlatform/graphtools/VNSmartToolOwner.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphSelectionTool.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"

#include <QtDebug>

VNSmartToolOwner::VNSmartToolOwner(ZGraphVisualLayerer* layerer)
    : ZSmartToolOwner(layerer)
{
}

VNSmartToolOwner::~VNSmartToolOwner() = default;

ZGraphTool* VNSmartToolOwner::CreateToolOfKind(int kind, const QList<ZDataToken>& tokens)
{
    // Stand-in until the graph tools exist: no kind can be made yet.
    qInfo() << "VNSmartToolOwner: graph tool of kind" << kind << "for" << tokens.size()
            << "data tokens not available";
    return nullptr;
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
        if (plotArea->isAncestorOf(tool))
            detached << tool;
    }
    for (ZGraphTool* tool : detached)
        RemoveToolFromList(tool);
    return detached;
}

void VNSmartToolOwner::ReattachToolsTo(const QList<ZGraphTool*>& tools, ZPlotArea* plotArea)
{
    (void)plotArea;
    for (ZGraphTool* tool : tools)
        AddToolToList(tool);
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
    RemoveTool(*tool);
    delete tool;
    return true;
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
