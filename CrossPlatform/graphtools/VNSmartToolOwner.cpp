/*
 * Creates, restores, notifies and deletes the graph tools of a layerer. User actions become undo
 * commands on the main stack, except that a coordinates tool (kind 8) is made directly; loading a
 * document also makes tools directly, without undo steps. Tools made directly are subscribed here,
 * so that their own removal requests return as delete commands chosen by tool type. Loading
 * accepts an older layout, with one owner element per tool kind, and a newer one with an element
 * per plot area. When a plot area goes away, its tools can be detached as a list and later handed
 * back.
 */
#include "CrossPlatform/graphtools/VNSmartToolOwner.h"

#include "CrossPlatform/graphtools/CreateDeltaToolUndoCommand.h"
#include "CrossPlatform/graphtools/CreateFreeFormPredictionDataUndoCommand.h"
#include "CrossPlatform/graphtools/CreatePointPredictionDataUndoCommand.h"
#include "CrossPlatform/graphtools/CreateSlopeToolUndoCommand.h"
#include "CrossPlatform/graphtools/CreateTangentLineToolUndoCommand.h"
#include "CrossPlatform/graphtools/CreateTextAnnotationToolUndoCmd.h"
#include "CrossPlatform/graphtools/DeleteDeltaToolUndoCommand.h"
#include "CrossPlatform/graphtools/DeletePredictionToolUndoCmd.h"
#include "CrossPlatform/graphtools/DeleteTextAnnotationUndoCmd.h"
#include "CrossPlatform/graphtools/DeleteVNCoordinatesToolUndoCmd.h"
#include "CrossPlatform/graphtools/DeleteVNGraphSelectionToolUndoCmd.h"
#include "CrossPlatform/graphtools/DeleteVNSlopeToolUndoCmd.h"
#include "CrossPlatform/graphtools/DeleteVNTangentLineToolUndoCmd.h"
#include "CrossPlatform/graphtools/VNBoxControlPointWidgetCreator.h"
#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"
#include "CrossPlatform/graphtools/VNCoordinatesTool.h"
#include "CrossPlatform/graphtools/VNGraphSelectionTool.h"
#include "CrossPlatform/graphtools/VNGraphToolFactory.h"
#include "CrossPlatform/graphtools/VNRedoUndoMeasurementRendererAddSelection.h"
#include "CrossPlatform/graphtools/VNSlopeTool.h"
#include "CrossPlatform/graphtools/VNTangentLineTool.h"
#include "CrossPlatform/graphtools/VNTextAnnotation.h"
#include "CrossPlatform/scope/VNMultiPlotAreaToolUndoRedoDeleteTool.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/CreateMulitPlotAreaCoordinatesToolUndoCmd.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphSelectionTool.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZPointPredictionDrawingTool.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSpanMultiplePlotAreaTool.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRenderer.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDomElement>
#include <QUndoCommand>
#include <QtDebug>

namespace {

// Carries the command out on the main stack, which owns it from then on.
void PushWithText(QUndoCommand* command, const QString& text)
{
    // The text has to be set first: after the push the pointer belongs to the stack and must not
    // be used here.
    command->setText(text);
    ZUndoStack::PushOrRun(command);
}

} // namespace

// The factory needs this owner as an argument, so it is made after the base and handed over with
// SetFactory. It stays the property of this class, whose destructor deletes it.
VNSmartToolOwner::VNSmartToolOwner(ZGraphVisualLayerer* layerer)
    : ZSmartToolOwner(layerer)
    , mToolFactory(new VNGraphToolFactory(layerer, this))
{
    SetFactory(mToolFactory);
    // Every box handle made from now on records its resizes as undo steps.
    VNBoxControlPointWidgetCreator::Install();
}

