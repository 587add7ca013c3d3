/*
 * Keeps the list of tools in step with their lives and turns each call from the display into one
 * call per tool. AddTool lists and watches a tool; RemoveTool, the destructor and the destroyed
 * signal are the ways out of the list, and each also ends the watch. The focused tool is looked up
 * by asking the tools, apart from mCurrentTool, which is merely stored and is cleared when that
 * tool dies.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolOwner.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphTool.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphToolFactory.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"

#include <QDomDocument>
#include <QDomElement>
#include <QKeyEvent>
#include <QtDebug>

const char* const ZSmartToolOwner::ElementName = "SmartToolOwner";
const char* const ZSmartToolOwner::PlotAreaElementName = "PlotArea";

ZSmartToolOwner::ZSmartToolOwner(ZGraphVisualLayerer* layerer)
    : mLayerer(layerer)
{
}

ZSmartToolOwner::~ZSmartToolOwner()
{
    // Deleting a tool may delete others (its children); those leave the list as they go.
    while (!mTools.isEmpty()) {
        ZGraphTool* tool = mTools.takeFirst();
        // AddTool does not refuse a tool already listed, so a second entry must go too, or the
        // loop would come to it again after the delete.
        mTools.removeAll(tool);
        // Taken off before the delete, so OnToolDestroyed does not run for this tool. Its children
        // are still watched, and their signals shorten mTools during the loop.
        Unwatch(tool);
        tool->DetachFromGraph();
        delete tool;
    }
}

void ZSmartToolOwner::ClearAllFloatingButtons()
{
    const QList<ZGraphTool*> tools = mTools;
    for (ZGraphTool* tool : tools)
        tool->ClearFloatingButtons();
}

void ZSmartToolOwner::HideAllControlPoints()
{
    // AddTool lets no null into the list, so null matches no tool and all of them hide their
    // points.
    HideControlPointsExcept(nullptr);
}

void ZSmartToolOwner::HideControlPointsExcept(ZGraphTool* kept)
{
    const QList<ZGraphTool*> tools = mTools;
    for (ZGraphTool* tool : tools) {
        if (tool != kept)
            tool->HideControlPoints();
    }
}

void ZSmartToolOwner::BroadcastToTools(int value, bool first, bool second)
{
    const QList<ZGraphTool*> tools = mTools;
    for (ZGraphTool* tool : tools)
        tool->OwnerBroadcast(value, first, second);
}

ZGraphTool* ZSmartToolOwner::CreateTool(int kind, const QList<ZPlotArea*>& plotAreas)
{
    if (!mFactory)
        return nullptr;
    ZGraphTool* tool = mFactory->CreateTool(kind, QList<ZPlotArea*>(plotAreas));
    // AddTool ignores null, so a kind the factory cannot make leaves the list alone and null is
    // returned.
    AddTool(tool);
    return tool;
}

ZGraphTool* ZSmartToolOwner::CreateToolOnPlotArea(int kind, ZPlotArea* plotArea, const QVariant& argument)
{
    if (!mFactory)
        return nullptr;
    ZGraphTool* tool = mFactory->CreateToolOnPlotArea(kind, plotArea, argument);
    AddTool(tool);
    return tool;
}

ZGraphTool* ZSmartToolOwner::GetFocusedTool()
{
    const QList<ZGraphTool*> tools = mTools;
    for (ZGraphTool* tool : tools) {
        if (tool->HasFocus())
            return tool;
    }
    return nullptr;
}

bool ZSmartToolOwner::IsToolItem(QGraphicsItem* item)
{
    const QList<ZGraphTool*> tools = mTools;
    for (ZGraphTool* tool : tools) {
        if (tool->OwnsItem(item))
            return true;
    }
    return false;
}

// Writes one area element for each listed plot area, in the given order and even when it has no
// tools, so an element's position tells its plot area. With areas A, B and C and tools on B alone,
// three elements are written and the second is filled.
void ZSmartToolOwner::Save(QDomNode& parent, const QList<ZPlotArea*>& plotAreas)
{
    if (mTools.isEmpty())
        return;
    QDomDocument document = parent.isDocument() ? parent.toDocument() : parent.ownerDocument();
    QDomElement owner = document.createElement(QLatin1String(ElementName));
    const QList<ZGraphTool*> tools = mTools;
    for (ZPlotArea* plotArea : plotAreas) {
        QDomElement area = document.createElement(QLatin1String(PlotAreaElementName));
        for (ZGraphTool* tool : tools) {
            if (tool->GetPlotArea() == plotArea)
                tool->WriteSettings(area);
        }
        owner.appendChild(area);
    }
    // A tool of a removed plot area (held by an undo step) has no place in the file; say so.
    for (ZGraphTool* tool : tools) {
        if (!plotAreas.contains(tool->GetPlotArea()))
            qWarning().noquote() << "ZSmartToolOwner: tool" << tool->GetElementNumber()
                                 << "not saved: its plot area is not among the saved ones";
    }
    parent.appendChild(owner);
}

void ZSmartToolOwner::ForwardKeyRelease(QKeyEvent* event)
{
    ZGraphTool* tool = GetFocusedTool();
    if (!tool || !event)
        return;
    tool->keyReleaseEvent(event);
    // Accepted whatever the tool did with it; without a focused tool the event is left as it came.
    event->accept();
}

// True says that a tool had the focus, not that it added anything to the list.
bool ZSmartToolOwner::CollectFocusItems(QList<QPair<QGraphicsItem*, bool>>& items)
{
    ZGraphTool* tool = GetFocusedTool();
    if (!tool)
        return false;
    tool->CollectFocusItems(items);
    return true;
}

bool ZSmartToolOwner::CollectFocusedToolPropertyObjects(QList<QPair<QObject*, bool>>& objects)
{
    ZGraphTool* tool = GetFocusedTool();
    if (!tool)
        return false;
    tool->CollectPropertyObjects(objects);
    return true;
}

void ZSmartToolOwner::AddTool(ZGraphTool* tool)
{
    if (!tool)
        return;
    mTools.append(tool);
    Watch(tool);
}

// Takes out one entry and gives the tool back to the caller: the destructor no longer deletes it.
// The watch stays while a second entry remains.
void ZSmartToolOwner::RemoveTool(ZGraphTool* tool)
{
    if (!tool || !mTools.removeOne(tool))
        return;
    if (!mTools.contains(tool))
        Unwatch(tool);
}

void ZSmartToolOwner::Watch(ZGraphTool* tool)
{
    // One connection per tool. A second insert would overwrite the stored handle, and the first
    // connection could no longer be cut.
    if (mWatches.contains(tool))
        return;
    // The connection has no receiver object, so it does not end with this owner. That is why the
    // destructor has to unwatch each tool it takes.
    mWatches.insert(
        tool, QObject::connect(tool, &QObject::destroyed, [this, tool] { OnToolDestroyed(tool); }));
}

void ZSmartToolOwner::Unwatch(ZGraphTool* tool)
{
    // For an unwatched tool, take gives an empty connection, and disconnecting that does nothing.
    QObject::disconnect(mWatches.take(tool));
}

// QObject sends destroyed from its own destructor, when the tool's derived parts are already gone.
// The pointer may be compared and used as a key here, but not called.
void ZSmartToolOwner::OnToolDestroyed(ZGraphTool* tool)
{
    mWatches.remove(tool);
    mTools.removeAll(tool);
    if (mCurrentTool == tool)
        mCurrentTool = nullptr;
}

void ZSmartToolOwner::SetFont(const QFont& font)
{
    mFont = font;
    const QList<ZGraphTool*> tools = mTools;
    for (ZGraphTool* tool : tools)
        tool->SetFont(font);
}

void ZSmartToolOwner::RefreshTools()
{
    const QList<ZGraphTool*> tools = mTools;
    for (ZGraphTool* tool : tools)
        tool->Refresh();
}

void ZSmartToolOwner::UpdateTools()
{
    RefreshTools();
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

void ZSmartToolOwner::SetDataActive(const ZDataToken& token, bool active, bool flag)
{
    const QList<ZGraphTool*> tools = mTools;
    for (ZGraphTool* tool : tools)
        tool->SetDataActive(token, active, flag);
}

void ZSmartToolOwner::OnToolFocusChanged(ToolFocusChangedEventArgs& arguments)
{
    BeforeToolFocusChanged(arguments);
    // A lost focus walks an empty list, so the other tools are left alone and just the two hooks
    // around the loop run.
    const QList<ZGraphTool*> tools = arguments.mGained ? mTools : QList<ZGraphTool*>();
    for (ZGraphTool* tool : tools) {
        if (tool == arguments.mTool || !tool->SpansPlotAreas())
            continue;
        tool->SetFocused(false);
        tool->SetToolFocus(false);
    }
    OnToolActivated(arguments);
}

void ZSmartToolOwner::NotifyLayoutChanged()
{
    const QList<ZGraphTool*> tools = mTools;
    for (ZGraphTool* tool : tools)
        tool->OnLayoutChanged();
}

void ZSmartToolOwner::NotifyTools()
{
    const QList<ZGraphTool*> tools = mTools;
    for (ZGraphTool* tool : tools)
        tool->OnToolsUpdated();
}