// Takes down what this class added before the base destructor runs. The base still deletes the
// tools, and by then none of them may hold a handler that points into this part.
VNSmartToolOwner::~VNSmartToolOwner()
{
    // The base lets go of the factory before it is deleted, so that it never holds a pointer to a
    // freed object.
    SetFactory(nullptr);
    delete mToolFactory;
    // The repository may already be gone; then the bundles are not touched, and only the list is
    // cleared.
    if (ZDataRepository* repository = ZDataRepository::Instance()) {
        for (ZData::IDataBundle2D* bundle : GetPredictionBundles())
            repository->DeleteBundle(bundle);
    }
    mPredictionBundles.clear();
    // The base detaches the tools as it deletes them: a prediction tool then tells of its drawing,
    // which no handler of this part may hear any more.
    const QList<ZGraphTool*> tools = GetTools();
    // The handlers differ by tool type. Each tool loses the common ones and the two bundle
    // handlers; prediction tools also lose the drawing handler, and point prediction tools the two
    // handlers for their points. A handler newly added to a tool elsewhere in this class needs its
    // removal here.
    for (ZGraphTool* tool : tools) {
        UnsubscribeTool(tool);
        tool->ToolBundleEvent.RemoveHandler(
            ZTwoArgDelegate(this, &VNSmartToolOwner::OnContinuousPredictionFinished));
        tool->ToolBundleEvent.RemoveHandler(
            ZTwoArgDelegate(this, &VNSmartToolOwner::OnPointPredictionFinished));
        if (auto* prediction = qobject_cast<ZPredictionDrawingTool*>(tool))
            prediction->DrawingStateChanged.RemoveHandler(
                ZTwoArgDelegate(this, &VNSmartToolOwner::OnPredictionDrawingChanged));
        if (auto* points = qobject_cast<ZPointPredictionDrawingTool*>(tool)) {
            points->PredictionDataRequested.RemoveHandler(
                ZOneArgDelegate(this, &VNSmartToolOwner::OnPointPredictionBundleRequest));
            points->FirstPointAdded.RemoveHandler(
                ZOneArgDelegate(this, &VNSmartToolOwner::OnFirstPointPredictionAdded));
        }
    }
}

// Every tool made outside an undo command in this file is passed here. Without the second handler
// a tool's request to be removed would not reach PushDeleteCommand. Calling it twice for one tool
// does no harm, and null is ignored.
void VNSmartToolOwner::SubscribeTool(ZGraphTool* tool)
{
    if (!tool)
        return;
    // The event lists refuse a handler they already hold.
    tool->ToolFocusChanged.AddHandler(ZOneArgDelegate(this, &VNSmartToolOwner::OnToolFocusChanged));
    tool->RemovalRequested.AddHandler(ZOneArgDelegate(this, &VNSmartToolOwner::OnToolRemovalRequested));
}

// The delegates are built anew, so they must name the same object and methods as in SubscribeTool
// to match the handlers added there.
void VNSmartToolOwner::UnsubscribeTool(ZGraphTool* tool)
{
    if (!tool)
        return;
    tool->ToolFocusChanged.RemoveHandler(ZOneArgDelegate(this, &VNSmartToolOwner::OnToolFocusChanged));
    tool->RemovalRequested.RemoveHandler(ZOneArgDelegate(this, &VNSmartToolOwner::OnToolRemovalRequested));
}

// Maps a kind number to the command that creates the tool. The QVariant is not used, and an
// unknown kind does nothing. In kinds 1, 2, 3 and 12 the last flag is false, which tells these
// commands apart from those pushed by CreateToolFromNearestPoint. Where a data area is wanted, a
// null plot area is passed on as a null data area.
void VNSmartToolOwner::CreateToolWithUndo(int kind, ZPlotArea* plotArea, const QVariant&)
{
    switch (kind) {
    case 1:
        PushWithText(new CreateTextAnnotationToolUndoCmd(
                         this, plotArea ? plotArea->GetDataArea() : nullptr, plotArea, false),
            ZResourceManager::GetString(CreateTextAnnotationToolUndoCmd::TextId));
        return;
    // Both kinds use the same command and the same undo text; only the fourth argument, true for
    // 12, separates them.
    case 2:
    case 12:
        PushWithText(new CreateDeltaToolUndoCommand(
                         this, plotArea ? plotArea->GetDataArea() : nullptr, plotArea, kind == 12, false),
            ZResourceManager::GetString(11348));
        return;
    case 3:
        PushWithText(new CreateSlopeToolUndoCommand(
                         this, plotArea ? plotArea->GetDataArea() : nullptr, plotArea, false),
            ZResourceManager::GetString(11376));
        return;
    // This kind has no create command: the tool is made at once, and creating it cannot be undone.
    // It therefore has to be subscribed here. Its deletion does go through an undo command.
    case 8: {
        ZGraphTool* tool = CreateToolOnPlotArea(8, plotArea, QVariant::fromValue(GetFont()));
        if (!tool)
            return;
        SubscribeTool(tool);
        tool->SetFont(GetFont());
        return;
    }
    // A push happens for each measured renderer, so three of them make three undo steps, taken
    // back one at a time. Active renderers of another type fail the cast and are passed over.
    case 9: {
        if (!plotArea)
            return;
        // One selection for each measured series among the plot area's active renderers.
        for (ZRenderSet* renderSet : plotArea->GetRenderSets()) {
            QList<ZTwoDimensionDataRender*> active;
            renderSet->GetActiveRenderers(active);
            for (ZTwoDimensionDataRender* renderer : qAsConst(active)) {
                if (auto* measurement = dynamic_cast<VNMeasurementDataRenderer*>(renderer))
                    PushWithText(new VNRedoUndoMeasurementRendererAddSelection(this, measurement),
                        ZResourceManager::GetString(VNRedoUndoMeasurementRendererAddSelection::TextId));
            }
        }
        return;
    }
    case 10:
        PushWithText(new CreateFreeFormPredictionDataUndoCommand(this, plotArea, GetFont()),
            ZResourceManager::GetString(CreateFreeFormPredictionDataUndoCommand::TextId));
        return;
    case 11:
        PushWithText(new CreatePointPredictionDataUndoCommand(this, plotArea, GetFont()),
            ZResourceManager::GetString(CreatePointPredictionDataUndoCommand::TextId));
        return;
    case 13:
        PushWithText(new CreateTangentLineToolUndoCommand(
                         plotArea ? plotArea->GetDataArea() : nullptr, this, plotArea, 1),
            ZResourceManager::GetString(CreateTangentLineToolUndoCommand::TextId));
        return;
    default:
        return;
    }
}

// Creates a tool of kind 1, 2 or 3 through its undo command and then moves it to the given point.
// The placement happens after the push, so it is not part of the command itself. Other kinds are
// ignored.
void VNSmartToolOwner::CreateToolFromNearestPoint(
    int kind, ZPlotArea* plotArea, const ZData::ZFindNearestPointEventArgs& point)
{
    (void)plotArea;
    (void)point;
    switch (kind) {
    case 1: {
        // The push returns no tool, so the new one is recognised by the growth of the list. With 4
        // tools before and 5 after, the last is the new one. If the count stays at 4 the command
        // made nothing, and taking the last tool anyway would move an older one; with no tools at
        // all, last() would have nothing to return.
        const int count = GetToolCount();
        PushWithText(new CreateTextAnnotationToolUndoCmd(
                         this, plotArea ? plotArea->GetDataArea() : nullptr, plotArea, true),
            ZResourceManager::GetString(CreateTextAnnotationToolUndoCmd::TextId));
        auto* tool = GetToolCount() > count ? qobject_cast<VNTextAnnotation*>(GetTools().last()) : nullptr;
        if (tool)
            tool->PlaceOnPoint(point);
        return;
    }
    // The same steps as for kind 1, but here the tool to place is a VNCoordinateToolManager. A
    // last tool of another type fails the cast and is left where it is.
    case 2: {
        const int count = GetToolCount();
        PushWithText(new CreateDeltaToolUndoCommand(
                         this, plotArea ? plotArea->GetDataArea() : nullptr, plotArea, false, true),
            ZResourceManager::GetString(11348));
        auto* tool
            = GetToolCount() > count ? qobject_cast<VNCoordinateToolManager*>(GetTools().last()) : nullptr;
        if (tool)
            tool->PlaceOnPoint(point);
        return;
    }
    // The last argument is true here and false in CreateToolWithUndo; the rest of the command is
    // identical.
    case 3: {
        const int count = GetToolCount();
        PushWithText(new CreateSlopeToolUndoCommand(
                         this, plotArea ? plotArea->GetDataArea() : nullptr, plotArea, true),
            ZResourceManager::GetString(11376));
        auto* tool = GetToolCount() > count ? qobject_cast<VNSlopeTool*>(GetTools().last()) : nullptr;
        if (tool)
            tool->PlaceOnPoint(point);
        return;
    }
    default:
        return;
    }
}

// All tools get the same value, so this call sets no order among them.
void VNSmartToolOwner::SetToolsZValue()
{
    const QList<ZGraphTool*> tools = GetTools();
    for (ZGraphTool* tool : tools)
        tool->SetToolZValue(100.0);
}

// The loop runs over its own copy of the list, so a tool that causes tools to be added or removed
// during the call does not upset the iteration. The other forwarding methods below do the same.
void VNSmartToolOwner::ForwardFirstToolHook()
{
    const QList<ZGraphTool*> tools = GetTools();
    for (ZGraphTool* tool : tools)
        tool->OnPlotAreasChanged();
}

// The three numbers are passed on unread; their meaning is a matter for the tools.
void VNSmartToolOwner::ForwardSecondToolHook(int first, int second, int third)
{
    const QList<ZGraphTool*> tools = GetTools();
    for (ZGraphTool* tool : tools)
        tool->OnPlotAreaChanged(first, second, third);
}

// Every tool is told, whichever plot area it sits on, so a tool that cares must compare the plot
// area itself.
void VNSmartToolOwner::NotifyNearestPoint(ZPlotArea* plotArea, const ZData::ZFindNearestPointEventArgs& point)
{
    const QList<ZGraphTool*> tools = GetTools();
    for (ZGraphTool* tool : tools)
        tool->NearestPointOnGraph(plotArea, point);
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

// Detaches the tools of a plot area and returns them alive, in list order, for a later
// ApplyToolList. With a null plot area every tool is still notified, but none is detached and the
// result is empty.
QList<ZGraphTool*> VNSmartToolOwner::CollectToolList(ZPlotArea* plotArea)
{
    QList<ZGraphTool*> detached;
    const QList<ZGraphTool*> tools = GetTools();
    for (ZGraphTool* tool : tools) {
        // The notice goes to every tool before the filter, because a tool that belongs to another
        // plot area may still refer to this one. The comparison below therefore sees the tool's
        // state after the notice.
        tool->OnPlotAreaRemoved(plotArea);
        if (!plotArea || tool->GetPlotArea() != plotArea)
            continue;
        detached.append(tool);
        // Removing changes the owner's list, which is why the loop walks a copy. The tool is
        // suspended only once it is off the list, with its own token as the argument.
        RemoveTool(tool);
        tool->SuspendTool(tool->GetDataToken());
    }
    return detached;
}

// Reverses CollectToolList: the tool hears of the plot area, joins the owner's list and is then
// restored with its own token. Null entries are skipped, and a tool whose plot area is a different
// one gets the notice but is not added.
void VNSmartToolOwner::ApplyToolList(const QList<ZGraphTool*>& tools, ZPlotArea* plotArea)
{
    for (ZGraphTool* tool : tools) {
        if (!tool)
            continue;
        tool->OnPlotAreaAdded(plotArea);
        if (tool->GetPlotArea() != plotArea)
            continue;
        AddTool(tool);
        tool->RestoreTool(tool->GetDataToken());
    }
}

// The result tells whether the item belongs to a tool, not whether something was deleted:
// prediction and tangent tools return true and stay. If several tools claim the item, the first in
// the list is taken.
bool VNSmartToolOwner::DeleteToolOfItem(QGraphicsItem* item)
{
    ZGraphTool* owning = nullptr;
    const QList<ZGraphTool*> tools = GetTools();
    for (ZGraphTool* tool : tools) {
        if (tool->OwnsItem(item)) {
            owning = tool;
            break;
        }
    }
    if (!owning)
        return false;
    // Prediction tools end through their prompt or Escape; tangent tools through their own keys and
    // buttons.
    if (qobject_cast<ZPredictionDrawingTool*>(owning) || qobject_cast<VNTangentLineTool*>(owning))
        return true;
    PushDeleteCommand(owning);
    return true;
}

bool VNSmartToolOwner::IsOwnItem(QGraphicsItem* item)
{
    return IsToolItem(item);
}

// With an empty list of plot areas neither layout finds a place for a tool, so this form creates
// none.
void VNSmartToolOwner::OpenTools(const QDomElement& element)
{
    OpenTools(element, QList<ZPlotArea*>());
}

// Restores the tools of a document onto the given plot areas, matched by position rather than by
// an identifier. One owner element of the older layout is enough to select that layout for the
// whole element; the newer one is then not looked at.
void VNSmartToolOwner::OpenTools(const QDomElement& element, const QList<ZPlotArea*>& plotAreas)
{
    QDomElement deltaOwner = element.firstChildElement(QStringLiteral("SmartToolDeltaOwner"));
    QDomElement textOwner = element.firstChildElement(QStringLiteral("TextAnnotationToolOwner"));
    QDomElement slopeOwner = element.firstChildElement(QStringLiteral("SlopeToolOwner"));
    if (!deltaOwner.isNull() || !textOwner.isNull() || !slopeOwner.isNull()) {
        // Files of the older layout are read in that layout only; the n-th owner element of a kind
        // belongs to the n-th graph plot area.
        for (ZPlotArea* plotArea : plotAreas) {
            // A skipped plot area uses up no owner element. With a graph, another kind of area and
            // a second graph, two "SlopeToolOwner" elements go to the first and third areas. Each
            // tool kind moves through its owners independently, so a kind with fewer elements
            // simply runs out earlier.
            if (!plotArea || !plotArea->inherits("VNPlotArea"))
                continue;
            if (!deltaOwner.isNull()) {
                RestoreOldDeltaTools(deltaOwner, plotArea);
                deltaOwner = deltaOwner.nextSiblingElement(QStringLiteral("SmartToolDeltaOwner"));
            }
            if (!textOwner.isNull()) {
                RestoreOldTextAnnotationTools(textOwner, plotArea);
                textOwner = textOwner.nextSiblingElement(QStringLiteral("TextAnnotationToolOwner"));
            }
            if (!slopeOwner.isNull()) {
                RestoreOldSlopeTools(slopeOwner, plotArea);
                slopeOwner = slopeOwner.nextSiblingElement(QStringLiteral("SlopeToolOwner"));
            }
        }
        return;
    }
    const QDomElement owner = element.firstChildElement(QLatin1String(ElementName));
    if (owner.isNull())
        return;
    // The index advances with every element, also when the plot area at that position is null.
    // Otherwise all later elements would land one area too early. Elements beyond the end of the
    // list are ignored.
    int index = 0;
    for (QDomElement area = owner.firstChildElement(QLatin1String(PlotAreaElementName));
         !area.isNull() && index < plotAreas.size(); area = area.nextSiblingElement(), ++index) {
        ZPlotArea* plotArea = plotAreas.at(index);
        if (!plotArea)
            continue;
        for (QDomElement tool = area.firstChildElement(); !tool.isNull(); tool = tool.nextSiblingElement())
            RestoreToolElement(tool.tagName(), tool, plotArea, plotAreas, "VNSmartToolOwner::OpenTools");
    }
}

// Makes one tool from a saved element, chosen by tag, and subscribes it; no undo step is recorded.
// The plot area must not be null, since the selection branch uses it directly. The operation is
// only a name for the log, so that a failure shows which reader met it.
void VNSmartToolOwner::RestoreToolElement(const QString& tag, const QDomElement& element, ZPlotArea* plotArea,
    const QList<ZPlotArea*>& plotAreas, const char* operation)
{
    const QFont font = GetFont();
    auto failed = [operation](const char* text) { qDebug().noquote() << text << operation; };
    if (tag == QLatin1String("SmartToolDelta")) {
        ZGraphTool* tool = CreateToolOnPlotArea(2, plotArea, QVariant::fromValue(font));
        if (!tool) {
            failed("failed to allocate memory for delta Restore attributes tool ");
            return;
        }
        if (!qobject_cast<VNCoordinateToolManager*>(tool))
            return;
        // The delta, slope and tangent tools get the font before their settings, so whatever the
        // settings do to the font comes last.
        tool->SetFont(font);
        tool->ReadSettings(element);
        SubscribeTool(tool);
    } else if (tag == QLatin1String("SlopeTool") || tag == QLatin1String("TangentLineTool")) {
        // Both tags take the same steps and differ in the kind, 3 or 13, and in the log text. The
        // kinds are the numbers that CreateToolWithUndo uses.
        const bool slope = tag == QLatin1String("SlopeTool");
        ZGraphTool* tool = CreateToolOnPlotArea(slope ? 3 : 13, plotArea, QVariant::fromValue(font));
        if (!tool) {
            failed(slope ? "failed to allocate memory for slope tool"
                         : "failed to allocate memory for tangent line tool");
            return;
        }
        tool->SetFont(font);
        tool->ReadSettings(element);
        SubscribeTool(tool);
    } else if (tag == QLatin1String("TextAnnotation")) {
        ZGraphTool* tool = CreateToolOnPlotArea(1, plotArea, QVariant::fromValue(font));
        if (!tool) {
            failed("failed to allocate memory for VNTextAnnotation Restore attributes Annotation tool ");
            return;
        }
        // Here, and for the two coordinates tools below, the font is set after the settings, so
        // the owner's font is the one applied last. Swapping the calls could change how a loaded
        // tool looks.
        tool->ReadSettings(element);
        tool->SetFont(font);
        SubscribeTool(tool);
    } else if (tag == QLatin1String("CoordinatesTool")) {
        ZGraphTool* tool = CreateToolOnPlotArea(8, plotArea, QVariant::fromValue(font));
        if (!tool) {
            failed("failed to make the coordinates tool in");
            return;
        }
        if (!qobject_cast<VNCoordinatesTool*>(tool))
            return;
        tool->ReadSettings(element);
        tool->SetFont(font);
        SubscribeTool(tool);
    } else if (tag == QLatin1String("GraphSelectionTool")) {
        // A selection belongs to a renderer rather than just to a plot area, so it needs a search
        // by identifier instead of the general creation call.
        RestoreSelectionTool(element, plotArea);
    } else if (tag == QLatin1String("MultiCoordinatesTool")) {
        // One tool over every plot area, whichever plot area's element holds it.
        ZGraphTool* tool = CreateTool(7, plotAreas);
        if (!tool) {
            failed("failed to make the multi-plot-area coordinates tool in");
            return;
        }
        tool->ReadSettings(element);
        tool->SetFont(font);
        SubscribeTool(tool);
    }
    // Any other tag (the framework elements of a prediction tool among them) makes nothing.
}

// Looks for the measured renderer whose unique id was saved with the selection and lets it make
// the tool. If the plot area has no such renderer, the element is dropped without a message.
void VNSmartToolOwner::RestoreSelectionTool(const QDomElement& element, ZPlotArea* plotArea)
{
    // A missing or malformed id gives a null QUuid, not an error; it then takes part in the
    // comparison like any other.
    const QUuid id(element.attribute(QStringLiteral("ZTDDRUniqueId")));
    ZPlotArea::InputDefinitionLists groups;
    plotArea->CollectRendererInputs(groups, false);
    for (const auto& group : qAsConst(groups)) {
        for (const ZTwoDimensionDataRendererInputDefinition& input : group) {
            auto* renderer = dynamic_cast<VNMeasurementDataRenderer*>(input.GetOwner());
            if (!renderer || renderer->GetUniqueId() != id)
                continue;
            // The renderer makes the tool, so the steps are spelled out here: attach it to the
            // axes, put it on the owner's list, read its settings and then subscribe it. The
            // settings are thus read by a tool that already has its axes.
            ZGraphSelectionTool* tool = renderer->CreateSelection(GetLayerer());
            if (tool) {
                tool->AttachToAxes();
                AddTool(tool);
                tool->ReadSettings(element);
                SubscribeTool(tool);
            }
            // Ends the search in this group only; the remaining groups are still looked through.
            break;
        }
    }
}

// In the older layout a delta entry holds its settings directly, so the element can go to
// RestoreToolElement as it is. The list of plot areas consists of just this one.
void VNSmartToolOwner::RestoreOldDeltaTools(const QDomElement& owner, ZPlotArea* plotArea)
{
    for (QDomElement tool = owner.firstChildElement(QStringLiteral("SmartToolDelta")); !tool.isNull();
         tool = tool.nextSiblingElement(QStringLiteral("SmartToolDelta")))
        RestoreToolElement(
            tool.tagName(), tool, plotArea, { plotArea }, "VNSmartToolOwner::RestoreOldDeltaTools");
}

void VNSmartToolOwner::RestoreOldSlopeTools(const QDomElement& owner, ZPlotArea* plotArea)
{
    // Here the tag occurs on two levels: the outer "SlopeTool" is the entry and the inner one
    // holds the settings. The outer element must not be passed to the reader in place of the inner
    // one, as the saved values are not on it.
    for (QDomElement child = owner.firstChildElement(QStringLiteral("SlopeTool")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("SlopeTool"))) {
        // An entry without its inner element still makes a tool, read from a null element.
        const QDomElement tool = child.firstChildElement(QStringLiteral("SlopeTool"));
        ZGraphTool* made = CreateToolOnPlotArea(3, plotArea, QVariant::fromValue(GetFont()));
        if (!made) {
            qDebug().noquote() << "failed to allocate memory for slope tool"
                               << "VNSmartToolOwner::RestoreOldSlopeTools";
            // One tool that cannot be made does not stop the entries after it.
            continue;
        }
        made->SetFont(GetFont());
        // For a null element VNSlopeTool::ReadSettings returns early after refreshing its text, so
        // the tool keeps the values it was made with.
        made->ReadSettings(tool);
        SubscribeTool(made);
    }
}

void VNSmartToolOwner::RestoreOldTextAnnotationTools(const QDomElement& owner, ZPlotArea* plotArea)
{
    for (QDomElement child = owner.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("TextAnnotationTool"))) {
        // The tag is given as a constant instead of being taken from the inner element. If that
        // element is missing, its tag name would be empty and no tool would be made; this way the
        // entry still yields an annotation, read from a null element.
        RestoreToolElement(QStringLiteral("TextAnnotation"),
            child.firstChildElement(QStringLiteral("TextAnnotation")), plotArea, { plotArea },
            "VNSmartToolOwner::RestoreOldTextAnnotationTools");
    }
}

// Answers a tool's own request to be removed. Unlike DeleteToolOfItem it makes no exception for
// prediction and tangent tools, so this is the way those reach their delete commands.
void VNSmartToolOwner::OnToolRemovalRequested(ZGraphTool* tool)
{
    if (!tool)
        return;
    PushDeleteCommand(tool);
}

// Chooses the delete command by the tool's type; the first cast that succeeds decides. The tool
// must not be null, which each caller checks beforehand. A new tool type needs a branch here, or
// its removal ends in a log entry and the tool stays.
void VNSmartToolOwner::PushDeleteCommand(ZGraphTool* tool)
{
    if (qobject_cast<VNSlopeTool*>(tool)) {
        PushWithText(new DeleteVNSlopeToolUndoCmd(tool, this), ZResourceManager::GetString(11382));
        return;
    }
    if (auto* annotation = qobject_cast<VNTextAnnotation*>(tool)) {
        // The undo text is put together from two resources: the first is a pattern whose
        // placeholder takes the second.
        PushWithText(new DeleteTextAnnotationUndoCmd(this, annotation),
            ZResourceManager::GetString(13467).arg(ZResourceManager::GetString(11385)));
        return;
    }
    if (qobject_cast<VNTangentLineTool*>(tool)) {
        PushWithText(new DeleteVNTangentLineToolUndoCmd(tool, this),
            ZResourceManager::GetString(DeleteVNTangentLineToolUndoCmd::TextId));
        return;
    }
    if (qobject_cast<VNCoordinateToolManager*>(tool)) {
        // The parent widget and plot area are read from the tool here, while it is still in place,
        // and given to the command.
        PushWithText(new DeleteDeltaToolUndoCommand(this, tool, tool->parentWidget(), tool->GetPlotArea()),
            ZResourceManager::GetString(11349));
        return;
    }
    if (qobject_cast<VNCoordinatesTool*>(tool)) {
        // The undo text is the one the delta tool uses, so a change to that resource shows in both
        // commands.
        PushWithText(new DeleteVNCoordinatesToolUndoCmd(tool, this), ZResourceManager::GetString(11349));
        return;
    }
    if (auto* prediction = qobject_cast<ZPredictionDrawingTool*>(tool)) {
        // Undoable, so that the prediction commands on the stack never reach a freed tool.
        PushWithText(new DeletePredictionToolUndoCmd(prediction, this), ZResourceManager::GetString(12817));
        return;
    }
    if (auto* span = qobject_cast<ZSpanMultiplePlotAreaTool*>(tool)) {
        PushWithText(
            new VNMultiPlotAreaToolUndoRedoDeleteTool(span, this), ZResourceManager::GetString(12837));
        return;
    }
    // This test has to stay ahead of the ZGraphSelectionTool one, which only logs. In the reverse
    // order, a tool that passes both casts would never get its delete command.
    if (auto* selection = qobject_cast<VNGraphSelectionTool*>(tool)) {
        PushWithText(new DeleteVNGraphSelectionToolUndoCmd(selection, this),
            ZResourceManager::GetString(DeleteVNGraphSelectionToolUndoCmd::TextId));
        return;
    }
    if (qobject_cast<ZGraphSelectionTool*>(tool)) {
        qInfo().noquote() << "VNSmartToolOwner: no delete command for a framework selection tool";
        return;
    }
    // Reached by types without a branch above. Nothing is pushed, and the tool remains on the
    // list.
    qInfo().noquote() << "VNSmartToolOwner: no delete command for tool" << tool->GetLayer();
}

void VNSmartToolOwner::DeleteMultiPlotAreaTool(ZSpanMultiplePlotAreaTool* tool)
{
    if (tool)
        PushDeleteCommand(tool);
}

// Creates a coordinates tool that spans the given plot areas, as an undo step. Any other kind, or
// an empty list, does nothing, and the focus of existing tools is then left alone too.
void VNSmartToolOwner::CreateMultiPlotAreaToolWithUndo(int kind, const QList<ZPlotArea*>& plotAreas)
{
    if (kind != CreateMulitPlotAreaCoordinatesToolUndoCmd::ToolKind || plotAreas.isEmpty())
        return;
    // By index over the live list.
    for (int index = 0; index < GetTools().size(); ++index) {
        // Size and tool are fetched anew on each pass, because taking away focus notifies handlers
        // that may change the list. A copy taken beforehand could still hold a tool that has since
        // gone.
        ZGraphTool* tool = GetTools().at(index);
        if (!tool->SpansPlotAreas())
            continue;
        // Only tools that span plot areas lose their focus, and they do so before the new one is
        // created.
        tool->SetFocused(false);
        tool->SetToolFocus(false);
    }
    PushWithText(new CreateMulitPlotAreaCoordinatesToolUndoCmd(this, QList<ZPlotArea*>(plotAreas)),
        ZResourceManager::GetString(12835));
}

// Both arguments are ignored, so a request to activate a plot area has no effect in this owner.
void VNSmartToolOwner::OnActivatePlotAreaRequest(QGraphicsWidget* widget, QPointF point)
{
    (void)widget;
    (void)point;
}

QString VNSmartToolOwner::GetOwnerName() const
{
    return QStringLiteral("VNSmartToolOwner");
}
